// Outgoing ISDN calls from the status texts of the monitor TRCapi: a call
// connected on line 1 is recorded with the tariff of its number (the user is
// asked once for an unknown number), unless the dial-up watcher claims it as
// a dial-up connection first; line 1 free ends the call's recording.
//
//   idle --"1:> besetzt,<own>,<number>,<code>"--> claim: up to 1 s of dial-up
//     ^                                            watcher ticks
//     |        dial-up connection seen  <----------'   | none
//     |        (recorded as dial-up)                   v
//     |   blank number, "Don't record" <------- number looked up
//     |   never / cancelled / line freed  <---- unknown: frmSetISDNZone
//     |                                            v
//     `-------- "1:,,,0": recording told <---- recording (ISDN)
//
// Texts that arrive while a call is being claimed or asked for are handled
// inside those waits: a second connected text is ignored, and line 1 free
// marks the call as ended so that nothing is opened for it afterwards.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace tarimon {

class Erkennung;
class Isdnfenster;
struct Erkennungsumgebung;

class IsdnAnrufe {
public:
    // How long the dial-up watcher may claim a call, and how far back the
    // recording then starts: the time spent waiting for the watcher and the
    // monitor's report are part of the call.
    static constexpr std::int64_t DfueAnspruchMs = 1000;
    static constexpr std::int64_t VorlaufMitDfueMs = 2000;
    // How often the watcher looks during the claim.
    static constexpr std::int64_t AnspruchTaktMs = 100;

    // The premium-rate check sees every status text first; whatever it
    // shows, the text is handled on, so a premium-rate call that is already
    // connected is recorded and a free line still ends its recording.
    using Dialerpruefung = std::function<void(const QString& statustext)>;

    IsdnAnrufe(Erkennung& erkennung, Isdnfenster& fenster, Dialerpruefung dialerpruefung = {});
    IsdnAnrufe(const IsdnAnrufe&) = delete;
    IsdnAnrufe& operator=(const IsdnAnrufe&) = delete;

    // One status text (or other text) of the monitor.
    void textEmpfangen(const QString& text);
    // A call is being handled: the claim or the first-contact dialog runs.
    bool inArbeit() const { return m_anrufInArbeit; }

    // Line 1 is free.
    static bool leitungEinsFrei(const QString& text);
    // Line 1 holds an outgoing call that is connected.
    static bool abgehendVerbunden(const QString& text);
    // The remote number of line 1: the field after the local number; empty
    // when the line has no such field.
    static QString gewaehlteNummer(const QString& text);
    // The help text of the first-contact dialog for an unknown number.
    static QString hilfetext(const QString& nummer);

private:
    void anrufVerbunden(const QString& text);
    void leitungFrei();
    // Gives the dial-up watcher its second; true when it saw a dial-up
    // connection (or took one over).
    bool vonDfueBeansprucht();

    Erkennung& m_erkennung;
    Erkennungsumgebung& m_umgebung;
    Isdnfenster& m_fenster;
    Dialerpruefung m_dialerpruefung;
    bool m_anrufInArbeit = false;
    bool m_anrufBeendet = false;
};

} // namespace tarimon
