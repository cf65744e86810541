// The layouts of the database files. Tables and fields stand in the order in
// which a new file receives them; other programs and tariff files of other
// installations read the same names, types and sizes, so every byte counts.
#include "service/database/Datenbanklayouts.h"

#include "common/datenbank/Textvergleich.h"

#include <QDate>

#include <algorithm>
#include <cassert>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// Shorthands for the three index kinds that the table definitions below pass as the second
// argument of mit.
constexpr Indexart PK = Indexart::Primaer;
constexpr Indexart Eindeutig = Indexart::Eindeutig;
constexpr Indexart Idx = Indexart::Einfach;

// Text field whose helper sets no zero-length flag, unlike textAzl, which passes true for that
// flag.
Felddefinition text(const QString& name, int groesse)
{
    return Felddefinition::text(name, groesse);
}
// Zero-length allowed.
Felddefinition textAzl(const QString& name, int groesse)
{
    return Felddefinition::text(name, groesse, true);
}
// Every memo field in these layouts is created through this helper, so each accepts zero-length
// text.
Felddefinition memoAzl(const QString& name)
{
    return Felddefinition::memo(name, true);
}
// Field of a fixed type: only a name and a Feldtyp, with no size.
Felddefinition vom(const QString& name, Feldtyp typ)
{
    return Felddefinition::vom(name, typ);
}

using enum Feldtyp;

// ---- connection database "Tarimon530.mdb" ----

Tabellendefinition verbindungen()
{
    // Beginn is the primary key, so each connection is identified by its start time. The first
    // nine fields are VerbindungenAnfang. The builders add the rest: ProviderDB adds four,
    // CarrierDB adds Carriername, VerbindungenExt adds Kommentar and the three data fields, and
    // VerbindungenExt21 adds Gekennzeichnet and IP-Adresse. The three data fields stand last
    // because VerbindungenExt25 removes and re-appends them in this order.
    return Tabellendefinition{u"Verbindungen"_s}
        .mit(vom(u"Beginn"_s, Date), PK)
        .mit(vom(u"Ende"_s, Date))
        .mit(vom(u"Dauer"_s, Long), Idx)
        .mit(text(u"DauerStr"_s, 50))
        .mit(vom(u"Gebühren"_s, Currency), Idx)
        .mit(text(u"Verbindung"_s, 255), Idx)
        .mit(text(u"Tarifzone"_s, 50), Idx)
        .mit(text(u"Tarif"_s, 50), Idx)
        .mit(vom(u"Einheiten"_s, Integer), Idx)
        .mit(vom(u"Telefongebühren"_s, Currency), Idx)
        .mit(vom(u"Providergebühren"_s, Currency), Idx)
        .mit(text(u"Provider"_s, 50), Idx)
        .mit(text(u"Kategorien"_s, 255), Idx)
        .mit(text(u"Carriername"_s, 50), Idx)
        .mit(memoAzl(u"Kommentar"_s))
        .mit(vom(u"Gekennzeichnet"_s, Byte), Idx)
        .mit(textAzl(u"IP-Adresse"_s, 20))
        .mit(vom(u"DatenGesamt"_s, Currency))
        .mit(vom(u"DatenGesendet"_s, Currency))
        .mit(vom(u"DatenEmpfangen"_s, Currency));
}

// One row per date: the date is the primary key, so a second holiday on the same day cannot be
// stored.
Tabellendefinition feiertage()
{
    return Tabellendefinition{u"Feiertage"_s}.mit(vom(u"Datum"_s, Date), PK).mit(text(u"Feiertag"_s, 50));
}

// Keyed by the period text, so each budget period has at most one row.
Tabellendefinition budgets()
{
    return Tabellendefinition{u"Budgets"_s}
        .mit(text(u"BudgetZeitraum"_s, 50), PK)
        .mit(vom(u"Budgetbeginn"_s, Date), Idx)
        .mit(text(u"Budgettyp"_s, 25), Idx)
        .mit(vom(u"BudgetDM"_s, Currency), Idx)
        .mit(vom(u"BudgetAbschluss"_s, Currency), Idx)
        .mit(vom(u"Budgetsaldo"_s, Currency), Idx);
}

// Same fields as the Carrier table of a tariff file, but here Carriername is the primary key and
// Tarifstand is indexed.
Tabellendefinition carrier()
{
    return Tabellendefinition{u"Carrier"_s}
        .mit(text(u"Carriername"_s, 50), PK)
        .mit(textAzl(u"Netzkennzahl"_s, 15))
        .mit(memoAzl(u"Beschreibung"_s))
        .mit(textAzl(u"Servicetelefon"_s, 30))
        .mit(textAzl(u"E-Mail"_s, 50))
        .mit(textAzl(u"Webseite"_s, 255))
        .mit(vom(u"Tarifstand"_s, Date), Idx);
}

