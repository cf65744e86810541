// A CAPI 2.0 library of our own for tests: it exports the libcapi20
// functions TRCapi uses and answers them from the script named by
// TARIMON_CAPI_SKRIPT (format in docs/trcapi.md); every message put to it and
// every registration is written to TARIMON_CAPI_PROTOKOLL when that is set.
// Script messages are handed out only after the D-channel trace was
// switched on, as a driver would; each MANUFACTURER_REQ is confirmed.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/time.h>

namespace {

using Uhr = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned KeinFehler = 0x0000;
constexpr unsigned UngueltigeAnwendung = 0x1101;
constexpr unsigned WarteschlangeLeer = 0x1104;
constexpr unsigned UngueltigerController = 0x2002;
// Every registration receives this id, and each header built here carries it.
constexpr unsigned AttrappenApplId = 5;
// Size of the one buffer that capi20_get_message hands out. Longer messages are cut to it.
constexpr std::size_t Puffergroesse = 3072;

// wartezeitMs is the sum of the "warte" lines read since the previous message line.
struct Skriptnachricht {
    int wartezeitMs = 0; // pause after the previous message
    Bytes bytes;
};

// The fields up to endeCode come from the script; the ones after it are the run state. All of them
// are reset together when the script path changes.
struct Zustand {
    bool geladen = false;
    std::string skriptPfad;
    std::string protokollPfad;

    unsigned installiert = KeinFehler;
    bool versionFehler = false;
    std::array<std::uint32_t, 4> version{2, 0, 3, 0x11};
    std::string hersteller = "AVM Berlin";
    bool herstellerFehler = false;
    bool profilFehler = false;
    unsigned controller = 1;
    unsigned registrierung = KeinFehler;
    unsigned endeCode = WarteschlangeLeer; // what waiting gives once the script is done

    std::vector<Skriptnachricht> nachrichten;
    // naechste is the index of the next script message to hand out. bereitAb is the earliest time
    // that message may go.
    std::size_t naechste = 0;
    Uhr::time_point bereitAb{};
    // Confirmations queued by capi20_put_message; they are handed out before any script message.
    std::deque<Bytes> bestaetigungen;
    unsigned applId = 0;
    bool spurAn = false;
    // Numbers are assigned while the script loads, counting up from 1 in script order across avm,
    // scb and anzeige lines.
    std::uint16_t nachrichtennummer = 1;
    std::array<unsigned char, Puffergroesse> puffer{};
};

// Every exported function holds this lock while it touches g_zustand. capi20_waitformessage takes
// it only for each check and drops it while sleeping.
std::mutex g_sperre;
Zustand g_zustand;

// Little-endian, as CAPI messages are: wort(b, 0x1104) appends 0x04, 0x11.
void wort(Bytes& b, std::uint16_t w)
{
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
}

void doppelwort(Bytes& b, std::uint32_t d)
{
    wort(b, static_cast<std::uint16_t>(d & 0xFFFF));
    wort(b, static_cast<std::uint16_t>(d >> 16));
}

// Writes the total size into the first two bytes. It must therefore run after the last byte is
// appended; kopf reserves the place with a zero word.
void laengeEintragen(Bytes& b)
{
    b[0] = static_cast<std::uint8_t>(b.size() & 0xFF);
    b[1] = static_cast<std::uint8_t>(b.size() >> 8);
}

// The 8-byte message header: length placeholder, application id, command, subcommand and message
// number.
Bytes kopf(std::uint8_t befehl, std::uint8_t unterbefehl, std::uint16_t nummer)
{
    Bytes b;
    wort(b, 0);
    wort(b, AttrappenApplId);
    b.push_back(befehl);
    b.push_back(unterbefehl);
    wort(b, nummer);
    return b;
}

// A CAPI struct: contents shorter than 255 bytes get a one-byte length, for example 10 gives 0x0A.
// Longer contents get 0xFF and then a 16-bit length, for example 300 gives 0xFF, 0x2C, 0x01.
void struktur(Bytes& b, const Bytes& inhalt)
{
    if (inhalt.size() < 0xFF) {
        b.push_back(static_cast<std::uint8_t>(inhalt.size()));
    } else {
        b.push_back(0xFF);
        wort(b, static_cast<std::uint16_t>(inhalt.size()));
    }
    b.insert(b.end(), inhalt.begin(), inhalt.end());
}

// "05 08 0a" or "05080a": pairs of hex digits, blanks anywhere.
Bytes hexLesen(std::istream& ein)
{
    std::string alles;
    std::string teil;
    // All remaining tokens are joined first, so blanks may fall anywhere, even inside a pair.
    while (ein >> teil)
        alles += teil;
    Bytes b;
    // Pairs are read from the start; a final unpaired digit is dropped.
    for (std::size_t i = 0; i + 1 < alles.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::strtoul(alles.substr(i, 2).c_str(), nullptr, 16)));
    return b;
}

