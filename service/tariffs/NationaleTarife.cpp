// The rate tables of the national carriers and the lookup over them.
//
// Each carrier's zones are grouped; a group holds the zones priced alike and
// an ordered list of rules. A rule names the day types and hours it covers,
// the option it needs, and what it sets; the first rule that matches wins, so
// a row "otherwise" simply comes last. Where the zones of a group differ only
// in price (the Select variants), a rule carries one price per zone column.
#include "service/tariffs/NationaleTarife.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tarimon::tarife {

namespace {

const QString Telekom = QStringLiteral("Deutsche Telekom");
const QString Pta = QStringLiteral("PTA");
const QString Swisscom = QStringLiteral("swisscom");

// Day types as bits: bit n stands for day type n.
constexpr std::uint8_t tag(int n)
{
    return static_cast<std::uint8_t>(1u << n);
}
constexpr std::uint8_t Werktag = tag(1) | tag(5); // 5: weekday of the Christmas period
constexpr std::uint8_t Wochenende = tag(2) | tag(3);
// The national AktivPlus rates count every non-working day type as weekend.
constexpr std::uint8_t WochenendeMit4 = tag(2) | tag(3) | tag(4);
constexpr std::uint8_t NurTyp1 = tag(1);
constexpr std::uint8_t JederTag = 0xFF;

// Hours as bits, von..bis inclusive.
constexpr std::uint32_t std_(int von, int bis)
{
    std::uint32_t m = 0;
    for (int h = von; h <= bis; ++h)
        m |= 1u << h;
    return m;
}
constexpr std::uint32_t Ganztags = std_(0, 23);

// Conditions a rule can demand of the user's options; erfuellt checks each one against the
// Tarifauswahl, and a rule whose condition fails is skipped like one for another hour.
enum class Bedingung : std::uint8_t {
    Immer,
    MitA,         // AktivPlus or T-Net 100
    OhneAAnalog,  // neither, analogue line
    OhneAIsdn,    // neither, ISDN line
    OhneA,        // neither
    MitAktivPlus, // AktivPlus alone (mobile and international rates)
    OhneAktivPlus,
    MitDigital, // Austrian digital exchange
    OhneDigital,
};

// betrag is the unit price as a fraction of the euro (3,1 Cent is stored as 0.031) and goes to
// slEinheitPreis, while anzeige becomes sPreisAnzeige.
struct Preis {
    float betrag;
    const char16_t* anzeige; // nullptr: the caption stays
};
using Preise = std::array<std::optional<Preis>, 3>; // per zone column

// Fills all three columns alike, so a rule built with it gives the same price whichever spalte the
// zone names.
constexpr Preise alle(Preis p)
{
    return {p, p, p};
}

// A rule matches when the bit of the day type is set in tage, the bit of the hour is set in
// stunden and erfuellt accepts bedingung. The macros below fill the trailing fields by position
// (preise, xxl, einheitenVerborgen, preisanzeigeVerborgen, hinweis), so their order must not
// change.
struct Regel {
    std::uint8_t tage;
    std::uint32_t stunden;
    Bedingung bedingung;
    const char16_t* tarifzeit;
    float sekunden; // 0: the unit length stays
    Preise preise{};
    bool xxl = false; // free under T-ISDN xxl when its day rule holds
    bool einheitenVerborgen = false;
    bool preisanzeigeVerborgen = false;
    const char16_t* hinweis = nullptr;
};

// spalte indexes the rule's Preise array and so must lie in 0..2.
struct Zone {
    const char16_t* name;
    int spalte; // price column of the group's rules
};

// ausland marks the international groups: only these are searched for a country taken out of
// "GlobalCall (...)", and only these make anwenden rewrite the zone into that form.
struct Zonengruppe {
    std::span<const Zone> zonen;
    std::span<const Regel> regeln;
    bool ausland = false;
};

// --- Deutsche Telekom ---------------------------------------------------

constexpr Preis P_3_1{0.031f, u"3,1 Cent pro Durchlauf:"};
constexpr Preis P_1_6{0.016f, u"1,6 Cent pro Durchlauf:"};
constexpr Preis P_4_6{0.046f, u"4,6 Cent pro Durchlauf:"};
constexpr Preis P_2_6{0.026f, u"2,6 Cent pro Durchlauf:"};
constexpr Preis P_6_2{0.062f, u"6,2 Cent pro Durchlauf:"};
constexpr Preis P_24_6{0.246f, u"24,6 Cent pro Durchlauf:"};
constexpr Preis P_20{0.2f, u"20 Cent pro Durchlauf:"};
constexpr Preis P_6{0.06f, u"6 Cent pro Durchlauf:"};

// Column 0 keeps the default price of 6 Cent; the Select variants have their own.
constexpr Preise CitySelect{std::nullopt, Preis{0.055f, u"5,5 Cent pro Durchlauf:"},
                            Preis{0.043f, u"4,3 Cent pro Durchlauf:"}};

// 01801 and 01910 share column 0 with City and so are charged exactly like it.
const Zone CityZonen[] = {
    {u"City", 0}, {u"01801", 0}, {u"01910", 0}, {u"City (Select 5/10)", 1}, {u"City (Select 5/30)", 2}};
// The rules split first on the condition (MitA before OhneA, which never both hold) and then on
// hour and day. The weekday hours differ by condition: with AktivPlus the day rate runs 7..17,
// without it 9..17. Day type 4 is in none of these masks, so City names no tariff then.
const Regel CityRegeln[] = {
    {Werktag, std_(7, 17), Bedingung::MitA, u"Tag (AktivPlus)", 60, alle(P_3_1)},
    {Werktag, std_(0, 6) | std_(18, 23), Bedingung::MitA, u"Abend (AktivPlus)", 60, alle(P_1_6)},
    {Wochenende, Ganztags, Bedingung::MitA, u"Abend (AktivPlus)", 60, alle(P_1_6), true},
    {Werktag, std_(9, 17), Bedingung::OhneA, u"Tag", 90, CitySelect},
    {Werktag, std_(0, 8) | std_(18, 23), Bedingung::OhneA, u"Abend", 240, CitySelect},
    {Wochenende, Ganztags, Bedingung::OhneA, u"Abend", 240, CitySelect, true},
};

const Zone DeutschlandZonen[] = {
    {u"Deutschland", 0}, {u"Deutschland (Select 5/10)", 1}, {u"Deutschland (Select 5/30)", 2}};
// Without AktivPlus or T-Net 100 the line type decides. On an analogue line a weekday runs Tag
// 7..17, Freizeit 18..20 and Abend for the remaining hours, so the three rows for it cover all 24
// hours between them.
const Regel DeutschlandRegeln[] = {
    {Werktag, std_(7, 17), Bedingung::MitA, u"Tag (AktivPlus)", 60, alle(P_4_6)},
    {Werktag, std_(0, 6) | std_(18, 23), Bedingung::MitA, u"Abend (AktivPlus)", 60, alle(P_2_6)},
    {WochenendeMit4, Ganztags, Bedingung::MitA, u"Abend (AktivPlus)", 60, alle(P_2_6), true},
    // analogue line
    {Werktag, std_(7, 17), Bedingung::OhneAAnalog, u"Tag", 60,
     Preise{Preis{0.122f, u"12,2 Cent pro Durchlauf:"}, Preis{0.1104f, u"11,04 Cent pro Durchlauf:"},
            Preis{0.086f, u"8,6 Cent pro Durchlauf:"}}},
    {Werktag, std_(18, 20), Bedingung::OhneAAnalog, u"Freizeit", 60,
     Preise{Preis{0.061f, u"6,1 Cent pro Durchlauf:"}, Preis{0.055f, u"5,5 Cent pro Durchlauf:"},
            Preis{0.043f, u"4,3 Cent pro Durchlauf:"}}},
    {Werktag, std_(0, 6) | std_(21, 23), Bedingung::OhneAAnalog, u"Abend", 60, alle(P_3_1)},
    {Wochenende, std_(7, 20), Bedingung::OhneAAnalog, u"Freizeit", 60,
     Preise{Preis{0.046f, u"4,6 Cent pro Durchlauf:"}, Preis{0.0414f, u"4,14 Cent pro Durchlauf:"},
            Preis{0.0322f, u"3,2 Cent pro Durchlauf:"}}},
    {Wochenende, std_(0, 6) | std_(21, 23), Bedingung::OhneAAnalog, u"Abend", 60, alle(P_3_1)},
    // ISDN line
    {Werktag, std_(7, 17), Bedingung::OhneAIsdn, u"Tag", 60,
     Preise{Preis{0.091f, u"9,1 Cent pro Durchlauf:"}, Preis{0.083f, u"8,3 Cent pro Durchlauf:"},
            Preis{0.064f, u"6,4 Cent pro Durchlauf:"}}},
    {Werktag, std_(0, 6) | std_(18, 23), Bedingung::OhneAIsdn, u"Abend", 60, alle(P_3_1)},
    {Wochenende, Ganztags, Bedingung::OhneAIsdn, u"Abend", 60, alle(P_3_1)},
};

// Service numbers: one zone per group, the same at every hour of every day.
#define TARIMON_DIENST(bezeichner, zone, tarif, sekunden, ...)                                                         \
    const Zone bezeichner##Zonen[] = {{zone, 0}};                                                                      \
    const Regel bezeichner##Regeln[] = {{JederTag, Ganztags, Bedingung::Immer, tarif, sekunden, __VA_ARGS__}};

// Each use makes a one-zone group whose only rule covers every day and hour. The arguments after
// the prices fill xxl, einheitenVerborgen, preisanzeigeVerborgen and hinweis in that order. So
// 01802 and 01804 hide the units and add a note, and 0800 also hides the price display.
TARIMON_DIENST(S0190a, u"0190-1/2/3/5", u"0190-Service", 6, alle(P_6_2))
TARIMON_DIENST(S0190b, u"0190-4/6", u"0190-Service", 9, alle(P_6_2))
TARIMON_DIENST(S0190c, u"0190-7/9", u"0190-Service", 3, alle(P_6_2))
TARIMON_DIENST(S01908, u"01908", u"0190-Service", 2, alle(P_6_2))
TARIMON_DIENST(S01803, u"01803", u"0180-Service", 40, alle(P_6_2))
TARIMON_DIENST(S01805, u"01805", u"0180-Service", 30, alle(P_6_2))
TARIMON_DIENST(S01802, u"01802", u"0180-Service", einheit::Einmalbetrag, alle(P_6_2), false, true, false,
               u"Sie können bei dieser Verbindung für 6,2 Cent solange telefonieren, wie Sie möchten.")
// The caption names the price actually charged, 24,6 Cent.
TARIMON_DIENST(S01804, u"01804", u"0180-Service", einheit::Einmalbetrag, alle(P_24_6), false, true, false,
               u"Sie können bei dieser Verbindung für 24,6 Cent solange telefonieren, wie Sie möchten.")
TARIMON_DIENST(S0800, u"0800 freecall", u"(kostenlos)", einheit::Kostenlos, alle(Preis{0.0f, nullptr}), false, true,
               true, u"Bei der laufenden Verbindung fallen keine Telefongebühren an.")
#undef TARIMON_DIENST

// Mobile networks.
const Zone MobilDZonen[] = {{u"T-C-Netz", 0}, {u"D1-Telekom", 0}, {u"D2 privat", 0}};
// Only AktivPlus itself counts here, not T-Net 100, and the two conditions exclude each other, so
// exactly one row applies at any time.
const Regel MobilDRegeln[] = {
    {JederTag, Ganztags, Bedingung::MitAktivPlus, u"Standardtarif", 60, alle(P_20)},
    {JederTag, Ganztags, Bedingung::OhneAktivPlus, u"Standardtarif", 60, alle(P_24_6)},
};
const Zone MobilE2Zonen[] = {{u"E2 Interkom", 0}};
const Regel MobilE2Regeln[] = {
    {JederTag, Ganztags, Bedingung::MitAktivPlus, u"Standardtarif", 60, alle(P_24_6)},
    {JederTag, Ganztags, Bedingung::OhneAktivPlus, u"Standardtarif", 60,
     alle(Preis{0.292f, u"29,2 Cent pro Durchlauf:"})},
};
const Zone MobilEPlusZonen[] = {{u"E-Plus", 0}};
const Regel MobilEPlusRegeln[] = {
    {JederTag, Ganztags, Bedingung::MitAktivPlus, u"Standardtarif", 60,
     alle(Preis{0.231f, u"23,1 Cent pro Durchlauf:"})},
    {JederTag, Ganztags, Bedingung::OhneAktivPlus, u"Standardtarif", 60,
     alle(Preis{0.277f, u"27,7 Cent pro Durchlauf:"})},
};
const Zone MobilboxZonen[] = {{u"C-Mobilboxen", 0}};
const Regel MobilboxRegeln[] = {
    {Werktag, std_(9, 17), Bedingung::Immer, u"Standardtarif", 11.4f, alle(P_6)},
    {JederTag, Ganztags, Bedingung::Immer, u"Spartarif", 16.7f, alle(P_6)},
};

// International zones: the rate depends neither on day nor hour.
#define TARIMON_AUSLAND_SPAR(bezeichner, standard, spar)                                                               \
    const Regel bezeichner##Regeln[] = {                                                                               \
        {JederTag, Ganztags, Bedingung::OhneAktivPlus, u"Standardtarif", 60, alle(standard)},                          \
        {JederTag, Ganztags, Bedingung::MitAktivPlus, u"Spartarif (AktivPlus)", 60, alle(spar)},                       \
    };