// No primary key, only simple indexes, so the same zone name may appear for several carriers or
// several times.
Tabellendefinition tarifzonen()
{
    return Tabellendefinition{u"Tarifzonen"_s}
        .mit(text(u"Tarifzone"_s, 50), Idx)
        .mit(vom(u"Tariftyp"_s, Byte), Idx)
        .mit(text(u"Carriername"_s, 50), Idx)
        .mit(vom(u"Abrechnungsart"_s, Byte), Idx)
        .mit(vom(u"BeginnSekundenGenau"_s, Single), Idx)
        .mit(vom(u"SchritteSekundenGenau"_s, Single), Idx)
        .mit(vom(u"Verbindungsgrundgebühr"_s, Currency), Idx)
        .mit(vom(u"FeiertageWieWochenenden"_s, Byte), Idx)
        .mit(vom(u"CallByCall"_s, Byte), Idx)
        .mit(vom(u"Preselection"_s, Byte), Idx)
        .mit(vom(u"DirectAccess"_s, Byte), Idx);
}

// Used under two names, once for weekdays and once for weekends, with identical fields. The tariff
// file builds a similar table without Carriername and without indexes.
Tabellendefinition tarifzeiten(const QString& name)
{
    return Tabellendefinition{name}
        .mit(textAzl(u"Tarifzeit"_s, 50), Idx)
        .mit(text(u"Carriername"_s, 50), Idx)
        .mit(text(u"Tarifzone"_s, 50), Idx)
        .mit(vom(u"Beginn"_s, Byte), Idx)
        .mit(vom(u"Ende"_s, Byte), Idx)
        .mit(vom(u"Gebühren"_s, Currency), Idx)
        .mit(vom(u"Zeiteinheit"_s, Single), Idx);
}

// Kategorie is the primary key, so category names are unique.
Tabellendefinition kategorien()
{
    return Tabellendefinition{u"Kategorien"_s}.mit(text(u"Kategorie"_s, 50), PK).mit(memoAzl(u"Beschreibung"_s));
}

// No primary key: one row per program to start. Several rows may name the same connection.
Tabellendefinition ausfuehren()
{
    return Tabellendefinition{u"Ausführen"_s}
        .mit(text(u"Programm"_s, 255), Idx)
        .mit(textAzl(u"Startschalter"_s, 255), Idx)
        .mit(vom(u"Fenstermodus"_s, Byte), Idx)
        .mit(text(u"Verbindung"_s, 255), Idx);
}

// TerminID is a counter field and the primary key, so the database numbers each reminder itself.
Tabellendefinition erinnerungen()
{
    return Tabellendefinition{u"Erinnerungen"_s}
        .mit(Felddefinition::zaehler(u"TerminID"_s), PK)
        .mit(vom(u"Termin"_s, Date), Idx)
        .mit(vom(u"Erledigt"_s, Byte), Idx)
        .mit(memoAzl(u"Erinnerungstext"_s))
        .mit(text(u"Aktionstyp"_s, 100), Idx)
        .mit(textAzl(u"Aktionswert"_s, 255), Idx);
}

// The Internet tariffs as the connection database kept them before the
// tariff database existed: "ß" in the billing-day names, free minutes.
Tabellendefinition alteProvider()
{
    // The first eleven fields are AlteProviderAnfang and come with ProviderDB. The last five, from
    // Grundgebühr to Tarifstand, come with ProviderExtDB.
    return Tabellendefinition{u"Provider"_s}
        .mit(text(u"Providername"_s, 50), PK)
        .mit(memoAzl(u"Beschreibung"_s))
        .mit(textAzl(u"Servicetelefon"_s, 30))
        .mit(textAzl(u"E-Mail"_s, 50))
        .mit(textAzl(u"Webseite"_s, 255))
        .mit(vom(u"Freiminuten"_s, Long), Idx)
        .mit(vom(u"Übrig"_s, Long), Idx)
        .mit(vom(u"Abschlußtag"_s, Byte), Idx)
        .mit(vom(u"NächsterAbschlußtermin"_s, Date), Idx)
        .mit(vom(u"FeiertageWieWochenenden"_s, Byte), Idx)
        .mit(vom(u"Providervorlaufzeit"_s, Byte), Idx)
        .mit(vom(u"Grundgebühr"_s, Currency), Idx)
        .mit(vom(u"Maximalgebühr"_s, Currency), Idx)
        .mit(vom(u"Verbindungsentgelt"_s, Currency), Idx)
        .mit(vom(u"EnthältTelefongebühren"_s, Byte), Idx)
        .mit(vom(u"Tarifstand"_s, Date), Idx);
}

// namensbreite is 50 in the connection database and 120 in the tariff database, where it matches
// the width of Provider.Providername. Abrechnungstakt is the field that ProviderExtDB adds to the
// first five.
Tabellendefinition providertarife(const QString& name, int namensbreite)
{
    return Tabellendefinition{name}
        .mit(text(u"Providername"_s, namensbreite), Idx)
        .mit(vom(u"Beginn"_s, Byte), Idx)
        .mit(vom(u"Ende"_s, Byte), Idx)
        .mit(vom(u"Gebühren"_s, Currency), Idx)
        .mit(vom(u"Zeiteinheit"_s, Long), Idx)
        .mit(vom(u"Abrechnungstakt"_s, Single), Idx);
}

