// The shared pieces of the database tests: files from layouts, layouts and
// rows read back, and the fixture with its temporary folders and fakes.
#include "tests/service/database/Datenbanktesthilfen.h"

#include <QDir>
#include <QFile>

namespace tarimon {

// Google Test finds these by argument-dependent lookup in namespace tarimon and uses them to print
// values in failure messages.
void PrintTo(const Felddefinition& f, std::ostream* os)
{
    *os << f.name.toStdString() << " (" << feldtyp::name(f.typ).toStdString() << ' ' << f.groesse
        << (f.leerErlaubt ? ", leer erlaubt" : "") << (f.erforderlich ? ", erforderlich" : "")
        << (f.autowert ? ", Zähler" : "") << ')';
}

// The index kind is printed as its number.
void PrintTo(const Indexdefinition& i, std::ostream* os)
{
    *os << i.name.toStdString() << " auf " << i.feld.toStdString() << " (" << static_cast<int>(i.art) << ')';
}

} // namespace tarimon

namespace tarimon::datenbank::test {

using namespace Qt::StringLiterals;

// Creates the file, then each table, then the properties marked for creation that have a value;
// the first error is returned as is, and whatever was created before it stays in the file.
Erfolg anlegen(const QString& pfad, const Datenbanklayout& layout, const Datenbankoptionen& optionen)
{
    auto db = Datenbank::erstellen(pfad, QString::fromLatin1(Datenbank::Gebietsschema), optionen);
    if (!db)
        return db.fehler();
    for (const auto& t : layout.tabellen) {
        if (auto e = db->tabelleAnlegen(t); !e)
            return e;
    }
    for (const auto& e : layout.eigenschaften) {
        // A property not meant for creation or without a value is skipped, not written empty.
        if (!e.beimAnlegen || e.wert.istNull())
            continue;
        if (auto r = db->eigenschaftAnlegen(e.name, e.typ, e.wert); !r)
            return r;
    }
    return {};
}

// Reads back what a file holds; when the file cannot be opened the test is marked failed and an
// empty layout is returned, so the caller goes on comparing against nothing.
Datenbanklayout lesen(const QString& pfad, const QString& verbindung)
{
    Datenbanklayout l;
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, verbindung);
    if (!db) {
        ADD_FAILURE() << "Datei nicht lesbar: " << db.fehler().beschreibung.toStdString();
        return l;
    }
    for (const auto& name : db->tabellen().wertOder({}))
        l.tabellen.push_back(db->tabelle(name).wertOder({}));
    for (const auto& name : db->eigenschaften().wertOder({})) {
        const Wert w = db->eigenschaft(name).wertOder(Wert());
        // Each property read back is marked for creation, so the layout could be written again
        // with anlegen.
        l.eigenschaften.push_back({name, w.typ(), w, true});
    }
    return l;
}

// Reads every row of the query; an error in opening or querying becomes a single row "Fehler
// <number>", so a test comparing rows shows the number in its failure.
QStringList zeilen(const QString& pfad, const QString& sql, const QString& verbindung)
{
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, verbindung);
    if (!db)
        return {u"Fehler %1"_s.arg(db.fehler().nummer)};
    auto menge = db->abfrage(sql);
    if (!menge)
        return {u"Fehler %1"_s.arg(menge.fehler().nummer)};
    QStringList ergebnis;
    while (!menge->eof()) {
        QStringList felder;
        for (int i = 0; i < menge->feldanzahl(); ++i) {
            const Wert w = menge->feld(i).wertOder(Wert());
            felder << (w.istNull() ? u"Null"_s : w.text());
        }
        ergebnis << felder.join(u'|');
        (void)menge->naechsterDatensatz();
    }
    return ergebnis;
}

Ergebnis<long> ausfuehren(const QString& pfad, const QString& sql, const Parameter& parameter)
{
    // Opens for writing with the default connection, one open per statement.
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::Schreiben);
    if (!db)
        return db.fehler();
    return db->ausfuehren(sql, parameter);
}

Ergebnis<Wert> eigenschaft(const QString& pfad, const QString& name)
{
    auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen);
    if (!db)
        return db.fehler();
    return db->eigenschaft(name);
}

QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    // A missing or unreadable file yields an empty array, so it compares equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

// Creates the folder as a side effect and hands the path back unchanged, so it can be used inside
// the member initializer list.
QString mitOrdner(const QString& pfad)
{
    QDir().mkpath(pfad);
    return pfad;
}

} // namespace

// Members are built in declaration order: profil before the folders that use it, speicher before
// einstellungen, and dialoge, uhr and einstellungen before umgebung, which is built from them; the
// last entry in umgebung counts the budget updates in budgetsAktualisiert.
DatenbankdienstTest::DatenbankdienstTest()
    : programmordner(mitOrdner(profil.pfad(u"programm/"_s))), datenordner(mitOrdner(profil.pfad(u"daten/"_s))),
      speicher(profil.pfad(u"einstellungen.db"_s)),
      einstellungen(
          speicher, QString(),
          Einstellungen::Umgebung{programmordner, QLocale(QLocale::German, QLocale::Germany), Land::Deutschland}),
      umgebung{dialoge,
               uhr,
               einstellungen,
               Land::Deutschland,
               programmordner,
               datenordner,
               datenordner + QString::fromLatin1(Verbindungsdatei),
               QString(),
               [this] { ++budgetsAktualisiert; }}
{
    umgebung.sperrWartezeit = std::chrono::milliseconds(50);
}

DatenbankdienstTest::~DatenbankdienstTest() = default;

// Only the land field of umgebung changes; the settings are reassigned in place with the same
// store and folders and the new country.
void DatenbankdienstTest::land(Land l)
{
    umgebung.land = l;
    einstellungen = Einstellungen(
        speicher, QString(), Einstellungen::Umgebung{programmordner, QLocale(QLocale::German, QLocale::Germany), l});
}

QString DatenbankdienstTest::generation(Generation g, QString pfad)
{
    // An empty path means the file of that generation in the data folder; a failed creation marks
    // the test failed, but the path is still returned.
    if (pfad.isEmpty())
        pfad = datenordner + Datenbanklayouts::dateiname(g);
    EXPECT_TRUE(gelungen(anlegen(pfad, Datenbanklayouts::generation(g), optionen())));
    return pfad;
}

} // namespace tarimon::datenbank::test
