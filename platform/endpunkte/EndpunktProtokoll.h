// The frame that travels between endpoints: 4 bytes big-endian length of what
// follows, one byte kind, UTF-8 payload. A sender of a text waits for one
// answer frame. Kept in one place so sender and receiver cannot drift apart.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarimon::endpunktprotokoll {

enum class Art : char {
    Text = 'T',             // set the text of the receiving text box
    Schliessen = 'C',       // close request
    Wiederherstellen = 'R', // "TR_RestoreApp"
    Antwort = 'A',          // answer to a text
};

// Frames larger than this are refused: a command text is short, and a peer
// must not make the receiver buffer without bound.
inline constexpr int MaxNutzlast = 64 * 1024;

QByteArray rahmen(Art art, const QString& nutzlast);

struct Nachricht {
    Art art;
    QString nutzlast;
};

// Takes one complete frame off the front of the buffer; nothing while the
// frame is incomplete. `fehlerhaft` is set for an oversized or unknown frame.
std::optional<Nachricht> naechsteNachricht(QByteArray& puffer, bool& fehlerhaft);

QString socketPfad(const QString& laufzeitordner, const QString& name);
QString nummernName(qint64 nummer);
// The endpoint name of a window whose title may hold any character (a
// carrier's editor "Eigenschaften von <carrier>"): the hex of its UTF-8, as
// endpoint names become file names.
QString titelName(const QString& titel);

} // namespace tarimon::endpunktprotokoll
