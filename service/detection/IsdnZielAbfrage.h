// The logic of the first-contact dialog for an unknown ISDN number
// (frmSetISDNZone): the user names the target and chooses its tariffs, or
// says never to record the number, or cancels. The number "UNBEKANNT" (the
// caller sent none) is recorded but never stored.
#pragma once

#include "service/detection/Tarifwahl.h"
#include "service/detection/Verbindungsziel.h"

#include <optional>

namespace tarimon {

struct IsdnZielentscheidung {
    enum class Art { Aufzeichnen, NichtAufzeichnen, Abgebrochen };
    Art art = Art::Abgebrochen;
    QString verbindungsname; // the typed name: the connection's name
    QString tarif;           // key of the chosen node while the tree is on, else empty
    bool baumAktiv = true;
    QString internettarif;
};

class IsdnZielAbfrage {
public:
    static inline const QString UnbekannteNummer = QStringLiteral("UNBEKANNT");
    enum class Schritt { Bleiben, NameFokussieren, BaumFokussieren, Schliessen };

    struct Angaben {
        QString nummer;
        QString hilfetext; // set by the ISDN handler
        QString dienstauswahl;
    };

    IsdnZielAbfrage(Zielumgebung& umgebung, Angaben angaben);

    static QString titel() { return QStringLiteral("Vantor Tarimon - Neue ISDN-Verbindung erkannt"); }
    const QString& hilfetext() const { return m_angaben.hilfetext; }
    const QString& nummer() const { return m_angaben.nummer; }
    const QString& name() const { return m_name; }
    Tarifwahl& tarifwahl() { return m_tarifwahl; }

    // The name field takes at most 30 characters.
    void nameSetzen(const QString& name);
    // A tariff with the telephone charges switches the tree off; an empty
    // name field gets the tariff's name up to its first blank.
    void internettarifWaehlen(const QString& eintrag);

    // "Verbindung jetzt mit Tarimon aufzeichnen"
    Schritt aufzeichnen();
    // "Diese Verbindung nie mit Tarimon aufzeichnen"
    Schritt nieAufzeichnen();
    // "Abbrechen" and the close box.
    Schritt abbrechen();

    const std::optional<IsdnZielentscheidung>& entscheidung() const { return m_entscheidung; }

private:
    void speichern(const Verbindungsziel& ziel);

    Zielumgebung& m_umgebung;
    Angaben m_angaben;
    Tarifwahl m_tarifwahl;
    QString m_name;
    std::optional<IsdnZielentscheidung> m_entscheidung;
};

} // namespace tarimon
