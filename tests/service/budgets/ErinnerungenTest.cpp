// The reminders against a real connection database: when each is shown, what
// the answers write, the actions, and what a reload, the end of a recording
// and a log-off do to open windows.
#include "service/budgets/Erinnerungen.h"
#include "service/core/Prozesskontext.h"
#include "service/database/Datenbankbauer.h"
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QFile>

#include <vector>

using namespace tarimon;
using namespace tarimon::budgets;
using namespace tarimon::datenbank;
using namespace tarimon::datenbank::test;

namespace {

// Action type given to reminders that a test creates without a type. Reminders with this type
// offer no action.
const QString KeineAktion = QStringLiteral("(Keine Aktion anbieten; nur Erinnerung anzeigen)");

// Takes the place of both Erinnerungsanzeige and Adressoeffner for Erinnerungen (it is passed
// twice at construction). It records every show, close and open call so the tests can assert on
// order and count.
class SkriptAnzeige final : public Erinnerungsanzeige, public Adressoeffner {
public:
    // Snapshot taken when a reminder is shown. ansicht is stored by value, so later changes to the
    // reminder's view do not alter what was recorded here.
    struct Gezeigt {
        int id;
        Erinnerungsanlass anlass;
        bool obenauf;
        Erinnerung::Ansicht ansicht;
    };
    // Appended in call order and never cleared, so gezeigt[i] is the i-th window shown in the
    // whole test.
    std::vector<Gezeigt> gezeigt;
    std::vector<int> geschlossen;
    std::vector<QUrl> geoeffnet;
    // Maps TerminID to the reminder object handed over by Erinnerungen. schliessen removes the
    // entry, so any id still present is one whose window has not been closed. A repeated show of
    // the same id overwrites the entry.
    std::map<int, Erinnerung*> offen;
    // Affects only tel: addresses. Every other scheme counts as opened.
    bool anrufGelingt = true;

    void zeigen(Erinnerung& e, bool obenauf) override
    {
        gezeigt.push_back({e.lTerminID(), e.anlass(), obenauf, e.ansicht()});
        offen[e.lTerminID()] = &e;
    }
    void aktualisieren(Erinnerung&) override {}
    void schliessen(int id) override
    {
        geschlossen.push_back(id);
        offen.erase(id);
    }
    bool oeffnen(const QUrl& adresse) override
    {
        geoeffnet.push_back(adresse);
        return adresse.scheme() != QStringLiteral("tel") || anrufGelingt;
    }
};

class ErinnerungenTest : public DatenbankdienstTest {
protected:
    // Builds a fresh connection database for each test and sets the clock to jetzt before any
    // reminder is inserted, so every relative Termin is measured from 10:00:30.
    void SetUp() override
    {
        QString pfad;
        ASSERT_TRUE(gelungen(Datenbankbauer(umgebung).BuildNewDB(pfad, true)));
        // Set after erinnerungen has been constructed but before any test body calls it, so every
        // query from Erinnerungen sees this database.
        kontext.verbindungsdatenbank = verbindungsdatenbank();
        uhr.stellen(jetzt);
    }

    // Inserts one undone reminder. A missing termin is stored as NULL, which these tests use for
    // online reminders. An empty wert is also stored as NULL. Returns the highest TerminID, taken
    // as the id of the row just inserted.
    int erinnerung(const std::optional<QDateTime>& termin, const QString& text, const QString& typ = KeineAktion,
                   const QString& wert = {})
    {
        const auto e = ausfuehren(verbindungsdatenbank(),
                                  QStringLiteral("INSERT INTO Erinnerungen (Termin, Erledigt, Erinnerungstext, "
                                                 "Aktionstyp, Aktionswert) VALUES (?, 0, ?, ?, ?)"),
                                  {termin ? Wert(*termin) : Wert(), text, typ, wert.isEmpty() ? Wert() : Wert(wert)});
        // EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(gelungen(e));
        return static_cast<int>(
            datenbank::test::zeilen(verbindungsdatenbank(), QStringLiteral("SELECT Max(TerminID) FROM Erinnerungen"))
                .value(0)
                .toInt());
    }

