// Commands of tarimon-sim: argument checks with German messages, then one
// change of the simulation each; hilfetext() lists them for the user.
#include "tools/tarimon-sim/SimWerkzeug.h"

#include "platform/waehlverbindungen/SimulierteWaehlverbindungen.h"
#include "platform/waehlverbindungen/Waehlzustand.h"

#include <QFileInfo>
#include <QMap>

#include <limits>
#include <optional>

namespace tarimon {

namespace {

// Entry name the demo dials when no --eintrag is given; if no entry of that name exists, the demo
// creates it before dialling.
const QString Demoeintrag = QStringLiteral("Tarimon-Demo");
// Demo length in seconds when --sekunden is absent.
constexpr int StandardDemosekunden = 10;
// Upper bound for --sekunden: 24 × 60 × 60 = 86400 seconds, one day; zero is also accepted.
constexpr int LaengsteDemo = 24 * 60 * 60;
// Traffic of a slow download over a 56k modem, per second.
constexpr std::int64_t DemoGesendetProSekunde = 600;
constexpr std::int64_t DemoEmpfangenProSekunde = 5200;

// The states one can set by name; the numbers are those the service tests.
struct Zustandsname {
    // Matched against typed state names without regard to case, so "Verbunden" and "verbunden"
    // both select the same state.
    const char* wort;
    long zustand;
};
// Both lookups scan this table from the front and stop at the first match. A word or number listed
// twice would therefore only ever yield its first row. The numbers in the help text are written
// out by hand and must be changed along with this table.
constexpr Zustandsname Zustandsnamen[] = {
    {"waehlt", waehlzustand::GeraetVerbinden},
    {"geraete-verbunden", waehlzustand::AlleGeraeteVerbunden},
    {"anmeldung", waehlzustand::Authentifizieren},
    {"rueckruf-vorbereiten", waehlzustand::RueckrufVorbereiten},
    {"modem-reset", waehlzustand::ModemResetAbwarten},
    {"rueckruf-warten", waehlzustand::RueckrufAbwarten},
    {"rueckruf-fertig", waehlzustand::RueckrufAbgeschlossen},
    {"verbunden", waehlzustand::Verbunden},
    {"getrennt", waehlzustand::Getrennt},
};

// Returns an empty string for a state that has no row here, for example a valid number from the
// numeric ranges. Callers then leave out the parenthesised name instead of printing empty
// brackets.
QString zustandsname(long zustand)
{
    for (const Zustandsname& n : Zustandsnamen) {
        if (n.zustand == zustand)
            return QString::fromLatin1(n.wort);
    }
    return {};
}

// Non-negative whole number, decimal or with 0x hexadecimal; nothing else.
std::optional<std::int64_t> zahlLesen(const QString& text)
{
    // ok stays false when neither branch runs. That happens for an empty text and for a bare "0x",
    // so both are rejected.
    bool ok = false;
    std::int64_t zahl = 0;
    // The size check makes "0x" alone fall to the decimal branch. That branch rejects it because
    // 'x' is not a digit.
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) && text.size() > 2)
        zahl = text.mid(2).toLongLong(&ok, 16);
    else if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        zahl = text.toLongLong(&ok, 10);
    // toLongLong clears ok on overflow, so a decimal text of 20 digits fails here instead of
    // wrapping. The sign test keeps the result non-negative for both branches.
    if (!ok || zahl < 0)
        return std::nullopt;
    return zahl;
}

// The states of the dial-up state enumeration; anything else no dial-up
// service would ever report.
bool istBekannterZustand(std::int64_t z)
{
    // Accepts three groups: the numbers 0 to 24, 0x1000 to 0x1004 (4096 to 4100), and the two
    // named values for connected and disconnected. The typed number must already have passed
    // zahlLesen.
    return (z >= 0 && z <= 24) || (z >= 0x1000 && z <= 0x1004) || z == waehlzustand::Verbunden ||
           z == waehlzustand::Getrennt;
}

// Names are tried before numbers, so a word from the table never reaches zahlLesen. A number is
// returned only if istBekannterZustand admits it.
std::optional<long> zustandLesen(const QString& text)
{
    for (const Zustandsname& n : Zustandsnamen) {
        if (text.compare(QLatin1String(n.wort), Qt::CaseInsensitive) == 0)
            return n.zustand;
    }
    // Narrowing to long is done only after the range check, and every admitted value fits.
    const auto zahl = zahlLesen(text);
    if (!zahl || !istBekannterZustand(*zahl))
        return std::nullopt;
    return static_cast<long>(*zahl);
}

