// The builders. Each works inside one transaction: a builder that fails half
// way leaves the file as it was, so the same step can simply run again.
#include "service/database/Datenbankbauer.h"

#include "common/datenbank/Datenbank.h"
#include "common/datenbank/Datenbankfehler.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbankmeldungen.h"
#include "service/database/Feiertagsliste.h"
#include "service/database/Transaktion.h"

#include <QFile>
#include <QFileInfo>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// The day up to which the tariff data of a tariff database may reach after
// the data-volume step: later data came in a format this step predates.
const QDate DatenvolumenStichtag(2003, 8, 21);

// Appends a field with the index the layout gives it.
Erfolg feldErgaenzen(Datenbank& db, const Tabellendefinition& ziel, const QString& name, bool vorhandeneDulden)
{
    // The layout must define `name`; the pointer is dereferenced without a check.
    const Felddefinition* f = ziel.feld(name);
    if (auto e = db.feldAnfuegen(ziel.name, *f); !e) {
        // With vorhandeneDulden a field that already exists (FeldDoppelt) is accepted, so a
        // repeated step passes. Any other error returns.
        if (!(vorhandeneDulden && e.fehlernummer() == fehlernr::FeldDoppelt))
            return e;
    }
    // An index is created only when the layout defines one under the field's name.
    if (const Indexdefinition* i = ziel.index(name)) {
        if (auto e = db.indexAnlegen(ziel.name, *i); !e) {
            if (!(vorhandeneDulden && e.fehlernummer() == fehlernr::IndexExistiert))
                return e;
        }
    }
    return {};
}

Erfolg tarifeigenschaftenAnlegen(Datenbank& db, const QDate& heute)
{
    const Datenbanklayout& l = Datenbanklayouts::tarifdatenbank();
    // DBVersion takes the value the tariff layout declares.
    if (auto e = db.eigenschaftAnlegen(u"DBVersion"_s, Feldtyp::Text, l.eigenschaft(u"DBVersion"_s)->wert); !e)
        return e;
    // The last online update is set to one day before `heute`.
    if (auto e = db.eigenschaftAnlegen(u"LetzteOnlineAktualisierung"_s, Feldtyp::Date, Wert(heute.addDays(-1))); !e)
        return e;
    // Without it the online update would fail on the new file; the file
    // holds no tariff data newer than the program's own.
    return db.eigenschaftAnlegen(u"Gesamtdatenstand"_s, Feldtyp::Date, l.eigenschaft(u"Gesamtdatenstand"_s)->wert);
}

Erfolg datenvolumenschrittAbschliessen(Datenbank& db)
{
    // Marks every provider whose name contains "dsl" in any case. LCase lowers the name and `*` is
    // the engine's wildcard in Like.
    if (auto n = db.ausfuehren(u"UPDATE Provider SET Provider.Nutzbarkeit = 1 "
                               u"WHERE LCase(Provider.Providername) Like '*dsl*';"_s);
        !n)
        return n.fehler();
    auto stand = db.eigenschaft(u"Gesamtdatenstand"_s);
    if (!stand) {
        // Any error other than a missing property is returned. A missing one is created with the
        // cut-off day.
        if (stand.fehlernummer() != fehlernr::EigenschaftFehlt)
            return stand.fehler();
        return db.eigenschaftAnlegen(u"Gesamtdatenstand"_s, Feldtyp::Date, Wert(DatenvolumenStichtag));
    }
    // The date is lowered to the cut-off day only when it is later. Null or earlier values stay.
    // The comparison uses day numbers.
    if (!stand->istNull() && stand->datumszahl() > Wert(DatenvolumenStichtag).datumszahl())
        return db.eigenschaftSetzen(u"Gesamtdatenstand"_s, Wert(DatenvolumenStichtag));
    return {};
}

} // namespace

Datenbankbauer::Datenbankbauer(Datenbankumgebung& umgebung) : m_umgebung(umgebung)
{
}

Erfolg Datenbankbauer::eigenschaftSchreiben(Datenbank& db, const QString& name, Feldtyp typ, const Wert& wert)
{
    // Setting is tried first and creation only on EigenschaftFehlt, so this works whether or not
    // the file already has the property.
    auto e = db.eigenschaftSetzen(name, wert);
    if (e || e.fehlernummer() != fehlernr::EigenschaftFehlt)
        return e;
    return db.eigenschaftAnlegen(name, typ, wert);
}