// ---- tariff database "TRProvider.dat" ----

Tabellendefinition provider()
{
    // The numbered positions matter. ProviderDB2000 takes the first 44 fields by position and
    // ProviderDB2004 takes everything from position 45 on. A new field must therefore be appended
    // at the end; inserting one earlier would move a field between the two steps.
    return Tabellendefinition{u"Provider"_s}
        .mit(text(u"Providername"_s, 120), PK) // 1
        .mit(memoAzl(u"Beschreibung"_s))
        .mit(textAzl(u"Servicetelefon"_s, 30))
        .mit(textAzl(u"E-Mail"_s, 100))
        .mit(textAzl(u"Webseite"_s, 255)) // 5
        .mit(vom(u"Freisekunden"_s, Long), Idx)
        .mit(vom(u"Übrig"_s, Long), Idx)
        .mit(vom(u"FreisekundenSekundengenau"_s, Boolean), Idx)
        .mit(vom(u"Abschlusstag"_s, Byte), Idx)
        .mit(vom(u"NächsterAbschlusstermin"_s, Date), Idx) // 10
        .mit(vom(u"LetzterAbschlusstermin"_s, Date), Idx)
        .mit(vom(u"FeiertageWieWochenenden"_s, Byte), Idx)
        .mit(vom(u"Providervorlaufzeit"_s, Byte), Idx)
        .mit(vom(u"Grundgebühr"_s, Currency), Idx)
        .mit(vom(u"Maximalgebühr"_s, Currency), Idx) // 15
        .mit(vom(u"Verbindungsentgelt"_s, Currency), Idx)
        .mit(vom(u"EnthältTelefongebühren"_s, Byte), Idx)
        .mit(vom(u"Tarifstand"_s, Date), Idx)
        .mit(vom(u"Land"_s, Byte), Idx)
        .mit(textAzl(u"Verfügbarkeit"_s, 255), Idx) // 20
        .mit(vom(u"Anmeldepflichtig"_s, Byte), Idx)
        .mit(vom(u"Einrichtungsgebühr"_s, Currency), Idx)
        .mit(textAzl(u"Anmeldeadresse"_s, 150), Idx)
        .mit(vom(u"MindestvertragslaufzeitMonate"_s, Single), Idx)
        .mit(vom(u"WebspaceMB"_s, Single)) // 25
        .mit(vom(u"Mailaccounts"_s, Integer))
        .mit(vom(u"Internetdomains"_s, Integer))
        .mit(textAzl(u"Newsserver"_s, 150))
        .mit(vom(u"Kanalbündelung"_s, Byte))
        .mit(textAzl(u"Zusatzleistungen"_s, 255)) // 30
        .mit(textAzl(u"Einschränkungen"_s, 255))
        .mit(textAzl(u"Rechnungsstellung"_s, 80), Idx)
        .mit(vom(u"Mindestumsatz"_s, Currency), Idx)
        .mit(vom(u"TransferlimitMB"_s, Long), Idx)
        .mit(vom(u"SelbstAngelegtDatum"_s, Date)) // 35
        .mit(textAzl(u"KennzeichnungBenutzernamen"_s, 255), Idx)
        .mit(vom(u"AktuelleMinutengebühr"_s, Currency), Idx)
        .mit(vom(u"AktuelleMinutengebührSekundengenau"_s, Boolean))
        .mit(vom(u"Gebührensumme"_s, Currency), Idx)
        .mit(vom(u"Flatrate"_s, Boolean), Idx) // 40
        .mit(vom(u"Stimmenanzahl"_s, Long), Idx)
        .mit(vom(u"WertungErreichbarkeit"_s, Single), Idx)
        .mit(vom(u"WertungGeschwindigkeit"_s, Single), Idx)
        .mit(vom(u"WertungService"_s, Single), Idx)
        // 45 to 54: the data-volume step "6.00.03", without indexes
        .mit(vom(u"DatenvolumenZeitraumKontingentBytes"_s, Currency))
        .mit(vom(u"DatenvolumenZeitraumAngefallenBytes"_s, Currency))
        .mit(vom(u"DatenvolumenEinheitPreis"_s, Single))
        .mit(vom(u"DatenvolumenEinheitBytes"_s, Currency))
        .mit(vom(u"DatenvolumenBasis"_s, Integer))
        .mit(vom(u"DatenvolumenUmfang"_s, Byte)) // 50
        .mit(vom(u"DatenvolumenAufrunden"_s, Currency))
        .mit(vom(u"Ablaufend"_s, Boolean))
        .mit(text(u"Anbieter"_s, 255))
        .mit(vom(u"Nutzbarkeit"_s, Byte));
}

