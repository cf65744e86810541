// The login at start-up on a real user database: when it is shown, the
// automatic login, what the service gets of the user logged in (rights
// included), the login and log-off times, and the log-off's "ask next time".
#include "service/users/Benutzerverwaltung.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Prozesskontext.h"
#include "tests/service/users/Benutzerdatei.h"
#include "tests/support/ports/FalscheUhr.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QFile>

using namespace tarimon;
using namespace tarimon::benutzer;

namespace {

// The login dialog as a user would work it: he picks the entry with this
// text and types this password, or chooses "Beenden".
class SkriptAnmeldefenster final : public Anmeldefenster {
public:
    bool anmelden(Anmeldelogik& logik, const QString& systembenutzer, const Neuanmeldungen&) override
    {
        ++gezeigt;
        system = systembenutzer;
        for (const auto& e : logik.eintraege())
            texte << e.text;
        if (!eintrag)
            return false;
        return logik.bestaetigen(texte.indexOf(*eintrag), kennwort) == Anmeldelogik::Schritt::Angemeldet;
    }
    bool nachVorn() override { return true; }

    std::optional<QString> eintrag;
    QString kennwort;
    int gezeigt = 0;
    QString system;
    QStringList texte;
};

class BenutzerverwaltungTest : public test::Benutzerdatei {
protected:
    BenutzerverwaltungTest()
    {
        kontext.programmordner = programmordner;
        kontext.benutzerdatenbank = datei;
    }
    std::optional<Anmeldung> anmelden(const QStringList& argv)
    {
        return verwaltung.anmelden(Befehlszeile::auswerten(argv));
    }
    Wert angemeldet(const QString& name)
    {
        return wert("SELECT Angemeldet FROM Benutzer WHERE Benutzername = ?", {name});
    }

    Prozesskontext kontext;
    Benutzereinstellungen benutzereinstellungen{speicher, kontext};
    test::SkriptDialoge dialoge;
    test::FalscheUhr uhr;
    SkriptAnmeldefenster fenster;
    Benutzerverwaltung verwaltung{{benutzereinstellungen, kontext, dialoge, uhr, fenster,
                                   [](const QString&) { return false; }, QStringLiteral("anna")}};
};

} // namespace

TEST_F(BenutzerverwaltungTest, OhneDateiEntstehtSieUndNiemandMussSichAnmelden)
{
    ASSERT_TRUE(QFile::remove(datei));
    EXPECT_FALSE(anmelden({"/Benutzer", "anna"}));
    ASSERT_TRUE(QFile::exists(datei));
    EXPECT_EQ(QFile::permissions(datei) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    EXPECT_EQ(wert("SELECT Count(*) FROM Benutzer").ganzzahl(), 1);
    EXPECT_EQ(fenster.gezeigt, 0);
}

TEST_F(BenutzerverwaltungTest, WannDieAnmeldungErscheint)
{
    // The administrator alone, without password: no login.
    EXPECT_FALSE(anmelden({}));
    // ... with a password: the dialog, with the new-user entry and him.
    ausfuehren("UPDATE Benutzer SET Kennwort = 'chef' WHERE Benutzername = 'Administrator'");
    const auto a = anmelden({});
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->beenden); // "Beenden"
    EXPECT_EQ(fenster.texte, (QStringList{"(Als neuer Benutzer anmelden)", "Administrator"}));
    EXPECT_EQ(fenster.system, "anna");
    // He logs in with his password: it opens his connection database too.
    fenster.eintrag = "Administrator";
    fenster.kennwort = "CHEF";
    const auto admin = anmelden({});
    ASSERT_TRUE(admin);
    EXPECT_FALSE(admin->beenden);
    EXPECT_FALSE(admin->angemeldet);
    EXPECT_EQ(admin->datenbankkennwort, ";pwd=chef");
}

