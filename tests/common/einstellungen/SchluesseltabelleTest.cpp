// Checks over the whole master table: no key can trap the start-up in an
// endless reset, an unreadable value of a key with a default reads as that
// default, and names are unambiguous in the case-blind store.
#include "common/einstellungen/Schluesseltabelle.h"
#include "common/einstellungen/Grundeinstellungen.h"

#include "tests/support/TemporaeresProfil.h"

#include <gtest/gtest.h>

#include <set>

using namespace tarimon;
using namespace std::chrono_literals;

namespace {

// Builds the text from pointer and size, so the table's name need not be terminated.
QString name(const Schluesseleintrag& e)
{
    return QString::fromUtf8(e.name.data(), qsizetype(e.name.size()));
}

// All kinds but Text and Liste are parsed from their stored text and so can be unreadable. A text
// or list value is returned as stored, as UnlesbareWerte shows.
bool hatZahlenart(const Schluesseleintrag& e)
{
    return e.art != Art::Text && e.art != Art::Liste;
}

// Reads a key by its kind and describes the outcome, so results of different
// kinds can be compared: the value as text, or "Fehler <number>".
QString gelesen(const Einstellungen& es, const Einstellungen::Angabe& a)
{
    // Turns a result into its formatted value on success and into "Fehler" plus the error number
    // on failure, so results of any kind compare as text.
    auto beschreibe = [](const auto& ergebnis, auto alsText) -> QString {
        return ergebnis.ok() ? alsText(*ergebnis) : QString("Fehler %1").arg(ergebnis.fehlernummer());
    };
    switch (eintrag(a.schluessel).art) {
    case Art::Schalter:
        return beschreibe(es.leseSchalter(a), [](bool b) { return QString(b ? "an" : "aus"); });
    case Art::Zahl:
        return beschreibe(es.leseZahl(a), [](std::int64_t z) { return QString::number(z); });
    case Art::Bruch:
        return beschreibe(es.leseBruch(a), [](Geld g) { return g.toText(4); });
    case Art::Datum:
    case Art::Kurzdatum:
        // An empty date reads as "kein Datum" rather than as an error.
        return beschreibe(es.leseDatum(a), [](const std::optional<QDate>& d) {
            return d ? d->toString(Qt::ISODate) : QString("kein Datum");
        });
    case Art::Text:
        return es.leseText(a);
    case Art::Liste:
        return es.leseListe(a).join('|');
    }
    // Reached only for a kind the switch does not list.
    return {};
}

Einstellungen::Angabe angabe(const Schluesseleintrag& e)
{
    return e.namensanfang ? Einstellungen::Angabe(e.schluessel, "Ziel") : Einstellungen::Angabe(e.schluessel);
}

} // namespace

TEST(Schluesseltabelle, JederSchluesselDerUngueltigSeinKannWirdBeimErststartGeschrieben)
{
    // The start-up answers an invalid setting by writing the first-start
    // values; a key it does not write would be invalid again after the reset.
    for (const Schluesseleintrag& e : schluesseltabelle()) {
        // Only numeric keys without a read default turn into an error when invalid, so only they
        // must be repaired by the reset.
        if (e.vorgabe.quelle != Lesevorgabe::Quelle::Keine || !hatZahlenart(e))
            continue;
        EXPECT_NE(e.erststart.quelle, Erststartwert::Quelle::Keiner) << name(e).toStdString();
        // The ISDN answer may be absent, and then UserHasISDN is left unwritten, so a key fed by
        // it would stay invalid.
        EXPECT_NE(e.erststart.quelle, Erststartwert::Quelle::IsdnAntwort) << name(e).toStdString();
    }
}

TEST(Schluesseltabelle, ErststartSchreibtNurOptionsGlobalUndBudgetDesBenutzers)
{
    for (const Schluesseleintrag& e : schluesseltabelle()) {
        if (e.erststart.quelle == Erststartwert::Quelle::Keiner)
            continue;
        // First-start values go only to Options, the user's Global or Budget, and never to a key
        // with namensanfang.
        EXPECT_TRUE(e.abschnitt == Abschnitt::Options || e.abschnitt == Abschnitt::BenutzerGlobal ||
                    e.abschnitt == Abschnitt::Budget)
            << name(e).toStdString();
        EXPECT_FALSE(e.namensanfang) << name(e).toStdString();
    }
}

TEST(Schluesseltabelle, NamenSindImAbschnittEindeutigOhneRuecksichtAufSchreibung)
{
    std::set<std::pair<QString, QString>> gesehen;
    for (const Schluesseleintrag& e : schluesseltabelle()) {
        // Per-user sections are tagged "{U}", which keeps them apart from a shared section of the
        // same name. The name is case-folded, so "Version" and "version" in one section collide.
        const auto schluessel =
            std::pair(abschnittsname(e.abschnitt) + (proBenutzer(e.abschnitt) ? "{U}" : ""), name(e).toCaseFolded());
        EXPECT_TRUE(gesehen.insert(schluessel).second) << name(e).toStdString();
    }
}

