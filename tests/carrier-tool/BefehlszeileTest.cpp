// The command lines the other programs start Carrierwerk with.
#include "carrier-tool/Befehlszeile.h"

#include <gtest/gtest.h>

namespace tarimon::carrier {
namespace {

TEST(Befehlszeile, liestAssistentUndEigenschaftenAuchMitLeerzeichenImNamen)
{
    // The switches may arrive as separate arguments or all in one string. Names may span several
    // arguments and are joined with single spaces, e.g. "Nordnetz", "Plus" gives "Nordnetz Plus".
    struct Fall {
        QStringList argumente;
        Befehlszeile::Art art;
        QString carrier;
        QString benutzer;
        qint64 hWnd;
    };
    const Fall faelle[] = {
        {{"/New", "/Usr", "Anna", "/hWnd", "4711"}, Befehlszeile::Art::Assistent, "", "Anna", 4711},
        {{"/New", "/Usr", "/hWnd", "0"}, Befehlszeile::Art::Assistent, "", "", 0},
        {{"/New /Usr  /hWnd 12"}, Befehlszeile::Art::Assistent, "", "", 12},
        {{"/Prop", "Nordnetz", "Plus", "/Usr", "Anna", "Maier", "/hWnd", "7"},
         Befehlszeile::Art::Eigenschaften,
         "Nordnetz Plus",
         "Anna Maier",
         7},
        {{"/Prop Beispiel /Usr  /hWnd 0"}, Befehlszeile::Art::Eigenschaften, "Beispiel", "", 0},
        // Tarifblick passes "/hWnd" without a number: nobody but the service to tell.
        {{"/Prop", "Beispiel", "/Usr", "", "/hWnd"}, Befehlszeile::Art::Eigenschaften, "Beispiel", "", 0},
    };
    for (const Fall& f : faelle) {
        const auto b = Befehlszeile::lesen(f.argumente);
        ASSERT_TRUE(b) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(b->art, f.art);
        EXPECT_EQ(b->carrier, f.carrier);
        EXPECT_EQ(b->benutzer, f.benutzer);
        EXPECT_EQ(b->hWnd, f.hWnd);
    }
}

TEST(Befehlszeile, leereOderFremdeZeileIstKeinModulaufruf)
{
    // Refused: no arguments, one empty argument, "/New" without its other switches, "/Prop"
    // without a carrier, and a line not starting with a mode switch.
    for (const QStringList& a : {QStringList{}, QStringList{""}, QStringList{"/New"},
                                 QStringList{"/Prop", "/Usr", "/hWnd"}, QStringList{"Beispiel", "/Usr", "/hWnd", "0"}})
        EXPECT_FALSE(Befehlszeile::lesen(a)) << a.join(' ').toStdString();
    // The message shown when the program is started without a valid module call.
    const Meldung m = keinModulaufruf();
    EXPECT_EQ(m.titel, "Carrierwerk");
    EXPECT_EQ(m.text,
              "Dieses Programm ist ein Modul von Vantor Tarimon\nund kann nicht selbständig ausgeführt werden!");
}

} // namespace
} // namespace tarimon::carrier
