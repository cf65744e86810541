// The telephone companies of one user's connection database, as Carrierwerk
// reads and changes them. The file is opened for each action and closed
// after it, as by every program; each action that writes more than one row
// runs in one transaction, so it is stored whole or not at all.
#pragma once

#include "carrier-tool/Carrierdaten.h"
#include "common/Ergebnis.h"
#include "common/datenbank/Datenbankoptionen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarimon {
class Datenbank;
}

namespace tarimon::carrier {

class Carrierbestand {
public:
    // Called after a zone's tariff key changed, with the old and the new key,
    // so that connection targets that stored the old key follow.
    using Schluesselwechsel = std::function<Erfolg(const QString& alt, const QString& neu)>;

    Carrierbestand(QString verbindungsdatenbank, QString verbindung, Datenbankoptionen optionen = {});

    QString pfad() const { return m_pfad; }

    Ergebnis<QStringList> carriernamen() const;
    Ergebnis<Carriertarife> tarife(const QString& carrier) const;
    Ergebnis<std::vector<Tarifband>> baender(const QString& carrier, const QString& zone, Tagart art) const;

    // The tariffs of a file under its carrier name, amounts divided by
    // `divisor` (1: as they are). The name is checked as one typed in by
    // hand, against the built-in carriers and those already there; each
    // band with the limits of the tariff-time dialog. A refusal is a Fehler
    // with number 0 and the text to show. Nothing is written unless all is.
    Erfolg importieren(const Carriertarife& tarife, double divisor);

    // A carrier row created by hand, with today as Tarifstand.
    Erfolg carrierAnlegen(const QString& name, const QDate& heute);
    // The carrier with its zones and bands (the wizard going back or cancelled).
    Erfolg carrierEntfernen(const QString& carrier);
    Erfolg allgemeinSpeichern(const Carrierzeile& zeile);

    // A new zone (`alterName` empty) or an edited one. A renamed zone takes
    // its bands along; when its key changed (name or type group), targets
    // follow through `wechsel`.
    Erfolg zoneSpeichern(const QString& carrier, const QString& alterName, const Tarifzone& zone,
                         const Schluesselwechsel& wechsel = {});
    Erfolg zoneEntfernen(const QString& carrier, const QString& zone);
    // All bands of `ziel` in both tables are replaced by those of `quelle`,
    // and `ziel` takes over its holiday rule.
    Erfolg kopieren(const QString& carrier, const QString& quelle, const QString& ziel);
    Erfolg feiertagsregelSetzen(const QString& carrier, const QString& zone, bool wieWochenenden);

    // A new band (`alterBeginn` empty) or the band that began at `alterBeginn`.
    Erfolg bandSpeichern(const QString& carrier, Tagart art, std::optional<int> alterBeginn, const Tarifband& band);
    Erfolg bandEntfernen(const QString& carrier, const QString& zone, Tagart art, int beginn);

private:
    Ergebnis<Datenbank> oeffnen(bool schreiben) const;
    // Opens the file and runs the steps in one transaction, committed only
    // when all of them went through.
    Erfolg vorgang(const std::function<Erfolg(Datenbank&)>& schritte);

    QString m_pfad;
    QString m_verbindung;
    Datenbankoptionen m_optionen;
};

// The carrier names whose file "<name>.trt" in `ordner` the wizard offers:
// every tariff file whose name is not the name of a carrier already there
// (whole names, without regard to case), sorted.
QStringList angeboteneTarifdateien(const QString& ordner, const QStringList& vorhandene);

} // namespace tarimon::carrier
