// Shutting down through logind, against a login manager of the test's own on
// a private bus: which method is called with which argument, and how a
// refusal reads. The real system bus is never asked, so no test can switch
// the machine off.
#include "platform/ports/LogindAusschalten.h"

#include "tests/support/TemporaeresProfil.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tarimon;
using tarimon::test::TemporaeresProfil;

namespace {

// A bus daemon of the test's own, ended by its process id.
class EigenerBus {
public:
    // Starts dbus-daemon as a child and reads the bus address it prints on its first output line.
    // Any failure leaves m_adresse empty and puts the reason in m_grund, so laeuft() turns false
    // and the fixture skips the test instead of failing it.
    explicit EigenerBus(const QString& ordner)
    {
        // findExecutable searches PATH and gives an empty string when the daemon is absent; the
        // early return leaves m_adresse empty.
        const QString programm = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programm.isEmpty()) {
            m_grund = QStringLiteral("dbus-daemon ist nicht installiert (Paket dbus-daemon)");
            return;
        }
        m_daemon.setProgram(programm);
        // --nofork keeps the daemon as this QProcess's own child so the destructor can end it.
        // --print-address writes the address to stdout, and unix:dir= puts the socket inside the
        // test's temporary folder.
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               QStringLiteral("--print-address"), QStringLiteral("--address=unix:dir=") + ordner});
        m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
        m_daemon.start();
        // Loops until a whole line is buffered, waiting up to 20 s for each new chunk of output.
        // It gives up when waitForReadyRead fails, for example when the daemon exits, and readLine
        // then returns whatever partial text exists, or nothing.
        while (m_daemon.waitForReadyRead(20'000) && !m_daemon.canReadLine()) {
        }
        m_adresse = QString::fromUtf8(m_daemon.readLine().trimmed());
        // An empty address means the daemon said nothing usable, so its stderr is attached to the
        // reason shown with the skip.
        if (m_adresse.isEmpty())
            m_grund = QStringLiteral("dbus-daemon hat keine Adresse genannt: ") +
                      QString::fromLocal8Bit(m_daemon.readAllStandardError());
    }
    // Ends the daemon politely first and kills it only if it has not exited within 5 s; the second
    // wait reaps it after a kill. A daemon that never started is NotRunning and needs nothing.
    ~EigenerBus()
    {
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5'000))
            m_daemon.kill();
        m_daemon.waitForFinished(5'000);
    }

    bool laeuft() const { return !m_adresse.isEmpty(); }
    QString grund() const { return m_grund; }
    QString adresse() const { return m_adresse; }

private:
    QProcess m_daemon;
    QString m_adresse;
    QString m_grund;
};

// The part of org.freedesktop.login1.Manager that shutting down uses. It
// records every call and answers as the test set it up. It lives in a thread
// of its own: the backend's calls block the test's thread until answered.
class FalscherAnmeldedienst : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // The answer of CanPowerOff/CanHalt; nothing: the method is unknown, as
    // to an older logind.
    void setzeErlaubnis(std::optional<QString> erlaubnis)
    {
        // The setters run on the test thread while the slots run on m_faden, so every member
        // access goes through this mutex.
        QMutexLocker sperre(&m_sperre);
        m_erlaubnis = std::move(erlaubnis);
    }
    // PowerOff and Halt answer with this error, or succeed.
    void scheitereMit(std::optional<std::pair<QString, QString>> fehler)
    {
        QMutexLocker sperre(&m_sperre);
        m_fehler = std::move(fehler);
    }
    // Returns a copy taken under the lock, so the test can compare it while the service thread
    // keeps appending.
    QStringList aufrufe() const
    {
        QMutexLocker sperre(&m_sperre);
        return m_aufrufe;
    }

public Q_SLOTS:
    // ExportAllSlots publishes these four slots under their own names as the D-Bus methods of the
    // interface named in Q_CLASSINFO.
    QString CanPowerOff() { return frage(QStringLiteral("CanPowerOff")); }
    QString CanHalt() { return frage(QStringLiteral("CanHalt")); }
    void PowerOff(bool interaktiv) { ausfuehren(QStringLiteral("PowerOff"), interaktiv); }
    void Halt(bool interaktiv) { ausfuehren(QStringLiteral("Halt"), interaktiv); }