// A telephone number as typed: digits and the usual separators.
bool istRufnummer(const QString& text)
{
    // An empty text is refused, so an option given as only spaces fails after the caller trims it.
    // Letters, dots and commas are refused too.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isDigit() || QStringLiteral(" +-/()*#").contains(c);
    });
}

// The arguments of one command: positional words and --options.
struct Aufruf {
    // Positional arguments in their given order. After a bare "--", any later argument lands here
    // even if it begins with "--".
    QStringList woerter;
    // Option name mapped to its value. A repeated option keeps its last value. A switch is stored
    // with an empty value, so callers test it with contains(), not by its value.
    QMap<QString, QString> optionen;
    // When set, woerter and optionen hold only what was read before the bad argument, and callers
    // must not use them.
    QString fehler; // not empty when the command line is wrong
};

// Only arguments that begin with "--" are options. A single dash such as "-x" becomes a positional
// word, and each command then rejects or accepts it by counting words. Parsing stops at the first
// bad option: one missing its value, or one in neither list.
Aufruf zerlegen(const QString& befehl, const QStringList& argumente, const QStringList& mitWert,
                const QStringList& schalter = {})
{
    Aufruf aufruf;
    bool nurWoerter = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (nurWoerter || !a.startsWith(QStringLiteral("--"))) {
            aufruf.woerter << a;
        } else if (a == QStringLiteral("--")) {
            nurWoerter = true;
        } else if (mitWert.contains(a)) {
            if (i + 1 >= argumente.size()) {
                aufruf.fehler = QStringLiteral("Die Option „%1“ braucht einen Wert.").arg(a);
                return aufruf;
            }
            // The next argument is taken as the value even if it begins with "--". So "--nummer
            // --standard" stores "--standard" as a number, and istRufnummer then rejects it.
            aufruf.optionen[a] = argumente[++i];
        } else if (schalter.contains(a)) {
            aufruf.optionen[a] = QString();
        } else {
            aufruf.fehler = QStringLiteral("Unbekannte Option „%1“ für „%2“.").arg(a, befehl);
            return aufruf;
        }
    }
    return aufruf;
}

// Builds one listing line, e.g. "Büro [Standard]  (Land 49, Vorwahl 030, Rufnummer 123)". A
// country code of 0 and an empty area code are left out. The number is always shown, as "(keine)"
// when empty.
QString eintragszeile(const SimulierterEintrag& e, bool standard)
{
    QStringList teile;
    if (e.eigenschaften.landeskennzahl != 0)
        teile << QStringLiteral("Land %1").arg(e.eigenschaften.landeskennzahl);
    if (!e.eigenschaften.vorwahl.isEmpty())
        teile << QStringLiteral("Vorwahl %1").arg(e.eigenschaften.vorwahl);
    teile << QStringLiteral("Rufnummer %1")
                 .arg(e.eigenschaften.rufnummer.isEmpty() ? QStringLiteral("(keine)") : e.eigenschaften.rufnummer);
    return QStringLiteral("%1%2  (%3)")
        .arg(e.name, standard ? QStringLiteral(" [Standard]") : QString(), teile.join(QStringLiteral(", ")));
}

// The state is shown as a number, with its table name appended only when zustandsname knows one.
// The IP address is appended only in the connected state.
QString verbindungszeile(const SimulierteVerbindung& v)
{
    const QString name = zustandsname(v.zustand);
    QString zeile = QStringLiteral("%1  Handle %2, Zustand %3%4, gesendet %5 Bytes, empfangen %6 Bytes")
                        .arg(v.eintrag)
                        .arg(v.handle)
                        .arg(v.zustand)
                        .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name))
                        .arg(v.gesendet)
                        .arg(v.empfangen);
    if (v.zustand == waehlzustand::Verbunden)
        zeile += QStringLiteral(", IP %1").arg(v.ipAdresse);
    return zeile;
}

} // namespace

