// Test doubles of connection detection.
#include "tests/service/detection/ErkennungTesthilfen.h"

namespace tarimon::test {

// Each query answers with the preset error first. Otherwise it walks m_namen, so results keep the
// order providers were added. at() finds every name because providerHinzufuegen fills both
// containers, and a name added twice appears twice.
Ergebnis<QStringList> Testdaten::providerDesLandes(Land land)
{
    if (fehler)
        return *fehler;
    QStringList namen;
    for (const QString& n : m_namen) {
        if (m_provider.at(n).land == land)
            namen << n;
    }
    return namen;
}

// Only exact matches of a whole dial-in number count.
Ergebnis<QStringList> Testdaten::providerMitEinwahlnummer(const QString& nummer)
{
    if (fehler)
        return *fehler;
    QStringList namen;
    for (const QString& n : m_namen) {
        if (m_provider.at(n).einwahlnummern.contains(nummer))
            namen << n;
    }
    return namen;
}

// Lists providers whose dial-in number list is empty.
Ergebnis<QStringList> Testdaten::providerOhneEinwahlnummern()
{
    if (fehler)
        return *fehler;
    QStringList namen;
    for (const QString& n : m_namen) {
        if (m_provider.at(n).einwahlnummern.isEmpty())
            namen << n;
    }
    return namen;
}

// An unknown provider counts as having no telephone charges rather than as an error.
Ergebnis<bool> Testdaten::enthaeltTelefongebuehren(const QString& provider)
{
    if (fehler)
        return *fehler;
    const auto it = m_provider.find(provider);
    return it != m_provider.end() && it->second.mitTelefon;
}

// An unknown provider and a known one without an allowance both give an empty optional.
Ergebnis<std::optional<Freikontingent>> Testdaten::freikontingent(const QString& provider)
{
    if (fehler)
        return *fehler;
    const auto it = m_provider.find(provider);
    return it == m_provider.end() ? std::nullopt : it->second.kontingent;
}

// A name with no recorded end gives an empty optional.
Ergebnis<std::optional<QDateTime>> Testdaten::letzteVerbindungEnde(const QString& name)
{
    if (fehler)
        return *fehler;
    const auto it = letzteEnden.find(name);
    return it == letzteEnden.end() ? std::optional<QDateTime>{} : std::optional<QDateTime>{it->second};
}

// The settings store lives in the temporary profile. By default dial-up watching is on and ISDN
// watching is 0. Tests change the context before their first erkennung() call.
ErkennungFixture::ErkennungFixture() : speicher(profil.pfad("einstellungen.db"))
{
    kontext.programmordner = profil.pfad("programm/");
    kontext.dfueUeberwachen = true;
    kontext.isdnUeberwachen = 0;
    baumeinstellungen.land = Land::Deutschland;
}

// The Global section is written without the user prefix, and every other section gets it.
void ErkennungFixture::setze(Abschnitt abschnitt, const QString& schluessel, const QString& wert)
{
    const QString praefix = Einstellungen::benutzerpraefix(benutzerschluessel);
    const QString name =
        abschnitt == Abschnitt::Global ? abschnittsname(abschnitt) : praefix + abschnittsname(abschnitt);
    ASSERT_TRUE(speicher.schreiben(name, schluessel, wert).ok());
}

// Applies the user prefix to every section. A missing key reads as "<fehlt>".
QString ErkennungFixture::gelesen(Abschnitt abschnitt, const QString& schluessel) const
{
    const QString praefix = Einstellungen::benutzerpraefix(benutzerschluessel);
    return speicher.lesen(praefix + abschnittsname(abschnitt), schluessel, QStringLiteral("<fehlt>"));
}

// Builds once, on first use; later changes to kontext or benutzerschluessel are not seen. The user
// key is copied into the context, and the tree is filled before the detection is created, with
// FillTarifTree's result ignored. The dial-up fake is passed by address.
Erkennung& ErkennungFixture::erkennung()
{
    if (!m_erkennung) {
        kontext.benutzerschluessel = benutzerschluessel;
        einstellungen = std::make_unique<Einstellungen>(
            speicher, benutzerschluessel, Einstellungen::Umgebung{kontext.programmordner, QLocale::c(), kontext.land});
        dienstbaum = std::make_unique<tarife::Tarifbaum>(tarifdaten, baumeinstellungen);
        (void)dienstbaum->FillTarifTree(false);
        m_erkennung = std::make_unique<Erkennung>(
            Erkennungsumgebung{*einstellungen, &waehl, uhr, dialoge, daten, tarifdaten, baumeinstellungen, *dienstbaum,
                               fenster, erkennungsfenster, aufzeichnung, kontext, verbindung, zustand});
    }
    return *m_erkennung;
}

// Built over the detection's target store, so a first call also builds the detection.
Zielumgebung& ErkennungFixture::zielumgebung()
{
    if (!m_zielumgebung)
        m_zielumgebung = std::make_unique<Zielumgebung>(
            Zielumgebung{erkennung().ziele(), daten, dialoge, tarifdaten, baumeinstellungen});
    return *m_zielumgebung;
}

} // namespace tarimon::test
