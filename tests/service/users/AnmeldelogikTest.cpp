// The login dialog's logic: the list, the automatic choice, the password
// check with its exact messages and the guard on "Beenden".
#include "service/users/Anmeldelogik.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

using namespace tarimon;
using namespace tarimon::benutzer;
using tarimon::datenbank::Benutzerzeile;

namespace {

// Three rows. The Administrator has no password and no folder. Anna has been renamed from "Anni",
// has a folder and no password. Bernd has the mixed-case password "GeHeim".
QList<Benutzerzeile> zeilen()
{
    Benutzerzeile admin;
    admin.Benutzername = admin.Ursprungsbenutzername = "Administrator";
    Benutzerzeile anna;
    anna.Benutzername = "Anna";
    anna.Ursprungsbenutzername = "Anni";
    anna.Datenordner = "/daten/anna/";
    Benutzerzeile bernd;
    bernd.Benutzername = bernd.Ursprungsbenutzername = "Bernd";
    bernd.Kennwort = "GeHeim";
    bernd.Datenordner = "/daten/bernd/";
    return {admin, anna, bernd};
}

} // namespace

// With the new-user entry the list is: 0 new user, 1 Administrator, 2 Anna, 3 Bernd. Without it,
// three entries starting with the Administrator.
TEST(Anmeldelogik, ListeBeginntMitNeuemBenutzerUndAdministrator)
{
    auto mit = Anmeldelogik::eintraege(zeilen(), true);
    ASSERT_EQ(mit.size(), 4);
    EXPECT_EQ(mit[0].text, "(Als neuer Benutzer anmelden)");
    EXPECT_EQ(mit[1].art, Anmeldeeintrag::Art::Administrator);
    EXPECT_EQ(mit[2].schluessel, "Anni"); // the key is the name he was created under
    EXPECT_EQ(mit[3].kennwort, "GeHeim");
    const auto ohne = Anmeldelogik::eintraege(zeilen(), false);
    ASSERT_EQ(ohne.size(), 3);
    EXPECT_EQ(ohne[0].text, "Administrator");
}