// The variadic argument is the Preise array; passing {} leaves every column empty, so such a zone
// changes only the unit length and keeps the price already in the state.
#define TARIMON_AUSLAND(bezeichner, sekunden, ...)                                                                     \
    const Regel bezeichner##Regeln[] = {                                                                               \
        {JederTag, Ganztags, Bedingung::Immer, u"Standardtarif", sekunden, __VA_ARGS__}};

// All zones of a group sit in column 0, since their rules use alle.
const Zone A1Zonen[] = {{u"Belgien", 0},  {u"Dänemark", 0},    {u"Frankreich", 0},    {u"Großbritannien", 0},
                        {u"Italien", 0},  {u"Kanada", 0},      {u"Liechtenstein", 0}, {u"Luxemburg", 0},
                        {u"Monaco", 0},   {u"Niederlande", 0}, {u"Nordirland", 0},    {u"Österreich", 0},
                        {u"Schweiz", 0},  {u"Spanien", 0},     {u"Vatikanstadt", 0},  {u"USA", 0},
                        {u"Finnland", 0}, {u"Gibraltar", 0},   {u"Irland", 0},        {u"Malta", 0},
                        {u"Norwegen", 0}, {u"San Marino", 0},  {u"Schweden", 0}};
// A Preis written in place must be wrapped in parentheses, because the comma inside its braces
// would otherwise split it into two macro arguments.
TARIMON_AUSLAND_SPAR(A1, (Preis{0.123f, u"12,3 Cent pro Durchlauf:"}), P_4_6)
const Zone A2Zonen[] = {{u"Portugal", 0}, {u"Puerto Rico", 0}};
TARIMON_AUSLAND_SPAR(A2, (Preis{0.122f, u"12,2 Cent pro Durchlauf:"}), (Preis{0.098f, u"9,8 Cent pro Durchlauf:"}))
const Zone A3Zonen[] = {{u"Tschechien", 0}, {u"Griechenland", 0}, {u"Island", 0}};
TARIMON_AUSLAND_SPAR(A3, P_24_6, (Preis{0.149f, u"14,9 Cent pro Durchlauf:"}))
const Zone A4Zonen[] = {{u"Ungarn", 0},   {u"Polen", 0},    {u"Türkei", 0},    {u"Jugoslawien", 0},
                        {u"Kroatien", 0}, {u"Slowakei", 0}, {u"Slowenien", 0}, {u"Zypern", 0}};
