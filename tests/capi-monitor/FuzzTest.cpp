// Random, mutated and truncated frames and CAPI messages, a bounded number
// with a fixed seed: the monitor never crashes, never reads past a message,
// and its status text keeps its shape whatever the line sends.
#include "capi-monitor/DKanalDekoder.h"
#include "capi-monitor/Statustext.h"
#include "tests/capi-monitor/MonitorFixture.h"

#include <QRegularExpression>

#include <random>

using namespace tarimon;
using namespace tarimon::capi;
using namespace tarimon::capi::test;
namespace typ = tarimon::capi::nachrichtentyp;

namespace {

std::vector<Rahmen> musterrahmen()
{
    return {
        ui(Rundruf, q931(0x01, typ::Setup,
                         {traeger(0x10), kanal(1), rufendNational("301234567"), gerufen("4711"),
                          nummer(0x74, {0x21, 0x00, 0x8F}, "301111"), hoehereSchicht(0x01)})),
        iRahmen(TeiA, q931(0x81, typ::Connect, {nummer(0x4C, {0x21, 0x80}, "891234")})),
        iRahmen(TeiA, q931(0x82, typ::CallProceeding, {kanal(2)})),
        iRahmen(TeiA, q931(0x82, typ::SetupAcknowledge, {kanal(1)})),
        iRahmen(TeiA, q931(0x01, typ::SuspendAcknowledge)),
        iRahmen(TeiA, q931(0x05, typ::ResumeAcknowledge)),
        iRahmen(TeiA, q931(0x01, typ::Disconnect)),
        iRahmen(TeiA, q931(0x01, typ::Release)),
        ui(Rundruf, q931Lang(0x0105, typ::Setup, {gerufen("1")})),
        rr(TeiA),
    };
}

// The shape the counter service parses: n:state,local,remote,code.
const QRegularExpression Zeilenform(
    QStringLiteral(R"(^\d+:(|klingelt|ruft|< besetzt|> besetzt|< wartet|> wartet),[0-9*#]{0,29}(<[0-9*#]{1,29})?,)"
                   R"([0-9*#]{0,29}(>[0-9*#]{1,29})?,\d+$)"));

} // namespace

class Fuzz : public MonitorFixture {};

TEST_F(Fuzz, ZufaelligeRahmenUndNachrichten)
{
    starten(2);
    std::mt19937 zufall(20040105);
    auto zahl = [&zufall](int bis) { return std::uniform_int_distribution<int>(0, bis)(zufall); };
    const std::vector<Rahmen> muster = musterrahmen();

    for (int runde = 0; runde < 20'000; ++runde) {
        Rahmen r = muster[static_cast<std::size_t>(zahl(static_cast<int>(muster.size()) - 1))];
        QByteArray nachricht;
        switch (zahl(4)) {
        case 0: // noise
            r.resize(static_cast<std::size_t>(zahl(48)));
            for (auto& b : r)
                b = static_cast<std::uint8_t>(zahl(255));
            break;
        case 1: // a few bytes changed
            for (int i = zahl(3); i >= 0 && !r.empty(); --i)
                r[static_cast<std::size_t>(zahl(static_cast<int>(r.size()) - 1))] =
                    static_cast<std::uint8_t>(zahl(255));
            break;
        case 2: // cut short
            r.resize(static_cast<std::size_t>(zahl(static_cast<int>(r.size()))));
            break;
        case 3: { // a whole message cut short, its header left as it was
            nachricht = spurAnzeige(zahl(1) == 1, static_cast<std::uint32_t>(zahl(3)), r);
            nachricht.truncate(zahl(static_cast<int>(nachricht.size())));
            break;
        }
        default: { // any message at all, with a length field that may lie
            nachricht.resize(zahl(40));
            for (auto& c : nachricht)
                c = static_cast<char>(zahl(255));
            if (nachricht.size() >= 6 && zahl(1)) {
                nachricht[4] = static_cast<char>(befehl::Manufacturer);
                nachricht[5] = static_cast<char>(unterbefehl::Ind);
            }
            break;
        }
        }
        if (nachricht.isNull())
            nachricht = spurAnzeige(zahl(1) == 1, static_cast<std::uint32_t>(zahl(3)), r);
        monitor.nachrichtBehandeln(nachricht);

        if (zahl(50) == 0) {
            uhr.vorstellen(zahl(40'000));
            monitor.takt();
        }
        if (runde % 97 == 0) {
            const QStringList zeilen = monitor.letzterStatustext().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            if (monitor.letzterStatustext().isEmpty())
                continue;
            ASSERT_EQ(zeilen.size(), 4) << monitor.letzterStatustext().toStdString();
            for (const QString& z : zeilen)
                ASSERT_TRUE(Zeilenform.match(z).hasMatch()) << z.toStdString();
        }
    }
}

TEST(FuzzDekoder, JederAnfangEinesGueltigenRahmens)
{
    tarimon::test::FalscheUhr uhr;
    Rufslottabelle tabelle(1, uhr.monotonMs());
    DKanalDekoder dekoder(tabelle);
    for (const Rahmen& r : musterrahmen()) {
        for (std::size_t n = 0; n <= r.size(); ++n) {
            // A copy of exactly n bytes, so a read past it is caught by the
            // sanitizers of a checked build.
            const Rahmen anfang(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n));
            dekoder.rahmenDekodieren(1, bytes(anfang), uhr.monotonMs());
            for (const QString& z : statustext(tabelle).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                ASSERT_TRUE(Zeilenform.match(z).hasMatch()) << z.toStdString();
        }
    }
}