// Keeps references to both streams, so they must outlive the tool. The waiter blocks for about one
// second and returns false to ask a running demo to stop; demo() then hangs up and returns
// Abgebrochen.
SimWerkzeug::SimWerkzeug(QTextStream& aus, QTextStream& fehler, std::function<bool()> warteEineSekunde)
    : m_aus(aus), m_fehler(fehler), m_warteEineSekunde(std::move(warteEineSekunde))
{
}

// Static text that is printed unchanged. Commands, states, paths and exit codes in it are not
// derived from the code and must be kept in step with it by hand.
QString SimWerkzeug::hilfetext()
{
    return QStringLiteral(
        "tarimon-sim – steuert die simulierte DFÜ-Anbindung von Tarimon\n"
        "\n"
        "Aufruf: tarimon-sim [--datei <Pfad>] <Befehl> [Argumente]\n"
        "\n"
        "Befehle:\n"
        "  eintraege\n"
        "      listet die DFÜ-Einträge mit Landeskennzahl, Vorwahl und Rufnummer.\n"
        "  eintrag-anlegen <Name> [--land <Kennzahl>] [--vorwahl <Vorwahl>] [--nummer <Rufnummer>] [--standard]\n"
        "      legt einen DFÜ-Eintrag an; --standard macht ihn zum Standardeintrag.\n"
        "  eintrag-loeschen <Name>\n"
        "      löscht einen DFÜ-Eintrag, der gerade nicht verbunden ist.\n"
        "  waehlen [<Eintrag>] [--zustand <Zustand>]\n"
        "      wählt den Eintrag (ohne Namen den Standardeintrag). Die Verbindung steht\n"
        "      sofort (Zustand verbunden = 8192) oder im angegebenen Zustand.\n"
        "  trennen [<Eintrag>]\n"
        "      trennt die Verbindung des Eintrags, ohne Namen die älteste Verbindung.\n"
        "  daten <gesendet> <empfangen> [--eintrag <Name>]\n"
        "      zählt so viele Bytes zur laufenden (ohne --eintrag: ältesten) Verbindung hinzu.\n"
        "  status <Zustand> [--eintrag <Name>]\n"
        "      setzt den Zustand der laufenden (ohne --eintrag: ältesten) Verbindung.\n"
        "  lan an|aus\n"
        "      schaltet eine LAN-Verbindung zum Internet ein oder aus.\n"
        "  traeger an|aus\n"
        "      setzt oder löscht das Trägersignal (DCD) des simulierten Modems.\n"
        "  zeigen\n"
        "      zeigt Einträge, Verbindungen, LAN und Modemträger.\n"
        "  demo [--sekunden <Anzahl>] [--eintrag <Name>]\n"
        "      führt eine Verbindung vor: legt den Eintrag an, wenn es ihn nicht gibt\n"
        "      (Standard „Tarimon-Demo“), wählt, zählt jede Sekunde Daten hinzu und\n"
        "      trennt nach der Anzahl Sekunden (Standard 10). Strg+C trennt sofort.\n"
        "  --hilfe, -h\n"
        "      zeigt diese Hilfe.\n"
        "\n"
        "Zustände als Zahl (auch hexadezimal, z. B. 0x2000) oder als Name:\n"
        "  waehlt 2, geraete-verbunden 4, anmeldung 5, rueckruf-vorbereiten 15,\n"
        "  modem-reset 16, rueckruf-warten 17, rueckruf-fertig 20,\n"
        "  verbunden 8192 (0x2000), getrennt 8193 (0x2001).\n"
        "Tarimon zählt die Zustände 4, 5 und 8192 als bestehende Verbindung; 15, 16, 17\n"
        "und 20 als Rückruf, nach dem keine Telefongebühren mehr anfallen.\n"
        "\n"
        "Die Simulation steht in der Datei --datei, sonst $TARIMON_SIMULATION (ein\n"
        "absoluter Pfad), sonst $XDG_STATE_HOME/tarimon/waehlsimulation.json\n"
        "(~/.local/state/tarimon/waehlsimulation.json).\n"
        "Tarimon nutzt sie mit TARIMON_WAEHLVERBINDUNGEN=simulation.\n"
        "\n"
        "Rückgabewert: 0 erledigt, 1 nicht ausführbar (z. B. unbekannter Eintrag,\n"
        "keine Verbindung), 2 falscher Aufruf.\n");
}

