// A hint the recording shows in the shared hint window: its text and the tag
// whose "do not show again" key a ticked box sets. Without a tag the window
// shows no such box.
#pragma once

#include <QString>

namespace tarimon {

struct Aufzeichnungshinweis {
    QString text; // line breaks as "\n"
    QString tag;

    bool operator==(const Aufzeichnungshinweis&) const = default;
};

} // namespace tarimon