// No primary key: a provider can have several dial-in rows, tied to it only by Providername.
Tabellendefinition providereinwaehldaten()
{
    return Tabellendefinition{u"Providereinwähldaten"_s}
        .mit(text(u"Providername"_s, 120), Idx)
        .mit(text(u"Einwählnummer"_s, 50), Idx)
        .mit(vom(u"Modemeinwahl"_s, Boolean), Idx)
        .mit(vom(u"ISDNEinwahl"_s, Boolean), Idx)
        .mit(text(u"Benutzername"_s, 100), Idx)
        .mit(text(u"Kennwort"_s, 50), Idx);
}

// Keyed by nothing. Each rating date of a provider is its own row, and its values mirror the four
// rating fields of Provider.
Tabellendefinition providerbewertungen()
{
    return Tabellendefinition{u"Providerbewertungen"_s}
        .mit(text(u"Providername"_s, 120), Idx)
        .mit(vom(u"Bewertungsdatum"_s, Date), Idx)
        .mit(vom(u"Stimmenanzahl"_s, Long), Idx)
        .mit(vom(u"WertungErreichbarkeit"_s, Single), Idx)
        .mit(vom(u"WertungGeschwindigkeit"_s, Single), Idx)
        .mit(vom(u"WertungService"_s, Single), Idx);
}

// ---- user database "TRBenutzer.dat" ----

Tabellendefinition benutzer()
{
    // Benutzername is the primary key, and Ursprungsbenutzername has a unique index, so neither
    // may repeat across users.
    return Tabellendefinition{u"Benutzer"_s}
        .mit(text(u"Benutzername"_s, 50), PK)
        .mit(text(u"Ursprungsbenutzername"_s, 50), Eindeutig)
        .mit(memoAzl(u"Notizen"_s))
        // Database passwords have at most 14 characters.
        .mit(textAzl(u"Kennwort"_s, 14), Idx)
        .mit(text(u"Datenordner"_s, 255), Idx)
        .mit(vom(u"Angelegt"_s, Date))
        .mit(vom(u"Angemeldet"_s, Date), Idx)
        .mit(vom(u"Abgemeldet"_s, Date), Idx);
}

// One row per user and right. The table has no key, so the same right can be stored twice for a
// user.
Tabellendefinition benutzerrechte()
{
    return Tabellendefinition{u"Benutzerrechte"_s}
        .mit(text(u"Benutzername"_s, 50), Idx)
        .mit(text(u"Rechtname"_s, 50), Idx)
        .mit(text(u"Rechtwert"_s, 255), Idx);
}

// The day up to which the built-in tariff data of this version reaches
// (21 August 2003): what a tariff database without online updates holds.
const QDate Datenstand(2003, 8, 21);

// TRVersion "6.00.04" matches the trVersion of VerbindungenExt25, the last step of the connection
// chain. NextProviderVote has no value here, and its flag differs from the other properties.
Datenbanklayout baueVerbindungsdatenbank()
{
    return {QString::fromLatin1(Verbindungsdatei),
            {verbindungen(), feiertage(), budgets(), carrier(), tarifzonen(), tarifzeiten(u"Tarifzeiten Werktage"_s),
             tarifzeiten(u"Tarifzeiten Wochenenden"_s), kategorien(), ausfuehren(), erinnerungen(), alteProvider(),
             providertarife(u"Providertarife Werktage"_s, 50), providertarife(u"Providertarife Wochenenden"_s, 50)},
            {{u"TRVersion"_s, Text, Wert(u"6.00.04"_s), true},
             // Today plus 6 days, written when it is first read.
             {u"NextProviderVote"_s, Date, Wert(), false}}};
}

// TRVersion "6.00.03" equals the trVersion of ProviderDB2004, the last tariff step.
// LetzteOnlineAktualisierung has no value in the layout.
Datenbanklayout baueTarifdatenbank()
{
    return {QString::fromLatin1(Tarifdatei),
            {provider(), providertarife(u"Providertarife Werktage"_s, 120),
             providertarife(u"Providertarife Wochenenden"_s, 120), providereinwaehldaten(), providerbewertungen()},
            {{u"DBVersion"_s, Text, Wert(u"6.00"_s), true},
             // The day before the file was made.
             {u"LetzteOnlineAktualisierung"_s, Date, Wert(), true},
             {u"TRVersion"_s, Text, Wert(u"6.00.03"_s), true},
             {u"Gesamtdatenstand"_s, Date, Wert(Datenstand), true}}};
}

// The user database has no properties, so neither DBVersion nor TRVersion is set for it.
Datenbanklayout baueBenutzerdatenbank()
{
    return {QString::fromLatin1(Benutzerdatei), {benutzer(), benutzerrechte()}, {}};
}

// ---- tariff file "<carrier>.trt" ----

