// The desktop's windows. The X11 backend runs against an X server of the
// test's own without a window manager: the test keeps the root window's EWMH
// properties itself, as a window manager would. The fake of the tests is held
// to the same contract, so logic tested with it meets the same desktop.
#include "platform/ports/DesktopFensterwelt.h"
#include "platform/ports/X11Fensterwelt.h"

#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/FalscheFensterwelt.h"
#include "tests/support/ports/Fensterbuehnen.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <poll.h>
#include <unistd.h>

using namespace tarimon;
using tarimon::test::Aufmerksamkeitsruf;
using tarimon::test::eigenePid;
using tarimon::test::EigenerXServer;
using tarimon::test::FalscheBuehne;
using tarimon::test::FalscheFensterwelt;
using tarimon::test::Fensterart;
using tarimon::test::SpielVerwalter;
using tarimon::test::XBuehne;
using tarimon::test::xServer;

namespace {

// Typed fixture: each TYPED_TEST below runs once for every stage in Buehnen, the X11 one and the
// fake one, so both backends face the same expectations. b() gives the stage that drives the
// desktop (opening, activating, closing windows), while welt() is the Fensterwelt under test that
// only observes it.
template <typename Buehne> class FensterweltVertrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A stage can decline to run and name its reason; the test is then skipped rather than
        // failed.
        if (const std::optional<QString> grund = Buehne::auslassen())
            GTEST_SKIP() << grund->toStdString();
        m_buehne = std::make_unique<Buehne>();
        // ASSERT stops the test here, so no case runs on a stage that did not come up.
        ASSERT_TRUE(m_buehne->bereit());
    }

    Buehne& b() { return *m_buehne; }
    Fensterwelt& welt() { return m_buehne->welt(); }

    std::unique_ptr<Buehne> m_buehne;
};

using Buehnen = ::testing::Types<XBuehne, FalscheBuehne>;
TYPED_TEST_SUITE(FensterweltVertrag, Buehnen);

TYPED_TEST(FensterweltVertrag, ZeigtDasAktiveFensterUndSeinenTitel)
{
    // The titles carry umlauts, ß, an en dash and the euro sign, so a backend that loses the
    // encoding anywhere fails the title comparison.
    const QString downloadTitel = QStringLiteral("Download – Größe: 3 MB, noch 2 Minuten");
    const QString frageTitel = QStringLiteral("Änderungen übernehmen? ÄÖÜ äöü ß €");
    const Fensterkennung download = this->b().oeffnen(downloadTitel);
    const Fensterkennung frage = this->b().oeffnen(frageTitel);
    EXPECT_TRUE(this->welt().verfuegbar());

    this->b().aktivieren(download);
    EXPECT_EQ(this->welt().aktivesFenster(), download);
    this->b().aktivieren(frage);
    EXPECT_EQ(this->welt().aktivesFenster(), frage);
    EXPECT_EQ(this->welt().titel(download), downloadTitel);
    EXPECT_EQ(this->welt().titel(frage), frageTitel);

    // nullopt means no window is active; aktivesFenster must then report nullopt, not the last
    // window that was active.
    this->b().aktivieren(std::nullopt); // a click on the desktop
    EXPECT_EQ(this->welt().aktivesFenster(), std::nullopt);
}

TYPED_TEST(FensterweltVertrag, EinMinimiertesFensterBestehtEinGeschlossenesNicht)
{
    const Fensterkennung download = this->b().oeffnen(QStringLiteral("Download"));
    const Fensterkennung editor = this->b().oeffnen(QStringLiteral("Editor"));
    this->b().aktivieren(download);

    // A minimised window still exists but can no longer be the active one, and closing another
    // window removes only that one.
    this->b().minimieren(download);
    EXPECT_TRUE(this->welt().existiert(download));
    EXPECT_NE(this->welt().aktivesFenster(), download);

    this->b().schliessen(editor);
    EXPECT_FALSE(this->welt().existiert(editor));
    EXPECT_TRUE(this->welt().existiert(download));
}

TYPED_TEST(FensterweltVertrag, EigeneUndDesktopFensterSindKeineKandidaten)
{
    const struct {
        Fensterart art;
        bool eigenesOderDesktop;
    } faelle[] = {
        {Fensterart::Fremd, false},
        {Fensterart::Dialog, false},
        {Fensterart::Eigen, true},
        {Fensterart::Desktop, true},
    };
    for (const auto& fall : faelle) {
        // The enum's number labels each failure, since one loop checks all four kinds.
        SCOPED_TRACE(static_cast<int>(fall.art));
        // Each pass opens a new window of the given kind. Only the process's own windows and the
        // desktop count as eigenesOderDesktop, while foreign windows and dialogs do not.
        const Fensterkennung fenster = this->b().oeffnen(QStringLiteral("Fenster"), fall.art);
        EXPECT_EQ(this->welt().eigenesOderDesktop(fenster), fall.eigenesOderDesktop);
    }
}