TARIMON_AUSLAND_SPAR(A4, P_24_6, P_20)

const Zone AlbanienZonen[] = {{u"Albanien", 0}};
TARIMON_AUSLAND(Albanien, 60, alle(Preis{0.307f, u"30,7 Cent pro Durchlauf:"}))
const Zone A43Zonen[] = {{u"Bulgarien", 0}, {u"Weißrussland", 0}};
TARIMON_AUSLAND(A43, 60, alle(Preis{0.43f, u"43 Cent pro Durchlauf:"}))
const Zone A49Zonen[] = {{u"Israel", 0}, {u"Rumänien", 0}, {u"Ukraine", 0}};
TARIMON_AUSLAND(A49, 60, alle(Preis{0.491f, u"49,1 Cent pro Durchlauf:"}))
const Zone A79Zonen[] = {{u"Australien", 0}, {u"Hongkong", 0}, {u"Japan", 0}, {u"Korea", 0}, {u"Taiwan", 0}};
TARIMON_AUSLAND(A79, 60, alle(Preis{0.797f, u"79,7 Cent pro Durchlauf:"}))
const Zone A104Zonen[] = {{u"Mexiko", 0}, {u"Dominikanische Republik", 0}};
TARIMON_AUSLAND(A104, 60, alle(Preis{1.04f, u"1.04 € pro Durchlauf:"}))
const Zone A122Zonen[] = {{u"Argentinien", 0}, {u"China", 0}};
TARIMON_AUSLAND(A122, 60, alle(Preis{1.22f, u"1,22 € pro Durchlauf:"}))