Datenbanklayout baueTarifdatei()
{
    // Same fields as tarifzeiten, except that it has no Carriername, since the whole file belongs
    // to one carrier, and no indexes.
    const auto zeiten = [](const QString& name) {
        return Tabellendefinition{name}
            .mit(textAzl(u"Tarifzeit"_s, 50))
            .mit(text(u"Tarifzone"_s, 50))
            .mit(vom(u"Beginn"_s, Byte))
            .mit(vom(u"Ende"_s, Byte))
            .mit(vom(u"Gebühren"_s, Currency))
            .mit(vom(u"Zeiteinheit"_s, Single));
    };
    // The file name stays empty because each tariff file is named after its carrier. None of its
    // tables has a primary key or index, and its only property is TRVersion from
    // TarifdateiVersion.
    return {QString(),
            {Tabellendefinition{u"Carrier"_s}
                 .mit(text(u"Carriername"_s, 50))
                 .mit(textAzl(u"Netzkennzahl"_s, 15))
                 .mit(memoAzl(u"Beschreibung"_s))
                 .mit(textAzl(u"Servicetelefon"_s, 30))
                 .mit(textAzl(u"E-Mail"_s, 50))
                 .mit(textAzl(u"Webseite"_s, 255))
                 .mit(vom(u"Tarifstand"_s, Date)),
             Tabellendefinition{u"Tarifzonen"_s}
                 .mit(text(u"Tarifzone"_s, 50))
                 .mit(vom(u"Tariftyp"_s, Byte))
                 .mit(vom(u"Abrechnungsart"_s, Byte))
                 .mit(vom(u"BeginnSekundenGenau"_s, Single))
                 .mit(vom(u"SchritteSekundenGenau"_s, Single))
                 .mit(vom(u"Verbindungsgrundgebühr"_s, Currency))
                 .mit(vom(u"FeiertageWieWochenenden"_s, Byte))
                 .mit(vom(u"CallByCall"_s, Byte))
                 .mit(vom(u"Preselection"_s, Byte))
                 .mit(vom(u"DirectAccess"_s, Byte)),
             zeiten(u"Tarifzeiten Werktage"_s), zeiten(u"Tarifzeiten Wochenenden"_s)},
            {{u"TRVersion"_s, Text, Wert(QString::fromLatin1(TarifdateiVersion)), true}}};
}

// The nine fields of the first-generation Verbindungen table. They are used both by Grundgeruest
// and as the starting point of generation().
const QStringList VerbindungenAnfang = {u"Beginn"_s,     u"Ende"_s,      u"Dauer"_s, u"DauerStr"_s, u"Gebühren"_s,
                                        u"Verbindung"_s, u"Tarifzone"_s, u"Tarif"_s, u"Einheiten"_s};
// The first eleven fields of alteProvider, in the same order. teil keeps this order, so a new
// Provider table starts exactly with these.
const QStringList AlteProviderAnfang = {u"Providername"_s,
                                        u"Beschreibung"_s,
                                        u"Servicetelefon"_s,
                                        u"E-Mail"_s,
                                        u"Webseite"_s,
                                        u"Freiminuten"_s,
                                        u"Übrig"_s,
                                        u"Abschlußtag"_s,
                                        u"NächsterAbschlußtermin"_s,
                                        u"FeiertageWieWochenenden"_s,
                                        u"Providervorlaufzeit"_s};
// The first five fields of providertarife. ProviderExtDB later adds the sixth, Abrechnungstakt.
const QStringList AlteProvidertarifeAnfang = {u"Providername"_s, u"Beginn"_s, u"Ende"_s, u"Gebühren"_s,
                                              u"Zeiteinheit"_s};