    // Returns "Erledigt|Termin" of the row in the helper's text form. For example, "0|Null" means
    // undone with no time, and "1|13.03.2024 10:15:00" means done at that minute.
    QString zeile(int id)
    {
        return datenbank::test::zeilen(
                   verbindungsdatenbank(),
                   QStringLiteral("SELECT Erledigt, Termin FROM Erinnerungen WHERE TerminID = %1").arg(id))
            .value(0);
    }

    // The 30 seconds make the seconds visible. For example, jetzt+90 s is exactly 10:02:00 and is
    // shown as "10:02 Uhr", while the later clock value jetzt+120 s is 10:02:30.
    const QDateTime jetzt{QDate(2024, 3, 13), QTime(10, 0, 30)};
    Prozesskontext kontext;
    SkriptAnzeige anzeige;
    // Each program launch as path and arguments. The lambda returns true, so every launch counts
    // as successful.
    std::vector<std::pair<QString, QStringList>> programme;
    // Messages sent to TRApp, checked for the update sent after online reminders are done.
    QStringList anTRApp;
    // Number of disconnect requests made through the Trennen button.
    int getrennt = 0;
    // Declared after every member it captures or refers to, so those members are already
    // constructed when Erinnerungen is built.
    Erinnerungen erinnerungen{{[this]() -> Einstellungen& { return einstellungen; }, kontext, uhr, dialoge, anzeige,
                               anzeige,
                               [this](const QString& p, const QStringList& a) {
                                   programme.emplace_back(p, a);
                                   return true;
                               },
                               [this](const QString& b) { anTRApp << b; }, [this] { ++getrennt; }}};
};

} // namespace

TEST_F(ErinnerungenTest, WannEineErinnerungErscheint)
{
    const int gestern = erinnerung(jetzt.addDays(-1), QStringLiteral("Zahnarzt"));
    const int gleich = erinnerung(jetzt.addSecs(90), QStringLiteral("Anrufen"));
    const int online = erinnerung(std::nullopt, QStringLiteral("Mails lesen"));
    const int spaeter = erinnerung(jetzt.addDays(1), QStringLiteral("Morgen"));

    // At start only what is overdue, on top, as such.
    erinnerungen.erinnerungenAktualisieren();
    // At start, only the reminder a day overdue appears. The one due in 90 s, the online one and
    // tomorrow's one stay hidden.
    ASSERT_EQ(anzeige.gezeigt.size(), 1u);
    EXPECT_EQ(anzeige.gezeigt[0].id, gestern);
    EXPECT_EQ(anzeige.gezeigt[0].anlass, Erinnerungsanlass::Ueberfaellig);
    EXPECT_TRUE(anzeige.gezeigt[0].obenauf);
    EXPECT_EQ(anzeige.gezeigt[0].ansicht.ueberschrift, "Überfälliger Termin!");
    // Yesterday's time 10:00:30 is shown with date and weekday, seconds dropped, and two spaces
    // before the time.
    EXPECT_EQ(anzeige.gezeigt[0].ansicht.zeit, "vom Di, 12. März  10:00 Uhr");
    EXPECT_EQ(erinnerungen.iOnlineErinnerungenAnzahl(), 4);

    // The minute check: nothing yet, then the one that came due.
    erinnerungen.erinnerungenPruefen();
    // At 10:00:30 the 10:02:00 reminder is not due yet.
    EXPECT_EQ(anzeige.gezeigt.size(), 1u);
    // 10:02:30 is past 10:02:00, so the next check shows it.
    uhr.stellen(jetzt.addSecs(120));
    erinnerungen.erinnerungenPruefen();
    ASSERT_EQ(anzeige.gezeigt.size(), 2u);
    EXPECT_EQ(anzeige.gezeigt[1].id, gleich);
    EXPECT_EQ(anzeige.gezeigt[1].ansicht.ueberschrift, "Erinnerung!");
    // A reminder due today shows only the time.
    EXPECT_EQ(anzeige.gezeigt[1].ansicht.zeit, "10:02 Uhr");
    // Shown once per run.
    erinnerungen.erinnerungenPruefen();
    // A reminder already shown in this run is not shown again on the next check.
    EXPECT_EQ(anzeige.gezeigt.size(), 2u);

    // Online reminders: only with a dial-up handle or an Internet tariff.
    erinnerungen.aufzeichnungBeginnt(false);
    // A recording started with false shows no online reminder.
    EXPECT_EQ(anzeige.gezeigt.size(), 2u);
    erinnerungen.aufzeichnungBeginnt(true);
    ASSERT_EQ(anzeige.gezeigt.size(), 3u);
    EXPECT_EQ(anzeige.gezeigt[2].id, online);
    EXPECT_EQ(anzeige.gezeigt[2].anlass, Erinnerungsanlass::Online);
    EXPECT_TRUE(anzeige.gezeigt[2].obenauf);
    // Tomorrow's reminder never appears during this test.
    EXPECT_FALSE(erinnerungen.fensterOffen(spaeter));
}

