// Part-wise comparison of format markers.
#include "service/database/Formatversion.h"

#include <QStringList>

#include <vector>

namespace tarimon::datenbank {

namespace {

// Splits a marker at its dots into numbers; an empty part, a part that is no number or a negative
// part makes the whole text no marker, so "6..00", "6.00a" and an empty text all yield nothing.
std::optional<std::vector<int>> teile(const QString& text)
{
    const QStringList stuecke = text.trimmed().split(u'.');
    std::vector<int> zahlen;
    for (const auto& s : stuecke) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (!ok || s.isEmpty() || n < 0)
            return std::nullopt;
        zahlen.push_back(n);
    }
    return zahlen;
}

} // namespace

std::optional<int> Formatversion::vergleiche(const QString& a, const QString& b)
{
    const auto x = teile(a);
    const auto y = teile(b);
    if (!x || !y)
        return std::nullopt;
    // The shorter marker counts as padded with zeros: "6.00" against "6.00.04" matches 6 and 0,
    // then finds 0 below 4 and gives -1.
    const std::size_t n = std::max(x->size(), y->size());
    for (std::size_t i = 0; i < n; ++i) {
        const int p = i < x->size() ? (*x)[i] : 0;
        const int q = i < y->size() ? (*y)[i] : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

bool Formatversion::neuerAls(const QString& version, const QString& bekannt)
{
    // An unreadable marker on either side is never newer.
    const auto v = vergleiche(version, bekannt);
    return v && *v > 0;
}

} // namespace tarimon::datenbank
