// Storing a finished connection when its summary closes: the row of
// `Verbindungen`, the modem target the user named, the free time and period
// volume of the Internet tariff, the budget consumption, then the messages to
// TRApp and the way back to watching. The recovery record is deleted only once
// the row is stored, or the user chose not to store the connection: a crash
// or a database error before that leaves it for the restore at the next start.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "service/core/Prozesskontext.h"
#include "service/core/Rechte.h"
#include "service/recording/Aufzeichnungsbausteine.h"
#include "service/recording/Dienstanbindung.h"
#include "service/recording/Verbindungsdatensatz.h"
#include "service/recording/Verbindungsspeicher.h"
#include "service/recording/Wiederherstellungsdatei.h"
#include "service/recording/Zusammenfassungsdaten.h"
#include "service/tariffs/Internettarifquelle.h"

#include <QDate>

#include <chrono>
#include <optional>

namespace tarimon {

struct Abschlussergebnis {
    // The row as it was stored; nothing when it was not stored.
    std::optional<Verbindungsdatensatz> gespeichert;
    bool nichtGewuenscht = false; // "Verbindung speichern" was cleared
};

class Verbindungsabschluss {
public:
    // A Beginn taken already (the hour repeated when summer time ends, two
    // connections in one second) moves on by a second; this many times.
    static constexpr int BeginnVersuche = 60;

    struct Umgebung {
        Verbindungsspeicher& speicher;
        Wiederherstellungsdatei& wiederherstellung;
        Einstellungen& einstellungen;
        Dialoge& dialoge;
        Dienstanbindung& dienst;
        Aufzeichnungsbausteine bausteine;
        Verbindungskontext& verbindung;
        tarife::Internettarifquelle* internettarife = nullptr; // nothing: no tariff database
        // How long to wait for TRApp to report after starting it.
        std::chrono::milliseconds trAppGrenze{10000};
    };

    explicit Verbindungsabschluss(Umgebung umgebung);

    // `beenden`: the summary's OK read "Beenden": the service ends afterwards.
    Abschlussergebnis abschliessen(const Zusammenfassungsdaten& daten, const Zusammenfassungseingaben& eingaben,
                                   bool beenden, const QDate& heute);

    // Whether closing the summary ends the counter service ("Beenden").
    static bool beendenModus(const Einstellungen& einstellungen, bool autoBeendenSchalter, const Rechte& rechte);
    // Brings TRApp to the front, starting it when it has not reported, and
    // waits a bounded time for it: true when it is there.
    static bool trAppBereitstellen(Dienstanbindung& dienst, std::chrono::milliseconds grenze);
    // "Jetzt definieren..." / "Bearbeiten..." of the summary: TRApp's page of
    // categories, or, where TRApp is not installed, the category list of the
    // connection history for the same user. False when neither could be
    // started.
    static bool kategorienBearbeiten(Dienstanbindung& dienst, std::chrono::milliseconds grenze,
                                     const QString& benutzerschluessel);
    // Saves the month's and the week's budget consumption (`MBudgetCurrent`,
    // `WBudgetCurrent`) as the settings keep it, a single-precision number;
    // an empty one is left as it is.
    static void budgetverbrauchSchreiben(Einstellungen& einstellungen, std::optional<Geld> monat,
                                         std::optional<Geld> woche);

private:
    std::optional<Verbindungsdatensatz> zeileSchreiben(Verbindungsdatensatz zeile);
    void modemzielMerken(const Zusammenfassungsdaten& daten, const Zusammenfassungseingaben& eingaben);
    void internettarifFortschreiben(const Zusammenfassungsdaten& daten);
    void budgetsSichern(const Zusammenfassungsdaten& daten);

    Umgebung m_u;
};

} // namespace tarimon