private:
    // Records the call before deciding the answer, so even a call answered with an error shows up
    // in aufrufe(). With m_erlaubnis empty, the caller receives an UnknownMethod error rather than
    // the empty string.
    QString frage(const QString& methode)
    {
        QMutexLocker sperre(&m_sperre);
        m_aufrufe << methode;
        if (!m_erlaubnis) {
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method ") + methode);
            return {};
        }
        return *m_erlaubnis;
    }
    // Records the call as, for example, "PowerOff(false)", so the tests can check the interactive
    // flag the backend sent; with no m_fehler the void slot replies with plain success.
    void ausfuehren(const QString& methode, bool interaktiv)
    {
        QMutexLocker sperre(&m_sperre);
        m_aufrufe << methode + (interaktiv ? QStringLiteral("(true)") : QStringLiteral("(false)"));
        if (m_fehler)
            sendErrorReply(m_fehler->first, m_fehler->second);
    }

    // Mutable so that the const aufrufe() can still lock it.
    mutable QMutex m_sperre;
    // Defaults to "yes", so a service that nobody has configured allows shutting down.
    std::optional<QString> m_erlaubnis = QStringLiteral("yes");
    std::optional<std::pair<QString, QString>> m_fehler;
    QStringList m_aufrufe;
};

class LogindAusschaltenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Built in SetUp rather than the constructor because GTEST_SKIP only works here; the
        // socket lives under the profile's root folder.
        m_bus = std::make_unique<EigenerBus>(m_profil.wurzel());
        if (!m_bus->laeuft())
            GTEST_SKIP() << m_bus->grund().toStdString();
        // m_dienst has no parent, which moveToThread requires; it is moved before the thread
        // starts, so its slots run only on m_faden. That thread can answer while the test thread
        // is blocked in the backend's call.
        m_dienst.moveToThread(&m_faden);
        m_faden.start();
    }
    void TearDown() override
    {
        // Both connection names are reused by every test, so they are dropped here before the
        // thread stops. Members are then destroyed in reverse order: thread, service, bus and
        // finally the profile folder that holds the socket.
        QDBusConnection::disconnectFromBus(QStringLiteral("anmeldedienst"));
        QDBusConnection::disconnectFromBus(QStringLiteral("anrufer"));
        m_faden.quit();
        m_faden.wait();
    }

    // Puts the login manager on the bus under its real name.
    void dienstAnmelden()
    {
        // The named connection is the service side; it is separate from the "anrufer" connection
        // the backend uses, so the two ends are distinct clients of the bus.
        QDBusConnection verbindung = QDBusConnection::connectToBus(m_bus->adresse(), QStringLiteral("anmeldedienst"));
        ASSERT_TRUE(verbindung.isConnected());
        ASSERT_TRUE(verbindung.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(verbindung.registerObject(QStringLiteral("/org/freedesktop/login1"), &m_dienst,
                                              QDBusConnection::ExportAllSlots));
    }
    // Qt's connectToBus returns the existing connection when the name is already connected, so
    // every LogindAusschalten in one test shares the single "anrufer" connection.
    LogindAusschalten ausschalten() const
    {
        return LogindAusschalten(QDBusConnection::connectToBus(m_bus->adresse(), QStringLiteral("anrufer")));
    }

    TemporaeresProfil m_profil;
    std::unique_ptr<EigenerBus> m_bus;
    FalscherAnmeldedienst m_dienst;
    QThread m_faden;
};

// Prefix of every failure text; the tests add the bus error message or a German explanation after
// it.
const QString Misslungen = QStringLiteral("Der Computer konnte nicht heruntergefahren werden: ");