// Each Baustein gets one plan. A table in neueTabellen with an empty field list is created whole,
// because teil returns the complete definition for an empty list. neueFelder appends fields to
// tables that already exist.
Bauplan baue(Baustein b)
{
    using F = Bauplan::Felder;
    Bauplan p;
    switch (b) {
    case Baustein::Grundgeruest:
        // Verbindungen starts with only its nine original fields, while Feiertage and Budgets are
        // created complete.
        p.neueTabellen = {F{u"Verbindungen"_s, VerbindungenAnfang}, F{u"Feiertage"_s, {}}, F{u"Budgets"_s, {}}};
        break;
    case Baustein::ProviderDB:
        // Adds the first four provider-related fields to Verbindungen and the old provider tables
        // in their reduced form.
        p.neueFelder = {
            F{u"Verbindungen"_s, {u"Telefongebühren"_s, u"Providergebühren"_s, u"Provider"_s, u"Kategorien"_s}}};
        p.neueTabellen = {F{u"Provider"_s, AlteProviderAnfang},
                          F{u"Providertarife Werktage"_s, AlteProvidertarifeAnfang},
                          F{u"Providertarife Wochenenden"_s, AlteProvidertarifeAnfang}};
        break;
    case Baustein::CarrierDB:
        // Carriername is added to Verbindungen, and the four carrier tables are created whole.
        p.neueFelder = {F{u"Verbindungen"_s, {u"Carriername"_s}}};
        p.neueTabellen = {F{u"Carrier"_s, {}}, F{u"Tarifzonen"_s, {}}, F{u"Tarifzeiten Werktage"_s, {}},
                          F{u"Tarifzeiten Wochenenden"_s, {}}};
        break;
    case Baustein::CategoriesDB:
        p.neueTabellen = {F{u"Kategorien"_s, {}}, F{u"Ausführen"_s, {}}};
        break;
    // Completes the old provider tables. With this step they match alteProvider and providertarife
    // in full.
    case Baustein::ProviderExtDB:
        p.neueFelder = {F{u"Provider"_s,
                          {u"Grundgebühr"_s, u"Maximalgebühr"_s, u"Verbindungsentgelt"_s, u"EnthältTelefongebühren"_s,
                           u"Tarifstand"_s}},
                        F{u"Providertarife Werktage"_s, {u"Abrechnungstakt"_s}},
                        F{u"Providertarife Wochenenden"_s, {u"Abrechnungstakt"_s}}};
        // Some files of that time already had the base fee, without index.
        p.vorhandeneFelderDulden = true;
        break;
    case Baustein::ErinnerungenDB:
        p.neueTabellen = {F{u"Erinnerungen"_s, {}}};
        // The first builder that sets TRVersion. Every generation before Format600 has no
        // properties at all.
        p.trVersion = u"6.00"_s;
        break;
    case Baustein::VerbindungenExt:
        p.neueFelder = {
            F{u"Verbindungen"_s, {u"Kommentar"_s, u"DatenEmpfangen"_s, u"DatenGesendet"_s, u"DatenGesamt"_s}}};
        // The target layout lists DatenGesamt without an index, so nachspielen first appends the
        // field plain and then adds this index. VerbindungenExt25 drops it again.
        p.zusaetzlicheIndizes = {{u"Verbindungen"_s, Indexdefinition::fuer(u"DatenGesamt"_s)}};
        p.trVersion = u"6.00.02"_s;
        break;
    case Baustein::VerbindungenExt21:
        p.neueFelder = {F{u"Verbindungen"_s, {u"Gekennzeichnet"_s, u"IP-Adresse"_s}}};
        p.vorhandeneFelderDulden = true;
        p.trVersion = u"6.00.03"_s;
        break;
    case Baustein::VerbindungenExt25:
        // The index is removed before the conversions. Each conversion removes a field and
        // re-appends it without an index.
        p.geloeschteIndizes = {{u"Verbindungen"_s, Indexdefinition::fuer(u"DatenGesamt"_s)}};
        // In this order, so that they end up as the last three fields.
        p.umwandlungen = {{u"Verbindungen"_s, u"DatenGesamt"_s, u"CURRENCY"_s},
                          {u"Verbindungen"_s, u"DatenGesendet"_s, u"CURRENCY"_s},
                          {u"Verbindungen"_s, u"DatenEmpfangen"_s, u"CURRENCY"_s}};
        p.trVersion = u"6.00.04"_s;
        break;
    // Positions 1 to 44 of provider() form the Provider table of this step. The other four tables
    // are created whole.
    case Baustein::ProviderDB2000: {
        QStringList basis;
        const auto t = provider();
        for (int i = 0; i < 44; ++i)
            basis << t.felder[static_cast<std::size_t>(i)].name;
        p.neueTabellen = {F{u"Provider"_s, basis}, F{u"Providertarife Werktage"_s, {}},
                          F{u"Providertarife Wochenenden"_s, {}}, F{u"Providereinwähldaten"_s, {}},
                          F{u"Providerbewertungen"_s, {}}};
        break;
    }
    // Positions 45 to the end: the data-volume fields, appended to an existing Provider table.
    case Baustein::ProviderDB2004: {
        QStringList datenvolumen;
        const auto t = provider();
        for (std::size_t i = 44; i < t.felder.size(); ++i)
            datenvolumen << t.felder[i].name;
        p.neueFelder = {F{u"Provider"_s, datenvolumen}};
        p.vorhandeneFelderDulden = true;
        p.trVersion = u"6.00.03"_s;
        break;
    }
    }
    return p;
}

// Returns the first element whose name matches under textvergleich::gleicherName, or nullptr when
// there is none. The pointer stays valid only until the vector grows.
template <typename T> T* suche(std::vector<T>& liste, const QString& name)
{
    for (auto& x : liste)
        if (textvergleich::gleicherName(x.name, name))
            return &x;
    return nullptr;
}

// ---- the older generations, derived by replaying the builders ----

void feldAnhaengen(Tabellendefinition& t, const Felddefinition& f, const Indexdefinition* index)
{
    if (index)
        t.mit(f, index->art);
    else
        t.mit(f);
}

// Removes the field and also every index on it, so no index is left naming a field that no longer
// exists.
void feldEntfernen(Tabellendefinition& t, const QString& name)
{
    std::erase_if(t.felder, [&](const Felddefinition& f) { return textvergleich::gleicherName(f.name, name); });
    std::erase_if(t.indizes, [&](const Indexdefinition& i) { return textvergleich::gleicherName(i.feld, name); });
}

// A property that is missing is created as Text with the flag true. One that exists keeps its type
// and only gets the new value.
void eigenschaftSetzen(Datenbanklayout& l, const QString& name, const Wert& wert)
{
    if (auto* e = suche(l.eigenschaften, name))
        e->wert = wert;
    else
        l.eigenschaften.push_back({name, Text, wert, true});
}

