// Reads a pppd peers file as pppd, the shell and chat would, to find the
// number the entry dials: last "connect" option, chat script inline or -f,
// first ATD/ATDT/ATDP send string, "\T" from -T. Nothing is ever executed.
#pragma once

#include "common/Ergebnis.h"

#include <QString>
#include <QStringList>

namespace tarimon::peerdatei {

// Words of a pppd options file: separated by whitespace, "..." keeps
// whitespace, a backslash quotes the next character, "#" before a word
// comments out the rest of the line.
QStringList optionswoerter(const QString& inhalt);

// Words of a command line as the shell splits it ('...', "...", backslash).
QStringList befehlswoerter(const QString& befehl);

// Words of a chat script file: separated by whitespace, '...' or "..." keep
// whitespace, lines that begin with "#" are comments. Backslash sequences
// stay as written; chat itself interprets them when it sends.
QStringList chatwoerter(const QString& inhalt);

// The number dialled by the first send string that begins with ATD, ATDT or
// ATDP (any case); "\T" stands for tNummer. Dial modifiers and chat escapes
// are dropped. Empty when the script dials nothing recognisable.
QString rufnummerAusChat(const QStringList& woerter, const QString& tNummer);

// The number dialled by the peers file at pfad: its last "connect" option,
// when that runs chat, read as above. Empty when the entry dials no number
// (PPPoE, a connect program other than chat, an unreadable chat script or
// one that is no regular file); an error only when the peers file itself
// cannot be read or is no regular file. Never waits on a FIFO or device.
Ergebnis<QString> rufnummerLesen(const QString& pfad);

} // namespace tarimon::peerdatei