TEST_F(ErinnerungenTest, ErledigtUndVerschoben)
{
    const int termin = erinnerung(jetzt.addSecs(-20), QStringLiteral("Termin"));
    const int online = erinnerung(std::nullopt, QStringLiteral("Online"));
    erinnerungen.erinnerungenAktualisieren();
    erinnerungen.aufzeichnungBeginnt(true);
    // One window is the overdue reminder from the reload; the other is the online reminder from
    // the recording start.
    ASSERT_EQ(anzeige.offen.size(), 2u);

    // Postponing: not into the past, not to now; the minute is kept, not the seconds.
    Erinnerung& e = *anzeige.offen.at(termin);
    // In postpone mode the OK button reads "Verschieben" and the action is disabled.
    e.verschiebenWaehlen(true);
    EXPECT_EQ(e.ansicht().okText, "Verschieben");
    EXPECT_FALSE(e.ansicht().aktionAktiv);
    struct Fall {
        QDateTime zeit;
        bool abgelehnt;
    };
    const QString meldung = QStringLiteral("Sie können eine Erinnerung nicht in die Vergangenheit verschieben!\n"
                                           "Geben Sie einen zukünftigen Zeitpunkt an, auf den die Erinnerung "
                                           "verschoben werden soll.");
    // Both one hour back and exactly now are rejected with the same message, and the window stays
    // open.
    for (const Fall& f : {Fall{jetzt.addSecs(-3600), true}, Fall{jetzt, true}})
        EXPECT_EQ(e.ok(f.zeit), meldung) << f.zeit.toString().toStdString();
    EXPECT_TRUE(erinnerungen.fensterOffen(termin));
    // 10:15:45 is accepted and closes the window. The stored Termin keeps the minute and drops the
    // seconds, giving 10:15:00.
    EXPECT_EQ(e.ok(QDateTime(jetzt.date(), QTime(10, 15, 45))), std::nullopt);
    EXPECT_FALSE(erinnerungen.fensterOffen(termin));
    EXPECT_EQ(zeile(termin), "0|13.03.2024 10:15:00");
    EXPECT_TRUE(anTRApp.isEmpty()); // one window is still open

    // Postponed, it comes again when due.
    uhr.stellen(QDateTime(jetzt.date(), QTime(10, 15)));
    // The clock is now exactly at the postponed minute, so the minute check shows the reminder
    // again.
    erinnerungen.erinnerungenPruefen();
    EXPECT_TRUE(erinnerungen.fensterOffen(termin));

    // Done: an online reminder also gets the time.
    EXPECT_EQ(anzeige.offen.at(online)->ok({}), std::nullopt);
    // The online reminder had a NULL Termin and receives the current time 10:15:00 when marked
    // done.
    EXPECT_EQ(zeile(online), "1|13.03.2024 10:15:00");
    EXPECT_EQ(anzeige.offen.at(termin)->ok({}), std::nullopt);
    EXPECT_EQ(zeile(termin), "1|13.03.2024 10:15:00");
    // Only after both windows are answered is a single update message sent to TRApp.
    EXPECT_EQ(anTRApp, QStringList{"ONLINE_ERINNERUNGEN_AKTUALISIEREN"});
    // Done online reminders do not come at the next connection.
    erinnerungen.aufzeichnungBeginnt(true);
    // The online reminder is done, so the next connection shows nothing.
    EXPECT_TRUE(anzeige.offen.empty());
}

