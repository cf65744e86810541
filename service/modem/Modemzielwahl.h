// The logic of the modem destination dialog (frmModemVerbErkannt): record
// with the presets of a stored modem destination, record with an Internet
// tariff and a telephone tariff chosen here, or leave the call alone (an
// incoming call). The dialog closes by "OK", a double click on a choice or
// 60 seconds without action, all of which confirm the choice shown; a
// grouping node in the tree refuses to close while the tree is on.
#pragma once

#include "service/detection/Tarifwahl.h"

#include <QStringList>

#include <optional>

namespace tarimon {

// What the user chose in the modem destination dialog.
struct Modemzielentscheidung {
    enum class Art { Voreinstellung, Einstellungen, NichtAufzeichnen };
    Art art = Art::NichtAufzeichnen;
    QString ziel;            // Voreinstellung: the stored modem destination
    QString internettarif;   // Einstellungen: empty for "(Keiner)"
    QString tarifschluessel; // Einstellungen: empty when the tree is off or nothing was confirmed
};

class Modemzielwahl {
public:
    using Art = Modemzielentscheidung::Art;
    enum class Schritt { BaumFokussieren, Schliessen };

    struct Angaben {
        QStringList ziele;          // the stored modem destinations
        QString dienstauswahl;      // the node the service's tree has selected
        QString letztesZiel;        // LastModemConnection
        QString letzterProvider;    // LastModemProvider
        QString letzteProviderZone; // LastModemProviderZone
    };

    static inline const QString Titel = QStringLiteral("Tarife für Modemverbindung festlegen");
    static inline const QString Hilfetext = QStringLiteral(
        "Vantor Tarimon hat eine Modemverbindung erkannt. Bestimmen Sie, wie mit dieser Verbindung verfahren "
        "werden soll.");
    static inline const QString MitVoreinstellung =
        QStringLiteral("Verbindung aufzeichnen mit den Voreinstellungen für:");
    static inline const QString MitEinstellungen =
        QStringLiteral("Verbindung aufzeichnen mit folgenden Einstellungen:");
    static inline const QString NichtAufzeichnen = QStringLiteral("Verbindung nicht aufzeichnen, da eingehender Anruf");
    static constexpr int SchliessenNachMs = 60000;

    // Presets: the last destination (or the first when it is gone); without
    // stored destinations the second choice. The tree starts at the
    // service's selection, and when that is the telephone tariff of the last
    // modem connection, the Internet tariff list starts at its Internet
    // tariff.
    Modemzielwahl(Zielumgebung& umgebung, Angaben angaben);

    const QStringList& ziele() const { return m_angaben.ziele; }
    Art art() const { return m_art; }
    // The first choice needs a stored destination; without one it is ignored.
    void artWaehlen(Art art);
    const QString& ziel() const { return m_ziel; }
    void zielWaehlen(const QString& ziel);
    Tarifwahl& tarifwahl() { return m_tarifwahl; }
    const Tarifwahl& tarifwahl() const { return m_tarifwahl; }
    void internettarifWaehlen(const QString& eintrag) { m_tarifwahl.internettarife().waehlen(eintrag); }

    // "OK", a double click or the 60 seconds: the choice shown becomes the
    // decision, unless the tree is on with a grouping node selected (the
    // user is warned and the focus goes to the tree).
    Schritt bestaetigen();
    // Nobody can answer (no screen): the choice shown, and where the tree
    // refuses it, the recording with the service's selection and the chosen
    // Internet tariff, so that the connection is still counted.
    void vorgabeNehmen();

    const std::optional<Modemzielentscheidung>& entscheidung() const { return m_entscheidung; }

private:
    Tarifwahl m_tarifwahl;
    Angaben m_angaben;
    Art m_art = Art::Einstellungen;
    QString m_ziel;
    std::optional<Modemzielentscheidung> m_entscheidung;
};

} // namespace tarimon
