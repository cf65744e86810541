// The Warner between thresholds, windows and speaker: what is shown, what is
// played, what "Warner abschalten" and "Trennen" do, and the hour and day
// notices.
#include "service/warnings/Warner.h"

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Records each display call as one line of text, in the order of the calls. It keeps the most
// recent switch-off and disconnect callbacks so a test can press those buttons itself.
class AnzeigeImTest : public Warnanzeige {
public:
    QStringList gezeigt;
    std::function<void()> letztesAbschalten;
    std::function<void()> letztesTrennen;

    void warnungZeigen(const Warnung& w, int ms, std::function<void()> abschalten) override
    {
        gezeigt << QStringLiteral("Warnung(%1): ").arg(ms) + w.text;
        // Only the last callback is kept, so a test must invoke it before the next warning
        // replaces it.
        letztesAbschalten = std::move(abschalten);
    }
    void pauseVorschlagen(const Pausenvorschlag& v, std::function<void()> trennen) override
    {
        gezeigt << "Pause: " + v.text;
        letztesTrennen = std::move(trennen);
    }
    void alarmZeigen(const Verbrauchsalarm& a, std::function<void()> trennen) override
    {
        gezeigt << "Alarm: " + a.text.ueberschrift;
        letztesTrennen = std::move(trennen);
    }
    void kontingentZeigen(const Kontingenttext& k) override { gezeigt << "Kontingent: " + k.ueberschrift; }
    void zeitwechselZeigen(const QString& ueberschrift, const QString& text, int) override
    {
        gezeigt << "Zeit: " + ueberschrift + u'|' + text;
    }
    void tarifwechselZeigen(const tarife::Tarifwechselmeldung& m) override { gezeigt << "Tarif: " + m.sUhrzeit; }
    void popupsSchliessen() override { gezeigt << "Popups zu"; }
    void alleSchliessen() override { gezeigt << "alle zu"; }
};

// Records the path of each sound file instead of playing it.
class KlangImTest : public Klang {
public:
    QStringList gespielt;
    void abspielen(const QString& datei) override { gespielt << datei; }
};

class WarnerTest : public ::testing::Test {
protected:
    AnzeigeImTest anzeige;
    KlangImTest klang;
    int getrennt = 0;
    // The Warner's disconnect callback only counts calls in getrennt, so tests can see whether
    // "Trennen" or a timeout hung up.
    Warner warner{anzeige, klang, {}, [this] { ++getrennt; }};
    Warnplan plan;
    Aufzeichnungszustand z;
    tarife::Tarifzustand t;

    // The plan turns on the money warner with a threshold of 2, with both window and sound. The
    // 4000 ms close time reappears as "Warnung(4000)" in the recorded output.
    WarnerTest()
    {
        Warneinstellungen w;
        w.Gebührenwarner = true;
        w.MoneyWarningDM = Geld::ausGanzen(2);
        w.MoneyWarnWindow = w.MoneyWarnSound = true;
        w.MoneyWarnAudio = QStringLiteral("/opt/tarimon/Gebuehrenwarnton.wav");
        plan.warnungen = w;
        plan.programmordner = QStringLiteral("/opt/tarimon/");
        plan.alarme.warnungenSchliessenMs = 4000;
    }
};

} // namespace

TEST_F(WarnerTest, WarnungMitFensterUndKlangUndAbschalten)
{
    warner.einrichten(plan, z, t);
    // With a total of 1 the Warner shows one money warning with its window time and plays the
    // configured sound once. The text shown is the one the Warner derives from the plan and the
    // state.
    t.cGesamt = Geld::ausGanzen(1);
    warner.warnungen(z, t);
    EXPECT_EQ(anzeige.gezeigt, QStringList{"Warnung(4000): Sie haben bereits 0,50 € verbraucht!"});
    EXPECT_EQ(klang.gespielt, QStringList{"/opt/tarimon/Gebuehrenwarnton.wav"});
    // "Warner abschalten" in that pop-up: no more money warnings.
    ASSERT_TRUE(anzeige.letztesAbschalten);
    // Pressing "Warner abschalten" stops money warnings, so even a total of 5 adds no second
    // entry.
    anzeige.letztesAbschalten();
    t.cGesamt = Geld::ausGanzen(5);
    warner.warnungen(z, t);
    EXPECT_EQ(anzeige.gezeigt.size(), 1);
}

