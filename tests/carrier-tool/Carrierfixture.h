// A connection database built by the service's own builders in a temporary
// profile, the carriers of it, and tariff files written beside it.
#pragma once

#include "carrier-tool/Carrierbestand.h"
#include "carrier-tool/Tarifdatei.h"
#include "common/datenbank/Datenbank.h"
#include "tests/service/tariffs/Tarifdateien.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace tarimon::carrier::test {

using tarimon::test::SkriptDialoge;

// "Beispiel" with one zone "Standard" (type 1) and 0-24 at 0.12 per 60 s.
inline Carriertarife beispiel(const QString& name = QStringLiteral("Beispiel"))
{
    Carriertarife t;
    t.carrier.Carriername = name;
    t.carrier.Netzkennzahl = QStringLiteral("01099");
    t.carrier.Tarifstand = QDate(2004, 3, 1);
    Tarifzone z;
    z.name = QStringLiteral("Standard");
    z.Tariftyp = 1;
    z.CallByCall = 1;
    z.Verbindungsgrundgebuehr = Geld::ausZehntausendsteln(1000);
    t.zonen.push_back(z);
    t.werktage.push_back(
        {QStringLiteral("Tag"), QStringLiteral("Standard"), 0, 24, Geld::ausZehntausendsteln(1200), 60});
    t.wochenenden.push_back({QString(), QStringLiteral("Standard"), 0, 24, Geld::ausZehntausendsteln(600), 60});
    return t;
}

class Carrierfixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dateien.bauen()) << dateien.fehler.toStdString(); }

    // A tariff file in the data folder; `trVersion` other than "6.00.02"
    // makes it an old file with amounts in DM or Schilling.
    QString dateiSchreiben(const Carriertarife& t, const QString& dateiname,
                           const QString& trVersion = QStringLiteral("6.00.02"))
    {
        const QString pfad = dateien.datenordner + dateiname;
        EXPECT_TRUE(Tarifdatei::schreiben(t, pfad).ok());
        if (trVersion != QStringLiteral("6.00.02")) {
            auto db = Datenbank::oeffnen(pfad);
            EXPECT_TRUE(db.ok());
            EXPECT_TRUE(db->eigenschaftSetzen(QStringLiteral("TRVersion"), trVersion).ok());
        }
        return pfad;
    }

    long long zeilen(const QString& sql, const Parameter& p = {})
    {
        auto db = Datenbank::oeffnen(dateien.verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db)
            return -1;
        auto n = db->wert(sql, p);
        return n ? static_cast<long long>(n->ganzzahl()) : -1;
    }

    tarife::test::Tarifdateien dateien;
    Carrierbestand bestand{dateien.verbindungsdatenbank(), QString()};
};

inline QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tarimon::carrier::test
