// Helpers of the database layer tests: rows of a result set as text, and a
// SELECT run into such rows.
#include "tests/common/datenbank/Testdatenbank.h"

namespace tarimon::test {

QStringList zeilen(Datensatzgruppe& menge)
{
    QStringList ergebnis;
    while (!menge.eof()) {
        QStringList felder;
        for (int i = 0; i < menge.feldanzahl(); ++i) {
            const auto w = menge.feld(i);
            felder << (!w             ? QStringLiteral("Fehler %1").arg(w.fehlernummer())
                       : w->istNull() ? QStringLiteral("Null")
                                      : w->text());
        }
        ergebnis << felder.join(QLatin1Char('|'));
        if (!menge.naechsterDatensatz())
            break;
    }
    return ergebnis;
}

QStringList DatenbankTest::abfrage(Datenbank& db, const QString& sql, const Parameter& parameter)
{
    auto menge = db.abfrage(sql, parameter);
    if (!menge)
        return {QStringLiteral("Fehler %1").arg(menge.fehlernummer())};
    return zeilen(*menge);
}

} // namespace tarimon::test