TYPED_TEST(FensterweltVertrag, SetztTitelUndErkenntDialogeUndVollbild)
{
    const Fensterkennung browser = this->b().oeffnen(QStringLiteral("Nachrichten – Browser"));
    const Fensterkennung frage = this->b().oeffnen(QStringLiteral("Speichern?"), Fensterart::Dialog);

    const QString neu = QStringLiteral("Nachrichten – Browser - Gebühren: 1,23 € · 5 min");
    // titelSetzen must report success, and the title must read back unchanged, again with
    // non-ASCII text.
    EXPECT_TRUE(this->welt().titelSetzen(browser, neu));
    EXPECT_EQ(this->welt().titel(browser), neu);

    EXPECT_FALSE(this->welt().istDialog(browser));
    EXPECT_TRUE(this->welt().istDialog(frage));

    EXPECT_FALSE(this->welt().vollbild(browser));
    // The stage sets and clears fullscreen, and vollbild must follow in both directions.
    this->b().setzeVollbild(browser, true);
    EXPECT_TRUE(this->welt().vollbild(browser));
    this->b().setzeVollbild(browser, false);
    EXPECT_FALSE(this->welt().vollbild(browser));
}

TYPED_TEST(FensterweltVertrag, VerlangtAufmerksamkeitUndNimmtSieZurueck)
{
    const Fensterkennung download = this->b().oeffnen(QStringLiteral("Download"));
    // The stage's record of the calls, rufe(2), must hold the request and then its withdrawal in
    // that order. A backend that drops the second call or swaps the two fails.
    this->welt().aufmerksamkeit(download, true);
    this->welt().aufmerksamkeit(download, false);
    const std::vector<Aufmerksamkeitsruf> erwartet = {{download, true}, {download, false}};
    EXPECT_EQ(this->b().rufe(2), erwartet);
}

// What only the X11 backend has to get right.
class X11FensterweltTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!xServer().laeuft())
            GTEST_SKIP() << xServer().grund().toStdString();
        // SpielVerwalter plays the window manager on the test's own X server, and ewmh() exposes
        // its EWMH connection so tests can write window properties directly.
        m_wm = std::make_unique<SpielVerwalter>(xServer().anzeige());
        ASSERT_TRUE(m_wm->bereit());
    }

    // Each call builds a new X11Fensterwelt on the test server with this process's pid, so it
    // reads the root's properties as they stand at that moment.
    X11Fensterwelt welt() const { return X11Fensterwelt(xServer().anzeige(), eigenePid()); }
    SpielVerwalter& wm() { return *m_wm; }
    xcb_ewmh_connection_t& ewmh() { return m_wm->ewmh(); }

    std::unique_ptr<SpielVerwalter> m_wm;
};

