// pppd backend: which pid files, /proc and /sys entries make a connection,
// and how pppd, pon and SIGTERM dial and hang up. See docs/waehlverbindungen.md.
#include "platform/waehlverbindungen/PppdWaehlverbindungen.h"

#include "common/Fehler.h"
#include "platform/waehlverbindungen/Eintragsname.h"
#include "platform/waehlverbindungen/PeerDatei.h"
#include "platform/waehlverbindungen/Waehlzustand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <net/if.h>

// What pppd leaves behind, and what this relies on (pppd(8), FILES and the
// "linkname" option; checked against pppd's main.c). <run> is /run, or
// /run/pppd for pppd 2.5:
//   <run>/<ifname>.pid      written once the ppp unit exists, i.e. after the
//                           connect script has brought the modem line up;
//                           one line: the pid.
//   <run>/ppp-<link>.pid    only with "linkname <link>"; first line the pid,
//                           second line the interface name once it is known.
//   /proc/<pid>/cmdline     "pppd call <peer>" when started by pon; the
//                           options, NUL-separated, when started otherwise.
//   /proc/<pid>/stat        process name "pppd", run state, start time.
// Every running pppd is a connection, also while it still dials and has no
// pid file yet. A pid file whose process is not a running pppd is stale and
// ignored. When the line drops, pppd removes both pid files before it takes
// the unit down (auth.c, link_terminated); with "persist" it then waits and
// dials again, and writes them anew once the next line is up.
//
// The connections of one pppd, as this backend follows them:
//
//   dialling --pid file--> line up --pid files gone, pppd lives on--> ended
//      ^                      |                                        |
//      |                      +--pppd ends--> ended                    |
//      +------------- the same pppd under a new handle <---------------+
//
// A pppd that ends while it dials ends its connection, too.
//
// A handle is never reused; an ended one reports waehlzustand::Getrennt even
// while its pppd lives on.

namespace tarimon {

namespace {

Fehler waehlfehler(const QString& text)
{
    return Fehler{fehlernr::Waehlverbindung, text};
}

// The files read here are a few bytes (pid files, sysfs values, /proc entries).
std::optional<QByteArray> kleineDateiLesen(const QString& pfad, qint64 hoechstens = 4096)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return datei.read(hoechstens);
}

// An interface name as the kernel allows it; a name from a pid file goes into
// a path under /sys and must not be able to climb out of it.
bool istSchnittstellenname(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.:-]{0,14}$"));
    return muster.match(name).hasMatch();
}

// What pppd's command line says about the link it makes.
struct Aufrufnamen {
    QString gerufen;  // the peer: "call <peer>", or "file" with a file of the peers folder
    QString linkname; // "linkname <name>"
    QString ifname;   // "ifname <name>": the interface it asks for
    QString geraet;   // the device it dials on: "/dev/ttyS0" or "ttyUSB0" as "ttyS0", "ttyUSB0";
                      // a PPPoE card as "nic-eth0"
};

// Options whose value is the next word, among those whose value could be
// taken for a device or a name ("logfile /dev/null", "user ttyfan").
bool nimmtWert(const QByteArray& option)
{
    static const QList<QByteArray> mitWert{
        "user",    "password", "remotename", "name",   "ipparam", "connect", "disconnect",       "init",
        "welcome", "pty",      "socket",     "plugin", "logfile", "record",  "rp_pppoe_service", "rp_pppoe_ac"};
    return mitWert.contains(option);
}

// Reads the arguments of /proc/<pid>/cmdline (argv[0] first) as pppd reads
// its options, as far as names go. pon runs "pppd call <peer>"; other
// programs, NetworkManager among them, name the device and options only.
Aufrufnamen aufrufnamen(const QList<QByteArray>& argumente, const QString& peers)
{
    Aufrufnamen namen;
    for (qsizetype i = 1; i < argumente.size(); ++i) {
        const QByteArray& wort = argumente[i];
        const QString wert = QString::fromLocal8Bit(argumente.value(i + 1));
        if (wort == "call" || wort == "file" || wort == "linkname" || wort == "ifname") {
            ++i;
            if (wort == "call" && namen.gerufen.isEmpty())
                namen.gerufen = wert;
            else if (wort == "file" && namen.gerufen.isEmpty() &&
                     QFileInfo(wert).absolutePath() == QDir(peers).absolutePath())
                namen.gerufen = QFileInfo(wert).fileName();
            else if (wort == "linkname" && namen.linkname.isEmpty())
                namen.linkname = wert;
            else if (wort == "ifname" && namen.ifname.isEmpty())
                namen.ifname = wert;
        } else if (nimmtWert(wort)) {
            ++i;
        } else if (namen.geraet.isEmpty()) {
            if (wort.startsWith("/dev/"))
                namen.geraet = QFileInfo(QString::fromLocal8Bit(wort)).fileName();
            else if (wort.startsWith("tty") || wort.startsWith("nic-"))
                namen.geraet = QString::fromLocal8Bit(wort);
        }
    }
    return namen;
}