// For misuse of the command line. Adds a pointer to the help and flushes at once, so the message
// shows before anything else the caller prints.
int SimWerkzeug::aufruffehler(const QString& text)
{
    m_fehler << "tarimon-sim: " << text << "\n"
             << "Hilfe: tarimon-sim --hilfe\n";
    m_fehler.flush();
    return Aufruffehler;
}

// For commands that were well formed but could not be carried out, such as an unknown entry or a
// failed simulation call. No hint to the help is added here.
int SimWerkzeug::ausfuehrungsfehler(const QString& text)
{
    m_fehler << "tarimon-sim: " << text << "\n";
    m_fehler.flush();
    return Ausfuehrungsfehler;
}

int SimWerkzeug::ausfuehren(const QStringList& argumente)
{
    // Leading --datei pairs are removed before the command word; with several, the last one wins.
    // A --datei after the command goes to that command's parser, which reports it as an unknown
    // option.
    QStringList rest = argumente;
    QString datei;
    while (!rest.isEmpty() && rest.front() == QStringLiteral("--datei")) {
        if (rest.size() < 2 || rest[1].isEmpty())
            return aufruffehler(QStringLiteral("Die Option „--datei“ braucht einen Pfad."));
        // Made absolute against the current directory, so a relative path names the same file
        // wherever the simulation later resolves it.
        datei = QFileInfo(rest[1]).absoluteFilePath();
        rest.remove(0, 2);
    }
    if (rest.isEmpty())
        return aufruffehler(QStringLiteral("Es fehlt der Befehl."));
    const QString befehl = rest.takeFirst();
    // Help is answered before the simulation object is built, so it works even when no state file
    // can be opened.
    if (befehl == QStringLiteral("--hilfe") || befehl == QStringLiteral("-h") || befehl == QStringLiteral("hilfe")) {
        m_aus << hilfetext();
        m_aus.flush();
        return Erfolgreich;
    }

    SimulierteWaehlverbindungen sim(datei.isEmpty() ? SimulierteWaehlverbindungen::standardZustandsdatei() : datei);
    // Every branch below overwrites this value. The initial value is what an unlisted path would
    // return.
    int ergebnis = Aufruffehler;
    if (befehl == QStringLiteral("eintraege")) {
        // Commands without arguments check the argument count here. All others get the remaining
        // words and check them themselves.
        ergebnis = rest.isEmpty() ? eintraegeZeigen(sim)
                                  : aufruffehler(QStringLiteral("„eintraege“ erwartet keine Argumente."));
    } else if (befehl == QStringLiteral("eintrag-anlegen")) {
        ergebnis = eintragAnlegen(sim, rest);
    } else if (befehl == QStringLiteral("eintrag-loeschen")) {
        ergebnis = eintragLoeschen(sim, rest);
    } else if (befehl == QStringLiteral("waehlen")) {
        ergebnis = waehlen(sim, rest);
    } else if (befehl == QStringLiteral("trennen")) {
        ergebnis = trennen(sim, rest);
    } else if (befehl == QStringLiteral("daten")) {
        ergebnis = daten(sim, rest);
    } else if (befehl == QStringLiteral("status")) {
        ergebnis = status(sim, rest);
    } else if (befehl == QStringLiteral("lan")) {
        ergebnis = lan(sim, rest);
    } else if (befehl == QStringLiteral("traeger")) {
        ergebnis = traeger(sim, rest);
    } else if (befehl == QStringLiteral("zeigen")) {
        ergebnis = rest.isEmpty() ? zeigen(sim) : aufruffehler(QStringLiteral("„zeigen“ erwartet keine Argumente."));
    } else if (befehl == QStringLiteral("demo")) {
        ergebnis = demo(sim, rest);
    } else {
        ergebnis = aufruffehler(QStringLiteral("Unbekannter Befehl „%1“.").arg(befehl));
    }
    // Flushed once for all commands, since most of them write to m_aus without flushing.
    m_aus.flush();
    return ergebnis;
}

int SimWerkzeug::eintraegeZeigen(SimulierteWaehlverbindungen& sim)
{
    // A failure to read the simulation state is reported as not executable, with the simulation's
    // own description.
    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    if (z->eintraege.empty())
        m_aus << "Keine DFÜ-Einträge vorhanden.\n";
    for (const SimulierterEintrag& e : z->eintraege)
        m_aus << eintragszeile(e, e.name == z->standardeintrag) << "\n";
    return Erfolgreich;
}

