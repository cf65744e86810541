// End to end: the real TRCapi program on our fake CAPI library, reporting to
// an endpoint this test listens on as the counter service would; closed by
// the service's close request or ended by the service going away.
#include "capi-monitor/DKanalDekoder.h"
#include "platform/endpunkte/Endpunkt.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tests/capi-monitor/Rahmenbau.h"
#include "tests/support/TemporaeresProfil.h"

#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tarimon;
using namespace tarimon::capi;
using namespace tarimon::capi::test;
namespace typ = tarimon::capi::nachrichtentyp;

namespace {

// Every wait in this file is bounded by this value; warteBis polls in 20 ms steps, so it checks
// 10000 / 20 = 500 times and then once more.
constexpr int WartezeitMs = 10'000;

// The counter service's CAPI message linker: an endpoint on its own thread,
// because TRCapi waits for each answer.
class Dienstattrappe {
public:
    // The thread is started before the blocking queued call below, because that call waits for the
    // endpoint's thread to run the lambda and would hang if that thread had no event loop.
    explicit Dienstattrappe(const QString& ordner)
    {
        m_thread.start();
        m_endpunkt = new Endpunkt(ordner);
        m_endpunkt->moveToThread(&m_thread);
        // The setup runs on the endpoint's thread and blocks until it is done, so m_ok and
        // m_nummer are set once the constructor returns. The text receiver also runs on that
        // thread while the test thread reads texte(), which is why it appends under the mutex.
        QMetaObject::invokeMethod(
            m_endpunkt,
            [this] {
                m_ok = m_endpunkt->lauschenAlsNummer().ok();
                m_nummer = m_endpunkt->nummer();
                m_endpunkt->setzeTextempfaenger([this](const QString& text) {
                    QMutexLocker sperre(&m_sperre);
                    m_texte << text;
                    // Each received text is answered with an empty string.
                    return QString();
                });
            },
            Qt::BlockingQueuedConnection);
    }
    // The endpoint is deleted on the thread it was moved to, and only then is the thread stopped.
    // wait() joins it before the QThread member is destroyed.
    ~Dienstattrappe()
    {
        QMetaObject::invokeMethod(
            m_endpunkt, [this] { delete m_endpunkt; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool ok() const { return m_ok; }
    qint64 nummer() const { return m_nummer; }
    // Returns a copy taken under the lock, so the caller can iterate it while the receiver keeps
    // appending.
    QStringList texte() const
    {
        QMutexLocker sperre(&m_sperre);
        return m_texte;
    }
    // Returns true as soon as the condition holds on a fresh copy of the texts. After about ten
    // seconds of polling, it returns the result of one last check.
    bool warteBis(const std::function<bool(const QStringList&)>& bedingung) const
    {
        for (int i = 0; i < WartezeitMs / 20; ++i) {
            if (bedingung(texte()))
                return true;
            QThread::msleep(20);
        }
        return bedingung(texte());
    }
    // The service ends: its endpoint disappears.
    void verschwinden()
    {
        // Blocking, so the endpoint is closed by the time this returns and the test can wait for
        // TRCapi to notice.
        QMetaObject::invokeMethod(
            m_endpunkt, [this] { m_endpunkt->schliessen(); }, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    Endpunkt* m_endpunkt = nullptr;
    bool m_ok = false;
    qint64 m_nummer = 0;
    // Mutable so that the const texte() can lock it.
    mutable QMutex m_sperre;
    // Every text TRCapi sent, in arrival order; guarded by m_sperre.
    QStringList m_texte;
};

// Formats each byte as two lowercase hex digits separated by single spaces, with the trailing
// space trimmed, e.g. bytes 0x01 0xab give "01 ab". This is how frames are written into the fake
// library's script.
QString hexText(const Rahmen& r)
{
    QString s;
    for (std::uint8_t b : r)
        s += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
    return s.trimmed();
}

// Whether `erwartet` appears in `texte` in this order (other texts between
// them allowed: the one-second tick may report the idle lines first).
bool inReihenfolge(const QStringList& texte, const QStringList& erwartet)
{
    // i counts how many expected texts have been matched so far. Each text can match only the next
    // expected one, so {A, X, B} contains {A, B} but not {B, A}, and a duplicate expected text
    // needs its own occurrence.
    qsizetype i = 0;
    for (const QString& t : texte) {
        if (i < erwartet.size() && t == erwartet[i])
            ++i;
    }
    return i == erwartet.size();
}

Rahmen setupEin()
{
    return ui(Rundruf, q931(0x01, typ::Setup, {traeger(0x00), kanal(1), rufendNational("301234567"), gerufen("4711")}));
}

class TRCapiProzess : public ::testing::Test {
protected:
    // Processes still running are killed and reaped so none outlives its test; those already
    // finished are left alone.
    void TearDown() override
    {
        // Only the processes this test started, each by its own id.
        for (auto& p : m_prozesse) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(WartezeitMs);
            }
        }
    }

    // Writes the script to the one script path, truncating any earlier script, and passes the
    // library, script and protocol paths to TRCapi through its environment. Every process in a
    // test therefore shares the same protocol file. The reference stays valid while more processes
    // are added, because the vector holds unique_ptrs and the QProcess itself never moves.
    QProcess& starte(const QStringList& argumente, const QString& skript,
                     const QString& bibliothek = QStringLiteral(CAPI_ATTRAPPE))
    {
        QFile f(skriptPfad);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and
        // can only be used in functions returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(skript.toUtf8());
        f.close();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("TARIMON_CAPI_BIBLIOTHEK"), bibliothek);
        umgebung.insert(QStringLiteral("TARIMON_CAPI_SKRIPT"), skriptPfad);
        umgebung.insert(QStringLiteral("TARIMON_CAPI_PROTOKOLL"), protokollPfad);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(umgebung);
        // TRCapi's stderr goes straight to the test's output; only stdout stays with the QProcess.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(TRCAPI_PROGRAMM), argumente);
        EXPECT_TRUE(p->waitForStarted(WartezeitMs));
        m_prozesse.push_back(std::move(p));
        return *m_prozesse.back();
    }
    // Tells TRCapi the number of the endpoint to report to, e.g. "/hwnd:42".
    QString aufruf() const { return QStringLiteral("/hwnd:%1").arg(dienst.nummer()); }
    // The fake library's log, one call per line. A missing file gives an empty list, and empty
    // lines are dropped.
    QStringList protokoll() const
    {
        QFile f(protokollPfad);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    static QString put(const char* hex)
    {
        // QByteArray::fromHex skips the spaces, and toHex(' ').toUpper() respaces the bytes, so
        // "1D00 0500" becomes "put 1D 00 05 00". This lets the expectations group bytes freely.
        return QStringLiteral("put ") + QString::fromLatin1(QByteArray::fromHex(hex).toHex(' ').toUpper());
    }

    // Members are initialised in declaration order: the profile first, then the paths inside it,
    // and the service last, because it listens in ordner.
    tarimon::test::TemporaeresProfil profil;
    QString ordner = profil.pfad("runtime/tarimon");
    QString skriptPfad = profil.pfad("capi-skript.txt");
    QString protokollPfad = profil.pfad("capi-protokoll.txt");
    Dienstattrappe dienst{ordner};

private:
    std::vector<std::unique_ptr<QProcess>> m_prozesse;
};

} // namespace

TEST_F(TRCapiProzess, MeldetRufeUndEndetAufSchliessanforderung)
{
    ASSERT_TRUE(dienst.ok());
    // The fake library reports the vendor, version and controller count, then replays the Setup on
    // controller 1, a Connect on controller 1 and the Setup on controller 2. The waits between
    // frames come from the script.
    const QString skript = QStringLiteral("hersteller AVM Berlin\nversion 2 0 3 0x11\ncontroller 2\n"
                                          "warte 50\navm 1 %1\nwarte 50\navm 1 %2\navm 2 %1\n"
                                          "anzeige 02 00010101 0100 00 00 00 00 00 00 00 00\n")
                               .arg(hexText(setupEin()), hexText(iRahmen(TeiA, q931(0x81, typ::Connect))));
    QProcess& trcapi = starte({aufruf()}, skript);

    // The report for an idle line.
    const QString leer = QStringLiteral(",,,0\r\n");
    const QStringList erwartet{
        QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)"),
        QStringLiteral("1:klingelt,4711,0301234567,1\r\n2:") + leer + "3:" + leer + "4:" + leer,
        QStringLiteral("1:< besetzt,4711,0301234567,1\r\n2:") + leer + "3:" + leer + "4:" + leer,
        QStringLiteral("1:< besetzt,4711,0301234567,1\r\n2:") + leer + "3:klingelt,4711,0301234567,1\r\n4:" + leer,
    };
    // On failure, every received text is printed, separated by " | ".
    ASSERT_TRUE(dienst.warteBis([&](const QStringList& t) { return inReihenfolge(t, erwartet); }))
        << dienst.texte().join(" | ").toStdString();
    // The version line has to be the very first text, not merely come before the others.
    EXPECT_EQ(dienst.texte().first(), erwartet.first());

    // A second monitor cannot take the title and ends without a word.
    QProcess& zweiter = starte({aufruf()}, skript);
    ASSERT_TRUE(zweiter.waitForFinished(WartezeitMs));
    EXPECT_EQ(zweiter.exitCode(), 1);
    // The version line still arrived only once, so the second process sent nothing.
    EXPECT_EQ(dienst.texte().count(erwartet.first()), 1);

    // The close request is addressed by the name "TRCapi" through the service's folder.
    ASSERT_TRUE(EndpunktSender(ordner).schliessenAnfordern(QStringLiteral("TRCapi")).ok());
    ASSERT_TRUE(trcapi.waitForFinished(WartezeitMs));
    EXPECT_EQ(trcapi.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(trcapi.exitCode(), 0);
    // On a requested close, the last text TRCapi sends is its exit notice.
    EXPECT_EQ(dienst.texte().last(), QStringLiteral("TRCapi exit"));

    // On the wire: trace on per controller, the rejected call, trace off in
    // reverse order, release. The second monitor never got as far as CAPI.
    EXPECT_EQ(protokoll(), (QStringList{
                               QStringLiteral("register 2 1 128 -> 0"),
                               put("1D00 0500 FF80 0000 01000000 41564D21 00000000 01000000 04800C0000"),
                               put("1D00 0500 FF80 0000 02000000 41564D21 00000000 01000000 04800C0000"),
                               put("1300 0500 0283 0400 01010100 0200 0000000000"),
                               put("1A00 0500 FF80 0000 02000000 41564D21 00000000 01000000 0100"),
                               put("1A00 0500 FF80 0000 01000000 41564D21 00000000 01000000 0100"),
                               QStringLiteral("release 5"),
                           }));
}

TEST_F(TRCapiProzess, BerkomSpur)
{
    ASSERT_TRUE(dienst.ok());
    // A Berkom CAPI reached through "scb" frames instead of "avm" frames; the protocol then has to
    // show the Berkom-specific requests.
    const QString skript = QStringLiteral("hersteller Berkom\nversion 2 0 3 17\nscb 1 %1\n").arg(hexText(setupEin()));
    QProcess& trcapi = starte({aufruf()}, skript);
    ASSERT_TRUE(dienst.warteBis([](const QStringList& t) {
        return inReihenfolge(t, {QStringLiteral("CAPI: Berkom Capi 2.0 (V3.17)"),
                                 QStringLiteral("1:klingelt,4711,0301234567,1\r\n2:,,,0\r\n")});
    })) << dienst.texte().join(" | ").toStdString();
    ASSERT_TRUE(EndpunktSender(ordner).schliessenAnfordern(QStringLiteral("TRCapi")).ok());
    ASSERT_TRUE(trcapi.waitForFinished(WartezeitMs));
    // contains() rather than an exact list, so only these two requests and not their position are
    // checked.
    EXPECT_TRUE(protokoll().contains(put("1100 0500 FF83 0100 01000000 20534342 00")));
    EXPECT_TRUE(protokoll().contains(put("1300 0500 FF80 0000 01000000 20534342 022101")));
}

TEST_F(TRCapiProzess, EndetWennDerDienstVerschwindet)
{
    ASSERT_TRUE(dienst.ok());
    // Without frames to replay, TRCapi sends only its startup text, which the wait below uses to
    // know it has connected.
    QProcess& trcapi = starte({aufruf()}, QStringLiteral("controller 1\n"));
    ASSERT_TRUE(dienst.warteBis([](const QStringList& t) { return !t.isEmpty(); }));
    // Closing the endpoint, not a close request, has to end TRCapi: exit code 0, no exit notice,
    // and the CAPI release still logged last.
    dienst.verschwinden();
    ASSERT_TRUE(trcapi.waitForFinished(WartezeitMs));
    EXPECT_EQ(trcapi.exitCode(), 0);
    EXPECT_FALSE(dienst.texte().contains(QStringLiteral("TRCapi exit")));
    EXPECT_EQ(protokoll().last(), QStringLiteral("release 5"));
}

namespace {

struct Startfehler {
    // Used both as the gtest instance name and by PrintTo, so it must be unique and consist of
    // letters only.
    const char* name;
    const char* skript;
    // Selects a library path that does not exist instead of the fake library.
    bool bibliothekFehlt;
    // Adds "/test" to the command line.
    bool testmodus;
    // The complete list of texts TRCapi must send, compared whole and in order.
    QStringList texte;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const Startfehler& f, std::ostream* aus)
{
    *aus << f.name;
}

class TRCapiStart : public TRCapiProzess, public ::testing::WithParamInterface<Startfehler> {};

} // namespace

// Every case, the test mode included, has to end with exit code 1 and send exactly its texts.
TEST_P(TRCapiStart, SendetDenTextUndEndetMitEins)
{
    ASSERT_TRUE(dienst.ok());
    QStringList argumente{aufruf()};
    if (GetParam().testmodus)
        argumente << QStringLiteral("/test");
    QProcess& trcapi =
        starte(argumente, QString::fromUtf8(GetParam().skript),
               GetParam().bibliothekFehlt ? QStringLiteral("/nicht/da/libcapi20.so.3") : QStringLiteral(CAPI_ATTRAPPE));
    ASSERT_TRUE(trcapi.waitForFinished(WartezeitMs));
    EXPECT_EQ(trcapi.exitCode(), 1);
    EXPECT_EQ(dienst.texte(), GetParam().texte);
}

// The last argument names each instantiation after its name field, so a failure shows, for
// example, Fehler/TRCapiStart.SendetDenTextUndEndetMitEins/Registrierung.
INSTANTIATE_TEST_SUITE_P(
    Fehler, TRCapiStart,
    ::testing::Values(
        Startfehler{"BibliothekFehlt", "", true, false, {QStringLiteral("ERROR: CAPI nicht installiert!")}},
        Startfehler{"NichtInstalliert",
                    "installiert 0x1009\n",
                    false,
                    false,
                    {QStringLiteral("ERROR: CAPI nicht installiert!")}},
        Startfehler{"NichtGeeignet",
                    "hersteller Teles AG\n",
                    false,
                    false,
                    {QStringLiteral("CAPI: Teles AG Capi 2.0 (V0.311)"), QStringLiteral("ERROR: CAPI nicht geeignet")}},
        Startfehler{"Registrierung",
                    "registrierung 0x1008\n",
                    false,
                    false,
                    {QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)"),
                     QStringLiteral("ERROR: CAPI-Registrierung Fehlercode 1008h")}},
        Startfehler{"Testmodus",
                    "",
                    false,
                    true,
                    {QStringLiteral("CAPI: AVM Berlin Capi 2.0 (V0.311)"), QStringLiteral("OK")}}),
    [](const auto& info) { return std::string(info.param.name); });