TEST_F(ErinnerungenTest, NeuLadenBeiOffenemFensterTrifftDieRichtigeErinnerung)
{
    const int b = erinnerung(jetzt.addSecs(-60), QStringLiteral("B"));
    erinnerungen.erinnerungenAktualisieren();
    ASSERT_TRUE(erinnerungen.fensterOffen(b));
    // TRApp adds an earlier one and tells the service: the list is rebuilt
    // under the open window, which keeps it and is not shown twice.
    const int a = erinnerung(jetzt.addSecs(-120), QStringLiteral("A"));
    erinnerungen.erinnerungenAktualisieren();
    EXPECT_EQ(anzeige.gezeigt.size(), 2u);
    // Reloading does not show b a second time; the second entry in gezeigt is a.
    EXPECT_EQ(std::count_if(anzeige.gezeigt.begin(), anzeige.gezeigt.end(), [b](const auto& g) { return g.id == b; }),
              1);
    // Answering b's window after the rebuild must mark b done, not a, which now comes first in the
    // list.
    ASSERT_EQ(anzeige.offen.at(b)->ok({}), std::nullopt);
    EXPECT_EQ(zeile(b).left(1), "1");
    // a was shown but not answered, so it stays undone.
    EXPECT_EQ(zeile(a).left(1), "0");
}

TEST_F(ErinnerungenTest, AufzeichnungsendeUndAbmeldungSchreibenNichts)
{
    // With a recording running, a "Verbindung trennen" reminder offers Trennen instead of OK.
    kontext.aufzeichnungAktiv = true;
    const int trennen = erinnerung(std::nullopt, QStringLiteral("Offline gehen"), QStringLiteral("Verbindung trennen"));
    const int termin = erinnerung(jetzt.addSecs(-60), QStringLiteral("Termin"));
    erinnerungen.erinnerungenAktualisieren();
    erinnerungen.aufzeichnungBeginnt(true);
    Erinnerung& t = *anzeige.offen.at(trennen);
    // The Trennen button replaces OK, and no action line is shown.
    EXPECT_TRUE(t.ansicht().trennenSichtbar);
    EXPECT_FALSE(t.ansicht().okSichtbar);
    EXPECT_TRUE(t.ansicht().aktion.isEmpty());
    // trennen calls the disconnect callback once.
    t.trennen();
    EXPECT_EQ(getrennt, 1);

    // The recording ends: "Trennen" gives way to "OK", nothing is answered.
    erinnerungen.aufzeichnungEndet();
    // When the recording ends, OK is shown again. The row stays "0|Null": undone, with no time
    // written.
    EXPECT_FALSE(t.ansicht().trennenSichtbar);
    EXPECT_TRUE(t.ansicht().okSichtbar);
    EXPECT_EQ(zeile(trennen), "0|Null");

    // Log-off: the windows go, nothing is written.
    erinnerungen.erinnerungenSchliessen();
    // erinnerungenSchliessen closes every window without marking any reminder done, and the online
    // count drops to 0.
    EXPECT_TRUE(anzeige.offen.empty());
    EXPECT_EQ(zeile(trennen), "0|Null");
    EXPECT_EQ(zeile(termin).left(1), "0");
    EXPECT_EQ(erinnerungen.iOnlineErinnerungenAnzahl(), 0);
}

TEST_F(ErinnerungenTest, TrennenOhneAufzeichnungNichtAngeboten)
{
    erinnerung(std::nullopt, QStringLiteral("Offline gehen"), QStringLiteral("Verbindung trennen"));
    erinnerungen.erinnerungenAktualisieren();
    // aufzeichnungAktiv stays false here, so Trennen is not offered even though the action type
    // asks for it.
    erinnerungen.aufzeichnungBeginnt(true); // the flag says no recording exists
    ASSERT_EQ(anzeige.gezeigt.size(), 1u);
    EXPECT_FALSE(anzeige.gezeigt[0].ansicht.trennenSichtbar);
    EXPECT_TRUE(anzeige.gezeigt[0].ansicht.okSichtbar);
}