unsigned zahl(const std::string& text)
{
    // Base 0 accepts decimal, 0x-prefixed hex and 0-prefixed octal, so script codes like 0x1104
    // can be written as such.
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 0));
}

// The trace data of a frame: two octets of the driver's own, then the frame.
Bytes spurdaten(const Bytes& rahmen)
{
    Bytes d{0x00, 0x00};
    d.insert(d.end(), rahmen.begin(), rahmen.end());
    return d;
}

Bytes manufacturerInd(Zustand& z, bool berkom, std::uint32_t controller, const Bytes& rahmen)
{
    // The number is taken and then incremented, so each indication gets its own.
    Bytes b = kopf(0xFF, 0x82, z.nachrichtennummer++);
    doppelwort(b, controller);
    if (berkom) {
        doppelwort(b, 0x42435320); // " SCB", without Class and Function
    } else {
        doppelwort(b, 0x214D5641); // "AVM!"
        doppelwort(b, 0);
        doppelwort(b, 1);
    }
    // The frame goes in as one struct behind the two driver octets, and only then is the length
    // filled in.
    struktur(b, spurdaten(rahmen));
    laengeEintragen(b);
    return b;
}

// A '#' starts a comment, blank lines are skipped and unknown keywords are ignored. Message lines
// take the wait gathered so far and reset it to zero.
void skriptLaden(Zustand& z)
{
    std::ifstream datei(z.skriptPfad);
    std::string zeile;
    int wartezeit = 0;
    while (std::getline(datei, zeile)) {
        if (const auto raute = zeile.find('#'); raute != std::string::npos)
            zeile.erase(raute);
        std::istringstream ein(zeile);
        std::string wort;
        if (!(ein >> wort))
            continue;
        if (wort == "installiert") {
            std::string w;
            ein >> w;
            z.installiert = zahl(w);
        } else if (wort == "version") {
            std::string w;
            ein >> w;
            if (w == "fehler") {
                z.versionFehler = true;
            } else {
                z.version[0] = zahl(w);
                // Up to three more numbers follow; any that are missing keep their defaults.
                for (int i = 1; i < 4 && ein >> w; ++i)
                    z.version[i] = zahl(w);
            }
        } else if (wort == "hersteller") {
            std::string rest;
            std::getline(ein, rest);
            // The name is the rest of the line with its leading blanks removed, so it may contain
            // spaces.
            rest.erase(0, rest.find_first_not_of(' '));
            if (rest == "fehler")
                z.herstellerFehler = true;
            else
                z.hersteller = rest;
        } else if (wort == "controller") {
            std::string w;
            ein >> w;
            z.controller = zahl(w);
        } else if (wort == "profil") {
            z.profilFehler = true;
        } else if (wort == "registrierung") {
            std::string w;
            ein >> w;
            z.registrierung = zahl(w);
        } else if (wort == "ende") {
            std::string w;
            ein >> w;
            z.endeCode = zahl(w);
        } else if (wort == "warte") {
            std::string w;
            ein >> w;
            wartezeit += static_cast<int>(zahl(w));
        } else if (wort == "avm" || wort == "scb") {
            std::string w;
            ein >> w;
            const std::uint32_t controller = zahl(w);
            // The frame is the rest of the line in hex after the controller number.
            z.nachrichten.push_back({wartezeit, manufacturerInd(z, wort == "scb", controller, hexLesen(ein))});
            wartezeit = 0;
        } else if (wort == "anzeige") {
            std::string befehl;
            std::string adresse;
            ein >> befehl >> adresse;
            Bytes b =
                kopf(static_cast<std::uint8_t>(std::strtoul(befehl.c_str(), nullptr, 16)), 0x82, z.nachrichtennummer++);
            // The address double word is read as hex; the hex parameters follow it unchanged.
            doppelwort(b, static_cast<std::uint32_t>(std::strtoul(adresse.c_str(), nullptr, 16)));
            const Bytes parameter = hexLesen(ein);
            b.insert(b.end(), parameter.begin(), parameter.end());
            laengeEintragen(b);
            z.nachrichten.push_back({wartezeit, b});
            wartezeit = 0;
        } else if (wort == "roh") {
            // Taken exactly as written, without a header or length fix-up, so its length field may
            // state anything.
            z.nachrichten.push_back({wartezeit, hexLesen(ein)});
            wartezeit = 0;
        }
    }
}