// Editor and package-manager leftovers in the peers folder are no entries,
// although pon would accept them.
bool istUebrigeDatei(const QString& name)
{
    return name.endsWith(u'~') || name.contains(QStringLiteral(".dpkg-")) || name.contains(QStringLiteral(".ucf-"));
}

// The ppp unit exists only once the modem line is up: from then on the call
// costs money, while PPP still negotiates and logs in. pppd sets the
// interface up when IPCP is done; the kernel then reports it running.
long zustandAus(const std::optional<Schnittstellenstand>& stand)
{
    if (!stand)
        return waehlzustand::GeraetVerbinden;
    if ((stand->flags & (IFF_UP | IFF_RUNNING)) != (IFF_UP | IFF_RUNNING))
        return waehlzustand::Authentifizieren;
    return waehlzustand::Verbunden;
}

Fehler verbindungFehlt(std::int64_t handle)
{
    return waehlfehler(QStringLiteral("Die DFÜ-Verbindung %1 besteht nicht (mehr).").arg(handle));
}

} // namespace

PppdWaehlverbindungen::PppdWaehlverbindungen(Orte orte, std::unique_ptr<Befehlsausfuehrer> befehle,
                                             std::unique_ptr<Schnittstellenabfrage> schnittstellen)
    : m_orte(std::move(orte)), m_befehle(std::move(befehle)), m_schnittstellen(std::move(schnittstellen))
{
}

std::optional<long long> PppdWaehlverbindungen::pppdStartzeit(std::int64_t pid) const
{
    if (pid <= 1)
        return std::nullopt;
    // "<pid> (<name>) <state> ... <start time, field 22> ...": the name may
    // itself hold ") ", so the fields follow the last parenthesis. A pppd that
    // has ended but not yet been reaped (zombie) still shows its name and must
    // not count.
    const auto stat = kleineDateiLesen(m_orte.proc + QStringLiteral("/%1/stat").arg(pid), 1024);
    if (!stat)
        return std::nullopt;
    const qsizetype auf = stat->indexOf('(');
    const qsizetype zu = stat->lastIndexOf(')');
    if (auf < 0 || zu < auf || stat->mid(auf + 1, zu - auf - 1) != "pppd")
        return std::nullopt;
    const QList<QByteArray> felder = stat->mid(zu + 1).simplified().split(' ');
    if (felder.size() < 20 || felder[0] == "Z" || felder[0] == "X")
        return std::nullopt;
    bool zahl = false;
    const long long start = felder[19].toLongLong(&zahl);
    return zahl ? std::optional<long long>(start) : std::nullopt;
}

PppdWaehlverbindungen::Link PppdWaehlverbindungen::link(std::int64_t pid) const
{
    Link link;
    link.pid = pid;

    Aufrufnamen aufruf;
    if (const auto cmdline = kleineDateiLesen(m_orte.proc + QStringLiteral("/%1/cmdline").arg(pid), 65536))
        aufruf = aufrufnamen(cmdline->split('\0'), m_orte.peers);

    QString linkname;
    // pppd 2.4 (Debian 12) writes them to /var/run, pppd 2.5 by default to
    // /var/run/pppd.
    for (const QDir& run : {QDir(m_orte.run), QDir(m_orte.run + QStringLiteral("/pppd"))}) {
        for (const QString& datei : run.entryList({QStringLiteral("*.pid")}, QDir::Files)) {
            const auto inhalt = kleineDateiLesen(run.filePath(datei), 256);
            if (!inhalt)
                continue;
            const QList<QByteArray> zeilen = inhalt->split('\n');
            bool zahl = false;
            if (zeilen.value(0).trimmed().toLongLong(&zahl) != pid || !zahl)
                continue;
            const QString stamm = datei.chopped(4);
            if (stamm.startsWith(QStringLiteral("ppp-"))) {
                linkname = stamm.mid(4);
                const QString schnittstelle = QString::fromLocal8Bit(zeilen.value(1).trimmed());
                if (istSchnittstellenname(schnittstelle))
                    link.schnittstelle = schnittstelle;
            } else if (link.schnittstelle.isEmpty() && istSchnittstellenname(stamm)) {
                link.schnittstelle = stamm;
            }
        }
    }

    // The entry name is what a connection target is stored under, so it must
    // be the same from the first look on and at the next connection: the
    // command line's names come first, the interface only when there is
    // nothing else. A pppd that names nothing is not listed until its
    // interface exists.
    for (const QString& name :
         {aufruf.gerufen, aufruf.linkname, linkname, aufruf.ifname, aufruf.geraet, link.schnittstelle}) {
        if (!name.isEmpty() && pruefeEintragsname(name)) {
            link.eintrag = name;
            break;
        }
    }
    return link;
}