// The cases show that case and surrounding spaces on either side are ignored. An empty stored
// password accepts any input, but a stored password never accepts empty input.
TEST(Anmeldelogik, KennwortVergleich)
{
    struct Fall {
        const char* gespeichert;
        const char* eingabe;
        bool passt;
    };
    const Fall faelle[] = {
        {"", "", true},
        {"", "irgendwas", true}, // no password lets anyone in
        {"GeHeim", "geheim", true},
        {"GeHeim", " GEHEIM ", true},
        {" geheim ", "geheim", true},
        {"geheim", "", false},
        {"geheim", "geheim2", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Anmeldelogik::kennwortPasst(f.gespeichert, f.eingabe), f.passt)
            << f.gespeichert << " / " << f.eingabe;
}

// The cases cover each path. /UEW alone gives no name. /Benutzer gives the following name, or
// "Administrator" if none follows, and a later switch does not change it. /AutoAnmelden, or the
// login option, gives the system's name instead.
TEST(Anmeldelogik, NameFuerDieAutomatischeAnmeldung)
{
    struct Fall {
        QStringList argv;
        bool option;
        std::optional<QString> name;
    };
    const Fall faelle[] = {
        {{"/UEW"}, false, std::nullopt},
        {{"/Benutzer", "anna"}, false, "anna"},
        {{"/Benutzer"}, false, "Administrator"},
        {{"/Benutzer", "anna", "/BudgetsAktualisieren"}, false, "anna"},
        {{"/AutoAnmelden", "/Benutzer", "anna"}, false, "systemname"}, // the system's name goes first
        {{"/UEW"}, true, "systemname"},                                // the login option
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Anmeldelogik::automatischerName(Befehlszeile::auswerten(f.argv), f.option, "systemname"), f.name)
            << f.argv.join(' ').toStdString();
}

// automatischeWahl returns the list index, or -1 when the dialog must stay. It matches current
// names without regard to case and never picks an entry that has a password. vorauswahl demands
// the exact case.
TEST(Anmeldelogik, AutomatischNurOhneKennwortUndOhneRuecksichtAufGrossschreibung)
{
    test::SkriptDialoge dialoge;
    Anmeldelogik logik(Anmeldelogik::eintraege(zeilen(), true), false, dialoge);
    EXPECT_EQ(logik.automatischeWahl("ANNA"), 2);
    EXPECT_EQ(logik.automatischeWahl("administrator"), 1);
    EXPECT_EQ(logik.automatischeWahl("Bernd"), -1); // has a password: the dialog stays
    EXPECT_EQ(logik.automatischeWahl("Anni"), -1);  // the list shows current names
    EXPECT_EQ(logik.automatischeWahl("(Als neuer Benutzer anmelden)"), -1);
    EXPECT_EQ(logik.vorauswahl("anna"), -1); // the system's name must match exactly
    EXPECT_EQ(logik.vorauswahl("Anna"), 2);
}

// Each case builds fresh dialogs and fresh logic. The Administrator is given the password "chef"
// so that entry 1 needs one. Input of only spaces counts as no password, and the Administrator's
// message lacks the closing sentence about asking the Administrator.
TEST(Anmeldelogik, FalschesOderFehlendesKennwortWirdGesagt)
{
    struct Fall {
        int eintrag;
        const char* eingabe;
        const char* text;
    };
    const Fall faelle[] = {
        {3, "falsch",
         "Das angegebene Kennwort für den Benutzer 'Bernd' ist nicht korrekt!\nSie können Sie nur als Bernd "
         "anmelden, wenn Sie das richtige Kennwort eingeben.\n\nSollten Sie Ihr Kennwort nicht mehr wissen, wenden "
         "Sie sich an den Administrator."},
        {3, "  ",
         "Sie haben kein Kennwort für den Benutzer 'Bernd' angegeben!\nSie können Sie nur als Bernd anmelden, wenn "
         "Sie das richtige Kennwort eingeben.\n\nSollten Sie Ihr Kennwort nicht mehr wissen, wenden Sie sich an den "
         "Administrator."},
        {1, "",
         "Sie haben kein Kennwort für den Benutzer 'Administrator' angegeben!\nSie können Sie nur als Administrator "
         "anmelden, wenn Sie das richtige Kennwort eingeben."},
    };
    for (const auto& f : faelle) {
        auto z = zeilen();
        z[0].Kennwort = "chef";
        test::SkriptDialoge dialoge;
        dialoge.antworte(Antwort::Ok);
        Anmeldelogik logik(Anmeldelogik::eintraege(z, true), false, dialoge);
        EXPECT_EQ(logik.bestaetigen(f.eintrag, f.eingabe), Anmeldelogik::Schritt::Bleiben);
        ASSERT_EQ(dialoge.meldungen().size(), 1u);
        EXPECT_EQ(dialoge.meldungen()[0].text, QString::fromUtf8(f.text));
        EXPECT_EQ(dialoge.meldungen()[0].symbol, Meldungssymbol::Fehler);
        EXPECT_FALSE(logik.gewaehlt());
    }
}

// Index -1 stays on the dialog and index 0 leads to the new-user path. Bernd logs in with
// "GEHEIM", yet his connection uses the stored "GeHeim". For Anna the key is her original name
// "Anni" and the name is the current one; without a password her connection string is empty.
TEST(Anmeldelogik, AnmeldungGibtSchluesselOrdnerUndGespeichertesKennwort)
{
    test::SkriptDialoge dialoge;
    Anmeldelogik logik(Anmeldelogik::eintraege(zeilen(), true), false, dialoge);
    EXPECT_EQ(logik.bestaetigen(-1, ""), Anmeldelogik::Schritt::Bleiben); // nothing chosen
    EXPECT_EQ(logik.bestaetigen(0, ""), Anmeldelogik::Schritt::NeuerBenutzer);
    ASSERT_EQ(logik.bestaetigen(3, "GEHEIM"), Anmeldelogik::Schritt::Angemeldet);
    const Gewaehlt& g = *logik.gewaehlt();
    EXPECT_FALSE(g.administrator);
    EXPECT_EQ(g.schluessel, "Bernd");
    EXPECT_EQ(g.datenordner, "/daten/bernd/");
    // The database is opened with the password as stored, not as typed.
    EXPECT_EQ(g.verbindung, ";pwd=GeHeim");
    ASSERT_EQ(logik.bestaetigen(2, ""), Anmeldelogik::Schritt::Angemeldet);
    EXPECT_EQ(logik.gewaehlt()->schluessel, "Anni");
    EXPECT_EQ(logik.gewaehlt()->name, "Anna");
    EXPECT_TRUE(logik.gewaehlt()->verbindung.isEmpty());
}

// Two Ok answers are scripted for the two refusals. The boolean argument selects between two
// message wordings, as the differing endings show.
TEST(Anmeldelogik, BeendenNurWennJederBeendenDarf)
{
    test::SkriptDialoge dialoge;
    dialoge.antworte(Antwort::Ok).antworte(Antwort::Ok);
    Anmeldelogik logik(Anmeldelogik::eintraege(zeilen(), true), true, dialoge);
    EXPECT_FALSE(logik.beendenErlaubt(false));
    EXPECT_FALSE(logik.beendenErlaubt(true));
    ASSERT_EQ(dialoge.meldungen().size(), 2u);
    EXPECT_TRUE(dialoge.meldungen()[0].text.endsWith("beispielsweise der Administrator."));
    EXPECT_TRUE(dialoge.meldungen()[1].text.endsWith("verfügt, z. B. der Administrator."));
    EXPECT_TRUE(dialoge.meldungen()[0].text.startsWith(
        "Vantor Tarimon kann nicht beendet werden, weil mindestens ein Benutzer in der Liste Vantor Tarimon nicht "
        "beenden darf.\n\nDamit Vantor Tarimon beendet werden kann, muss sich ein Benutzer anmelden"));
    // The administrator's login lifts the guard.
    ASSERT_EQ(logik.bestaetigen(1, ""), Anmeldelogik::Schritt::Angemeldet);
    // Once the Administrator is logged in, quitting is allowed even though the guard was set.
    EXPECT_TRUE(logik.beendenErlaubt(false));
}