// (Re)reads the script when the environment names another one, so each test
// that loads the library gets the script it wrote.
Zustand& zustand()
{
    // The environment is read on every call, and every exported function comes through here under
    // the lock.
    const char* skript = std::getenv("TARIMON_CAPI_SKRIPT");
    const char* protokoll = std::getenv("TARIMON_CAPI_PROTOKOLL");
    const std::string pfad = skript ? skript : "";
    // A new path, or the first call, starts from a fresh Zustand. An empty path keeps the defaults
    // and has no messages.
    if (!g_zustand.geladen || g_zustand.skriptPfad != pfad) {
        g_zustand = Zustand{};
        g_zustand.geladen = true;
        g_zustand.skriptPfad = pfad;
        if (!pfad.empty())
            skriptLaden(g_zustand);
    }
    // The log path is refreshed even when the script is kept.
    g_zustand.protokollPfad = protokoll ? protokoll : "";
    return g_zustand;
}

void protokollieren(const Zustand& z, const std::string& zeile)
{
    if (z.protokollPfad.empty())
        return;
    // The file is opened in append mode for each line and closed again, so lines from several
    // loads of the library add up.
    std::ofstream aus(z.protokollPfad, std::ios::app);
    aus << zeile << '\n';
}

std::string hex(const unsigned char* b, std::size_t n)
{
    std::string s;
    char teil[4];
    for (std::size_t i = 0; i < n; ++i) {
        // Every byte after the first gets a leading blank. teil has room for " FF" and its
        // terminating zero.
        std::snprintf(teil, sizeof(teil), i ? " %02X" : "%02X", b[i]);
        s += teil;
    }
    return s;
}

bool skriptBereit(const Zustand& z)
{
    // The next script message is due only once the trace is on, one remains, and its wait has
    // passed.
    return z.spurAn && z.naechste < z.nachrichten.size() && Uhr::now() >= z.bereitAb;
}

} // namespace

extern "C" {

unsigned capi20_isinstalled(void)
{
    std::lock_guard sperre(g_sperre);
    return zustand().installiert;
}

unsigned char* capi20_get_version(unsigned, unsigned char* puffer)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    if (z.versionFehler)
        return nullptr;
    // Copies the four 32-bit version numbers, 16 bytes, into the caller's buffer.
    std::memcpy(puffer, z.version.data(), sizeof(z.version));
    return puffer;
}

unsigned char* capi20_get_manufacturer(unsigned, unsigned char* puffer)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    if (z.herstellerFehler)
        return nullptr;
    // The standard's field is 64 bytes including the terminating zero.
    const std::size_t n = std::min<std::size_t>(z.hersteller.size(), 63);
    std::memcpy(puffer, z.hersteller.data(), n);
    // n is at most 63, so the terminating zero stays inside the 64-byte field.
    puffer[n] = 0;
    return puffer;
}

unsigned capi20_get_profile(unsigned, unsigned char* puffer)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    if (z.profilFehler)
        return UngueltigerController;
    // Clears the 64-byte profile and stores the controller count little-endian in its first two
    // bytes.
    std::memset(puffer, 0, 64);
    puffer[0] = static_cast<unsigned char>(z.controller & 0xFF);
    puffer[1] = static_cast<unsigned char>((z.controller >> 8) & 0xFF);
    return KeinFehler;
}

unsigned capi20_register(unsigned maxVerbindungen, unsigned maxBloecke, unsigned maxLaenge, unsigned* applId)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    // The arguments and the result are logged even when registration fails.
    protokollieren(z, "register " + std::to_string(maxVerbindungen) + ' ' + std::to_string(maxBloecke) + ' ' +
                          std::to_string(maxLaenge) + " -> " + std::to_string(z.registrierung));
    if (z.registrierung != KeinFehler)
        return z.registrierung;
    z.applId = AttrappenApplId;
    *applId = z.applId;
    return KeinFehler;
}

