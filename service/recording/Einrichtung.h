// The part of the recording's set-up (EinstellungenTreffen) that only reads
// settings and the service's members: the Internet tariff by kind of
// connection, the lead time and its hint, which controls the kind shows or
// hides, the rating button, keep-alive, minimise and InfoBar at start, and the
// warning and notice settings. The recording applies the plan.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "service/core/Dienstzustand.h"
#include "service/core/Prozesskontext.h"
#include "service/recording/Aufzeichnungsbeginn.h"
#include "service/recording/Aufzeichnungshinweis.h"
#include "service/recording/Verbindungsart.h"
#include "service/recording/Warneinstellungen.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tarimon {

struct Einrichtungsplan {
    Verbindungsart art = Verbindungsart::Dfue;
    QString provName;
    int vorlaufzeit = 0; // seconds the connection start moves back
    std::optional<Aufzeichnungshinweis> vorlaufhinweis;
    QString symbol;                        // picture of the connection
    bool datenreiter = false;              // tab "Datenvolumen" (dial-up)
    bool ipAdresse = false;                // IP address line and its polling (dial-up)
    bool trennfunktionenVerbergen = false; // no AutoTrennen, no "Vor Einheitsende trennen" (modem, ISDN)
    bool aufzeichnungBeenden = false;      // manual: "Aufzeichn. beenden" instead of "Verbindung trennen"
    bool bewerten = false;                 // "Bewerten..." and "Internet-Tarife bewerten..."
    bool keepAlive = false;                // RASAlwaysStayOnline_
    bool minimiertStarten = false;         // MinimizeOnStart
    bool infoBarBeimStart = false;         // ShowInfoBarOnStart
    bool AutoshowIfIEFullscreen = true;
    Benachrichtigungen benachrichtigungen;
    std::optional<Warneinstellungen> warnungen;
    std::optional<Pausenvorschlaege> pausen;
    Alarmeinstellungen alarme;
    bool tippsZeigen = true;
    bool rueckruftippAus = false;
    bool providertippAus = false;
};

class Einrichtung {
public:
    static const QString Vorlaufhinweis;      // dial-up, tag "RASVorlaufzeit"
    static const QString Modemvorlaufhinweis; // modem, tag "Vorlaufzeit"

    // Takes the service's manual Internet tariff (sManuellerProvider), which
    // then is cleared: it was chosen for this one connection.
    // `bewertungFaellig`: the online services want the tariffs rated today.
    static Einrichtungsplan planen(const Einstellungen& einstellungen, const Verbindungskontext& verbindung,
                                   Dienstzustand& dienst, const Aufzeichnungsbeginn& beginn, bool bewertungFaellig);
};

} // namespace tarimon