int SimWerkzeug::eintragAnlegen(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("eintrag-anlegen"), argumente,
                              {QStringLiteral("--land"), QStringLiteral("--vorwahl"), QStringLiteral("--nummer")},
                              {QStringLiteral("--standard")});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (a.woerter.size() != 1)
        return aufruffehler(QStringLiteral("„eintrag-anlegen“ erwartet genau einen Namen."));

    Eintragseigenschaften eigenschaften;
    // A country code alone already turns on the use of country and area code, even without
    // --vorwahl.
    if (a.optionen.contains(QStringLiteral("--land"))) {
        const auto land = zahlLesen(a.optionen[QStringLiteral("--land")]);
        if (!land || *land < 1 || *land > 9999)
            return aufruffehler(QStringLiteral("„%1“ ist keine Landeskennzahl (1 bis 9999, z. B. 49).")
                                    .arg(a.optionen[QStringLiteral("--land")]));
        eigenschaften.landeskennzahl = static_cast<long>(*land);
        eigenschaften.landUndVorwahlVerwenden = true;
    }
    // Both options are validated the same way. Each stores its trimmed text through the pointer
    // into eigenschaften, so " 030 " is kept as "030".
    for (const auto& [option, ziel] : {std::pair{QStringLiteral("--vorwahl"), &eigenschaften.vorwahl},
                                       std::pair{QStringLiteral("--nummer"), &eigenschaften.rufnummer}}) {
        if (!a.optionen.contains(option))
            continue;
        const QString wert = a.optionen[option].trimmed();
        // The message quotes the untrimmed option text, as the user typed it.
        if (!istRufnummer(wert))
            return aufruffehler(QStringLiteral("„%1“ ist keine Rufnummer (nur Ziffern, Leerzeichen und + - / ( ) * #).")
                                    .arg(a.optionen[option]));
        *ziel = wert;
    }
    // A non-empty area code also turns the flag on. A number alone, with neither --land nor
    // --vorwahl, leaves it off.
    if (!eigenschaften.vorwahl.isEmpty())
        eigenschaften.landUndVorwahlVerwenden = true;

    const QString name = a.woerter.front();
    // --standard is a switch, so only its presence is passed on. Duplicate names and similar
    // refusals come back from the simulation as errors.
    if (const Erfolg e = sim.eintragAnlegen(name, eigenschaften, a.optionen.contains(QStringLiteral("--standard"))); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << "DFÜ-Eintrag „" << name << "“ angelegt.\n";
    return Erfolgreich;
}

int SimWerkzeug::eintragLoeschen(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("eintrag-loeschen"), argumente, {});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (a.woerter.size() != 1)
        return aufruffehler(QStringLiteral("„eintrag-loeschen“ erwartet genau einen Namen."));
    // The simulation decides whether the entry exists and whether it may be deleted; its message
    // is passed through.
    if (const Erfolg e = sim.eintragLoeschen(a.woerter.front()); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << "DFÜ-Eintrag „" << a.woerter.front() << "“ gelöscht.\n";
    return Erfolgreich;
}

int SimWerkzeug::waehlen(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("waehlen"), argumente, {QStringLiteral("--zustand")});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (a.woerter.size() > 1)
        return aufruffehler(QStringLiteral("„waehlen“ erwartet höchstens einen Eintrag."));
    // Without --zustand the connection is created straight in the connected state, as the help
    // describes.
    long zustand = waehlzustand::Verbunden;
    if (a.optionen.contains(QStringLiteral("--zustand"))) {
        const auto z = zustandLesen(a.optionen[QStringLiteral("--zustand")]);
        if (!z)
            return aufruffehler(
                QStringLiteral("Unbekannter Zustand „%1“.").arg(a.optionen[QStringLiteral("--zustand")]));
        zustand = *z;
    }

    // value(0) yields an empty string when no word was given, which selects the default entry
    // below.
    QString eintrag = a.woerter.value(0);
    if (eintrag.isEmpty()) {
        const Ergebnis<QString> standard = sim.standardeintrag();
        // The simulation's reason is extended by a hint on how to name or create a default entry.
        if (!standard)
            return ausfuehrungsfehler(
                standard.fehler().beschreibung +
                QStringLiteral(" Geben Sie den Eintrag an oder legen Sie einen mit --standard an."));
        eintrag = *standard;
    }
    const Ergebnis<Verbindungshandle> handle = sim.verbinden(eintrag, zustand);
    if (!handle)
        return ausfuehrungsfehler(handle.fehler().beschreibung);
    m_aus << "„" << eintrag << "“ gewählt: Handle " << *handle << ", Zustand " << zustand << ".\n";
    return Erfolgreich;
}