unsigned capi20_release(unsigned applId)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    protokollieren(z, "release " + std::to_string(applId));
    // Only the registered id can be released. Afterwards applId is 0, so every later call with
    // that id fails.
    if (applId != z.applId || applId == 0)
        return UngueltigeAnwendung;
    z.applId = 0;
    return KeinFehler;
}

unsigned capi20_put_message(unsigned applId, unsigned char* nachricht)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    if (applId != z.applId || applId == 0)
        return UngueltigeAnwendung;
    // The length comes from the message's own first two bytes, and the log line shows that many
    // bytes.
    const std::size_t laenge = nachricht[0] | (nachricht[1] << 8);
    protokollieren(z, "put " + hex(nachricht, laenge));
    // A MANUFACTURER_REQ is recognised by command 0xFF, subcommand 0x80 and at least 12 bytes.
    // Every other message is only logged and accepted.
    if (laenge >= 12 && nachricht[4] == 0xFF && nachricht[5] == 0x80) {
        // Confirm with the request's number, controller and ManuID.
        Bytes b = kopf(0xFF, 0x81, static_cast<std::uint16_t>(nachricht[6] | (nachricht[7] << 8)));
        // Copies bytes 8 to 15 of the request, or fewer if the request is shorter, then appends a
        // zero byte. For example, a 12-byte request gives 4 copied bytes, one zero byte, and a
        // 13-byte confirmation.
        b.insert(b.end(), nachricht + 8, nachricht + std::min<std::size_t>(laenge, 16));
        b.push_back(0);
        laengeEintragen(b);
        z.bestaetigungen.push_back(b);
        // Only the first request starts the script clock, at the first message's wait. Later
        // requests leave bereitAb alone.
        if (!z.spurAn)
            z.bereitAb = Uhr::now() +
                         std::chrono::milliseconds(z.nachrichten.empty() ? 0 : z.nachrichten[z.naechste].wartezeitMs);
        z.spurAn = true;
    }
    return KeinFehler;
}

unsigned capi20_waitformessage(unsigned applId, struct timeval* zeit)
{
    const bool endlos = zeit == nullptr;
    // A null timeval waits without limit, and the deadline is then never checked. Otherwise the
    // wait is tv_sec·1000 + tv_usec/1000 ms.
    const auto frist = Uhr::now() + (endlos ? std::chrono::milliseconds(0)
                                            : std::chrono::milliseconds(zeit->tv_sec * 1000 + zeit->tv_usec / 1000));
    // Polls every 5 ms with the lock released, so capi20_put_message on another thread can queue a
    // confirmation meanwhile.
    for (;;) {
        {
            std::lock_guard sperre(g_sperre);
            Zustand& z = zustand();
            if (applId != z.applId || applId == 0)
                return UngueltigeAnwendung;
            if (!z.bestaetigungen.empty() || skriptBereit(z))
                return KeinFehler;
            // When the trace is on and the script is used up, endeCode is returned. If endeCode is
            // WarteschlangeLeer, the wait simply goes on until the deadline.
            if (z.spurAn && z.naechste >= z.nachrichten.size() && z.endeCode != WarteschlangeLeer)
                return z.endeCode;
        }
        if (!endlos && Uhr::now() >= frist)
            return WarteschlangeLeer;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

unsigned capi20_get_message(unsigned applId, unsigned char** nachricht)
{
    std::lock_guard sperre(g_sperre);
    Zustand& z = zustand();
    if (applId != z.applId || applId == 0)
        return UngueltigeAnwendung;
    Bytes b;
    if (!z.bestaetigungen.empty()) {
        b = std::move(z.bestaetigungen.front());
        z.bestaetigungen.pop_front();
    } else if (skriptBereit(z)) {
        // Each message's wait is counted from the moment the previous one was handed out, so
        // script waits are gaps between hand-outs.
        b = z.nachrichten[z.naechste++].bytes;
        if (z.naechste < z.nachrichten.size())
            z.bereitAb = Uhr::now() + std::chrono::milliseconds(z.nachrichten[z.naechste].wartezeitMs);
    } else {
        return WarteschlangeLeer;
    }
    // A script message may state a length longer than its bytes: the rest of
    // the buffer is zero, as a real library's buffer would hold something.
    z.puffer.fill(0);
    // Anything beyond 3072 bytes is cut off. The pointer refers to the shared buffer, which the
    // next successful call overwrites.
    std::copy_n(b.begin(), std::min(b.size(), z.puffer.size()), z.puffer.begin());
    *nachricht = z.puffer.data();
    return KeinFehler;
}

} // extern "C"
