/*
 * Backs the connection summary dialog. The constructor builds the display texts once, loads the
 * category list with ticks set in advance unless a setting turns that off, and remembers which tab
 * opens first. Later calls derive button labels from this state and gather the user's entries into
 * a Zusammenfassungseingaben.
 */
#include "service/budgets/Zusammenfassungslogik.h"

namespace tarimon {

const QString Zusammenfassungslogik::OhneKategorien = QStringLiteral(
    "Mithilfe von Kategorien können Sie Verbindungen nach relevanten Gesichtspunkten aufschlüsseln. Bisher sind "
    "jedoch noch keine Kategorien definiert. Klicken Sie auf \"Jetzt definieren\", um eine neue Kategorie "
    "festzulegen, die Sie dann der Verbindung zuordnen können.");

Zusammenfassungslogik::Zusammenfassungslogik(const Zusammenfassungsdaten& daten, const Einstellungen& e,
                                             Kategorienquelle* kategorien, const tarife::Anzeigeformat& format,
                                             Rahmen rahmen)
    : m_daten(daten), m_texte(Zusammenfassungsinhalt::erstellen(daten, format)), m_quelle(kategorien), m_rahmen(rahmen)
{
    // A missing setting reads as false, so ticking in advance is on by default.
    const bool vorauswaehlen = !e.leseSchalter(Schluessel::DontAutoSelectCategories).wertOder(false);
    m_kategorien.laden(m_quelle, daten.verbindungsname, vorauswaehlen);
    m_kategorienreiterZuerst = e.leseSchalter(Schluessel::ZusammenfassungCategoriesTabActive).wertOder(false);
}

void Zusammenfassungslogik::KategorienlisteAktualisieren()
{
    m_kategorien.aktualisieren(m_quelle);
}

QString Zusammenfassungslogik::okBeschriftung() const
{
    return m_rahmen.beendenModus ? QStringLiteral("Beenden") : QStringLiteral("OK");
}

QString Zusammenfassungslogik::kategorienButton() const
{
    return m_kategorien.leer() ? QStringLiteral("Jetzt definieren...") : QStringLiteral("Bearbeiten...");
}

bool Zusammenfassungslogik::minuteVergangen()
{
    // The count is kept across calls and never reset here. The result is true from the call that
    // reaches SchliessenNachMinuten and on every call after that.
    return ++m_minuten >= SchliessenNachMinuten;
}

Zusammenfassungseingaben Zusammenfassungslogik::eingaben(const QString& kommentar, const QString& name, bool speichern,
                                                         bool kategorienreiterAktiv) const
{
    Zusammenfassungseingaben e;
    e.kategorien = m_kategorien.angekreuzte();
    e.kommentar = kommentar;
    // A name is taken only when the connection has none yet, cut to its first 100 characters;
    // otherwise the field stays empty.
    e.verbindungsname = m_daten.verbindungsname.isEmpty() ? name.left(100) : QString();
    // When saving cannot be chosen, it is always on.
    e.speichern = speichern || !m_rahmen.speichernWaehlbar;
    e.kategorienreiterAktiv = kategorienreiterAktiv;
    return e;
}

} // namespace tarimon