// At the default price of 6 Cent, with short units instead.
const Zone S6Zonen[] = {{u"Baltikum", 0}, {u"Ägypten", 0}, {u"Tunesien", 0}, {u"Marokko", 0},  {u"Algerien", 0},
                        {u"Libanon", 0},  {u"Syrien", 0},  {u"Libyen", 0},   {u"Jordanien", 0}};
// With no prices, S6 only sets a 6-second unit; the same holds for the short-unit groups below.
TARIMON_AUSLAND(S6, 6, {})
const Zone S334Zonen[] = {{u"Neuseeland", 0}, {u"Singapur", 0}};
TARIMON_AUSLAND(S334, 3.34f, {})
const Zone S24Zonen[] = {{u"Malaysia", 0}};
TARIMON_AUSLAND(S24, 2.4f, {})
const Zone S261Zonen[] = {
    {u"Iran", 0}, {u"Kolumbien", 0}, {u"Philippinen", 0}, {u"Saudi Arabien", 0}, {u"Vereinigte Arabische Emirate", 0}};
TARIMON_AUSLAND(S261, 2.61f, {})
const Zone S3Zonen[] = {{u"Chile", 0}};
TARIMON_AUSLAND(S3, 3, {})
const Zone S355Zonen[] = {{u"Brasilien", 0}};
TARIMON_AUSLAND(S355, 3.55f, {})
const Zone S273Zonen[] = {{u"Südafrika", 0}};
TARIMON_AUSLAND(S273, 2.73f, {})
const Zone S231Zonen[] = {{u"Restliche Welt", 0}};
TARIMON_AUSLAND(S231, 2.31f, {})
#undef TARIMON_AUSLAND
#undef TARIMON_AUSLAND_SPAR

