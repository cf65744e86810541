// The live recording as the service window reaches it besides the hand-over
// of a connection: the restore of an interrupted recording, the end of the
// desktop session, the counter window's life.
#pragma once

#include <QString>

namespace tarimon {

class Aufzeichnungsbaustein {
public:
    virtual ~Aufzeichnungsbaustein() = default;

    // The restore dialog for an interrupted recording ("TRRestore.tmp" in the
    // user's state folder); runs once the connection database has its format.
    // A dial-up connection that is still up continues its recording instead.
    virtual void wiederherstellen(const QString& wiederherstellungsdatei) = 0;
    // The service ends (quit, log-off, end of the desktop session) while a
    // connection is counted or its summary is still open: the recording ends
    // and stores its record before the service goes. `fragenErlaubt`: the
    // session manager lets the service ask whether to hang a dial-up
    // connection up; otherwise it is hung up without a question.
    virtual void aufzeichnungBeiSitzungsende(bool fragenErlaubt) = 0;
    // The counter window of the last recording still exists (it goes on the
    // turn of the event loop after its record was stored). A log-off waits
    // for it: the start-up rebuilds what that window works with.
    virtual bool aufzeichnungsfensterOffen() const = 0;
    // "KATEGORIEN_BEARBEITET": an open summary reloads its categories.
    virtual void kategorienBearbeitet() = 0;
    // The counter window's "Verbindung trennen", pressed from elsewhere (a
    // reminder); nothing without a recording.
    virtual void verbindungTrennen() = 0;
};

} // namespace tarimon