TEST_F(X11FensterweltTest, VerfuegbarNurMitEinemEwmhFensterverwalter)
{
    // The states of the root window that the loop sets up, from no EWMH properties at all to a
    // complete announcement.
    enum class Wurzel {
        Leer,
        OhneListeDerUnterstuetzung,
        OhneClientListe,
        OhneAktivesFenster,
        VerwaisterPruefstein,
        Vollstaendig
    };
    const struct {
        Wurzel wurzel;
        bool verfuegbar;
    } faelle[] = {
        {Wurzel::Leer, false}, // no window manager at all
        {Wurzel::OhneListeDerUnterstuetzung, false},
        {Wurzel::OhneClientListe, false},
        {Wurzel::OhneAktivesFenster, false},
        {Wurzel::VerwaisterPruefstein, false}, // the window manager has ended
        {Wurzel::Vollstaendig, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(static_cast<int>(fall.wurzel));
        // A fresh SpielVerwalter per case starts from a root without properties, so no case
        // inherits the previous one's.
        SpielVerwalter wm(xServer().anzeige()); // a root without properties
        // alleDrei gives the supported atoms of a complete announcement, and ohne strikes one atom
        // from that list before it is announced.
        std::vector<xcb_atom_t> unterstuetzt = wm.alleDrei();
        const auto ohne = [&](xcb_atom_t atom) {
            unterstuetzt.erase(std::remove(unterstuetzt.begin(), unterstuetzt.end(), atom), unterstuetzt.end());
        };
        switch (fall.wurzel) {
        case Wurzel::Leer:
            break;
        case Wurzel::OhneListeDerUnterstuetzung:
            // Announcing an empty list and then deleting _NET_SUPPORTED leaves the root without a
            // support list, while whatever else ankuendigen writes stays.
            wm.ankuendigen({});
            wm.eigenschaftLoeschen(wm.wurzel(), wm.ewmh()._NET_SUPPORTED);
            break;
        case Wurzel::OhneClientListe:
            ohne(wm.ewmh()._NET_CLIENT_LIST);
            wm.ankuendigen(unterstuetzt);
            break;
        case Wurzel::OhneAktivesFenster:
            ohne(wm.ewmh()._NET_ACTIVE_WINDOW);
            wm.ankuendigen(unterstuetzt);
            break;
        case Wurzel::VerwaisterPruefstein:
            // The window returned by ankuendigen is destroyed, so the root still names a check
            // window that no longer exists.
            wm.zerstoeren(wm.ankuendigen(unterstuetzt));
            break;
        case Wurzel::Vollstaendig:
            wm.ankuendigen(unterstuetzt);
            break;
        }
        // Only the complete root makes verfuegbar true. A missing support list, a missing client
        // list, a missing active-window entry or an orphaned check window each make it false.
        EXPECT_EQ(welt().verfuegbar(), fall.verfuegbar);
    }
}

TEST_F(X11FensterweltTest, OhneVerbindungZumBildschirmIstNichtsDa)
{
    // An empty display name and ":65535" both leave the backend unconnected.
    for (const QByteArray& anzeige : {QByteArray(), QByteArray(":65535")}) {
        SCOPED_TRACE(anzeige.toStdString());
        X11Fensterwelt nichts(anzeige, eigenePid());
        // Without a connection, every query gives its empty answer and aufmerksamkeit must simply
        // return.
        EXPECT_FALSE(nichts.verbunden());
        EXPECT_FALSE(nichts.verfuegbar());
        EXPECT_EQ(nichts.aktivesFenster(), std::nullopt);
        EXPECT_EQ(nichts.titel(0x200001), QString());
        EXPECT_FALSE(nichts.existiert(0x200001));
        EXPECT_FALSE(nichts.eigenesOderDesktop(0x200001));
        nichts.aufmerksamkeit(0x200001, true);
    }
}

TEST_F(X11FensterweltTest, TitelAusDemUtf8NamenSonstAusDemAltenNamen)
{
    wm().ankuendigen(wm().alleDrei());
    // The legacy name property. The title comes from _NET_WM_NAME whenever that is set; otherwise
    // it comes from WM_NAME, read as Latin-1 when typed STRING and as UTF-8 when typed
    // UTF8_STRING.
    const xcb_atom_t altName = XCB_ATOM_WM_NAME;
    const QByteArray latin1 = QStringLiteral("Größe ändern").toLatin1();
    const QByteArray utf8 = QStringLiteral("Größe ändern").toUtf8();
    const struct {
        const char* fall;
        std::optional<QByteArray> netName; // as UTF8_STRING
        std::optional<QByteArray> alterName;
        xcb_atom_t alterTyp;
        QString titel;
    } faelle[] = {
        {"beide Namen", QByteArray("Neuer Name"), QByteArray("Alter Name"), XCB_ATOM_STRING,
         QStringLiteral("Neuer Name")},
        {"nur der alte, Latin-1", std::nullopt, latin1, XCB_ATOM_STRING, QStringLiteral("Größe ändern")},
        {"nur der alte, UTF-8", std::nullopt, utf8, ewmh().UTF8_STRING, QStringLiteral("Größe ändern")},
        {"leerer neuer Name", QByteArray(), QByteArray("Alter Name"), XCB_ATOM_STRING, QString()},
        {"keiner", std::nullopt, std::nullopt, XCB_ATOM_STRING, QString()},
    };
    X11Fensterwelt w = welt();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const xcb_window_t fenster = wm().neuesFenster();
        // A _NET_WM_NAME that is set but empty still takes precedence: the title is empty and
        // WM_NAME is not used.
        if (fall.netName)
            wm().eigenschaft8(fenster, ewmh()._NET_WM_NAME, ewmh().UTF8_STRING, *fall.netName);
        if (fall.alterName)
            wm().eigenschaft8(fenster, altName, fall.alterTyp, *fall.alterName);
        // abgleichen runs before each query so that w, on a connection of its own, sees the
        // properties just written.
        wm().abgleichen();
        EXPECT_EQ(w.titel(fenster), fall.titel);
    }

    // A window destroyed before the query yields an empty title, not an error.
    const xcb_window_t weg = wm().oeffnen(QStringLiteral("Gleich weg"));
    wm().zerstoeren(weg);
    EXPECT_EQ(w.titel(weg), QString());
}