TEST_F(LogindAusschaltenTest, RuftPowerOffOderHaltOhneRueckfrageUndMeldetDieAntwort)
{
    const struct {
        const char* fall;
        bool abschalten;
        std::optional<QString> erlaubnis;
        std::optional<std::pair<QString, QString>> fehler;
        QStringList aufrufe;
        // long so that the row can be compared against Fehler{nummer, text} at the end.
        long nummer; // 0: success
        QString text;
    } faelle[] = {
        {"ausschalten",
         true,
         QStringLiteral("yes"),
         std::nullopt,
         {QStringLiteral("CanPowerOff"), QStringLiteral("PowerOff(false)")},
         0,
         QString()},
        {"anhalten",
         false,
         QStringLiteral("yes"),
         std::nullopt,
         {QStringLiteral("CanHalt"), QStringLiteral("Halt(false)")},
         0,
         QString()},
        {"altes logind ohne CanHalt",
         false,
         std::nullopt,
         std::nullopt,
         {QStringLiteral("CanHalt"), QStringLiteral("Halt(false)")},
         0,
         QString()},
        {"polkit lehnt ab",
         true,
         QStringLiteral("challenge"),
         std::pair{QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
                   QStringLiteral("Interactive authentication required.")},
         {QStringLiteral("CanPowerOff"), QStringLiteral("PowerOff(false)")},
         fehlernr::KeineBerechtigung,
         Misslungen + QStringLiteral("Interactive authentication required.")},
        {"Zugriff verweigert",
         false,
         QStringLiteral("yes"),
         std::pair{QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), QStringLiteral("Zugriff verweigert")},
         {QStringLiteral("CanHalt"), QStringLiteral("Halt(false)")},
         fehlernr::KeineBerechtigung,
         Misslungen + QStringLiteral("Zugriff verweigert")},
        {"schon beim Herunterfahren",
         true,
         QStringLiteral("yes"),
         std::pair{QStringLiteral("org.freedesktop.login1.OperationInProgress"),
                   QStringLiteral("There's already a shutdown or sleep operation in progress")},
         {QStringLiteral("CanPowerOff"), QStringLiteral("PowerOff(false)")},
         fehlernr::GeraeteEinAusgabefehler,
         Misslungen + QStringLiteral("There's already a shutdown or sleep operation in progress")},
        {"darf nicht",
         true,
         QStringLiteral("no"),
         std::nullopt,
         {QStringLiteral("CanPowerOff")},
         fehlernr::KeineBerechtigung,
         Misslungen + QStringLiteral("Das System erlaubt diesem Benutzer das Herunterfahren nicht.")},
        {"kann nicht",
         false,
         QStringLiteral("na"),
         std::nullopt,
         {QStringLiteral("CanHalt")},
         fehlernr::KeineBerechtigung,
         Misslungen + QStringLiteral("Dieses System unterstützt das Herunterfahren nicht.")},
    };
    // Registered once for all cases; each case only changes the answers, so the recorded calls
    // accumulate across cases.
    dienstAnmelden();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // Snapshot of the calls so far; mid(vorher.size()) then compares only the calls this case
        // made.
        const QStringList vorher = m_dienst.aufrufe();
        m_dienst.setzeErlaubnis(fall.erlaubnis);
        m_dienst.scheitereMit(fall.fehler);

        // "darf nicht" traced: CanPowerOff answers "no", so the backend stops and PowerOff never
        // appears, giving KeineBerechtigung. In "altes logind", CanHalt fails with UnknownMethod,
        // yet Halt is still called and succeeds.
        const Erfolg erfolg = ausschalten().herunterfahren(fall.abschalten);
        EXPECT_EQ(m_dienst.aufrufe().mid(vorher.size()), fall.aufrufe);
        if (fall.nummer == 0) {
            EXPECT_TRUE(erfolg.ok()) << erfolg.fehler().beschreibung.toStdString();
        } else {
            ASSERT_FALSE(erfolg.ok());
            EXPECT_EQ(erfolg.fehler(), (Fehler{fall.nummer, fall.text}));
        }
    }
}

// No dienstAnmelden here, so no process owns org.freedesktop.login1 on the private bus.
TEST_F(LogindAusschaltenTest, OhneAnmeldedienstOderBusGibtEsEinenDeutschenFehler)
{
    // The bus runs, but nobody has taken the login manager's name.
    const Erfolg ohneDienst = ausschalten().herunterfahren(true);
    ASSERT_FALSE(ohneDienst.ok());
    EXPECT_EQ(ohneDienst.fehler().nummer, fehlernr::GeraeteEinAusgabefehler);
    EXPECT_TRUE(ohneDienst.fehler().beschreibung.startsWith(Misslungen))
        << ohneDienst.fehler().beschreibung.toStdString();
    // Longer than the bare prefix means some reason follows it; its wording comes from the bus, so
    // only its presence is checked.
    EXPECT_GT(ohneDienst.fehler().beschreibung.size(), Misslungen.size());

    // A socket path inside the profile that nothing listens on, so connectToBus yields a
    // connection that is not connected.
    const QString nirgends = QStringLiteral("unix:path=") + m_profil.pfad("kein-bus");
    LogindAusschalten ohneBus(QDBusConnection::connectToBus(nirgends, QStringLiteral("nirgends")));
    const Erfolg erfolg = ohneBus.herunterfahren(false);
    // TearDown drops only the other two names, so this connection is released by hand.
    QDBusConnection::disconnectFromBus(QStringLiteral("nirgends"));
    ASSERT_FALSE(erfolg.ok());
    EXPECT_EQ(erfolg.fehler(), (Fehler{fehlernr::GeraeteEinAusgabefehler,
                                       Misslungen + QStringLiteral("Der Systembus (D-Bus) ist nicht erreichbar.")}));
}

} // namespace

#include "LogindAusschaltenTest.moc"
