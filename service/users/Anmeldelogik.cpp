// The login dialog's logic.
#include "service/users/Anmeldelogik.h"

#include "platform/ports/Dialoge.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace tarimon::benutzer {

const QString Anmeldelogik::NeuerBenutzerText = u"(Als neuer Benutzer anmelden)"_s;

namespace {
// The directory's administrator name, shared by the list, the automatic name and every
// case-insensitive comparison below.
const QString Administrator = QString::fromLatin1(datenbank::Benutzerverzeichnis::Administrator);
} // namespace

// Builds the list in a fixed order: the optional new-user entry, the administrator, then the other
// rows in the order given; the administrator entry is added even when no row names him, and then
// he has no password.
QList<Anmeldeeintrag> Anmeldelogik::eintraege(const QList<datenbank::Benutzerzeile>& zeilen, bool neuerBenutzerZulassen)
{
    QList<Anmeldeeintrag> liste;
    if (neuerBenutzerZulassen)
        liste.append({Anmeldeeintrag::Art::NeuerBenutzer, NeuerBenutzerText, {}, {}, {}});
    // `Kennwort` is kept readable in the user file, not as a hash: TRApp,
    // which shares the file, reads, writes and compares it there, and the
    // companion programs and the maintenance tool open a user's connection
    // database with it without asking him. The file is the owner's alone
    // (0600), and the password is never written to a log or the terminal.
    Anmeldeeintrag admin{Anmeldeeintrag::Art::Administrator, Administrator, {}, {}, Administrator};
    // Names match without regard to case; if several rows match, the last one's password is kept.
    for (const auto& z : zeilen) {
        if (z.Benutzername.compare(Administrator, Qt::CaseInsensitive) == 0)
            admin.kennwort = z.Kennwort;
    }
    liste.append(admin);
    // Rows naming the administrator in any case are skipped here, so he appears exactly once.
    for (const auto& z : zeilen) {
        if (z.Benutzername.compare(Administrator, Qt::CaseInsensitive) != 0)
            liste.append(
                {Anmeldeeintrag::Art::Benutzer, z.Benutzername, z.Kennwort, z.Datenordner, z.Ursprungsbenutzername});
    }
    return liste;
}

// Either auto-login source wins over /Benutzer; with both given, the system user name is returned.
std::optional<QString> Anmeldelogik::automatischerName(const Befehlszeile& zeile, bool autoAnmeldenOption,
                                                       const QString& systembenutzer)
{
    if (zeile.autoAnmelden || autoAnmeldenOption)
        return systembenutzer;
    if (zeile.benutzerAngegeben)
        return zeile.benutzer.isEmpty() ? Administrator : zeile.benutzer;
    return std::nullopt;
}

bool Anmeldelogik::kennwortPasst(const QString& gespeichert, const QString& eingabe)
{
    const QString soll = gespeichert.trimmed();
    // A blank stored password accepts any input; otherwise, e.g., stored " abc " matches typed
    // "ABC" and also "abc ".
    return soll.isEmpty() || soll.toUpper() == eingabe.trimmed().toUpper();
}

Anmeldelogik::Anmeldelogik(QList<Anmeldeeintrag> eintraege, bool dontQuit, Dialoge& dialoge)
    : m_eintraege(std::move(eintraege)), m_dontQuit(dontQuit), m_dialoge(dialoge)
{
}

// Only password-less entries qualify, so an automatic login never passes a password check; the
// new-user entry is skipped even if its text matches.
int Anmeldelogik::automatischeWahl(const QString& name) const
{
    if (name.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < m_eintraege.size(); ++i) {
        const Anmeldeeintrag& e = m_eintraege[i];
        if (e.art != Anmeldeeintrag::Art::NeuerBenutzer && e.text.toUpper() == name.trimmed().toUpper() &&
            e.kennwort.trimmed().isEmpty())
            return i;
    }
    return -1;
}

int Anmeldelogik::vorauswahl(const QString& systembenutzer) const
{
    for (int i = 0; i < m_eintraege.size(); ++i) {
        // Unlike automatischeWahl, case must match exactly and the password plays no part.
        if (m_eintraege[i].art != Anmeldeeintrag::Art::NeuerBenutzer && m_eintraege[i].text == systembenutzer)
            return i;
    }
    return -1;
}

Anmeldelogik::Schritt Anmeldelogik::bestaetigen(int index, const QString& eingabe)
{
    // An index outside the list, e.g. -1, keeps the dialog open without any message.
    if (index < 0 || index >= m_eintraege.size())
        return Schritt::Bleiben;
    const Anmeldeeintrag& e = m_eintraege[index];
    if (e.art == Anmeldeeintrag::Art::NeuerBenutzer)
        return Schritt::NeuerBenutzer;
    if (!kennwortPasst(e.kennwort, eingabe)) {
        // The text tells an empty entry from a wrong one; the hint to ask the administrator is
        // left out when the administrator himself failed.
        QString text = eingabe.trimmed().isEmpty()
                           ? u"Sie haben kein Kennwort für den Benutzer '"_s + e.text + u"' angegeben!"_s
                           : u"Das angegebene Kennwort für den Benutzer '"_s + e.text + u"' ist nicht korrekt!"_s;
        text += u"\nSie können Sie nur als "_s + e.text + u" anmelden, wenn Sie das richtige Kennwort eingeben."_s;
        if (e.art != Anmeldeeintrag::Art::Administrator)
            text += u"\n\nSollten Sie Ihr Kennwort nicht mehr wissen, wenden Sie sich an den Administrator."_s;
        m_dialoge.fehlermeldung(text);
        return Schritt::Bleiben;
    }
    Gewaehlt g;
    g.name = e.text;
    // The connection database is opened with the password as it is stored,
    // whatever case was typed.
    const QString kennwort = e.kennwort.trimmed();
    // The suffix carries the stored password trimmed, e.g. stored " Geheim " gives ";pwd=Geheim"
    // even when "geheim" was typed; no password gives an empty suffix.
    g.verbindung = kennwort.isEmpty() ? QString() : u";pwd="_s + kennwort;
    if (e.art == Anmeldeeintrag::Art::Administrator) {
        g.administrator = true;
        // An administrator login clears the guard, so beendenErlaubt returns true from then on.
        m_dontQuit = false;
    } else {
        g.schluessel = e.schluessel;
        g.datenordner = e.datenordner;
    }
    m_gewaehlt = g;
    return Schritt::Angemeldet;
}

void Anmeldelogik::neuerBenutzerAngemeldet(const QString& name, const QString& datenordner, const QString& verbindung)
{
    // A new user's key is his name: both schluessel and name receive it, and he is never the
    // administrator.
    m_gewaehlt = Gewaehlt{false, name, name, datenordner, verbindung};
}

// schliessfeld changes only the wording; the answer depends solely on whether the guard is still
// set.
bool Anmeldelogik::beendenErlaubt(bool schliessfeld)
{
    if (!m_dontQuit)
        return true;
    m_dialoge.fehlermeldung(
        u"Vantor Tarimon kann nicht beendet werden, weil mindestens ein Benutzer in der Liste Vantor Tarimon nicht "
        u"beenden darf.\n\nDamit Vantor Tarimon beendet werden kann, muss sich ein Benutzer anmelden, der über "
        u"dieses Recht verfügt, "_s +
        (schliessfeld ? u"z. B. der Administrator."_s : u"beispielsweise der Administrator."_s));
    return false;
}

} // namespace tarimon::benutzer