TEST_F(ErinnerungenTest, Aktionen)
{
    // Internet shortcut file in INI form with CRLF line ends. The action line shows its base name,
    // "Tarife", and opening it opens the URL inside.
    const QString verknuepfung = datenordner + QStringLiteral("Tarife.url");
    {
        QFile f(verknuepfung);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[InternetShortcut]\r\nURL=https://example.org/tarife\r\n");
    }
    // A shortcut whose URL points to a local file. The case below expects nothing to be opened and
    // the reminder to stay undone.
    const QString boese = datenordner + QStringLiteral("Boese.url");
    {
        QFile f(boese);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[InternetShortcut]\r\nURL=file:///usr/bin/xterm\r\n");
    }
    struct Fall {
        const char* typ;
        QString wert;
        const char* zeile;     // the action line
        const char* geoeffnet; // the address opened, "" for none
        bool programm;
        bool erledigt;
    };
    // Expected action lines, derived from the value: the shortcut's base name, the mail address
    // itself, "Tel: " plus the number, and the program's file name without its path.
    const Fall faelle[] = {
        {"Webseite besuchen", verknuepfung, "Tarife", "https://example.org/tarife", false, true},
        {"Webseite besuchen", boese, "Boese", "", false, false},
        {"E-Mail verfassen", QStringLiteral("anna@example.org"), "anna@example.org", "mailto:anna@example.org", false,
         true},
        {"Rufnummer wählen", QStringLiteral("0301234"), "Tel: 0301234", "tel:0301234", false, true},
        {"Programm ausführen", QStringLiteral("/usr/bin/xcalc"), "xcalc", "", true, true},
    };
    // Each case starts with empty records and a new reminder one minute overdue, so a reload shows
    // it at once.
    for (const Fall& f : faelle) {
        anzeige.geoeffnet.clear();
        programme.clear();
        const int id = erinnerung(jetzt.addSecs(-60), QStringLiteral("x"), QString::fromUtf8(f.typ), f.wert);
        erinnerungen.erinnerungenAktualisieren();
        ASSERT_TRUE(anzeige.offen.contains(id)) << f.typ;
        Erinnerung& e = *anzeige.offen.at(id);
        EXPECT_EQ(e.ansicht().aktion, QString::fromUtf8(f.zeile));
        e.aktionAusfuehren();
        // An empty geoeffnet text means no address may be opened.
        if (*f.geoeffnet) {
            EXPECT_EQ(anzeige.geoeffnet, (std::vector<QUrl>{QUrl(QString::fromUtf8(f.geoeffnet))})) << f.typ;
        } else {
            EXPECT_TRUE(anzeige.geoeffnet.empty()) << f.typ;
        }
        if (f.programm) {
            // The program is started with its full path and no arguments.
            EXPECT_EQ(programme, (std::vector<std::pair<QString, QStringList>>{{f.wert, {}}}));
        }
        EXPECT_EQ(zeile(id).left(1), f.erledigt ? "1" : "0") << f.typ;
        // Closes the window that the failed case left open before the next case begins.
        if (!f.erledigt)
            erinnerungen.erinnerungenSchliessen();
    }
}

TEST_F(ErinnerungenTest, MisslungenerAnrufLaesstDieErinnerungOffen)
{
    // Opening the tel: address fails, while any other scheme would still succeed.
    anzeige.anrufGelingt = false;
    const int id = erinnerung(jetzt.addSecs(-60), QStringLiteral("x"), QStringLiteral("Rufnummer wählen"),
                              QStringLiteral("0301234"));
    erinnerungen.erinnerungenAktualisieren();
    // Sets Ok as the answer to a dialog with this text, which the failed call is expected to
    // raise.
    dialoge.antworte(Antwort::Ok, QStringLiteral("Es konnte keine Verbindung hergestellt werden!"));
    anzeige.offen.at(id)->aktionAusfuehren();
    EXPECT_TRUE(erinnerungen.fensterOffen(id));
    EXPECT_EQ(zeile(id).left(1), "0");
}

TEST_F(ErinnerungenTest, FehlendeTabelleWirdAngelegt)
{
    // Removing the table before a reload checks that Erinnerungen creates it again, empty.
    ASSERT_TRUE(gelungen(ausfuehren(verbindungsdatenbank(), QStringLiteral("DROP TABLE Erinnerungen"))));
    erinnerungen.erinnerungenAktualisieren();
    EXPECT_EQ(datenbank::test::zeilen(verbindungsdatenbank(), QStringLiteral("SELECT Count(*) FROM Erinnerungen")),
              QStringList{"0"});
}