#define TARIMON_GRUPPE(bezeichner)                                                                                     \
    Zonengruppe                                                                                                        \
    {                                                                                                                  \
        bezeichner##Zonen, bezeichner##Regeln                                                                          \
    }
#define TARIMON_AUSLANDSGRUPPE(bezeichner)                                                                             \
    Zonengruppe                                                                                                        \
    {                                                                                                                  \
        bezeichner##Zonen, bezeichner##Regeln, true                                                                    \
    }

const Zonengruppe TelekomGruppen[] = {
    TARIMON_GRUPPE(City),         TARIMON_GRUPPE(Deutschland),
    TARIMON_GRUPPE(S0190a),       TARIMON_GRUPPE(S0190b),
    TARIMON_GRUPPE(S0190c),       TARIMON_GRUPPE(S01908),
    TARIMON_GRUPPE(S01803),       TARIMON_GRUPPE(S01805),
    TARIMON_GRUPPE(S01802),       TARIMON_GRUPPE(S01804),
    TARIMON_GRUPPE(S0800),        TARIMON_GRUPPE(MobilD),
    TARIMON_GRUPPE(MobilE2),      TARIMON_GRUPPE(MobilEPlus),
    TARIMON_GRUPPE(Mobilbox),     TARIMON_AUSLANDSGRUPPE(A1),
    TARIMON_AUSLANDSGRUPPE(A2),   TARIMON_AUSLANDSGRUPPE(A3),
    TARIMON_AUSLANDSGRUPPE(A4),   TARIMON_AUSLANDSGRUPPE(Albanien),
    TARIMON_AUSLANDSGRUPPE(A43),  TARIMON_AUSLANDSGRUPPE(A49),
    TARIMON_AUSLANDSGRUPPE(A79),  TARIMON_AUSLANDSGRUPPE(A104),
    TARIMON_AUSLANDSGRUPPE(A122), TARIMON_AUSLANDSGRUPPE(S6),
    TARIMON_AUSLANDSGRUPPE(S334), TARIMON_AUSLANDSGRUPPE(S24),
    TARIMON_AUSLANDSGRUPPE(S261), TARIMON_AUSLANDSGRUPPE(S3),
    TARIMON_AUSLANDSGRUPPE(S355), TARIMON_AUSLANDSGRUPPE(S273),
    TARIMON_AUSLANDSGRUPPE(S231),
};

// --- PTA ------------------------------------------------------------------
// The unit price comes from the tariff model; the rules set name and length.
// Business time is 8-17 on ordinary weekdays only.

constexpr std::uint8_t Typ23 = tag(2) | tag(3);
// Geschaeftszeit and Freizeit together set every hour from 0 to 23 exactly once.
constexpr std::uint32_t Geschaeftszeit = std_(8, 17);
constexpr std::uint32_t Freizeit = std_(0, 7) | std_(18, 23);