PppdWaehlverbindungen::Link PppdWaehlverbindungen::verfolgen(Lauf& lauf)
{
    Link l = link(lauf.pid);
    if (!l.schnittstelle.isEmpty()) {
        lauf.schnittstelleGesehen = true;
    } else if (lauf.schnittstelleGesehen) {
        lauf.handle = m_naechsterHandle++;
        lauf.schnittstelleGesehen = false;
    }
    return l;
}

std::optional<PppdWaehlverbindungen::Link> PppdWaehlverbindungen::verbindung(Verbindungshandle handle)
{
    const auto lauf =
        std::find_if(m_laeufe.begin(), m_laeufe.end(), [handle](const Lauf& l) { return l.handle == handle; });
    if (lauf == m_laeufe.end())
        return std::nullopt;
    // A pid that now belongs to another process, or to a pppd started later,
    // is not this connection.
    if (pppdStartzeit(lauf->pid) != lauf->startzeit) {
        m_laeufe.erase(lauf);
        return std::nullopt;
    }
    const Link l = verfolgen(*lauf);
    if (lauf->handle != handle)
        return std::nullopt;
    return l;
}

std::optional<Schnittstellenstand> PppdWaehlverbindungen::schnittstellenstand(const Link& link) const
{
    if (link.schnittstelle.isEmpty())
        return std::nullopt;
    return m_schnittstellen->stand(link.schnittstelle);
}

Ergebnis<std::vector<Waehlverbindung>> PppdWaehlverbindungen::verbindungen()
{
    const QDir proc(m_orte.proc);
    if (!proc.exists() || !QFileInfo(m_orte.proc).isReadable())
        return waehlfehler(QStringLiteral("Die laufenden Prozesse können nicht gelesen werden (%1).").arg(m_orte.proc));
    std::vector<std::pair<long long, std::int64_t>> gestartet; // start time, pid
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool zahl = false;
        const std::int64_t pid = name.toLongLong(&zahl);
        if (!zahl)
            continue;
        if (const auto start = pppdStartzeit(pid))
            gestartet.emplace_back(*start, pid);
    }
    // Oldest first, by start time rather than pid (pids wrap around): the
    // watcher takes the first link when several run.
    std::sort(gestartet.begin(), gestartet.end());
    // A pppd that has ended takes its connection with it.
    std::erase_if(m_laeufe, [&gestartet](const Lauf& l) {
        return std::find(gestartet.begin(), gestartet.end(), std::pair{l.startzeit, l.pid}) == gestartet.end();
    });
    std::vector<Waehlverbindung> liste;
    for (const auto& [start, pid] : gestartet) {
        auto lauf = std::find_if(m_laeufe.begin(), m_laeufe.end(), [pid = pid](const Lauf& l) { return l.pid == pid; });
        if (lauf == m_laeufe.end())
            lauf = m_laeufe.insert(m_laeufe.end(), Lauf{pid, start, m_naechsterHandle++, false});
        if (const Link l = verfolgen(*lauf); !l.eintrag.isEmpty())
            liste.push_back({lauf->handle, l.eintrag});
    }
    return liste;
}

Ergebnis<long> PppdWaehlverbindungen::verbindungszustand(Verbindungshandle handle)
{
    const auto l = verbindung(handle);
    return l ? zustandAus(schnittstellenstand(*l)) : waehlzustand::Getrennt;
}