// What a builder does to a layout, as the builder does it to a file.
void nachspielen(Datenbanklayout& l, Baustein b)
{
    // Replays the plan in a fixed order: new tables, new fields, extra indexes, dropped indexes,
    // type conversions, then TRVersion. Each table that the plan names must already exist in l or
    // in the target layout, because the lookups are dereferenced without a check.
    const Bauplan& p = Datenbanklayouts::bauplan(b);
    const Datenbanklayout& ziel = Datenbanklayouts::zielFuer(b);
    for (const auto& n : p.neueTabellen)
        l.tabellen.push_back(Datenbanklayouts::teil(*ziel.tabelle(n.tabelle), n.felder));
    for (const auto& n : p.neueFelder) {
        Tabellendefinition* t = suche(l.tabellen, n.tabelle);
        const Tabellendefinition& z = *ziel.tabelle(n.tabelle);
        // A field that is already present is skipped, whatever the plan's vorhandeneFelderDulden
        // says, so replaying never creates duplicates.
        for (const auto& name : n.felder)
            if (!t->feld(name))
                feldAnhaengen(*t, *z.feld(name), z.index(name));
    }
    for (const auto& i : p.zusaetzlicheIndizes)
        suche(l.tabellen, i.tabelle)->indizes.push_back(i.index);
    for (const auto& i : p.geloeschteIndizes) {
        Tabellendefinition* t = suche(l.tabellen, i.tabelle);
        // Indexes are matched by index name, not by field name.
        std::erase_if(t->indizes,
                      [&](const Indexdefinition& x) { return textvergleich::gleicherName(x.name, i.index.name); });
    }
    for (const auto& u : p.umwandlungen) {
        Tabellendefinition* t = suche(l.tabellen, u.tabelle);
        // Works on a copy whose type comes from the DDL name. Removing the field and appending the
        // copy places it last and without an index, as FeldtypUmwandeln does to a file.
        Felddefinition f = *t->feld(u.feld);
        f.typ = feldtyp::ausDdlName(u.ddlTyp)->typ;
        feldEntfernen(*t, u.feld);
        t->mit(f);
    }
    // Only plans that set trVersion touch TRVersion. The others leave the property as it is, or
    // absent.
    if (p.trVersion)
        eigenschaftSetzen(l, u"TRVersion"_s, Wert(*p.trVersion));
}

} // namespace

// An empty list returns the whole table with all its indexes. Otherwise the fields follow the
// order of the list, each keeps its index kind, and indexes on fields left out are dropped. Every
// listed name must exist in ganz.
Tabellendefinition Datenbanklayouts::teil(const Tabellendefinition& ganz, const QStringList& felder)
{
    if (felder.isEmpty())
        return ganz;
    Tabellendefinition t{ganz.name};
    for (const auto& name : felder) {
        const Felddefinition* f = ganz.feld(name);
        assert(f);
        if (const Indexdefinition* i = ganz.index(name))
            t.mit(*f, i->art);
        else
            t.mit(*f);
    }
    return t;
}

// Table names are compared with gleicherName, so lookups do not depend on how the name is spelt in
// each layout.
const Tabellendefinition* Datenbanklayout::tabelle(const QString& name) const
{
    for (const auto& t : tabellen)
        if (textvergleich::gleicherName(t.name, name))
            return &t;
    return nullptr;
}

// Mutable lookup with the same matching rules as the const version.
Tabellendefinition* Datenbanklayout::tabelle(const QString& name)
{
    return suche(tabellen, name);
}

// Returns nullptr when the layout has no property of that name. An example is the user database,
// which has no properties.
const Eigenschaftsdefinition* Datenbanklayout::eigenschaft(const QString& name) const
{
    for (const auto& e : eigenschaften)
        if (textvergleich::gleicherName(e.name, name))
            return &e;
    return nullptr;
}

// Built on the first call and shared afterwards as a function-local static. The layouts below work
// the same way.
const Datenbanklayout& Datenbanklayouts::verbindungsdatenbank()
{
    static const Datenbanklayout l = baueVerbindungsdatenbank();
    return l;
}

const Datenbanklayout& Datenbanklayouts::tarifdatenbank()
{
    static const Datenbanklayout l = baueTarifdatenbank();
    return l;
}

const Datenbanklayout& Datenbanklayouts::benutzerdatenbank()
{
    static const Datenbanklayout l = baueBenutzerdatenbank();
    return l;
}

const Datenbanklayout& Datenbanklayouts::tarifdatei()
{
    static const Datenbanklayout l = baueTarifdatei();
    return l;
}

const Bauplan& Datenbanklayouts::bauplan(Baustein baustein)
{
    // Calls baue for every value from 0 up to ProviderDB2004. Indexing by the enum value therefore
    // needs the Baustein values to be consecutive from 0, with ProviderDB2004 last.
    static const std::vector<Bauplan> plaene = [] {
        std::vector<Bauplan> v;
        for (int i = 0; i <= static_cast<int>(Baustein::ProviderDB2004); ++i)
            v.push_back(baue(static_cast<Baustein>(i)));
        return v;
    }();
    return plaene[static_cast<std::size_t>(baustein)];
}