// The rules leave preise empty, so geschaeft and frei are only unit lengths in seconds. Only day
// types 1, 2 and 3 are covered, so for any other type a PTA zone names no tariff.
#define TARIMON_PTA(bezeichner, zone, geschaeft, frei)                                                                 \
    const Zone bezeichner##Zonen[] = {{zone, 0}};                                                                      \
    const Regel bezeichner##Regeln[] = {                                                                               \
        {NurTyp1, Geschaeftszeit, Bedingung::Immer, u"Geschäftszeit", geschaeft},                                      \
        {NurTyp1, Freizeit, Bedingung::Immer, u"Freizeit", frei},                                                      \
        {Typ23, Ganztags, Bedingung::Immer, u"Freizeit", frei},                                                        \
    };

const Zone RegionalZonen[] = {{u"Regionalzone", 0}};
// With a digital exchange the region splits like the other PTA zones. Without one, a single row
// covers types 1 to 3 all day.
const Regel RegionalRegeln[] = {
    {NurTyp1, Geschaeftszeit, Bedingung::MitDigital, u"Geschäftszeit", 72},
    {NurTyp1, Freizeit, Bedingung::MitDigital, u"Freizeit", 160},
    {Typ23, Ganztags, Bedingung::MitDigital, u"Freizeit", 160},
    // An analogue exchange has no leisure rate in the region.
    {NurTyp1 | Typ23, Ganztags, Bedingung::OhneDigital, u"Geschäftszeit", 72},
};
TARIMON_PTA(Oesterreich, u"Österreichzone", 60, 72)
TARIMON_PTA(Online, u"Online", 180, 360)
TARIMON_PTA(Mobil1, u"Mobilfunk 1", 22.71f, 27.27f)
TARIMON_PTA(Mobil2, u"Mobilfunk 2", 17.06f, 20.45f)
#undef TARIMON_PTA

const Zonengruppe PtaGruppen[] = {
    TARIMON_GRUPPE(Regional), TARIMON_GRUPPE(Oesterreich), TARIMON_GRUPPE(Online),
    TARIMON_GRUPPE(Mobil1),   TARIMON_GRUPPE(Mobil2),
};
// Any other PTA zone gets the name of the time but keeps its unit length.
const Regel PtaSonstigeRegeln[] = {
    {NurTyp1, Geschaeftszeit, Bedingung::Immer, u"Geschäftszeit", 0},
    {NurTyp1, Freizeit, Bedingung::Immer, u"Freizeit", 0},
    {Typ23, Ganztags, Bedingung::Immer, u"Freizeit", 0},
};

// --- swisscom -------------------------------------------------------------

const Zone FixnetZonen[] = {{u"Fixnet (Inland)", 0}};
// Normaltarif applies only 8..16 on day type 1; every other hour of types 1 to 3 falls to
// Niedertarif at twice the unit length.
const Regel FixnetRegeln[] = {
    {NurTyp1, std_(8, 16), Bedingung::Immer, u"Normaltarif", 75},
    {NurTyp1, std_(0, 7) | std_(17, 23), Bedingung::Immer, u"Niedertarif", 150},
    {Typ23, Ganztags, Bedingung::Immer, u"Niedertarif", 150},
};
const Zone InternetZonen[] = {{u"Internet", 0}};
// For day types 1 to 3 the five rows cover each hour once; weekdays have three bands and days of
// types 2 and 3 have two.
const Regel InternetRegeln[] = {
    {NurTyp1, std_(8, 15), Bedingung::Immer, u"Business-Surf", 130},
    {NurTyp1, std_(16, 21), Bedingung::Immer, u"Evening-Surf", 200},
    {NurTyp1, std_(0, 7) | std_(22, 23), Bedingung::Immer, u"Moonlight-Surf", 520},
    {Typ23, std_(0, 7) | std_(22, 23), Bedingung::Immer, u"Weekend-night Surf", 520},
    {Typ23, std_(8, 21), Bedingung::Immer, u"Weekend-day Surf", 200},
};
// The Swisscom tables set only names and unit lengths, leaving the price as it was.
const Zonengruppe SwisscomGruppen[] = {TARIMON_GRUPPE(Fixnet), TARIMON_GRUPPE(Internet)};
#undef TARIMON_GRUPPE
#undef TARIMON_AUSLANDSGRUPPE

// --- lookup -----------------------------------------------------------------

