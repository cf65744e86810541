/*
 * Builds and steers the state of one reminder window. The constructor fills the view texts from
 * the row and from the reason the reminder is shown. It picks the action line by matching the
 * row's action type against fixed labels, then derives the buttons in knoepfe. Every later state
 * change (choosing postpone, the recording ending) calls knoepfe again, so the buttons always
 * match the flags. The user's answers go by TerminID to the owning Erinnerungen, which writes them
 * and closes the window.
 */
#include "service/budgets/Erinnerung.h"

#include "service/budgets/Erinnerungen.h"

#include <QLocale>

namespace tarimon::budgets {

namespace {

// Action types are compared exactly, case included, with these labels. Any other Aktionstyp gets
// no action line, and aktion() returns Art::Keine.
const QString Web = QStringLiteral("Webseite besuchen");
const QString Mail = QStringLiteral("E-Mail verfassen");
const QString Telefon = QStringLiteral("Rufnummer wählen");
const QString Programm = QStringLiteral("Programm ausführen");
const QString Trennen = QStringLiteral("Verbindung trennen");

// The file name after the last folder separator, without `endung`.
QString dateiname(const QString& pfad, const QString& endung)
{
    // The later of the last backslash and the last slash is used, so paths in both styles work.
    // With neither, both searches give -1 and +1 makes 0, so the whole string is kept. Example:
    // "C:\Links\Bank.url" gives "Bank.url", then "Bank".
    QString name = pfad.mid(std::max(pfad.lastIndexOf(u'\\'), pfad.lastIndexOf(u'/')) + 1);
    if (name.endsWith(endung, Qt::CaseInsensitive))
        name.chop(endung.size());
    return name;
}

// German short names may end in a dot. Those dots are removed, so the only dot left is the one
// written after the day number.
QString ueberfaelligText(const QDateTime& t)
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString tag = deutsch.dayName(t.date().dayOfWeek(), QLocale::ShortFormat);
    QString monat = deutsch.monthName(t.date().month(), QLocale::ShortFormat);
    tag.remove(u'.');
    monat.remove(u'.');
    return QStringLiteral("vom ") + tag + QStringLiteral(", ") + t.toString(QStringLiteral("dd")) +
           QStringLiteral(". ") + monat + QStringLiteral("  ") + t.toString(QStringLiteral("HH:mm")) +
           QStringLiteral(" Uhr");
}

} // namespace

// The postpone preset is fixed here at 600 seconds after `jetzt`, for example 14:05 gives 14:15.
// It does not move while the window stays open.
Erinnerung::Erinnerung(Erinnerungen& dienst, Erinnerungszeile zeile, Erinnerungsanlass anlass, const QDateTime& jetzt,
                       bool aufzeichnungLaeuft)
    : m_dienst(dienst), m_zeile(std::move(zeile)), m_anlass(anlass), m_vorschlag(jetzt.addSecs(600)),
      m_aufzeichnung(aufzeichnungLaeuft)
{
    Ansicht& a = m_ansicht;
    a.titel = QStringLiteral("Erinnerung!");
    a.text = m_zeile.Erinnerungstext;
    // The overdue heading needs a time to show. Without a Termin, the ordinary heading and the
    // current time are used even for an overdue reason.
    if (m_anlass == Erinnerungsanlass::Ueberfaellig && m_zeile.Termin) {
        a.ueberschrift = QStringLiteral("Überfälliger Termin!");
        a.kleineUeberschrift = true;
        a.zeit = ueberfaelligText(*m_zeile.Termin);
    } else {
        a.ueberschrift = QStringLiteral("Erinnerung!");
        a.zeit = jetzt.toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
    }
    const QString& typ = m_zeile.Aktionstyp;
    const QString& wert = m_zeile.Aktionswert;
    if (typ == Web) {
        a.aktion = dateiname(wert, QStringLiteral(".url"));
        a.tooltip = QStringLiteral("Webseite jetzt besuchen (Erinnerung wird dadurch erledigt)");
    } else if (typ == Mail) {
        a.aktion = wert;
        a.tooltip =
            QStringLiteral("E-Mail an ") + wert + QStringLiteral(" jetzt verfassen (Erinnerung wird dadurch erledigt)");
    } else if (typ == Telefon) {
        a.aktion = QStringLiteral("Tel: ") + wert;
        a.tooltip = QStringLiteral("Rufnummer jetzt mit Wählhilfe wählen (Erinnerung wird dadurch erledigt)");
    } else if (typ == Programm) {
        // Both ".lnk" and ".desktop" are stripped in turn, so
        // "/usr/share/applications/foo.desktop" shows as "foo".
        a.aktion = dateiname(dateiname(wert, QStringLiteral(".lnk")), QStringLiteral(".desktop"));
        a.tooltip = QStringLiteral("Programm jetzt ausführen (Erinnerung wird dadurch erledigt)");
        a.programmsymbol = true;
    }
    // The buttons depend on the action type, the recording flag and the postpone choice, so they
    // are derived only after the texts are set.
    knoepfe();
}