int SimWerkzeug::trennen(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("trennen"), argumente, {});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (a.woerter.size() > 1)
        return aufruffehler(QStringLiteral("„trennen“ erwartet höchstens einen Eintrag."));
    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    const QString eintrag = a.woerter.value(0);
    // With no name, the first connection in the stored list is taken. With a name, the first
    // connection of that entry is taken.
    const SimulierteVerbindung* ziel = nullptr;
    for (const SimulierteVerbindung& v : z->verbindungen) {
        if (eintrag.isEmpty() || v.eintrag == eintrag) {
            ziel = &v;
            break;
        }
    }
    // When nothing matches, three cases get distinct messages: no connection at all, an unknown
    // entry, or an entry that exists but is not connected.
    if (!ziel) {
        if (eintrag.isEmpty())
            return ausfuehrungsfehler(QStringLiteral("Es besteht keine Verbindung, die getrennt werden könnte."));
        if (!z->eintrag(eintrag))
            return ausfuehrungsfehler(QStringLiteral("Den DFÜ-Eintrag „%1“ gibt es nicht.").arg(eintrag));
        return ausfuehrungsfehler(QStringLiteral("Mit „%1“ besteht keine Verbindung.").arg(eintrag));
    }
    // The entry name is copied before hanging up, and the confirmation uses this copy.
    const QString getrennt = ziel->eintrag;
    if (const Erfolg e = sim.auflegen(ziel->handle); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << "Verbindung mit „" << getrennt << "“ getrennt.\n";
    return Erfolgreich;
}

namespace {

// The connection a command without a name means: the oldest one, which is
// also the one the service records.
const SimulierteVerbindung* gemeinteVerbindung(const Simulationszustand& z, const QString& eintrag, QString& fehler)
{
    // Returns the first matching connection, or the first of all when no name is given. The
    // pointer refers into z and is valid only while z lives. fehler is written only when the
    // result is null.
    for (const SimulierteVerbindung& v : z.verbindungen) {
        if (eintrag.isEmpty() || v.eintrag == eintrag)
            return &v;
    }
    fehler = eintrag.isEmpty() ? QStringLiteral("Es besteht keine Verbindung.")
                               : QStringLiteral("Mit „%1“ besteht keine Verbindung.").arg(eintrag);
    return nullptr;
}

} // namespace

int SimWerkzeug::daten(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("daten"), argumente, {QStringLiteral("--eintrag")});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    // Exactly two words are required, sent then received. An option such as --eintrag does not
    // count as a word.
    if (a.woerter.size() != 2)
        return aufruffehler(QStringLiteral("„daten“ erwartet zwei Zahlen: gesendete und empfangene Bytes."));
    const auto gesendet = zahlLesen(a.woerter[0]);
    const auto empfangen = zahlLesen(a.woerter[1]);
    // Both counts are checked before the state is read. The first invalid one is reported, so a
    // bad file is never touched for a bad call.
    for (const auto& [wert, text] : {std::pair{gesendet, a.woerter[0]}, std::pair{empfangen, a.woerter[1]}}) {
        if (!wert)
            return aufruffehler(QStringLiteral("„%1“ ist keine gültige Anzahl Bytes.").arg(text));
    }
    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    QString fehler;
    const SimulierteVerbindung* v = gemeinteVerbindung(*z, a.optionen.value(QStringLiteral("--eintrag")), fehler);
    if (!v)
        return ausfuehrungsfehler(fehler);
    // Handle and name are copied out of z before the simulation changes the connection.
    const Verbindungshandle handle = v->handle;
    const QString eintrag = v->eintrag;
    if (const Erfolg e = sim.datenHinzufuegen(handle, *gesendet, *empfangen); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    // If the totals cannot be read after adding, the parenthesised sum is left out. The command
    // still returns success, because the bytes were added.
    const Ergebnis<Verbindungsstatistik> summe = sim.statistik(handle);
    m_aus << "„" << eintrag << "“: +" << *gesendet << " Bytes gesendet, +" << *empfangen << " Bytes empfangen";
    if (summe)
        m_aus << " (insgesamt " << summe->gesendet << " / " << summe->empfangen << ")";
    m_aus << ".\n";
    return Erfolgreich;
}