std::span<const Zonengruppe> gruppenVon(const QString& carrier)
{
    // The comparison is exact and case-sensitive; any other carrier gets an empty span, which
    // anwenden and zonen treat as "no built-in tables".
    if (carrier == Telekom)
        return TelekomGruppen;
    if (carrier == Pta)
        return PtaGruppen;
    if (carrier == Swisscom)
        return SwisscomGruppen;
    return {};
}

// gruppe points into one of the static tables and is null when the zone was not found.
struct Fundstelle {
    const Zonengruppe* gruppe = nullptr;
    int spalte = 0;
};

// Groups and their zones are searched in table order and the first name that matches wins, so a
// name listed twice only ever reaches its first group. With nurAusland set, groups not marked
// ausland are passed over.
Fundstelle suchen(std::span<const Zonengruppe> gruppen, QStringView zone, bool nurAusland)
{
    for (const auto& g : gruppen) {
        if (nurAusland && !g.ausland)
            continue;
        for (const auto& z : g.zonen) {
            if (zone == QStringView(z.name))
                return {&g, z.spalte};
        }
    }
    return {};
}

// The country of a zone written "GlobalCall (<country>)": from the 13th
// character on, without the closing bracket.
QString globalCallLand(const QString& zone)
{
    // Example: "GlobalCall (USA)" has 16 characters, and mid(12, 16 - 12 - 1) yields "USA".
    constexpr int Vorspann = 12; // "GlobalCall ("
    // A string no longer than the prefix yields an empty country, which no zone matches.
    if (zone.size() <= Vorspann)
        return QString();
    return zone.mid(Vorspann, zone.size() - Vorspann - 1);
}

bool erfuellt(Bedingung b, const Tarifauswahl& a)
{
    // MitA and the three OhneA conditions accept either AktivPlus or T-Net 100, while MitAktivPlus
    // and OhneAktivPlus look only at AktivPlus.
    const bool mitA = a.UserOwnsAktivPlus || a.UserOwnsTNet100;
    switch (b) {
    case Bedingung::Immer:
        return true;
    case Bedingung::MitA:
        return mitA;
    case Bedingung::OhneAAnalog:
        return !mitA && !a.UserHasISDN;
    case Bedingung::OhneAIsdn:
        return !mitA && a.UserHasISDN;
    case Bedingung::OhneA:
        return !mitA;
    case Bedingung::MitAktivPlus:
        return a.UserOwnsAktivPlus;
    case Bedingung::OhneAktivPlus:
        return !a.UserOwnsAktivPlus;
    case Bedingung::MitDigital:
        return a.ATDigital;
    case Bedingung::OhneDigital:
        return !a.ATDigital;
    }
    // Reached only for a value outside the enumerators; such a rule never matches.
    return false;
}

// T-ISDN xxl made calls free on Sundays and holidays (type 1) or on every
// non-working day (type 0); Telekom excluded Christmas Eve and New Year's Eve
// of 2003 explicitly.
bool xxlFrei(const Tarifauswahl& a, int tagtarif, const QDate& heute)
{
    // Only rules flagged xxl ask this; in the tables these are the weekend rows of City and
    // Deutschland.
    if (!a.UserOwnsTISDNxxl)
        return false;
    if (heute == QDate(2003, 12, 24) || heute == QDate(2003, 12, 31))
        return false;
    // Type 0 makes every day free on which the xxl rule already matched. Type 1 additionally needs
    // a Sunday or day type 3, and any other type value gives no free calls.
    if (a.UserOwnsTISDNxxlType == 0)
        return true;
    return a.UserOwnsTISDNxxlType == 1 && (heute.dayOfWeek() == Qt::Sunday || tagtarif == 3);
}