TEST(Schluesseltabelle, SchreibweisenDieAndereProgrammeErwarten)
{
    // These names look misspelt but are shared with the other programs.
    EXPECT_EQ(eintrag(Schluessel::SynchonizeTimeEveryConnection).name, "SynchonizeTimeEveryConnection");
    // The slash is part of the stored name.
    EXPECT_EQ(eintrag(Schluessel::UserOwnsSelect5_30).name, "UserOwnsSelect5/30");
    EXPECT_EQ(eintrag(Schluessel::AppPathBenutzer).name, "AppPath");
    EXPECT_EQ(eintrag(Schluessel::AppPathBenutzer).abschnitt, Abschnitt::BenutzerGlobal);
}

TEST(Schluesseltabelle, HinweiskennungenWaehlenIhrenSchluessel)
{
    const std::pair<QString, Schluessel> faelle[] = {
        {"Trennen", Schluessel::NoModemEndWarning},
        {"RASVorlaufzeit", Schluessel::NoRASTimeWarning},
        {"Rückruf", Schluessel::NoCallbackTip},
        {"MittlereMaustasteTrennen", Schluessel::NoMiddleMouseButtonDisconnectTip},
        {"ComputerAbschalten", Schluessel::NoPowerOffTip},
        {"Unbekannt", Schluessel::NoModemConnWarning},
        {"", Schluessel::NoModemConnWarning},
    };
    // Unknown and empty tags fall back to NoModemConnWarning.
    for (const auto& [tag, schluessel] : faelle)
        EXPECT_EQ(hinweisschluessel(tag), schluessel) << tag.toStdString();
}

class UnlesbareWerte : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    Einstellungen anna{Einstellungsspeicher(profil.pfad("config/tarimon/einstellungen.db"), 500ms),
                       "Anna",
                       {profil.pfad("data/tarimon/"), QLocale("de_DE"), Land::Deutschland}};
};

TEST_F(UnlesbareWerte, LesenWieFehlendeOderMeldenUngueltigeEinstellungen)
{
    // Baseline: what each key reads as while nothing is stored.
    std::map<Schluessel, QString> fehlend;
    for (const Schluesseleintrag& e : schluesseltabelle())
        fehlend[e.schluessel] = gelesen(anna, angabe(e));

    QList<Einstellungsspeicher::Eintrag> kaputt;
    // Every key gets the text "kaputt", written in one batch under the section and full key name
    // the settings object itself uses.
    for (const Schluesseleintrag& e : schluesseltabelle())
        kaputt.append({anna.abschnitt(e.abschnitt), anna.schluesselname(angabe(e)), "kaputt"});
    ASSERT_TRUE(anna.speicher().schreiben(kaputt).ok());

    for (const Schluesseleintrag& e : schluesseltabelle()) {
        const QString ergebnis = gelesen(anna, angabe(e));
        SCOPED_TRACE(name(e).toStdString());
        if (!hatZahlenart(e)) {
            EXPECT_EQ(ergebnis, "kaputt");
        } else if (e.vorgabe.quelle == Lesevorgabe::Quelle::Keine) {
            // Without a read default an unreadable value is a type error, and the baseline shows a
            // missing value gave the same error.
            EXPECT_EQ(ergebnis, QString("Fehler %1").arg(fehlernr::TypUnvertraeglich));
            EXPECT_EQ(fehlend[e.schluessel], ergebnis);
        } else if (e.vorgabe.quelle == Lesevorgabe::Quelle::VomAufrufer) {
            EXPECT_EQ(ergebnis, QString("Fehler %1").arg(fehlernr::ElementFehlt));
        } else {
            // With a default from the table, an unreadable value reads exactly like a missing one.
            EXPECT_FALSE(ergebnis.startsWith("Fehler")) << ergebnis.toStdString();
            EXPECT_EQ(ergebnis, fehlend[e.schluessel]);
        }
    }

    // One reset cures every invalid setting.
    ASSERT_TRUE(schreibeGrundeinstellungen(anna, {QDate(2004, 3, 15), 7, 0, true, std::nullopt}).ok());
    // hatIsdn is nullopt here. This only works because no key needing repair takes its value from
    // the ISDN answer, as the first test checks.
    for (const Schluesseleintrag& e : schluesseltabelle()) {
        if (e.vorgabe.quelle == Lesevorgabe::Quelle::Keine && hatZahlenart(e)) {
            EXPECT_FALSE(gelesen(anna, angabe(e)).startsWith("Fehler")) << name(e).toStdString();
        }
    }
}