int SimWerkzeug::status(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a = zerlegen(QStringLiteral("status"), argumente, {QStringLiteral("--eintrag")});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (a.woerter.size() != 1)
        return aufruffehler(QStringLiteral("„status“ erwartet genau einen Zustand."));
    // Accepts names case-insensitively and numbers in decimal or hex, limited to the states
    // istBekannterZustand admits. Anything else is a calling error before the state file is read.
    const auto zustand = zustandLesen(a.woerter[0]);
    if (!zustand)
        return aufruffehler(QStringLiteral("Unbekannter Zustand „%1“.").arg(a.woerter[0]));
    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    QString fehler;
    const SimulierteVerbindung* v = gemeinteVerbindung(*z, a.optionen.value(QStringLiteral("--eintrag")), fehler);
    if (!v)
        return ausfuehrungsfehler(fehler);
    const QString eintrag = v->eintrag;
    if (const Erfolg e = sim.zustandSetzen(v->handle, *zustand); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    const QString name = zustandsname(*zustand);
    m_aus << "„" << eintrag << "“: Zustand " << *zustand
          << (name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name)) << ".\n";
    return Erfolgreich;
}

int SimWerkzeug::lan(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    // Only the exact lowercase words "an" and "aus" are accepted, unlike state names, which ignore
    // case.
    if (argumente.size() != 1 || (argumente[0] != QStringLiteral("an") && argumente[0] != QStringLiteral("aus")))
        return aufruffehler(QStringLiteral("„lan“ erwartet „an“ oder „aus“."));
    const bool an = argumente[0] == QStringLiteral("an");
    if (const Erfolg e = sim.lanSetzen(an); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << (an ? "LAN-Verbindung zum Internet eingeschaltet.\n" : "LAN-Verbindung zum Internet ausgeschaltet.\n");
    return Erfolgreich;
}

int SimWerkzeug::traeger(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    // Same exact "an"/"aus" check as for lan.
    if (argumente.size() != 1 || (argumente[0] != QStringLiteral("an") && argumente[0] != QStringLiteral("aus")))
        return aufruffehler(QStringLiteral("„traeger“ erwartet „an“ oder „aus“."));
    const bool an = argumente[0] == QStringLiteral("an");
    if (const Erfolg e = sim.traegerSetzen(an); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << (an ? "Modem meldet Träger.\n" : "Modem meldet keinen Träger mehr.\n");
    return Erfolgreich;
}

// Prints the state file path first, then entries, connections, LAN and modem carrier. Each empty
// list shows "keine" so the section is never blank.
int SimWerkzeug::zeigen(SimulierteWaehlverbindungen& sim)
{
    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    m_aus << "Datei: " << sim.zustandsdatei() << "\n";
    m_aus << "Einträge:\n";
    if (z->eintraege.empty())
        m_aus << "  keine\n";
    for (const SimulierterEintrag& e : z->eintraege)
        m_aus << "  " << eintragszeile(e, e.name == z->standardeintrag) << "\n";
    m_aus << "Verbindungen:\n";
    if (z->verbindungen.empty())
        m_aus << "  keine\n";
    for (const SimulierteVerbindung& v : z->verbindungen)
        m_aus << "  " << verbindungszeile(v) << "\n";
    m_aus << "LAN: " << (z->lan ? "an" : "aus") << "\n";
    m_aus << "Modemträger: " << (z->traeger ? "an" : "aus") << "\n";
    return Erfolgreich;
}

int SimWerkzeug::demo(SimulierteWaehlverbindungen& sim, const QStringList& argumente)
{
    const Aufruf a =
        zerlegen(QStringLiteral("demo"), argumente, {QStringLiteral("--sekunden"), QStringLiteral("--eintrag")});
    if (!a.fehler.isEmpty())
        return aufruffehler(a.fehler);
    if (!a.woerter.isEmpty())
        return aufruffehler(QStringLiteral("„demo“ erwartet nur Optionen."));
    int sekunden = StandardDemosekunden;
    if (a.optionen.contains(QStringLiteral("--sekunden"))) {
        // zahlLesen already rules out negatives, so only the upper bound is checked here.
        // "--sekunden 0" dials and at once hangs up.
        const auto wert = zahlLesen(a.optionen[QStringLiteral("--sekunden")]);
        if (!wert || *wert > LaengsteDemo)
            return aufruffehler(QStringLiteral("„%1“ ist keine gültige Anzahl Sekunden (0 bis %2).")
                                    .arg(a.optionen[QStringLiteral("--sekunden")])
                                    .arg(LaengsteDemo));
        sekunden = static_cast<int>(*wert);
    }
    const QString eintrag = a.optionen.value(QStringLiteral("--eintrag"), Demoeintrag);

    const Ergebnis<Simulationszustand> z = sim.zustand();
    if (!z)
        return ausfuehrungsfehler(z.fehler().beschreibung);
    m_aus << "Simulation: " << sim.zustandsdatei() << "\n";
    // The entry is created only when missing, with fixed properties and not as the default. An
    // existing entry of that name keeps its own properties.
    if (!z->eintrag(eintrag)) {
        Eintragseigenschaften eigenschaften;
        eigenschaften.landeskennzahl = 49;
        eigenschaften.vorwahl = QStringLiteral("030");
        eigenschaften.rufnummer = QStringLiteral("0192658");
        eigenschaften.landUndVorwahlVerwenden = true;
        if (const Erfolg e = sim.eintragAnlegen(eintrag, eigenschaften, false); !e)
            return ausfuehrungsfehler(e.fehler().beschreibung);
        m_aus << "DFÜ-Eintrag „" << eintrag << "“ angelegt (Vorwahl 030, Rufnummer 0192658).\n";
    }

    const Ergebnis<Verbindungshandle> handle = sim.verbinden(eintrag, waehlzustand::Verbunden);
    if (!handle)
        return ausfuehrungsfehler(handle.fehler().beschreibung);
    // If the IP address cannot be read, "unbekannt" is printed and the demo goes on.
    m_aus << "„" << eintrag << "“ gewählt: Handle " << *handle << ", IP "
          << sim.ipAdresse(*handle).wertOder(QStringLiteral("unbekannt")) << ".\n";
    // Flushed so the dial message appears before the first second of waiting.
    m_aus.flush();

    // Each pass waits first and then counts. With 10 seconds, 600 × 10 = 6000 bytes sent and 5200
    // × 10 = 52000 bytes received are added to the connection in all.
    for (int s = 1; s <= sekunden; ++s) {
        // An abort hangs up and returns Abgebrochen even if hanging up fails; that failure only
        // changes the printed line.
        if (!m_warteEineSekunde()) {
            m_aus << "Abgebrochen.\n";
            const Erfolg e = sim.auflegen(*handle);
            m_aus << (e ? "Verbindung getrennt.\n" : "Die Verbindung konnte nicht getrennt werden.\n");
            return Abgebrochen;
        }
        // Someone else (the service's automatic disconnection, tarimon-sim
        // trennen) may have ended the connection meanwhile.
        if (sim.verbindungszustand(*handle).wertOder(waehlzustand::Getrennt) == waehlzustand::Getrennt) {
            // A state that cannot be read counts as disconnected. The demo then ends with success
            // and does not hang up again.
            m_aus << "Die Verbindung wurde von außen getrennt.\n";
            return Erfolgreich;
        }
        if (const Erfolg e = sim.datenHinzufuegen(*handle, DemoGesendetProSekunde, DemoEmpfangenProSekunde); !e)
            return ausfuehrungsfehler(e.fehler().beschreibung);
        // If the totals cannot be read, a default-constructed statistic is printed instead of
        // failing the demo.
        const Verbindungsstatistik summe = sim.statistik(*handle).wertOder({});
        m_aus << "Sekunde " << s << ": insgesamt " << summe.gesendet << " Bytes gesendet, " << summe.empfangen
              << " Bytes empfangen.\n";
        m_aus.flush();
    }
    // A normal end hangs up only after the last second has been counted.
    if (const Erfolg e = sim.auflegen(*handle); !e)
        return ausfuehrungsfehler(e.fehler().beschreibung);
    m_aus << "Verbindung mit „" << eintrag << "“ getrennt.\n";
    return Erfolgreich;
}

} // namespace tarimon
