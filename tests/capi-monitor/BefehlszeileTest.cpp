// The command line of TRCapi: what the counter service passes is accepted,
// anything else is refused (and then shown as a box by the program).
#include "capi-monitor/Befehlszeile.h"

#include <gtest/gtest.h>

using tarimon::capi::Befehlszeile;

// Each case gives the arguments and the expected number and test flag. The number follows
// "/hwnd:", and "/test" counts whether it is a separate argument or glued to the number as in
// "/hwnd:77/test". Arguments after those two are ignored.
TEST(Befehlszeile, WasDerDienstUebergibt)
{
    struct Fall {
        QStringList argumente;
        qint64 nummer;
        bool test;
    };
    for (const Fall& f : {Fall{{"/hwnd:1234"}, 1234, false}, Fall{{"/hwnd:1234", "/test"}, 1234, true},
                          Fall{{"/hwnd:77/test"}, 77, true}, Fall{{"/hwnd:5", "/test", "weiteres"}, 5, true}}) {
        const auto b = Befehlszeile::lesen(f.argumente);
        ASSERT_TRUE(b.has_value()) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->dienstnummer, f.nummer);
        EXPECT_EQ(b->testmodus, f.test);
    }
}

TEST(Befehlszeile, AllesAndereWirdAbgewiesen)
{
    // Refused: no "/hwnd:" at all, an empty or non-numeric number, trailing letters, zero or
    // negative numbers, the switch in capitals, anything before it, a repeated switch, and a
    // 20-digit number that no qint64 can hold.
    for (const QStringList& a :
         {QStringList{}, QStringList{"/test"}, QStringList{"/hwnd:"}, QStringList{"/hwnd:abc"},
          QStringList{"/hwnd:12x"}, QStringList{"/hwnd:0"}, QStringList{"/hwnd:-5"}, QStringList{"/HWND:12"},
          QStringList{"x", "/hwnd:12"}, QStringList{"/hwnd:1", "/hwnd:2"}, QStringList{"/hwnd:99999999999999999999"}}) {
        EXPECT_FALSE(Befehlszeile::lesen(a).has_value()) << a.join(' ').toStdString();
    }
}

TEST(Befehlszeile, MeldungFuerDenFalschenAufruf)
{
    // The refusal is one fixed German sentence titled TRCapi with the error symbol; the program
    // shows it as a box.
    const tarimon::Meldung m = tarimon::capi::falscheBefehlszeile();
    EXPECT_EQ(m.text, QStringLiteral(
                          "Dieses Programm ist ein Modul von Tarimon und kann nicht selbständig ausgeführt werden."));
    EXPECT_EQ(m.titel, QStringLiteral("TRCapi"));
    EXPECT_EQ(m.symbol, tarimon::Meldungssymbol::Fehler);
}