QString Datenbankbauer::ersteZeile(Baustein baustein)
{
    // Each builder has its own first line for the error box. The two VerbindungenExt steps share
    // one.
    switch (baustein) {
    case Baustein::Grundgeruest:
        return u"Es ist folgender Fehler beim Anlegen der Verbindungsdatenbank aufgetreten:"_s;
    case Baustein::ProviderDB:
        return u"Es ist folgender Fehler beim Anlegen der Tabellen für Provider aufgetreten:"_s;
    case Baustein::CarrierDB:
        return u"Es ist folgender Fehler beim Anlegen der Tabellen für die Telefongesellschaften aufgetreten:"_s;
    case Baustein::CategoriesDB:
        return u"Es ist folgender Fehler beim Anlegen der Tabellen für die Kategorien aufgetreten:"_s;
    case Baustein::ProviderExtDB:
        return u"Es ist folgender Fehler beim Anlegen der erweiterten Tabellen für Provider aufgetreten:"_s;
    case Baustein::ErinnerungenDB:
        return u"Es ist folgender Fehler beim Anlegen der Tabellen für die Online-Erinnerungen aufgetreten:"_s;
    case Baustein::VerbindungenExt:
    case Baustein::VerbindungenExt21:
        return u"Es ist folgender Fehler beim Anlegen der erweiterten Felder für die Tabelle \"Verbindungen\" "
               u"aufgetreten:"_s;
    case Baustein::VerbindungenExt25:
        return u"Es ist folgender Fehler bei der Umwandlung der Datentransfer-Felder aufgetreten:"_s;
    case Baustein::ProviderDB2000:
        return u"Es ist folgender Fehler beim Anlegen der Providerdatenbank aufgetreten:"_s;
    case Baustein::ProviderDB2004:
        return u"Es ist folgender Fehler beim Anlegen der Datenvolumen-Felder für Provider aufgetreten:"_s;
    }
    // Reached only for a value outside the enumerators; it gives an empty first line.
    return {};
}

Erfolg Datenbankbauer::anwenden(Datenbank& db, Baustein baustein, const QDate& heute)
{
    // The steps run in a fixed order: fields, new tables, extra indexes, dropped indexes,
    // conversions, the builder-specific steps, and TRVersion last.
    const Bauplan& plan = Datenbanklayouts::bauplan(baustein);
    const Datenbanklayout& ziel = Datenbanklayouts::zielFuer(baustein);
    for (const auto& t : plan.neueFelder) {
        for (const auto& feld : t.felder) {
            // The plan's table must exist in the target layout; the pointer is used without a
            // check.
            if (auto e = feldErgaenzen(db, *ziel.tabelle(t.tabelle), feld, plan.vorhandeneFelderDulden); !e)
                return e;
        }
    }
    for (const auto& t : plan.neueTabellen) {
        // teil narrows the layout's table to the fields the plan lists for it.
        if (auto e = db.tabelleAnlegen(Datenbanklayouts::teil(*ziel.tabelle(t.tabelle), t.felder)); !e)
            return e;
    }
    for (const auto& i : plan.zusaetzlicheIndizes) {
        if (auto e = db.indexAnlegen(i.tabelle, i.index); !e)
            return e;
    }
    for (const auto& i : plan.geloeschteIndizes) {
        // An index that is already gone (ElementFehlt) does not stop the step, so a rerun passes.
        if (auto e = db.indexLoeschen(i.tabelle, i.index.name); !e && e.fehlernummer() != fehlernr::ElementFehlt)
            return e;
    }
    for (const auto& u : plan.umwandlungen) {
        // A field left over from an interrupted conversion of another
        // program (3191) does not stop the step.
        if (auto e = FeldtypUmwandeln(db, u.tabelle, u.feld, u.ddlTyp); !e && e.fehlernummer() != fehlernr::FeldDoppelt)
            return e;
    }
    if (baustein == Baustein::ProviderDB2000) {
        if (auto e = tarifeigenschaftenAnlegen(db, heute); !e)
            return e;
    }
    if (baustein == Baustein::ProviderDB2004) {
        if (auto e = datenvolumenschrittAbschliessen(db); !e)
            return e;
    }
    // TRVersion is written last and only when the plan names one, so it is set only after every
    // other change of the step succeeded.
    if (plan.trVersion)
        return eigenschaftSchreiben(db, u"TRVersion"_s, Feldtyp::Text, Wert(*plan.trVersion));
    return {};
}

