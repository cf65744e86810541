// Sorting of text lists in binary order.
#include "service/tariffs/QuickSort.h"

#include <utility>

namespace tarimon::tarife {

namespace {
bool kleiner(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}
} // namespace

void QuickSort(QStringList& liste, qsizetype erster, qsizetype letzter)
{
    if (erster >= letzter || erster < 0 || letzter >= liste.size())
        return;
    // The pivot is the middle element; a middle between two positions is
    // rounded half to even.
    const qsizetype summe = erster + letzter;
    qsizetype mitte = summe / 2;
    if (summe % 2 != 0 && mitte % 2 != 0)
        ++mitte;
    const QString pivot = liste[mitte];
    qsizetype unten = erster;
    qsizetype oben = letzter;
    while (unten <= oben) {
        while (kleiner(liste[unten], pivot))
            ++unten;
        while (kleiner(pivot, liste[oben]))
            --oben;
        if (unten <= oben) {
            liste.swapItemsAt(unten, oben);
            ++unten;
            --oben;
        }
    }
    if (erster < oben)
        QuickSort(liste, erster, oben);
    if (unten < letzter)
        QuickSort(liste, unten, letzter);
}

} // namespace tarimon::tarife