Erfolg PppdWaehlverbindungen::auflegen(Verbindungshandle handle)
{
    // Signalling the exact pid we enumerated, rather than "poff <entry>",
    // hangs up the very link the caller means even when pppd was not started
    // by pon; the start-time check right before keeps a recycled pid safe.
    // A connection that has ended leaves its pppd alone: with "persist" it
    // is already dialling the next one, which the caller has not asked to end.
    const auto l = verbindung(handle);
    if (!l)
        return {};
    const Erfolg e = m_befehle->beendeProzess(l->pid);
    if (!e)
        return waehlfehler(
            QStringLiteral("Die DFÜ-Verbindung konnte nicht getrennt werden.\n%1").arg(e.fehler().beschreibung));
    return {};
}

Erfolg PppdWaehlverbindungen::eintragPruefen(const QString& eintrag) const
{
    if (const Erfolg name = pruefeEintragsname(eintrag); !name)
        return name;
    const QFileInfo ordner(m_orte.peers);
    if (ordner.exists() && (!ordner.isReadable() || !ordner.isExecutable()))
        return waehlfehler(QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden. Gehören Sie zur Gruppe „dip“?")
                               .arg(m_orte.peers));
    if (!QFileInfo(QDir(m_orte.peers).filePath(eintrag)).isFile())
        return waehlfehler(QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es nicht.").arg(eintrag));
    return {};
}

Ergebnis<QStringList> PppdWaehlverbindungen::eintraege()
{
    const QFileInfo ordner(m_orte.peers);
    if (!ordner.exists())
        return QStringList();
    if (!ordner.isReadable() || !ordner.isExecutable())
        return waehlfehler(QStringLiteral("Der Ordner „%1“ kann nicht gelesen werden. Gehören Sie zur Gruppe „dip“?")
                               .arg(m_orte.peers));
    QStringList namen;
    for (const QFileInfo& datei : QDir(m_orte.peers).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString name = datei.fileName();
        if (pruefeEintragsname(name) && !istUebrigeDatei(name))
            namen << name;
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

Ergebnis<Eintragseigenschaften> PppdWaehlverbindungen::eintragseigenschaften(const QString& eintrag)
{
    if (const Erfolg e = eintragPruefen(eintrag); !e)
        return e.fehler();
    Ergebnis<QString> nummer = peerdatei::rufnummerLesen(QDir(m_orte.peers).filePath(eintrag));
    if (!nummer)
        return nummer.fehler();
    // A peers file knows no country or area code: the chat script dials
    // the number as a whole.
    Eintragseigenschaften eigenschaften;
    eigenschaften.rufnummer = *nummer;
    return eigenschaften;
}

Ergebnis<QString> PppdWaehlverbindungen::ipAdresse(Verbindungshandle handle)
{
    const auto l = verbindung(handle);
    if (!l)
        return verbindungFehlt(handle);
    const auto stand = schnittstellenstand(*l);
    if (zustandAus(stand) != waehlzustand::Verbunden || !stand->adresse)
        return waehlfehler(
            QStringLiteral("Die IP-Adresse der DFÜ-Verbindung „%1“ ist noch nicht bekannt.").arg(l->eintrag));
    return *stand->adresse;
}

Ergebnis<Verbindungsstatistik> PppdWaehlverbindungen::statistik(Verbindungshandle handle)
{
    const auto l = verbindung(handle);
    if (!l)
        return verbindungFehlt(handle);
    const QString ordner = m_orte.sys + QStringLiteral("/class/net/%1/statistics/").arg(l->schnittstelle);
    // Before the ppp unit exists nothing has been sent; the unit's counters
    // start with it, which is the start of the connection.
    if (l->schnittstelle.isEmpty() || !QFileInfo(m_orte.sys + QStringLiteral("/class/net/") + l->schnittstelle).isDir())
        return Verbindungsstatistik{};
    Verbindungsstatistik statistik;
    for (auto [datei, ziel] :
         {std::pair{"tx_bytes", &statistik.gesendet}, std::pair{"rx_bytes", &statistik.empfangen}}) {
        const auto text = kleineDateiLesen(ordner + QLatin1String(datei), 64);
        bool zahl = false;
        *ziel = text ? text->trimmed().toLongLong(&zahl) : 0;
        if (!zahl)
            return waehlfehler(QStringLiteral("Die Datenmenge der DFÜ-Verbindung „%1“ kann nicht gelesen werden (%2).")
                                   .arg(l->eintrag, ordner + QLatin1String(datei)));
    }
    return statistik;
}

Erfolg PppdWaehlverbindungen::programmPruefen(const QString& pfad) const
{
    const QFileInfo programm(pfad);
    if (!programm.exists())
        return waehlfehler(
            QStringLiteral("Das Programm „%1“ fehlt. Installieren Sie das Paket „ppp“.").arg(programm.fileName()));
    // Debian installs pppd setuid root for the group dip only (rwsr-xr--).
    if (!programm.isExecutable())
        return waehlfehler(QStringLiteral("Sie dürfen „%1“ nicht starten. Dafür müssen Sie zur Gruppe „dip“ gehören "
                                          "(„sudo adduser $USER dip“, danach neu anmelden).")
                               .arg(programm.fileName()));
    return {};
}

Erfolg PppdWaehlverbindungen::starten(const QString& programm, const QStringList& argumente, const QString& was)
{
    Erfolg e = programmPruefen(programm);
    if (e && programm != m_orte.pppd) // pon runs pppd
        e = programmPruefen(m_orte.pppd);
    if (e)
        e = m_befehle->ausfuehren(programm, argumente);
    if (!e)
        return waehlfehler(QStringLiteral("%1 konnte nicht gestartet werden.\n%2").arg(was, e.fehler().beschreibung));
    return {};
}

Erfolg PppdWaehlverbindungen::waehlen(const QString& eintrag)
{
    if (const Erfolg e = eintragPruefen(eintrag); !e)
        return e;
    // pppd is started the way pon starts it, but with the name as one
    // argument: pon passes it on unquoted ("exec /usr/sbin/pppd call
    // ${@:-provider}"), so the shell would split "T-Online DSL" in two and
    // expand * ? [ in a name. pruefeEintragsname has ruled out anything pppd
    // could read as an option or a path.
    return starten(m_orte.pppd, {QStringLiteral("call"), eintrag},
                   QStringLiteral("Die DFÜ-Verbindung „%1“").arg(eintrag));
}

Erfolg PppdWaehlverbindungen::waehlenStandard()
{
    // Without an argument pon dials /etc/ppp/peers/provider (or runs
    // ppp_on_boot), the system's default connection.
    return starten(m_orte.pon, {}, QStringLiteral("Die Standard-DFÜ-Verbindung"));
}

bool PppdWaehlverbindungen::standardrouteVorhanden() const
{
    constexpr unsigned RouteAktiv = 0x0001;     // RTF_UP
    constexpr unsigned RouteAbweisend = 0x0200; // RTF_REJECT: "unreachable" defaults
    if (const auto route = kleineDateiLesen(m_orte.proc + QStringLiteral("/net/route"), 1 << 20)) {
        // Iface Destination Gateway Flags ... (hex), after one header line.
        for (const QByteArray& zeile : route->split('\n').mid(1)) {
            const QList<QByteArray> f = zeile.simplified().split(' ');
            if (f.size() >= 4 && f[0] != "lo" && f[1] == "00000000" && (f[3].toUInt(nullptr, 16) & RouteAktiv))
                return true;
        }
    }
    if (const auto route = kleineDateiLesen(m_orte.proc + QStringLiteral("/net/ipv6_route"), 1 << 20)) {
        // destination prefix source prefix next-hop metric refs use flags iface
        for (const QByteArray& zeile : route->split('\n')) {
            const QList<QByteArray> f = zeile.simplified().split(' ');
            if (f.size() < 10 || f[9] == "lo" || f[1] != "00" || f[0] != QByteArray(32, '0'))
                continue;
            const unsigned flags = f[8].toUInt(nullptr, 16);
            if ((flags & RouteAktiv) && !(flags & RouteAbweisend))
                return true;
        }
    }
    return false;
}

bool PppdWaehlverbindungen::internetVerbunden()
{
    if (const auto liste = verbindungen()) {
        for (const Waehlverbindung& v : *liste) {
            if (verbindungszustand(v.handle).wertOder(waehlzustand::Getrennt) == waehlzustand::Verbunden)
                return true;
        }
    }
    return standardrouteVorhanden();
}

} // namespace tarimon
