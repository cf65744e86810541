// Compacting and repairing: the result holds every row, property and the
// password, and the source survives every failure untouched.
#include "tests/common/datenbank/Testdatenbank.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace tarimon::test {
namespace {

class Wartung : public DatenbankTest {
protected:
    void SetUp() override
    {
        auto db = erstelle(QStringLiteral("Tarimon530.mdb"),
                           QLatin1String(Datenbank::Gebietsschema) + QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        Tabellendefinition t{QStringLiteral("Verbindungen"), {}, {}};
        t.mit(Felddefinition::vom(QStringLiteral("Beginn"), Feldtyp::Date), Indexart::Primaer)
            .mit(Felddefinition::vom(QStringLiteral("Gebühren"), Feldtyp::Currency), Indexart::Einfach)
            .mit(Felddefinition::text(QStringLiteral("Verbindung"), 255), Indexart::Einfach)
            .mit(Felddefinition::memo(QStringLiteral("Kommentar"), true));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(t)));
        Tabellendefinition e{QStringLiteral("Erinnerungen"), {}, {}};
        e.mit(Felddefinition::zaehler(QStringLiteral("TerminID")), Indexart::Primaer)
            .mit(Felddefinition::memo(QStringLiteral("Erinnerungstext"), true));
        ASSERT_TRUE(gelungen(db->tabelleAnlegen(e)));
        for (const char* text : {"eins", "zwei", "drei"})
            ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Erinnerungstext) VALUES (?)"),
                                                {QLatin1String(text)})));
        ASSERT_TRUE(
            gelungen(db->eigenschaftAnlegen(QStringLiteral("TRVersion"), Feldtyp::Text, QStringLiteral("6.00.04"))));
        ASSERT_TRUE(gelungen(db->transaktionBeginnen()));
        for (int i = 0; i < zeilen; ++i)
            ASSERT_TRUE(gelungen(db->ausfuehren(
                QStringLiteral(
                    "INSERT INTO Verbindungen (Beginn, Gebühren, Verbindung, Kommentar) VALUES (?, ?, ?, ?)"),
                {QDateTime(QDate(2003, 1, 1), QTime(0, 0)).addSecs(i * 60), Geld::ausZehntausendsteln(i),
                 QStringLiteral("Verbindung %1").arg(i), QString(300, QLatin1Char('k'))})));
        ASSERT_TRUE(gelungen(db->transaktionBestaetigen()));
        // Deleted rows leave free pages that compaction gives back.
        ASSERT_TRUE(gelungen(db->ausfuehren(QStringLiteral("DELETE * FROM Verbindungen WHERE Gebühren >= 0.05"))));
    }

    QByteArray inhalt(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void erwarteVollstaendig(const QString& name)
    {
        auto db = oeffne(name, Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(db));
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen")), Wert(500));
        EXPECT_EQ(*db->wert(QStringLiteral("SELECT Sum(Gebühren) FROM Verbindungen")),
                  Wert(Geld::ausZehntausendsteln(499 * 500 / 2)));
        EXPECT_EQ(*db->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
        EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT TerminID, Erinnerungstext FROM Erinnerungen ORDER BY TerminID")),
                  (QStringList{QStringLiteral("1|eins"), QStringLiteral("2|zwei"), QStringLiteral("3|drei")}));
        EXPECT_EQ(
            db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (#01/01/2003#)")).fehlernummer(),
            fehlernr::Schreibgeschuetzt);
        db->schliessen();
        auto schreibend = oeffne(name, Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
        ASSERT_TRUE(gelungen(schreibend));
        // Indexes and checks came along.
        EXPECT_EQ(schreibend->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (#01/01/2003#)"))
                      .fehlernummer(),
                  fehlernr::DoppelterSchluessel);
        EXPECT_EQ(schreibend->ausfuehren(QStringLiteral("UPDATE Verbindungen SET Verbindung = ''")).fehlernummer(),
                  fehlernr::LeereZeichenfolge);
        EXPECT_EQ(schreibend->kennwortAendern(QString(), QStringLiteral("x")).fehlernummer(),
                  fehlernr::UngueltigesKennwort);
        // The counter goes on behind the highest number.
        ASSERT_TRUE(gelungen(
            schreibend->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Erinnerungstext) VALUES ('vier')"))));
        EXPECT_EQ(*schreibend->wert(QStringLiteral("SELECT Max(TerminID) FROM Erinnerungen")), Wert(4));
        EXPECT_EQ(oeffne(name).fehlernummer(), fehlernr::DateiGesperrt);
    }

    QStringList dateienImOrdner() const
    {
        return QDir(profil.wurzel()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static constexpr int zeilen = 1000;
};

TEST_F(Wartung, KomprimierenLiefertVollstaendigeKleinereKopie)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    ASSERT_TRUE(gelungen(Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("VerbindungenKompr.MDB"),
                                                 QStringLiteral(";pwd=geheim"), optionen())));
    EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    EXPECT_LT(inhalt(QStringLiteral("VerbindungenKompr.MDB")).size(), vorher.size());
    erwarteVollstaendig(QStringLiteral("VerbindungenKompr.MDB"));
    EXPECT_EQ(dateienImOrdner(),
              (QStringList{QStringLiteral("Tarimon530.mdb"), QStringLiteral("VerbindungenKompr.MDB")}));
}

TEST_F(Wartung, KomprimierenScheitertOhneDieQuelleZuVeraendern)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    struct Fall {
        const char* name;
        const char* quelle;
        const char* ziel;
        const char* verbindung;
        long erwartet;
    };
    QDir(profil.wurzel()).mkdir(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QFile::setPermissions(pfad("gesperrt"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool root = ::access(QFile::encodeName(pfad("gesperrt")).constData(), W_OK) == 0;
    QFile vorhanden(pfad("vorhanden.mdb"));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.write("alt");
    vorhanden.close();
    const Fall faelle[] = {
        {"Ziel existiert", "Tarimon530.mdb", "vorhanden.mdb", ";pwd=geheim", fehlernr::DatenbankExistiert},
        {"Ziel ist die Quelle", "Tarimon530.mdb", "Tarimon530.mdb", ";pwd=geheim", fehlernr::DatenbankExistiert},
        {"Zielordner nicht beschreibbar", "Tarimon530.mdb", "gesperrt/kopie.mdb", ";pwd=geheim", fehlernr::KeinZugriff},
        {"Zielordner fehlt", "Tarimon530.mdb", "fehlt/kopie.mdb", ";pwd=geheim", fehlernr::UngueltigerPfad},
        {"falsches Kennwort", "Tarimon530.mdb", "kopie.mdb", ";pwd=falsch", fehlernr::UngueltigesKennwort},
        {"Quelle fehlt", "Tarimon500.mdb", "kopie.mdb", "", fehlernr::DatenbankNichtGefunden},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (root && fall.erwartet == fehlernr::KeinZugriff)
            continue;
        EXPECT_EQ(Datenbank::komprimieren(pfad(QLatin1String(fall.quelle)), pfad(QLatin1String(fall.ziel)),
                                          QLatin1String(fall.verbindung), optionen())
                      .fehlernummer(),
                  fall.erwartet);
        EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    }
    EXPECT_EQ(inhalt(QStringLiteral("vorhanden.mdb")), QByteArray("alt"));
    EXPECT_EQ(dateienImOrdner(), (QStringList{QStringLiteral("Tarimon530.mdb"), QStringLiteral("vorhanden.mdb")}));
    EXPECT_TRUE(QDir(pfad("gesperrt")).isEmpty());

    auto offen = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim"));
    ASSERT_TRUE(gelungen(offen));
    EXPECT_EQ(
        Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("kopie.mdb"), QStringLiteral(";pwd=geheim"), optionen())
            .fehlernummer(),
        fehlernr::DateiGesperrt);
    EXPECT_FALSE(QFile::exists(pfad("kopie.mdb")));
}

// A full disk (here: a file size limit, which holds for root as well) stops
// the new file half-way; the source and the target name stay as they were.
TEST_F(Wartung, VolleFestplatteLaesstDieQuelleUnveraendert)
{
    const QByteArray vorher = inhalt(QStringLiteral("Tarimon530.mdb"));
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit knapp = alt;
    knapp.rlim_cur = 32 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &knapp), 0);
    const Erfolg kompression = Datenbank::komprimieren(pfad("Tarimon530.mdb"), pfad("VerbindungenKompr.MDB"),
                                                       QStringLiteral(";pwd=geheim"), optionen());
    const Erfolg reparatur = Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen());
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(kompression.fehlernummer(), fehlernr::EinAusgabefehler);
    EXPECT_EQ(reparatur.fehlernummer(), fehlernr::EinAusgabefehler);
    EXPECT_EQ(inhalt(QStringLiteral("Tarimon530.mdb")), vorher);
    EXPECT_EQ(dateienImOrdner(), QStringList{QStringLiteral("Tarimon530.mdb")});
    erwarteVollstaendig(QStringLiteral("Tarimon530.mdb"));
}

TEST_F(Wartung, ReparierenEinerGesundenDateiBehaeltAlles)
{
    ASSERT_TRUE(gelungen(Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen())));
    erwarteVollstaendig(QStringLiteral("Tarimon530.mdb"));
    EXPECT_EQ(dateienImOrdner(), QStringList{QStringLiteral("Tarimon530.mdb")});
}

TEST_F(Wartung, ReparierenRettetWasLesbarIstUndBewahrtDasOriginal)
{
    const QByteArray gut = inhalt(QStringLiteral("Tarimon530.mdb"));
    // A file cut off in the middle, as after a full disk while it was copied.
    QByteArray kaputt = gut.left(gut.size() * 3 / 4);
    {
        QFile f(pfad("Tarimon530.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(kaputt);
    }
    ASSERT_EQ(
        oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::NurLesen, QStringLiteral(";pwd=geheim")).fehlernummer(),
        fehlernr::UnbekanntesFormat);
    ASSERT_TRUE(gelungen(Datenbank::reparieren(pfad("Tarimon530.mdb"), optionen())));

    auto db = oeffne(QStringLiteral("Tarimon530.mdb"), Oeffnungsart::Schreiben, QStringLiteral(";pwd=geheim"));
    ASSERT_TRUE(gelungen(db));
    EXPECT_EQ(*db->eigenschaft(QStringLiteral("TRVersion")), Wert(QStringLiteral("6.00.04")));
    const auto anzahl = db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen"));
    ASSERT_TRUE(gelungen(anzahl));
    EXPECT_GT(anzahl->ganzzahl(), 0);
    // The small table near the start of the file is whole, counter key included.
    EXPECT_EQ(abfrage(*db, QStringLiteral("SELECT TerminID, Erinnerungstext FROM Erinnerungen ORDER BY TerminID")),
              (QStringList{QStringLiteral("1|eins"), QStringLiteral("2|zwei"), QStringLiteral("3|drei")}));
    EXPECT_LE(anzahl->ganzzahl(), 500);
    // The primary key came along with the rows it holds.
    const auto erster = db->wert(QStringLiteral("SELECT Min(Beginn) FROM Verbindungen"));
    ASSERT_TRUE(gelungen(erster));
    EXPECT_EQ(db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn) VALUES (?)"), {*erster}).fehlernummer(),
              fehlernr::DoppelterSchluessel);
    EXPECT_TRUE(gelungen(
        db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Beginn, Verbindung) VALUES (#01/01/2004#, 'neu')"))));
    db->schliessen();

    const QStringList dateien = dateienImOrdner();
    ASSERT_EQ(dateien.size(), 2) << dateien.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dateien[1].startsWith(QStringLiteral("Tarimon530.mdb.beschaedigt-")));
    EXPECT_EQ(inhalt(dateien[1]), kaputt);
}

TEST_F(Wartung, ReparierenLaesstFremdeDateienUnveraendert)
{
    QFile f(pfad("fremd.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Kein Datenbankformat");
    f.close();
    EXPECT_EQ(Datenbank::reparieren(pfad("fremd.mdb"), optionen()).fehlernummer(), fehlernr::UnbekanntesFormat);
    EXPECT_EQ(inhalt(QStringLiteral("fremd.mdb")), QByteArray("Kein Datenbankformat"));
    EXPECT_EQ(Datenbank::reparieren(pfad("fehlt.mdb"), optionen()).fehlernummer(), fehlernr::DatenbankNichtGefunden);
    EXPECT_FALSE(QFile::exists(pfad("fehlt.mdb")));
}

} // namespace
} // namespace tarimon::test
