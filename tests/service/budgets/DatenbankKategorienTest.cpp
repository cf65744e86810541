// The summary's categories from a real connection database: ticked in
// advance by whole names, whatever characters target and categories hold.
#include "service/budgets/DatenbankKategorien.h"
#include "service/budgets/Kategorienauswahl.h"
#include "service/database/Datenbankbauer.h"
#include "tests/service/database/Datenbanktesthilfen.h"

using namespace tarimon;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;

namespace {

class Kategorien : public DatenbankdienstTest {
protected:
    void SetUp() override
    {
        QString pfad;
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
        uhr.stellen(QDateTime(QDate(2004, 1, 20), QTime(12, 0)));
        for (const char* name : {"Privat", "Arbeit", "Hausarbeit", "50%", "[Spiele]", "\"Chef\""})
            ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(),
                                            QStringLiteral("INSERT INTO Kategorien (Kategorie) VALUES (?)"),
                                            {QString::fromUtf8(name)})));
    }

    void verbindung(const QString& name, const QDate& ende, const QString& kategorien, int minute = 0)
    {
        const QDateTime e(ende, QTime(10, minute));
        ASSERT_TRUE(gelungen(
            ausfuehren(verbindungsdatenbank(),
                       QStringLiteral("INSERT INTO Verbindungen (Beginn, Ende, Verbindung, "
                                      "Kategorien) VALUES (?, ?, ?, ?)"),
                       {Wert(e.addSecs(-60)), Wert(e), name, kategorien.isEmpty() ? Wert() : Wert(kategorien)})));
    }

    DatenbankKategorien quelle{verbindungsdatenbank(), {}, optionen()};
};

} // namespace

TEST_F(Kategorien, ListeNachNamen)
{
    const auto namen = quelle.kategorien();
    ASSERT_TRUE(gelungen(namen));
    // In the order of the database's collation, which puts punctuation first.
    EXPECT_EQ(*namen, (QStringList{"\"Chef\"", "50%", "[Spiele]", "Arbeit", "Hausarbeit", "Privat"}));
}

TEST_F(Kategorien, VorauswahlNurAusGanzenNamenDerLetztenVierzehnTage)
{
    const QString ziel = QStringLiteral("Büro \"Nord\" *");
    verbindung(ziel, QDate(2004, 1, 19), QStringLiteral("Hausarbeit, 50%"), 1);
    verbindung(ziel, QDate(2004, 1, 18), QStringLiteral("Hausarbeit, [Spiele]"), 2);
    verbindung(ziel, QDate(2004, 1, 17), QStringLiteral("Hausarbeit, \"Chef\""), 3);
    verbindung(ziel, QDate(2004, 1, 16), QString(), 4);
    verbindung(ziel, QDate(2004, 1, 2), QStringLiteral("Arbeit"), 5);                    // older than 14 days
    verbindung(QStringLiteral("Büro"), QDate(2004, 1, 19), QStringLiteral("Arbeit"), 6); // another target
    verbindung(QStringLiteral("Büro \"Nord\" x"), QDate(2004, 1, 19), QStringLiteral("Arbeit"), 7);

    const auto frueher = quelle.kategorienDerLetztenTage(ziel);
    ASSERT_TRUE(gelungen(frueher));
    EXPECT_EQ(frueher->size(), 4);

    // The auto-selection itself leaves out names with a double quote; the
    // source answers them all the same.
    Kategorienauswahl auswahl;
    auswahl.laden(&quelle, QStringLiteral("Büro * [x]"), true);
    EXPECT_TRUE(auswahl.angekreuzte().isEmpty());
    verbindung(QStringLiteral("Büro * [x]"), QDate(2004, 1, 19), QStringLiteral("Hausarbeit, 50%"), 8);
    verbindung(QStringLiteral("Büro * [x]"), QDate(2004, 1, 18), QStringLiteral("Hausarbeit"), 9);
    verbindung(QStringLiteral("Büro * [x]"), QDate(2004, 1, 17), QStringLiteral("50%"), 10);
    auswahl.laden(&quelle, QStringLiteral("Büro * [x]"), true);
    // "Arbeit" is part of "Hausarbeit" and not ticked; "50%" is a name, not a pattern.
    EXPECT_EQ(auswahl.angekreuzte(), (QStringList{"50%", "Hausarbeit"}));
}