Erfolg Datenbankbauer::bauenImOffenen(Datenbank& db, Baustein baustein)
{
    Transaktion t(db);
    if (auto e = t.beginnen(); !e)
        return e;
    // The date is read from the port clock once per step and passed down, which keeps the step
    // testable with a fixed clock.
    if (auto e = anwenden(db, baustein, m_umgebung.uhr.jetzt().date()); !e)
        return e;
    return t.bestaetigen();
}

Erfolg Datenbankbauer::bauen(const QString& pfad, const QString& verbindung, Baustein baustein)
{
    Erfolg e = [&]() -> Erfolg {
        // The database lives inside the lambda, so it is closed before the error box is shown.
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::Schreiben, verbindung, m_umgebung.optionen());
        if (!db)
            return db.fehler();
        return bauenImOffenen(*db, baustein);
    }();
    // A single box covers both a failed open and a failed build.
    if (!e)
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(baustein), e.fehler());
    return e;
}

Erfolg Datenbankbauer::BuildProviderDB(const QString& pfad)
{
    // This builder and the three that follow open the file with an empty connect string.
    return bauen(pfad, {}, Baustein::ProviderDB);
}

Erfolg Datenbankbauer::BuildCarrierDB(const QString& pfad)
{
    return bauen(pfad, {}, Baustein::CarrierDB);
}

Erfolg Datenbankbauer::BuildCategoriesDB(const QString& pfad)
{
    return bauen(pfad, {}, Baustein::CategoriesDB);
}

Erfolg Datenbankbauer::BuildProviderExtDB(const QString& pfad)
{
    return bauen(pfad, {}, Baustein::ProviderExtDB);
}

Erfolg Datenbankbauer::BuildErinnerungenDB(const QString& pfad, const QString& verbindung)
{
    return bauen(pfad, verbindung, Baustein::ErinnerungenDB);
}

Erfolg Datenbankbauer::BuildVerbindungenExtDB(const QString& pfad, const QString& verbindung)
{
    return bauen(pfad, verbindung, Baustein::VerbindungenExt);
}

Erfolg Datenbankbauer::BuildVerbindungenExtDBVersion21(const QString& pfad, const QString& verbindung)
{
    return bauen(pfad, verbindung, Baustein::VerbindungenExt21);
}

Erfolg Datenbankbauer::BuildVerbindungenExtDBVersion25(const QString& pfad, const QString& verbindung)
{
    return bauen(pfad, verbindung, Baustein::VerbindungenExt25);
}

Erfolg Datenbankbauer::ErinnerungstabelleSicherstellen(const QString& pfad, const QString& verbindung)
{
    {
        // Opened read-only in its own block and closed before BuildErinnerungenDB opens the file
        // for writing. A failed open returns without a box.
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, verbindung, m_umgebung.optionen());
        if (!db)
            return db.fehler();
        if (db->hatTabelle(u"Erinnerungen"_s))
            return {};
    }
    return BuildErinnerungenDB(pfad, verbindung);
}

Erfolg Datenbankbauer::tarifdatenbankAufbauen(const QString& pfad)
{
    // Both steps run on the one open file, each in its own transaction. Each failure shows the box
    // for its own builder.
    auto db = Datenbank::erstellen(pfad, QString::fromLatin1(Datenbank::Gebietsschema), m_umgebung.optionen());
    if (!db) {
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(Baustein::ProviderDB2000), db.fehler());
        return db.fehler();
    }
    if (auto e = bauenImOffenen(*db, Baustein::ProviderDB2000); !e) {
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(Baustein::ProviderDB2000), e.fehler());
        return e;
    }
    if (auto e = bauenImOffenen(*db, Baustein::ProviderDB2004); !e) {
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(Baustein::ProviderDB2004), e.fehler());
        return e;
    }
    return {};
}

