// The measures of the maintenance window.
#include "maintenance/Wartung.h"

#include "common/einstellungen/Einstellungen.h"
#include "maintenance/Notdiensttexte.h"
#include "platform/ports/Dialoge.h"
#include "service/database/Benutzerdatenbank.h"

using namespace Qt::StringLiterals;

namespace tarimon::notdienst {

namespace {

QString titel()
{
    return QLatin1String(texte::Titel);
}

} // namespace

bool Wartung::nurReparieren(const QStringList& argumente)
{
    return argumente.join(u' ').toUpper().contains(u"/REPAIRDBS"_s);
}

texte::Gruppe Wartung::beschriftung(Massnahme massnahme)
{
    switch (massnahme) {
    case Massnahme::Reparieren:
        return texte::reparaturGruppe();
    case Massnahme::ModemAus:
        return texte::modemGruppe();
    case Massnahme::ZieleZuruecksetzen:
        return texte::zieleGruppe();
    case Massnahme::AllesZuruecksetzen:
        return texte::allesGruppe();
    }
    return {};
}

Wartung::Wartung(Wartungsumgebung umgebung) : m_umgebung(std::move(umgebung))
{
    // Nothing to switch off where modem watching is off already (a missing
    // key is off as well).
    const auto gespeichert = m_umgebung.einstellungen.gespeichert(Schluessel::CheckModem);
    m_modem = gespeichert && m_umgebung.einstellungen.leseSchalter(Schluessel::CheckModem).wertOder(true);
}

bool Wartung::verfuegbar(Massnahme massnahme) const
{
    switch (massnahme) {
    case Massnahme::Reparieren:
        return true;
    case Massnahme::ModemAus:
        return m_modem;
    case Massnahme::ZieleZuruecksetzen:
        return m_ziele;
    case Massnahme::AllesZuruecksetzen:
        return m_alles;
    }
    return false;
}

bool Wartung::ausfuehren(Massnahme massnahme)
{
    if (!verfuegbar(massnahme))
        return false;
    if (massnahme == Massnahme::Reparieren)
        return reparieren(false);
    // The measures that delete ask first.
    const QString frage = massnahme == Massnahme::ZieleZuruecksetzen   ? texte::zieleFrage()
                          : massnahme == Massnahme::AllesZuruecksetzen ? texte::allesFrage()
                                                                       : QString();
    if (!frage.isEmpty() &&
        m_umgebung.dialoge.okAbbrechen(frage, Meldungssymbol::Warnung, Antwort::Ok, titel()) != Antwort::Ok)
        return false;
    const auto sperre = m_umgebung.sperre.erwerben();
    if (!sperre) {
        m_umgebung.dialoge.warnung(texte::dienstLaeuftWieder(), titel());
        return false;
    }
    if (massnahme == Massnahme::ModemAus)
        modemAus();
    else if (massnahme == Massnahme::ZieleZuruecksetzen)
        zieleZuruecksetzen();
    else
        allesZuruecksetzen();
    return true;
}

bool Wartung::reparaturAufruf()
{
    return reparieren(true);
}

bool Wartung::reparieren(bool befehlszeile)
{
    // The service that started us is still writing its log-off time and
    // its backup; repairing under it would fail on a held file, and its
    // writes would meet a file being replaced.
    const auto sperre = m_umgebung.sperre.erwerben(befehlszeile ? m_umgebung.dienstende : std::chrono::milliseconds(0));
    if (!sperre) {
        m_umgebung.dialoge.fehlermeldung(befehlszeile ? texte::dienstLaeuftBeiReparatur() : texte::dienstLaeuftWieder(),
                                         titel());
        return false;
    }
    Reparatur reparatur(
        {m_umgebung.dialoge, m_umgebung.einstellungen, m_umgebung.benutzerdatei, befehlszeile, m_umgebung.reparieren});
    return !reparatur.ausfuehren().abgebrochen;
}

void Wartung::modemAus()
{
    // A store that cannot be written changes nothing the user could mend here.
    (void)m_umgebung.einstellungen.schreibeText(Schluessel::CheckModem, u"0"_s);
    m_modem = false;
    m_umgebung.dialoge.information(texte::modemAus(), titel());
}

void Wartung::zieleZuruecksetzen()
{
    (void)m_umgebung.einstellungen.loescheAbschnitt(Abschnitt::Phonebook);
    m_ziele = false;
}

void Wartung::allesZuruecksetzen()
{
    // The recorded connections stay where the service finds them: the
    // administrator's data folder and the password of the user database
    // outlive the reset, or the administrator's records would vanish from
    // view and no user could log in any more.
    const Einstellungen& e = m_umgebung.einstellungen;
    (void)m_umgebung.einstellungen.speicher().loescheAnwendungAusser(
        {{e.abschnitt(Abschnitt::Global), e.schluesselname(Schluessel::DatabaseFolder)},
         {QLatin1String(datenbank::Benutzerdatenbank::KennwortAbschnitt),
          QLatin1String(datenbank::Benutzerdatenbank::KennwortSchluessel)}});
    m_modem = false;
    m_alles = false;
    m_umgebung.dialoge.information(texte::allesErledigt(), titel());
}

void Wartung::beenden()
{
    m_umgebung.dialoge.information(texte::abschied(), titel());
}

} // namespace tarimon::notdienst