const Datenbanklayout& Datenbanklayouts::zielFuer(Baustein baustein)
{
    // Only the two ProviderDB steps work on the tariff database. Every other builder targets the
    // connection database.
    return baustein == Baustein::ProviderDB2000 || baustein == Baustein::ProviderDB2004 ? tarifdatenbank()
                                                                                        : verbindungsdatenbank();
}

// The two Verbindungen fields as they are rebuilt after CarrierDB: Dauer as Long and Tarifzone 60
// wide. Both end up last in the table with a simple index.
const std::vector<Felddefinition>& Datenbanklayouts::neuaufbauVersion4()
{
    static const std::vector<Felddefinition> felder = {vom(u"Dauer"_s, Long), text(u"Tarifzone"_s, 60)};
    return felder;
}

QString Datenbanklayouts::aktuelleVerbindungsversion()
{
    // Reads the TRVersion of the connection layout, which the layout always defines, so the
    // dereference holds. The result is "6.00.04".
    return verbindungsdatenbank().eigenschaft(u"TRVersion"_s)->wert.text();
}

QString Datenbanklayouts::aktuelleTarifversion()
{
    // Result is "6.00.03", from the tariff layout.
    return tarifdatenbank().eigenschaft(u"TRVersion"_s)->wert.text();
}

// Every generation after Tarimon510 uses the current connection file name.
QString Datenbanklayouts::dateiname(Generation generation)
{
    switch (generation) {
    case Generation::Tarimon300:
        return u"Tarimon300.mdb"_s;
    case Generation::Tarimon400:
        return u"Tarimon400.mdb"_s;
    case Generation::Tarimon500:
        return u"Tarimon500.mdb"_s;
    case Generation::Tarimon510:
        return u"Tarimon510.mdb"_s;
    default:
        return QString::fromLatin1(Verbindungsdatei);
    }
}

// Starts from the nine original Verbindungen fields plus Feiertage and Budgets. It then replays
// the builders in chain order and returns as soon as the requested generation is reached. For
// example, Tarimon500 is the base, then ProviderDB, then CarrierDB, then the rebuild of Dauer and
// Tarifzone.
Datenbanklayout Datenbanklayouts::generation(Generation g)
{
    Datenbanklayout l;
    l.dateiname = dateiname(g);
    // The first generation kept the duration in 16 bits and the zone in 30
    // characters; the step from "Tarimon400.mdb" widens both.
    {
        Tabellendefinition v =
            Datenbanklayouts::teil(*verbindungsdatenbank().tabelle(u"Verbindungen"_s), VerbindungenAnfang);
        for (auto& f : v.felder) {
            // Exact comparison is enough here, because the names come from VerbindungenAnfang
            // itself.
            if (f.name == u"Dauer"_s)
                f.typ = Integer;
            if (f.name == u"Tarifzone"_s)
                f.groesse = 30;
        }
        l.tabellen = {v, feiertage(), budgets()};
    }
    if (g == Generation::Tarimon300)
        return l;
    nachspielen(l, Baustein::ProviderDB);
    if (g == Generation::Tarimon400)
        return l;
    nachspielen(l, Baustein::CarrierDB);
    Tabellendefinition* v = l.tabelle(u"Verbindungen"_s);
    // Each of the two fields is removed together with its index and appended again at the end, now
    // wider and indexed.
    for (const auto& f : neuaufbauVersion4()) {
        feldEntfernen(*v, f.name);
        v->mit(f, Idx);
    }
    if (g == Generation::Tarimon500)
        return l;
    nachspielen(l, Baustein::CategoriesDB);
    if (g == Generation::Tarimon510)
        return l;
    nachspielen(l, Baustein::ProviderExtDB);
    // No step so far sets trVersion, so this layout has no TRVersion property.
    if (g == Generation::NachKette)
        return l;
    nachspielen(l, Baustein::ErinnerungenDB);
    // ErinnerungenDB has just set TRVersion to "6.00".
    if (g == Generation::Format600)
        return l;
    nachspielen(l, Baustein::VerbindungenExt);
    // Before "6.00.04" the data-volume fields were Long.
    for (auto& f : l.tabelle(u"Verbindungen"_s)->felder)
        if (f.name.startsWith(u"Daten"_s))
            f.typ = Long;
    // Same tables as Format60002, but VerbindungenExt wrote "6.00.02", so the version is set back
    // to "6.00.01".
    if (g == Generation::Format60001) {
        eigenschaftSetzen(l, u"TRVersion"_s, Wert(u"6.00.01"_s));
        return l;
    }
    if (g == Generation::Format60002)
        return l;
    // Every generation not returned above also gets VerbindungenExt21, which ends with TRVersion
    // "6.00.03" and the data fields still Long.
    nachspielen(l, Baustein::VerbindungenExt21);
    return l;
}

} // namespace tarimon::datenbank
