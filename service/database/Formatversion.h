// Format markers ("6.00", "6.00.02", ...) compared part by part as numbers,
// so that a file written by a newer program ("6.00.05", "6.01") is told apart
// from an old one and left alone.
#pragma once

#include <QString>

#include <optional>

namespace tarimon::datenbank {

class Formatversion {
public:
    // <0, 0, >0 like a comparison; nothing when either text is no marker.
    // Missing parts count as 0 ("6.00" = "6.00.00").
    static std::optional<int> vergleiche(const QString& a, const QString& b);
    // Only a readable marker above `bekannt` is newer.
    static bool neuerAls(const QString& version, const QString& bekannt);
};

} // namespace tarimon::datenbank