Erfolg Datenbankbauer::BuildProviderDB2000()
{
    const QString ziel = m_umgebung.tarifdatenbank();
    // An existing tariff database is never rebuilt: the caller gets DatenbankExistiert and the
    // user sees a box.
    if (QFileInfo::exists(ziel)) {
        const Fehler f = datenbankfehler::fehler(fehlernr::DatenbankExistiert);
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(Baustein::ProviderDB2000), f);
        return f;
    }
    // Built beside its place and moved in complete: a half-built file would
    // be taken for a good one at the next start.
    const QString neu = Dateiersatz::zwischenpfad(ziel);
    Erfolg e = tarifdatenbankAufbauen(neu);
    if (e) {
        // einsetzen fails if a file appeared at `ziel` in the meantime, and that file is left
        // untouched.
        e = Dateiersatz::einsetzen(neu, ziel);
        if (!e)
            Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile(Baustein::ProviderDB2000), e.fehler());
    }
    // Removes the temporary file after a failure. After a successful move it does nothing.
    QFile::remove(neu);
    return e;
}

Erfolg Datenbankbauer::BuildProviderDB2004()
{
    const QString pfad = m_umgebung.tarifdatenbank();
    // bauen has already shown the box when it fails.
    if (auto e = bauen(pfad, {}, Baustein::ProviderDB2004); !e)
        return e;
    // Compaction is a nicety: a failed one leaves the file as it was.
    (void)Dateiersatz::komprimierenUndErsetzen(pfad, m_umgebung.programmordner + QString::fromLatin1(TarifeKomprimiert),
                                               {}, m_umgebung.optionen());
    return {};
}

Erfolg Datenbankbauer::BuildHolidayList(const QString& pfad)
{
    // Opened with the environment's connect string.
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::Schreiben, m_umgebung.verbindung, m_umgebung.optionen());
    if (!db)
        return db.fehler();
    // One transaction: a failure keeps the old list instead of none.
    Transaktion t(*db);
    if (auto e = t.beginnen(); !e)
        return e;
    // The delete and the refill share one transaction, so the table is either the old list or the
    // complete new one.
    if (auto n = db->ausfuehren(u"DELETE * FROM Feiertage;"_s); !n)
        return n.fehler();
    auto tabelle = db->tabelleOeffnen(u"Feiertage"_s);
    if (!tabelle)
        return tabelle.fehler();
    // From the first year of the built-in list to two years ahead; the
    // start-up writes the table anew once its last year has come.
    const int bisJahr = m_umgebung.uhr.jetzt().date().year() + Feiertagsliste::JahreVoraus;
    for (const auto& eintrag : Feiertagsliste::fuerJahre(static_cast<int>(m_umgebung.land), Feiertagsliste::ErstesJahr,
                                                         std::max(bisJahr, Feiertagsliste::ErstesJahr))) {
        // Each entry is one new row: neu, then both fields, then aktualisieren writes it.
        if (auto e = tabelle->neu(); !e)
            return e;
        if (auto e = tabelle->setzen(u"Datum"_s, Wert(eintrag.Datum)); !e)
            return e;
        if (auto e = tabelle->setzen(u"Feiertag"_s, Wert(eintrag.Feiertag)); !e)
            return e;
        if (auto e = tabelle->aktualisieren(); !e)
            return e;
    }
    return t.bestaetigen();
}

Erfolg Datenbankbauer::BuildNewDB(QString& pfad, bool budgetsBehalten)
{
    // `pfad` is a reference: the default path written here reaches the caller, and
    // ErsteDatenbankAnlegen uses it in its message.
    if (pfad.isEmpty())
        pfad = m_umgebung.verbindungsdatenbank;
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        return datenbankfehler::fehler(fehlernr::DatenbankExistiert);

    // The whole file is built under a temporary name and moved in only when
    // every builder succeeded: the start-up takes an existing file for a
    // usable one, so it must never find a half-built one.
    const QString neu = Dateiersatz::zwischenpfad(pfad);
    Erfolg e = [&]() -> Erfolg {
        {
            // The scaffold is built in its own block, so the file is closed before each bauen
            // below reopens it.
            auto db = Datenbank::erstellen(neu, QString::fromLatin1(Datenbank::Gebietsschema), m_umgebung.optionen());
            if (!db)
                return db.fehler();
            if (auto g = bauenImOffenen(*db, Baustein::Grundgeruest); !g)
                return g;
        }
        // The builders run in this order, each opening and closing the file and showing its own
        // box on failure. The first failure stops the chain.
        const Baustein ohneKennwort[] = {Baustein::ProviderDB,        Baustein::CarrierDB,
                                         Baustein::CategoriesDB,      Baustein::ProviderExtDB,
                                         Baustein::ErinnerungenDB,    Baustein::VerbindungenExt,
                                         Baustein::VerbindungenExt21, Baustein::VerbindungenExt25};
        for (Baustein b : ohneKennwort) {
            if (auto s = bauen(neu, {}, b); !s)
                return s;
        }
        if (auto s = BuildHolidayList(neu); !s)
            return s;
        // The file is moved into place only when every builder has succeeded.
        return Dateiersatz::einsetzen(neu, pfad);
    }();
    QFile::remove(neu);
    if (!e)
        return e;
    // The budget sums are reset only after the new file is in place.
    if (!budgetsBehalten) {
        // best effort, like every settings write: sums that stay go on
        // counting the lost database's connections against the budgets
        (void)m_umgebung.einstellungen.schreibeBruch(Schluessel::MBudgetCurrent, Geld());
        (void)m_umgebung.einstellungen.schreibeBruch(Schluessel::WBudgetCurrent, Geld());
    }
    return {};
}

