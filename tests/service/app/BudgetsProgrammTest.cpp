// Budgets and reminders of the real Tarimon without a screen: an ended week
// is closed at start, a connection's cost reaches the monthly budget, an
// overdue reminder shows at start and is taken as done.
#include "common/datenbank/Datenbank.h"
#include "tests/service/app/Dienstprozess.h"

#include <QThread>

using namespace tarimon;
using tarimon::test::warteBis;

namespace {

// SetUp runs one first start and stops it. The defaults are written together with "Version" and
// would overwrite earlier settings, so each test can only put its budget values in after that
// start and before its own.
class BudgetsProgrammTest : public test::Dienstprozess {
protected:
    void SetUp() override
    {
        Dienstprozess::SetUp();
        // Dates in the settings are written in the German short form.
        umgebung.insert("LC_ALL", "de_DE.UTF-8");
        umgebung.insert("LANG", "de_DE.UTF-8");
        // The first start writes the defaults and the connection database.
        QProcess& erster = dienstOhneZusammenfassung();
        erster.terminate();
        ASSERT_TRUE(erster.waitForFinished(10000));
    }

    // Each call opens the settings file anew, so a value that the running service wrote in the
    // meantime is seen.
    void budget(const char* schluessel, const QString& wert)
    {
        Einstellungsspeicher speicher(einstellungsdatei());
        ASSERT_TRUE(speicher.schreiben("Budget", QString::fromUtf8(schluessel), wert).ok());
    }

    QString budget(const char* schluessel)
    {
        return Einstellungsspeicher(einstellungsdatei()).lesen("Budget", QString::fromUtf8(schluessel));
    }

    // The statement's rows, their fields' texts joined by "|".
    QStringList werte(const QString& sql)
    {
        // Errors come back as one row "Fehler <description>" rather than an assertion, so a
        // comparison with the expected rows fails and shows the reason.
        QStringList liste;
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::NurLesen);
        if (!db.ok())
            return {QStringLiteral("Fehler ") + db.fehler().beschreibung};
        auto z = db->abfrage(sql);
        if (!z.ok())
            return {QStringLiteral("Fehler ") + z.fehler().beschreibung};
        // The result of moving on is discarded; the loop ends only on eof.
        for (; !z->eof(); (void)z->naechsterDatensatz()) {
            QStringList felder;
            for (int i = 0; i < z->feldanzahl(); ++i)
                felder << z->feld(i).wertOder(Wert()).text();
            liste << felder.join(u'|');
        }
        return liste;
    }

    void beenden(QProcess& dienst)
    {
        dienst.terminate();
        ASSERT_TRUE(dienst.waitForFinished(10000));
    }
};

} // namespace

// Worked case: a budget of 10 and 12.5 spent in the week that ended on Sunday 10.03.2024. Started
// on Wednesday 13.03.2024, the week is over, so the close books 10 - 12.5 = -2.50 and reports it
// as exceeded. The renewed budget then runs to 17.03.2024, seven days on.
TEST_F(BudgetsProgrammTest, BeendeteWocheWirdBeimStartAbgeschlossen)
{
    budget("WBudgetDM", "10");
    budget("WBudgetEnd", "10.03.2024");
    budget("WBudgetCurrent", "12.5");
    umgebung.insert("TARIMON_STARTZEIT", "2024-03-13T10:00:00");
    QProcess& dienst = starte({"/UEW"}, true);
    QString ausgabe;
    // The checks below need the close's texts to be in the buffer by the time this line has
    // arrived.
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Das Budget wird am kommenden", 1, 20000), 1) << ausgabe.toStdString();
    for (const char* text : {"Budgetabschluss", "Mo, 04.03.2024 - So, 10.03.2024", "Abschluss: -2,50 €",
                             "Sie haben Ihr Budget überschritten!",
                             "Soll für die aktuelle Woche automatisch wieder ein Budget in Höhe von 10,00 €"})
        EXPECT_TRUE(ausgabe.contains(QString::fromUtf8(text))) << text << "\n" << ausgabe.toStdString();
    // The figures come back with a decimal comma (12,5 and -2,5), so the row is compared as text.
    EXPECT_EQ(werte(QStringLiteral("SELECT Budgettyp, BudgetZeitraum, BudgetDM, BudgetAbschluss, Budgetsaldo "
                                   "FROM Budgets")),
              QStringList{"Wochenbudget|04.03.2024 - 10.03.2024|10|12,5|-2,5"});
    // Nobody answered: the preset offer renewed the budget for this week.
    EXPECT_EQ(budget("WBudgetEnd"), "17.03.2024");
    EXPECT_EQ(budget("WBudgetDM"), "10");
    beenden(dienst);
}