// Returns false, leaving z untouched, when the day type or hour is out of range or no rule
// matches; otherwise only the first matching rule is applied.
bool regelnAnwenden(std::span<const Regel> regeln, int spalte, const Tarifauswahl& a, int tagtarif, int stunde,
                    const QDate& heute, Tarifzustand& z)
{
    // The upper bounds keep tag() within its eight bits and the hour shift within the 24 hour
    // bits.
    if (tagtarif < 0 || tagtarif > 7 || stunde < 0 || stunde > 23)
        return false;
    for (const auto& r : regeln) {
        if (!(r.tage & tag(tagtarif)) || !(r.stunden & (1u << stunde)) || !erfuellt(r.bedingung, a))
            continue;
        // What the previous tariff hid or noted does not carry over to this one.
        z.fEinheitenVerborgen = z.fFortschrittVerborgen = z.fPreisAnzeigeVerborgen = false;
        z.sTarifHinweis.clear();
        // A free xxl day sets its own name, a 60-second unit, a zero price and a caption, hides
        // the progress and returns before the rule's own fields are read.
        if (r.xxl && xxlFrei(a, tagtarif, heute)) {
            z.sTarifzeit = QStringLiteral("xxl-Tarif");
            z.slEinheitSekunden = 60;
            z.slEinheitPreis = 0;
            z.sPreisAnzeige = QStringLiteral("Die aktuelle Verbindung ist kostenlos durch den xxl-Tarif");
            z.fFortschrittVerborgen = true;
            return true;
        }
        z.sTarifzeit = QString::fromUtf16(r.tarifzeit);
        // Only a positive length replaces the unit length; the PTA catch-all rules pass 0 and so
        // keep it.
        if (r.sekunden > 0)
            z.slEinheitSekunden = r.sekunden;
        // An empty column keeps the price and caption already in the state. This is how City keeps
        // its default 6 Cent in column 0 while the Select variants get their own prices. A price
        // with a null caption changes only the amount.
        if (const auto& p = r.preise[static_cast<std::size_t>(spalte)]) {
            z.slEinheitPreis = p->betrag;
            if (p->anzeige)
                z.sPreisAnzeige = QString::fromUtf16(p->anzeige);
        }
        if (r.einheitenVerborgen)
            z.fEinheitenVerborgen = true;
        if (r.preisanzeigeVerborgen)
            z.fPreisAnzeigeVerborgen = true;
        if (r.hinweis)
            z.sTarifHinweis = QString::fromUtf16(r.hinweis);
        return true;
    }
    return false;
}

} // namespace

// Matches the same three names that gruppenVon recognises.
bool NationaleTarife::istEingebaut(const QString& carrier)
{
    return carrier == Telekom || carrier == Pta || carrier == Swisscom;
}

// The zone is first looked up by its own name. For Deutsche Telekom a name containing "GlobalCall"
// is then looked up again by the country inside the brackets, among the international groups only.
// An unknown PTA zone falls back to the generic PTA rules.
bool NationaleTarife::anwenden(Tarifauswahl& auswahl, int tagtarif, int stunde, const QDate& heute,
                               Tarifzustand& zustand)
{
    const auto gruppen = gruppenVon(auswahl.Carrier);
    if (gruppen.empty())
        return false;
    // land keeps the name actually found, so the rewrite below can wrap it.
    QString land = auswahl.Tarifzone;
    Fundstelle f = suchen(gruppen, land, false);
    if (!f.gruppe && auswahl.Carrier == Telekom && auswahl.Tarifzone.contains(QLatin1String("GlobalCall"))) {
        land = globalCallLand(auswahl.Tarifzone);
        f = suchen(gruppen, land, true);
    }
    if (!f.gruppe) {
        // The catch-all rules have no prices, so column 0 is as good as any.
        if (auswahl.Carrier == Pta)
            return regelnAnwenden(PtaSonstigeRegeln, 0, auswahl, tagtarif, stunde, heute, zustand);
        return false;
    }
    const bool angewendet = regelnAnwenden(f.gruppe->regeln, f.spalte, auswahl, tagtarif, stunde, heute, zustand);
    // A country given by its bare name, say "USA", becomes "GlobalCall (USA)". On the next call
    // the direct lookup misses, the GlobalCall path extracts "USA" again and finds the same group.
    if (angewendet && f.gruppe->ausland)
        auswahl.Tarifzone = QStringLiteral("GlobalCall (") + land + u')';
    return angewendet;
}

bool NationaleTarife::istAuslandszone(const QString& zone)
{
    // The bare country name is tried first. The bracketed form counts only with the exact prefix
    // and a closing bracket.
    if (suchen(TelekomGruppen, zone, true).gruppe)
        return true;
    return zone.startsWith(QLatin1String("GlobalCall (")) && zone.endsWith(u')') &&
           suchen(TelekomGruppen, globalCallLand(zone), true).gruppe;
}

// Names come in table order, only in the form the tables hold them (never as "GlobalCall (...)").
// An unknown carrier yields an empty list.
QStringList NationaleTarife::zonen(const QString& carrier)
{
    QStringList liste;
    for (const auto& g : gruppenVon(carrier)) {
        for (const auto& z : g.zonen)
            liste.append(QString::fromUtf16(z.name));
    }
    return liste;
}

} // namespace tarimon::tarife