bool Datenbankbauer::DBNeuAngelegt()
{
    const QString text =
        u"Ihre Vantor Tarimon-Verbindungsdatenbank mit dem Dateinamen '"_s + QString::fromLatin1(Verbindungsdatei) +
        u"' wurde nicht gefunden! Ohne diese Datenbank kann Vantor Tarimon nicht korrekt ausgeführt werden.\n\n"
        u"Es wird empfohlen, jetzt von Vantor Tarimon automatisch eine neue leere Verbindungsdatenbank erzeugen zu "
        u"lassen, damit Sie wieder ordnungsgemäß mit Vantor Tarimon arbeiten können. Beachten Sie jedoch: Die von "
        u"Vantor Tarimon neu erzeugte Datenbank wird keinerlei gespeicherte Verbindungen, Kategorien, Budgets, "
        u"Providereinträge und benutzerdefinierte Telefongesellschaften enthalten! Sie werden also alle Ihre "
        u"früheren Daten manuell in die neue Verbindungsdatenbank nachtragen müssen.\n\n"
        u"Soll jetzt eine neue, komplett leere Verbindungsdatenbank von Vantor Tarimon erzeugt werden?"_s;
    // Ja is the default answer. Any other answer returns false without building anything.
    if (m_umgebung.dialoge.frage(text, Antwort::Ja, Meldungssymbol::Warnung) != Antwort::Ja)
        return false;
    return ErsteDatenbankAnlegen();
}

bool Datenbankbauer::ErsteDatenbankAnlegen()
{
    QString pfad;
    // The empty path asks BuildNewDB for the default connection database. The budgets are reset.
    auto e = BuildNewDB(pfad, false);
    if (e)
        return true;
    // Reporting success here would send the start-up round again to the
    // same question; say what is wrong instead and go on without database.
    m_umgebung.dialoge.fehlermeldung(u"Die neue Verbindungsdatenbank konnte nicht angelegt werden.\n"_s +
                                     Datenbankmeldungen::ursache(e.fehler(), pfad) +
                                     u"\n\nVantor Tarimon wird ohne Verbindungsdatenbank gestartet."_s);
    return false;
}

Erfolg Datenbankbauer::FeldtypUmwandeln(Datenbank& db, const QString& tabelle, const QString& feld,
                                        const QString& typname)
{
    // Between dropping the field and renaming the copy the data lives only
    // in the copy: the transaction makes the four steps one.
    Transaktion t(db);
    if (auto e = t.beginnen(); !e)
        return e;
    // If a column named AlterTempField already exists, this ADD fails, and anwenden accepts that
    // failure as FeldDoppelt.
    if (auto n = db.ausfuehren(u"ALTER TABLE ["_s + tabelle + u"] ADD COLUMN AlterTempField "_s + typname); !n)
        return n.fehler();
    // DISTINCTROW, the brackets and the raw `typname` are passed to the engine's SQL as given. The
    // copy keeps each row's value under the new type.
    if (auto n = db.ausfuehren(u"UPDATE DISTINCTROW ["_s + tabelle + u"] SET AlterTempField = ["_s + feld + u']'); !n)
        return n.fehler();
    if (auto n = db.ausfuehren(u"ALTER TABLE ["_s + tabelle + u"] DROP COLUMN ["_s + feld + u']'); !n)
        return n.fehler();
    if (auto e = db.feldUmbenennen(tabelle, u"AlterTempField"_s, feld); !e)
        return e;
    return t.bestaetigen();
}

} // namespace tarimon::datenbank