TEST_F(WarnerTest, PausenvorschlagSchliesstDiePopupsUndTrenntAufWunsch)
{
    // Money warnings are removed so that only the break suggestion can fire. It is set to 60
    // minutes, and z.t = 3600 seconds reaches it.
    plan.warnungen.reset();
    plan.pausen = Pausenvorschlaege{};
    plan.pausen->TimeBreak = true;
    plan.pausen->TimeBreakMin = 60;
    warner.einrichten(plan, z, t);
    z.t = 3600;
    warner.warnungen(z, t);
    // The pop-ups are closed before the suggestion is shown, and the suggestion's "Trennen" calls
    // the Warner's disconnect callback once.
    EXPECT_EQ(anzeige.gezeigt, (QStringList{"Popups zu", "Pause: Sie sind bereits 60 Minuten verbunden!"}));
    ASSERT_TRUE(anzeige.letztesTrennen);
    anzeige.letztesTrennen();
    EXPECT_EQ(getrennt, 1);
}

TEST_F(WarnerTest, StundenUndTageshinweise)
{
    // At 14:00 an hour change shows the hour notice with an empty heading. At midnight it shows
    // the day notice instead. A day change alone shows only at hour 0. Muting, or having both
    // switched off, shows nothing.
    const struct {
        const char* was;
        bool hourchange, daychange, stumm;
        int stunde;
        QStringList erwartet;
    } faelle[] = {
        {"Stundenwechsel", true, false, false, 14, {"Zeit: |Es wurde eben 14 Uhr."}},
        {"Mitternacht", true, false, false, 0, {"Zeit: Schönen neuen Tag!|Es ist jetzt Dienstag, der 9. März."}},
        {"nur Tageswechsel", false, true, false, 0, {"Zeit: Schönen neuen Tag!|Es ist jetzt Dienstag, der 9. März."}},
        {"nur Tageswechsel, 14 Uhr", false, true, false, 14, {}},
        {"stumm", true, true, true, 14, {}},
        {"abgeschaltet", false, false, false, 0, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        anzeige.gezeigt.clear();
        // The first field of benachrichtigungen is kept false in every case. The day and hour
        // switches come from the table.
        plan.benachrichtigungen = {false, f.daychange, f.hourchange};
        // einrichten runs again for each case so the new notification settings take effect.
        warner.einrichten(plan, z, t);
        z.Stummschaltung = f.stumm;
        // 9 March 2004 was a Tuesday, which is why the expected day notice says Dienstag.
        warner.stundenhinweise(z, QDateTime(QDate(2004, 3, 9), QTime(f.stunde, 0, 2)));
        EXPECT_EQ(anzeige.gezeigt, f.erwartet);
    }
}

TEST_F(WarnerTest, InternetTarifEreignisseUndDasEnde)
{
    warner.einrichten(plan, z, t);
    t.internet.provName = QStringLiteral("Surf");
    warner.freizeitAufgebraucht(t);
    // Used-up free time plays Budgetwarnung.wav from the program folder. The later events only add
    // quota windows.
    EXPECT_EQ(klang.gespielt, QStringList{"/opt/tarimon/Budgetwarnung.wav"});
    warner.maximalgebuehrErreicht(t);
    warner.kontingentAufgefuellt(true, true, t);
    // The end of recording closes all windows, which is the last entry in the expected list.
    warner.aufzeichnungEndet();
    EXPECT_EQ(
        anzeige.gezeigt,
        (QStringList{"Kontingent: Freiminuten aufgebraucht!", "Kontingent: Provider-Maximalgebühr",
                     "Kontingent: Freiminuten neu aufgefüllt!", "Kontingent: Freivolumen neu aufgefüllt!", "alle zu"}));
}
