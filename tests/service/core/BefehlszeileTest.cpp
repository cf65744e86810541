/*
 * Checks Befehlszeile::auswerten, which turns the argument list into fields for the entry to dial,
 * the target to start, the user name and the plain switches. The tables pin down the matching
 * rules. These cover how names of several arguments are joined with spaces, where each kind of
 * name ends, and which switch names match in any case and which only in exact case.
 */
#include "service/core/Befehlszeile.h"

#include <gtest/gtest.h>

using tarimon::Befehlszeile;

TEST(Befehlszeile, NamenNachStartRasUndStartMan)
{
    struct Fall {
        QStringList argv;
        QString ras;
        QString man;
    };
    // /StartRas and /StartMan take the words up to one ending in *#+, joined by spaces and without
    // the marker. They count only as the first argument. A missing marker or an empty name leaves
    // the field empty.
    const Fall faelle[] = {
        {{"/StartRas", "T-Online", "DSL*#+"}, "T-Online DSL", ""},
        {{"/StartMan", "Büro*#+", "/UEW"}, "", "Büro"},
        {{"/StartRas", "Ohne", "Ende"}, "", ""},     // no terminator: nothing is dialled
        {{"/UEW", "/StartRas", "Arcor*#+"}, "", ""}, // must start the line
        {{"/StartRas", "*#+"}, "", ""},              // empty name
    };
    for (const auto& f : faelle) {
        const auto b = Befehlszeile::auswerten(f.argv);
        EXPECT_EQ(b.startRasEintrag, f.ras) << f.argv.join(' ').toStdString();
        EXPECT_EQ(b.startManZiel, f.man) << f.argv.join(' ').toStdString();
    }
}

TEST(Befehlszeile, SchalterWerdenUeberallGefunden)
{
    const auto b = Befehlszeile::auswerten({"/autobeenden", "/budgetsaktualisieren", "/UEW", "/AutoAnmelden"});
    EXPECT_TRUE(b.budgetsAktualisieren); // any case
    EXPECT_FALSE(b.autoBeenden);         // exact case only
    EXPECT_TRUE(b.ohneAnwendungsfenster);
    EXPECT_TRUE(b.autoAnmelden);
    // Without /Benutzer the user is not marked as given, even though /AutoAnmelden is present.
    EXPECT_FALSE(b.benutzerAngegeben);
}

TEST(Befehlszeile, BenutzerNameEndetVorDemNaechstenSchalter)
{
    // The name runs over every argument up to the next one starting with a slash, joined by
    // spaces.
    const auto b = Befehlszeile::auswerten({"/benutzer", "Anna", "Maria", "/BudgetsAktualisieren"});
    EXPECT_TRUE(b.benutzerAngegeben);
    EXPECT_EQ(b.benutzer, "Anna Maria");
    EXPECT_TRUE(b.budgetsAktualisieren);
}

TEST(Befehlszeile, FormenVonBenutzer)
{
    struct Fall {
        QStringList argv;
        bool angegeben;
        QString name;
    };
    // /Benutzer marks the user as given even with no name after it. A following switch is not
    // taken as the name. A longer word that merely begins with Benutzer is not the switch.
    const Fall faelle[] = {
        {{"/Benutzer", "anna"}, true, "anna"},
        {{"/UEW", "/Benutzer", "anna", "/BudgetsAktualisieren"}, true, "anna"},
        {{"/UEW", "/Benutzer"}, true, ""},                    // at the end, without a name
        {{"/Benutzer", "/BudgetsAktualisieren"}, true, ""},   // a switch is no name
        {{"/BENUTZER", "Anna", "Maria"}, true, "Anna Maria"}, // any case
        {{"/Benutzername", "anna"}, false, ""},               // another word
        {{"/UEW"}, false, ""},
    };
    for (const auto& f : faelle) {
        const auto b = Befehlszeile::auswerten(f.argv);
        EXPECT_EQ(b.benutzerAngegeben, f.angegeben) << f.argv.join(' ').toStdString();
        EXPECT_EQ(b.benutzer, f.name) << f.argv.join(' ').toStdString();
    }
    EXPECT_TRUE(Befehlszeile::auswerten({"/autoanmelden"}).autoAnmelden);
}