TEST_F(BenutzerverwaltungTest, BenutzerOhneKennwortWirdVonDerBefehlszeileAngemeldet)
{
    benutzerAnlegen("Anna", {}, profil.pfad("anna/"), "Anni");
    recht("Anna", "Beenden", "1");
    recht("Anna", "BudgetTrennen", "0");
    const auto a = anmelden({"/UEW", "/Benutzer", "ANNA", "/BudgetsAktualisieren"});
    ASSERT_TRUE(a);
    EXPECT_EQ(fenster.gezeigt, 0);
    EXPECT_TRUE(a->angemeldet);
    EXPECT_EQ(a->benutzerschluessel, "Anni");
    EXPECT_EQ(a->benutzername, "Anna");
    EXPECT_EQ(a->datenordner, profil.pfad("anna/"));
    EXPECT_TRUE(a->datenbankkennwort.isEmpty());
    EXPECT_EQ(angemeldet("Anna").datum(), uhr.jetzt());
    // Rights from her rows; those without a row as the service always took them.
    EXPECT_TRUE(a->rechte.darf(Recht::Beenden));
    EXPECT_FALSE(a->rechte.darf(Recht::BudgetTrennen));
    EXPECT_FALSE(a->rechte.darf(Recht::NichtSpeichern));
    EXPECT_TRUE(a->rechte.darf(Recht::BudgetAendern));
    EXPECT_TRUE(a->rechte.darf(Recht::KennwortLoeschen));
    EXPECT_TRUE(a->rechte.darf(Recht::OptionenAnpassen));

    uhr.vorstellenSekunden(3600);
    kontext.benutzername = a->benutzername;
    verwaltung.abmeldezeitSchreiben(kontext);
    EXPECT_EQ(wert("SELECT Abgemeldet FROM Benutzer WHERE Benutzername = 'Anna'").datum(), uhr.jetzt());
}

TEST_F(BenutzerverwaltungTest, OhneRechtezeilenDarfEinBenutzerNichtBeenden)
{
    benutzerAnlegen("Anna", {}, profil.pfad("anna/"));
    const auto a = anmelden({"/Benutzer", "Anna"});
    ASSERT_TRUE(a && a->angemeldet);
    EXPECT_FALSE(a->rechte.darf(Recht::Beenden));
    EXPECT_FALSE(a->rechte.darf(Recht::NichtSpeichern));
}

TEST_F(BenutzerverwaltungTest, BenutzerMitKennwortNurMitKennwort)
{
    benutzerAnlegen("Anna", "Geheim", profil.pfad("anna/"));
    // Named on the command line: the dialog stays open and he leaves.
    auto a = anmelden({"/Benutzer", "anna"});
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->beenden);
    EXPECT_EQ(fenster.gezeigt, 1);
    EXPECT_TRUE(angemeldet("Anna").istNull());
    // In the dialog with the password in another case.
    fenster.eintrag = "Anna";
    fenster.kennwort = "GEHEIM";
    a = anmelden({});
    ASSERT_TRUE(a && a->angemeldet);
    EXPECT_EQ(a->datenbankkennwort, ";pwd=Geheim");
    EXPECT_FALSE(angemeldet("Anna").istNull());
}

TEST_F(BenutzerverwaltungTest, NamenMitAnfuehrungszeichenTreffenNurIhreZeile)
{
    benutzerAnlegen("Anna \"x\" OR \"1\"=\"1", {}, profil.pfad("a/"));
    benutzerAnlegen("Bernd", {}, profil.pfad("b/"));
    const auto a = anmelden({"/Benutzer", "Anna \"x\" OR \"1\"=\"1"});
    ASSERT_TRUE(a && a->angemeldet);
    EXPECT_FALSE(angemeldet("Anna \"x\" OR \"1\"=\"1").istNull());
    EXPECT_TRUE(angemeldet("Bernd").istNull());
}

TEST_F(BenutzerverwaltungTest, NachDemAbmeldenWirdGefragt)
{
    benutzerAnlegen("Anna", {}, profil.pfad("anna/"));
    verwaltung.naechsteAnmeldungFragen();
    EXPECT_TRUE(anmelden({"/Benutzer", "anna"})->beenden);
    EXPECT_EQ(fenster.gezeigt, 1);
    // Only the login right after the log-off asks.
    EXPECT_TRUE(anmelden({"/Benutzer", "anna"})->angemeldet);
    EXPECT_EQ(fenster.gezeigt, 1);
}

TEST_F(BenutzerverwaltungTest, AutomatischMitDemNamenDesSystembenutzers)
{
    benutzerAnlegen("Anna", {}, profil.pfad("anna/"));
    benutzerAnlegen("Bernd", {}, profil.pfad("bernd/"));
    EXPECT_EQ(anmelden({"/autoanmelden"})->benutzername, "Anna");
    recht("Administrator", "AutoAnmelden", "1");
    EXPECT_EQ(anmelden({"/Benutzer", "Bernd"})->benutzername, "Anna"); // the option goes first
    EXPECT_EQ(fenster.gezeigt, 0);
}

TEST_F(BenutzerverwaltungTest, BenutzerOhneNameAufDerBefehlszeileIstDerAdministrator)
{
    benutzerAnlegen("Anna", {}, profil.pfad("anna/"));
    const auto a = anmelden({"/UEW", "/Benutzer"});
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->beenden);
    EXPECT_FALSE(a->angemeldet);
    EXPECT_EQ(a->rechte, Rechte::alle());
    EXPECT_EQ(fenster.gezeigt, 0);
}
