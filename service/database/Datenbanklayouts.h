// The one description of the three database files: every table, field, index
// and property of the connection, tariff and user database, what each builder
// adds, and the layouts of the older generations the upgrades start from.
// Builders, upgrades, tests and benchmarks read layouts from here only.
#pragma once

#include "common/datenbank/Feldtyp.h"
#include "common/datenbank/Tabellendefinition.h"
#include "common/datenbank/Wert.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tarimon::datenbank {

// File names and format markers.
inline constexpr const char* Verbindungsdatei = "Tarimon530.mdb";
inline constexpr const char* Tarifdatei = "TRProvider.dat";
inline constexpr const char* Benutzerdatei = "TRBenutzer.dat";
inline constexpr const char* VerbindungenKomprimiert = "VerbindungenKompr.MDB";
inline constexpr const char* TarifeKomprimiert = "TRPrvKompr.dat";
// A tariff file "<carrier>.trt" carries one telephone company from one
// installation to another; files of this version hold Euro amounts.
inline constexpr const char* TarifdateiEndung = ".trt";
inline constexpr const char* TarifdateiVersion = "6.00.02";

struct Eigenschaftsdefinition {
    QString name;
    Feldtyp typ = Feldtyp::Text;
    // The value a new file receives; Null where it is computed when written
    // (dates relative to today) or where the property comes later.
    Wert wert;
    // Whether building the file creates it (NextProviderVote is created on
    // its first read instead).
    bool beimAnlegen = true;

    bool operator==(const Eigenschaftsdefinition&) const = default;
};

struct Datenbanklayout {
    QString dateiname;
    std::vector<Tabellendefinition> tabellen;
    std::vector<Eigenschaftsdefinition> eigenschaften;

    // The table by name; nullptr when the layout has none.
    const Tabellendefinition* tabelle(const QString& name) const;
    Tabellendefinition* tabelle(const QString& name);
    const Eigenschaftsdefinition* eigenschaft(const QString& name) const;
};

// The parts of the format that builders create, each as its own step.
enum class Baustein {
    Grundgeruest,      // BuildNewDB: the first fields of Verbindungen, Feiertage, Budgets
    ProviderDB,        // BuildProviderDB
    CarrierDB,         // BuildCarrierDB
    CategoriesDB,      // BuildCategoriesDB
    ProviderExtDB,     // BuildProviderExtDB
    ErinnerungenDB,    // BuildErinnerungenDB
    VerbindungenExt,   // BuildVerbindungenExtDB
    VerbindungenExt21, // BuildVerbindungenExtDBVersion21
    VerbindungenExt25, // BuildVerbindungenExtDBVersion25
    ProviderDB2000,    // BuildProviderDB2000 (tariff database)
    ProviderDB2004,    // BuildProviderDB2004 (tariff database)
};

// What one builder does to a file. Field definitions and their indexes come
// from the final layout by name; only what deviates from it is spelt here.
struct Bauplan {
    struct Felder {
        QString tabelle;
        QStringList felder; // empty: every field of the table
    };
    struct Index {
        QString tabelle;
        Indexdefinition index;
    };
    struct Umwandlung {
        QString tabelle;
        QString feld;
        QString ddlTyp; // type name of the DDL dialect, e.g. "CURRENCY"
    };

    std::vector<Felder> neueTabellen;       // created with these fields, in this order
    std::vector<Felder> neueFelder;         // appended in this order, each with its index
    std::vector<Index> zusaetzlicheIndizes; // indexes the final layout no longer has
    std::vector<Index> geloeschteIndizes;   // a missing one is no error
    std::vector<Umwandlung> umwandlungen;   // type changes that keep the data
    // Appending a field that exists already (3191) is no error; its index
    // is added when missing.
    bool vorhandeneFelderDulden = false;
    std::optional<QString> trVersion; // format marker written at the end
};

// The generations of connection databases an upgrade can meet.
enum class Generation {
    Tarimon300,  // "Tarimon300.mdb": connections, holidays, budgets
    Tarimon400,  // "Tarimon400.mdb": plus the Internet tariffs of the time
    Tarimon500,  // "Tarimon500.mdb": plus telephone companies; Dauer and Tarifzone rebuilt
    Tarimon510,  // "Tarimon510.mdb": plus categories
    NachKette,   // "Tarimon530.mdb" as the upgrade chain leaves it, without TRVersion
    Format600,   // TRVersion "6.00": reminders
    Format60001, // TRVersion "6.00.01": comment and data-volume fields, amounts not yet in Euro
    Format60002, // TRVersion "6.00.02": comment and data-volume fields (Long)
    Format60003, // TRVersion "6.00.03": mark and IP address
};

class Datenbanklayouts {
public:
    // The current layouts, tables and fields in their documented order.
    static const Datenbanklayout& verbindungsdatenbank();
    static const Datenbanklayout& tarifdatenbank();
    static const Datenbanklayout& benutzerdatenbank();
    // A tariff file: Carrier, Tarifzonen and the two Tarifzeiten tables
    // without the carrier name per row and without indexes, as files of other
    // installations have them (export, import and the online merge read it).
    static const Datenbanklayout& tarifdatei();

    static const Bauplan& bauplan(Baustein baustein);
    // The final layout of the file the builder works on.
    static const Datenbanklayout& zielFuer(Baustein baustein);

    // A connection database of an older generation, as the programs of
    // that time left it.
    static Datenbanklayout generation(Generation generation);
    static QString dateiname(Generation generation);

    // The fields that the old-generation step from "Tarimon400.mdb" rebuilds
    // (Dauer to Long, Tarifzone to Text(60)), each with its index.
    static const std::vector<Felddefinition>& neuaufbauVersion4();

    // The named fields of a table with their indexes, in the given order;
    // all of them for an empty list.
    static Tabellendefinition teil(const Tabellendefinition& ganz, const QStringList& felder);

    // The current format markers.
    static QString aktuelleVerbindungsversion(); // "6.00.04"
    static QString aktuelleTarifversion();       // "6.00.03"
};

} // namespace tarimon::datenbank
