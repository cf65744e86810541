/*
 * Tests the local-socket endpoints inside a temporary runtime folder. A receiver answers texts
 * through a callback, and numbered endpoints accept restore and close requests. A second listener
 * on a taken title is refused, and a stale socket file does not block a new listener. The
 * single-instance lock holds until it is released, and the frame parser tells incomplete frames
 * from malformed ones. When a blocking sender talks to a receiver, the receiver runs in
 * Empfaengerthread, which creates, sets up and deletes its Endpunkt on its own thread through
 * blocking queued calls; the re-entry test drives one endpoint on the test thread's own event loop
 * instead.
 */
#include "platform/endpunkte/Endpunkt.h"
#include "platform/endpunkte/Einzelinstanz.h"
#include "platform/endpunkte/EndpunktProtokoll.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/support/TemporaeresProfil.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarimon;

namespace {

// The receiver runs on its own thread with its own event loop, as it would in
// another process: the sender blocks until the answer arrives.
class Empfaengerthread {
public:
    // The thread is started first, because a blocking queued call into a thread whose event loop
    // is not running would never return.
    Empfaengerthread(const QString& ordner, const QString& titel)
    {
        m_thread.start();
        // Constructed here and then moved, so its socket and slots live on the receiver thread.
        m_endpunkt = new Endpunkt(ordner);
        m_endpunkt->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_endpunkt,
            [this, titel] {
                // An empty title chooses numbered listening; m_ok is set before the blocking call
                // returns, so ok() can read it without further synchronisation.
                m_ok =
                    titel.isEmpty() ? m_endpunkt->lauschenAlsNummer().ok() : m_endpunkt->lauschenAlsTitel(titel).ok();
                // Records the text and answers it with the "erhalten:" prefix the tests compare
                // against.
                m_endpunkt->setzeTextempfaenger([this](const QString& text) {
                    m_letzterText = text;
                    return QStringLiteral("erhalten:") + text;
                });
                // The counters are atomic because the receiver thread raises them while the test
                // thread polls them in warteBis.
                QObject::connect(m_endpunkt, &Endpunkt::schliessenAngefordert, m_endpunkt, [this] { ++m_schliessen; });
                QObject::connect(m_endpunkt, &Endpunkt::wiederherstellenAngefordert, m_endpunkt,
                                 [this] { ++m_wiederherstellen; });
            },
            Qt::BlockingQueuedConnection);
    }
    ~Empfaengerthread()
    {
        // The endpoint is deleted on the thread it lives on, before that thread's loop is stopped.
        QMetaObject::invokeMethod(
            m_endpunkt, [this] { delete m_endpunkt; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool ok() const { return m_ok; }
    qint64 nummer() const { return m_endpunkt->nummer(); }
    QString letzterText() const { return m_letzterText; }

    std::atomic<int> m_schliessen{0};
    std::atomic<int> m_wiederherstellen{0};

private:
    QThread m_thread;
    Endpunkt* m_endpunkt = nullptr;
    bool m_ok = false;
    QString m_letzterText;
};

bool warteBis(const std::function<bool()>& bedingung)
{
    // Polls up to 200 times at 10 ms each, about two seconds, then checks one last time.
    for (int i = 0; i < 200 && !bedingung(); ++i)
        QThread::msleep(10);
    return bedingung();
}

} // namespace

class EndpunktTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    // Each test gets a fresh temporary profile and therefore its own runtime folder.
    QString ordner = profil.pfad("runtime/tarimon");
};

TEST_F(EndpunktTest, TextWirdZugestelltUndBeantwortet)
{
    Empfaengerthread empfaenger(ordner, "xxxx2");
    ASSERT_TRUE(empfaenger.ok());
    EndpunktSender sender(ordner);
    EXPECT_TRUE(sender.existiert("xxxx2"));
    // Non-ASCII letters and the separators must arrive and come back unchanged.
    const auto antwort = sender.senden("xxxx2", QStringLiteral("FEIERTAGE_ZURÜCKSETZEN|+|/tmp/ä.mdb"));
    ASSERT_TRUE(antwort.ok());
    EXPECT_EQ(*antwort, QStringLiteral("erhalten:FEIERTAGE_ZURÜCKSETZEN|+|/tmp/ä.mdb"));
    EXPECT_EQ(empfaenger.letzterText(), QStringLiteral("FEIERTAGE_ZURÜCKSETZEN|+|/tmp/ä.mdb"));
}

TEST_F(EndpunktTest, EinTextWaehrendEinesLaufendenEmpfangsWartetAufSeineReihe)
{
    // A receiver that runs the event loop (a message box, a short wait) must
    // not be entered again by a text that arrives meanwhile: the texts are
    // handled one after the other, each once, in the order they came.
    Endpunkt endpunkt(ordner);
    ASSERT_TRUE(endpunkt.lauschenAlsNummer().ok());
    // A raw socket, so the test writes the frames itself and can send while a text is still being
    // handled.
    QLocalSocket absender;
    absender.connectToServer(ordner + "/" + endpunkt.name());
    ASSERT_TRUE(absender.waitForConnected(2000));

    QStringList behandelt;
    int tiefe = 0;
    int tiefsteTiefe = 0;
    endpunkt.setzeTextempfaenger([&](const QString& text) {
        // tiefe counts nesting; any value above 1 would mean the callback had been entered again.
        tiefsteTiefe = std::max(tiefsteTiefe, ++tiefe);
        behandelt << text;
        if (text == "eins") {
            // "drei" arrives while "eins" is being handled; the nested 200 ms event loop must not
            // deliver "zwei" or "drei" into this call.
            absender.write(endpunktprotokoll::rahmen(endpunktprotokoll::Art::Text, "drei"));
            absender.flush();
            QEventLoop schleife;
            QTimer::singleShot(200, &schleife, &QEventLoop::quit);
            schleife.exec();
        }
        --tiefe;
        return text;
    });
    // Two frames in one write, so the endpoint has to split one buffer into several messages.
    absender.write(endpunktprotokoll::rahmen(endpunktprotokoll::Art::Text, "eins") +
                   endpunktprotokoll::rahmen(endpunktprotokoll::Art::Text, "zwei"));
    absender.flush();
    QEventLoop schleife;
    QTimer warten;
    // Checks every 10 ms for three handled texts, with an overall limit of three seconds.
    QObject::connect(&warten, &QTimer::timeout, &schleife, [&] {
        if (behandelt.size() >= 3)
            schleife.quit();
    });
    warten.start(10);
    QTimer::singleShot(3000, &schleife, &QEventLoop::quit);
    schleife.exec();
    EXPECT_EQ(behandelt, (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(tiefsteTiefe, 1);
}

TEST_F(EndpunktTest, NummerierteEndpunkteUndAnforderungen)
{
    Empfaengerthread empfaenger(ordner, QString());
    ASSERT_TRUE(empfaenger.ok());
    ASSERT_GT(empfaenger.nummer(), 0);
    EndpunktSender sender(ordner);
    EXPECT_TRUE(sender.existiertNummer(empfaenger.nummer()));
    // One past the receiver's number has no listener.
    EXPECT_FALSE(sender.existiertNummer(empfaenger.nummer() + 1));
    // wertOder({}) turns a failure into an empty string, which fails the comparison.
    EXPECT_EQ(sender.sendenAnNummer(empfaenger.nummer(), "A").wertOder({}), "erhalten:A");

    // Requests are addressed by the name nummernName gives and handled on the receiver's loop, so
    // the test polls for their effect.
    ASSERT_TRUE(sender.wiederherstellenAnfordern(endpunktprotokoll::nummernName(empfaenger.nummer())).ok());
    EXPECT_TRUE(warteBis([&] { return empfaenger.m_wiederherstellen == 1; }));
    ASSERT_TRUE(sender.schliessenAnfordern(endpunktprotokoll::nummernName(empfaenger.nummer())).ok());
    EXPECT_TRUE(warteBis([&] { return empfaenger.m_schliessen == 1; }));
}

TEST_F(EndpunktTest, FehlendesZielIstEinFehlerOhneWarten)
{
    // Nothing listens in this fresh folder, so every call must fail, including the one to number
    // 0.
    EndpunktSender sender(ordner);
    EXPECT_FALSE(sender.existiert("TRCapi"));
    EXPECT_FALSE(sender.senden("TRCapi", "X").ok());
    EXPECT_FALSE(sender.schliessenAnfordern("TRCapi").ok());
    EXPECT_FALSE(sender.sendenAnNummer(0, "X").ok());
}

TEST_F(EndpunktTest, ZweiterLauscherDesselbenTitelsWirdAbgewiesen)
{
    Empfaengerthread erster(ordner, "xxxx2");
    ASSERT_TRUE(erster.ok());
    Endpunkt zweiter(ordner);
    EXPECT_FALSE(zweiter.lauschenAlsTitel("xxxx2").ok());
    // A title that contains path parts is refused as well.
    EXPECT_FALSE(zweiter.lauschenAlsTitel("../ausbruch").ok());
}

TEST_F(EndpunktTest, VerwaisterSocketBlockiertDenNaechstenStartNicht)
{
    // A socket file whose process died: bound once, never listening.
    QDir().mkpath(ordner);
    const QByteArray pfad = QFile::encodeName(ordner + "/xxxx2");
    // The socket is bound and then closed without listening, which leaves its file behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // adresse is zeroed and at most size minus one bytes are copied, so the path stays terminated.
    std::strncpy(adresse.sun_path, pfad.constData(), sizeof(adresse.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(ordner + "/xxxx2"));

    Empfaengerthread neu(ordner, "xxxx2");
    EXPECT_TRUE(neu.ok());
    // The new listener has replaced the stale file and answers texts.
    EXPECT_EQ(EndpunktSender(ordner).senden("xxxx2", "B").wertOder({}), "erhalten:B");
}

TEST_F(EndpunktTest, EinzelinstanzSperreGiltBisZurFreigabe)
{
    Einzelinstanz erste(ordner, "xxxx2");
    EXPECT_TRUE(erste.erworben());
    {
        // A second instance under the same name fails while the first holds the lock; after
        // freigeben a third one succeeds.
        Einzelinstanz zweite(ordner, "xxxx2");
        EXPECT_FALSE(zweite.erworben());
    }
    erste.freigeben();
    Einzelinstanz dritte(ordner, "xxxx2");
    EXPECT_TRUE(dritte.erworben());
}

TEST(EndpunktProtokoll, UebergrosseOderUnbekannteRahmenWerdenAbgewiesen)
{
    using namespace endpunktprotokoll;
    QByteArray puffer = rahmen(Art::Text, "abc");
    // Dropping the last byte leaves a frame that is merely incomplete, which is not an error.
    puffer.chop(1);
    bool fehlerhaft = false;
    EXPECT_FALSE(naechsteNachricht(puffer, fehlerhaft).has_value());
    EXPECT_FALSE(fehlerhaft); // merely incomplete

    // This buffer must be reported as malformed, not waited on as incomplete.
    QByteArray riesig("\x7f\xff\xff\xffT", 5);
    EXPECT_FALSE(naechsteNachricht(riesig, fehlerhaft).has_value());
    EXPECT_TRUE(fehlerhaft);

    QByteArray unbekannt = rahmen(Art::Text, "x");
    // Overwriting byte 4 of a valid frame with 'Z' must be reported as malformed.
    unbekannt[4] = 'Z';
    EXPECT_FALSE(naechsteNachricht(unbekannt, fehlerhaft).has_value());
    EXPECT_TRUE(fehlerhaft);
}
