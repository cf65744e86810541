#include "service/recording/Titelanzeige.h"

#include <QStringList>

namespace tarimon {

namespace {

constexpr qsizetype TipplaengeHoechstens = 64;

// The browsers whose name ends their windows' titles.
const QStringList& browsernamen()
{
    static const QStringList namen = {
        QStringLiteral(" - Mozilla Firefox"), QStringLiteral(" — Mozilla Firefox"), QStringLiteral(" - Chromium"),
        QStringLiteral(" - Google Chrome"),   QStringLiteral(" - Microsoft Edge"),  QStringLiteral(" - Konqueror"),
        QStringLiteral(" - Netscape"),        QStringLiteral(" - Opera"),
    };
    return namen;
}

} // namespace

const QString Titelanzeige::EigeneTitel =
    QStringLiteral("Vantor Tarimon aktualisieren Vantor Tarimon - [Verbunden] Eigenschaften der InfoBar "
                   "Erweiterte InfoBar-Optionen Erinnerung! - Vantor Tarimon");

QString Titelanzeige::ohneBrowsername(const QString& titel)
{
    for (const QString& name : browsernamen()) {
        const qsizetype stelle = titel.indexOf(name);
        if (stelle >= 0)
            return titel.left(stelle);
    }
    return titel;
}

QString Titelanzeige::anwenden(const QString& text, const QString& gebuehrentipp)
{
    if (text.isEmpty()) {
        zuruecksetzen();
        return gebuehrentipp;
    }
    const QString tipp = (QStringLiteral("Tarimon - ") + text).left(TipplaengeHoechstens);
    // A desktop that does not tell its windows (Wayland, no screen): the
    // text shows in the tray tip alone.
    if (!m_welt.verfuegbar())
        return tipp;
    const std::optional<Fensterkennung> vorn = m_welt.aktivesFenster();
    if (!vorn)
        return gebuehrentipp;
    const QString titel = m_welt.titel(*vorn);
    if (titel.isEmpty() || m_welt.eigenesOderDesktop(*vorn) || EigeneTitel.contains(titel))
        return gebuehrentipp;
    if (m_welt.istDialog(*vorn) && !m_optionen.dialoge)
        return gebuehrentipp;

    const bool unseres = m_fenster == vorn;
    QString urtitel = m_urtitel;
    QString basis = m_basis;
    if (!unseres || titel != m_gesetzt) {
        // A new window, or ours renamed by its program since: its title now
        // is its own (less the text, should the program have kept that).
        urtitel = unseres && !m_zusatz.isEmpty() && titel.endsWith(m_zusatz) ? titel.chopped(m_zusatz.size()) : titel;
        basis = m_optionen.browsernameEntfernen ? ohneBrowsername(urtitel) : urtitel;
    }
    const QString zusatz = QStringLiteral(" - ") + text;
    const QString neu = basis + zusatz;
    if (neu == titel)
        return tipp;

    if (m_fenster && !unseres)
        wiederherstellen(*m_fenster);
    if (!m_welt.titelSetzen(*vorn, neu)) {
        m_fenster.reset();
        return gebuehrentipp;
    }
    m_fenster = vorn;
    m_urtitel = urtitel;
    m_basis = basis;
    m_gesetzt = neu;
    m_zusatz = zusatz;
    return tipp;
}

void Titelanzeige::zuruecksetzen()
{
    if (m_fenster)
        wiederherstellen(*m_fenster);
    m_fenster.reset();
}

void Titelanzeige::wiederherstellen(Fensterkennung fenster)
{
    if (!m_welt.existiert(fenster))
        return;
    const QString titel = m_welt.titel(fenster);
    // Only what was added goes: a title the program has set since is its own.
    if (titel == m_gesetzt)
        (void)m_welt.titelSetzen(fenster, m_urtitel);
    else if (!m_zusatz.isEmpty() && titel.endsWith(m_zusatz))
        (void)m_welt.titelSetzen(fenster, titel.chopped(m_zusatz.size()));
}

} // namespace tarimon