TEST_F(X11FensterweltTest, EigenNachProzessnummerDesktopNachFenstertyp)
{
    wm().ankuendigen(wm().alleDrei());
    // XCB_ATOM_NONE marks the cases that set no window type.
    const std::uint32_t keineArt = XCB_ATOM_NONE;
    const struct {
        const char* fall;
        std::optional<std::uint32_t> pid;
        xcb_atom_t art;
        bool eigenesOderDesktop;
    } faelle[] = {
        {"eigene Prozessnummer", static_cast<std::uint32_t>(eigenePid()), keineArt, true},
        {"fremde Prozessnummer", static_cast<std::uint32_t>(eigenePid() + 1), keineArt, false},
        {"ohne Prozessnummer", std::nullopt, keineArt, false},
        {"Desktop", std::nullopt, ewmh()._NET_WM_WINDOW_TYPE_DESKTOP, true},
        {"Leiste", static_cast<std::uint32_t>(eigenePid() + 1), ewmh()._NET_WM_WINDOW_TYPE_DOCK, true},
        {"gewöhnliches Fenster", std::nullopt, ewmh()._NET_WM_WINDOW_TYPE_NORMAL, false},
        {"Dialog", std::nullopt, ewmh()._NET_WM_WINDOW_TYPE_DIALOG, false},
    };
    X11Fensterwelt w = welt();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        const xcb_window_t fenster = wm().oeffnen(QStringLiteral("Fenster"));
        // A window counts as the process's own only when its _NET_WM_PID equals this process's
        // pid. Desktop and dock types count whatever the pid, and normal and dialog windows do not
        // count.
        if (fall.pid)
            xcb_ewmh_set_wm_pid(&ewmh(), fenster, *fall.pid);
        if (fall.art != keineArt) {
            xcb_atom_t art = fall.art;
            xcb_ewmh_set_wm_window_type(&ewmh(), fenster, 1, &art);
        }
        wm().abgleichen();
        EXPECT_EQ(w.eigenesOderDesktop(fenster), fall.eigenesOderDesktop);
    }
    // The root window itself counts as desktop.
    EXPECT_TRUE(w.eigenesOderDesktop(wm().wurzel()));

    const xcb_window_t weg = wm().oeffnen(QStringLiteral("Gleich weg"));
    wm().zerstoeren(weg);
    // A window that no longer exists is neither own nor desktop.
    EXPECT_FALSE(w.eigenesOderDesktop(weg));
}

TEST_F(X11FensterweltTest, OhneClientListeBestehtEinFensterSolangeDerServerEsKennt)
{
    // A window manager that restarts leaves the root without a list for a
    // moment; that must not look as if every window had closed.
    wm().ankuendigen(wm().alleDrei());
    const xcb_window_t download = wm().oeffnen(QStringLiteral("Download"));
    const xcb_window_t editor = wm().oeffnen(QStringLiteral("Editor"));
    // With _NET_CLIENT_LIST deleted, existiert has to ask the server itself: the living window
    // exists, and the destroyed one does not.
    wm().eigenschaftLoeschen(wm().wurzel(), ewmh()._NET_CLIENT_LIST);
    wm().zerstoeren(editor);

    X11Fensterwelt w = welt();
    EXPECT_TRUE(w.existiert(download));
    EXPECT_FALSE(w.existiert(editor));
}

TEST_F(X11FensterweltTest, AufDemBildschirmOhneX11GibtEsKeineFensterwelt)
{
    // The tests run on the offscreen platform. Even with $DISPLAY naming a
    // desktop with a window manager, its windows are not ours to watch.
    wm().ankuendigen(wm().alleDrei());
    wm().aktivieren(wm().oeffnen(QStringLiteral("Editor")));
    test::TemporaeresProfil profil;
    // DISPLAY now names the test's X server, which has a window manager and an active window.
    profil.setzeUmgebung("DISPLAY", QString::fromLatin1(xServer().anzeige()));

    // desktopFensterwelt does not follow DISPLAY on the offscreen platform. The backend it gives
    // must be unavailable and report no active window.
    const std::unique_ptr<Fensterwelt> gewaehlt = desktopFensterwelt();
    EXPECT_FALSE(gewaehlt->verfuegbar());
    EXPECT_EQ(gewaehlt->aktivesFenster(), std::nullopt);
}

} // namespace