void Erinnerung::knoepfe()
{
    Ansicht& a = m_ansicht;
    // "Trennen" appears only for a disconnect reminder while a recording runs. aufzeichnungEndet
    // clears the flag and so hides it, bringing back "OK".
    a.trennenSichtbar = m_zeile.Aktionstyp == Trennen && m_aufzeichnung;
    a.okText = a.verschieben ? QStringLiteral("Verschieben") : QStringLiteral("OK");
    // "Trennen" takes the place of "OK" until "Verschieben auf:" is chosen.
    a.okSichtbar = a.verschieben || !a.trennenSichtbar;
    // While postponing is chosen the action line is disabled. aktionAusfuehren checks the same
    // flag, so a click that still arrives does nothing.
    a.aktionAktiv = !a.verschieben;
}

void Erinnerung::verschiebenWaehlen(bool verschieben)
{
    m_ansicht.verschieben = verschieben;
    knoepfe();
}

void Erinnerung::aufzeichnungEndet()
{
    m_aufzeichnung = false;
    knoepfe();
}

Erinnerungsaktion Erinnerung::aktion() const
{
    const QString& typ = m_zeile.Aktionstyp;
    // The value is trimmed before it is used. An empty or all-space value gives Art::Keine, so the
    // service writes nothing and the reminder stays open, even though the action line may show.
    const QString wert = m_zeile.Aktionswert.trimmed();
    Erinnerungsaktion a;
    if (wert.isEmpty())
        return a;
    if (typ == Web) {
        // The value names an Internet shortcut (or is the address itself);
        // only a web address is opened, never what else the file may name.
        const QUrl adresse = Erinnerungen::adresseAusVerknuepfung(wert);
        if (adresse.isValid() &&
            (adresse.scheme() == QStringLiteral("http") || adresse.scheme() == QStringLiteral("https")))
            a = {Erinnerungsaktion::Art::Adresse, adresse, {}};
    } else if (typ == Mail) {
        // The address or number becomes the URL path as it stands, with no further check.
        QUrl adresse;
        adresse.setScheme(QStringLiteral("mailto"));
        adresse.setPath(wert);
        a = {Erinnerungsaktion::Art::Adresse, adresse, {}};
    } else if (typ == Telefon) {
        QUrl adresse;
        adresse.setScheme(QStringLiteral("tel"));
        adresse.setPath(wert);
        a = {Erinnerungsaktion::Art::Anruf, adresse, {}};
    } else if (typ == Programm) {
        a = {Erinnerungsaktion::Art::Programm, {}, wert};
    }
    return a;
}

// What OK means follows the view's verschieben flag. When postponing, the service may return a
// message (past time or write error), and the window stays open. Otherwise the reminder is done
// and nothing is returned, because the service shows its own error dialog if saving fails.
std::optional<QString> Erinnerung::ok(const QDateTime& termin)
{
    if (m_ansicht.verschieben)
        return m_dienst.verschieben(m_zeile.TerminID, termin);
    m_dienst.erledigen(m_zeile.TerminID);
    return std::nullopt;
}

void Erinnerung::aktionAusfuehren()
{
    // The same guard that disables the line in the view.
    if (!m_ansicht.aktionAktiv)
        return;
    m_dienst.aktionAusfuehren(m_zeile.TerminID);
}

void Erinnerung::trennen()
{
    // Nothing is written and the window stays open; only the service's disconnect callback runs.
    m_dienst.trennen();
}

} // namespace tarimon::budgets