TEST_F(BudgetsProgrammTest, VerbindungZaehltImMonatsbudget)
{
    // The budget spans the whole current month and starts at 0, so after one connection made now
    // it must equal exactly that connection's fees.
    const QDate heute = QDate::currentDate();
    budget("MBudgetDM", "50");
    budget("MBudgetStart", QDate(heute.year(), heute.month(), 1).toString("dd.MM.yyyy"));
    budget("MBudgetEnd", QDate(heute.year(), heute.month(), heute.daysInMonth()).toString("dd.MM.yyyy"));
    budget("MBudgetCurrent", "0");
    testnetzAnlegen();

    QProcess& dienst = dienstBereit();
    QString ausgabe;
    sim({"waehlen", "Testnetz"});
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Aufzeichnung übergeben", 1, 10000), 1) << ausgabe.toStdString();
    QThread::msleep(2500);
    sim({"trennen", "Testnetz"});
    ASSERT_TRUE(verbindungenGespeichert("Testnetz", 1));
    const QStringList gebuehren =
        werte(QStringLiteral("SELECT [Gebühren] FROM Verbindungen WHERE Verbindung = 'Testnetz'"));
    ASSERT_EQ(gebuehren.size(), 1);
    const double gespeichert = QString(gebuehren.first()).replace(',', '.').toDouble();
    EXPECT_GT(gespeichert, 0.0);
    // The budget is polled, because a stored row does not by itself show that the budget was
    // updated. The tolerance absorbs the rounding of the text forms.
    EXPECT_TRUE(warteBis([&] { return std::abs(budget("MBudgetCurrent").toDouble() - gespeichert) < 0.0001; }, 10000))
        << budget("MBudgetCurrent").toStdString() << " != " << gespeichert;
    beenden(dienst);
}

TEST_F(BudgetsProgrammTest, UeberfaelligeErinnerungErscheintBeimStart)
{
    {
        // Dated yesterday at 9:00 and not done, so the reminder is overdue at start; this
        // Aktionstyp offers no action.
        auto db = Datenbank::oeffnen(verbindungsdatenbank(), Oeffnungsart::Schreiben);
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(
            db->ausfuehren(QStringLiteral("INSERT INTO Erinnerungen (Termin, Erledigt, Erinnerungstext, "
                                          "Aktionstyp) VALUES (?, 0, ?, ?)"),
                           {Wert(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0))), QStringLiteral("Zahnarzt"),
                            QStringLiteral("(Keine Aktion anbieten; nur Erinnerung anzeigen)")})
                .ok());
    }
    QProcess& dienst = starte({"/UEW"}, true);
    QString ausgabe;
    ASSERT_EQ(zeilenMit(dienst, ausgabe, "Zahnarzt", 1, 20000), 1) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("Überfälliger Termin!")) << ausgabe.toStdString();
    // Nobody answered: the preset "OK, ist erledigt." was taken.
    EXPECT_TRUE(warteBis([&] {
        // Exactly one row is expected, and it must read "1".
        return werte(QStringLiteral("SELECT Erledigt FROM Erinnerungen")) == QStringList{"1"};
    })) << werte(QStringLiteral("SELECT Erledigt FROM Erinnerungen")).join(',').toStdString();
    beenden(dienst);
}
