// Building the user database and its connect string.
#include "service/database/Benutzerdatenbank.h"

#include "common/datenbank/Datenbank.h"
#include "common/datenbank/Datenbankfehler.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Transaktion.h"

#include <QFile>
#include <QFileInfo>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

// The value stored under KennwortAbschnitt/KennwortSchluessel wins; VorgabeKennwort is passed only
// as the store's fallback for when no value is stored there.
QString Benutzerdatenbank::kennwort(const Einstellungsspeicher& speicher)
{
    return speicher.lesen(QString::fromLatin1(KennwortAbschnitt), QString::fromLatin1(KennwortSchluessel),
                          QString::fromLatin1(VorgabeKennwort));
}

QString Benutzerdatenbank::verbindung(const Einstellungsspeicher& speicher)
{
    // The result has no leading separator, so callers such as BuildUserDB append it directly to
    // Datenbank::Gebietsschema.
    return u";pwd="_s + kennwort(speicher);
}

Erfolg Benutzerdatenbank::BuildUserDB(const QString& pfad, const Einstellungsspeicher& speicher,
                                      const Datenbankoptionen& optionen)
{
    // exists() follows links, so a dangling symlink would pass it; isSymLink() catches that case
    // too.
    if (QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink())
        return datenbankfehler::fehler(fehlernr::DatenbankExistiert);
    // The file is built under a temporary name beside `pfad` and only moved to `pfad` once it is
    // complete.
    const QString neu = Dateiersatz::zwischenpfad(pfad);
    Erfolg e = [&]() -> Erfolg {
        {
            // The inner block closes the database before einsetzen renames the file.
            auto db = Datenbank::erstellen(neu, QString::fromLatin1(Datenbank::Gebietsschema) + verbindung(speicher),
                                           optionen);
            if (!db)
                return db.fehler();
            Transaktion t(*db);
            if (auto b = t.beginnen(); !b)
                return b;
            for (const auto& tabelle : Datenbanklayouts::benutzerdatenbank().tabellen) {
                if (auto a = db->tabelleAnlegen(tabelle); !a)
                    return a;
            }
            if (auto n = db->ausfuehren(u"INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername) VALUES (?, ?)"_s,
                                        {Wert(u"Administrator"_s), Wert(u"Administrator"_s)});
                !n)
                return n.fehler();
            if (auto b = t.bestaetigen(); !b)
                return b;
        }
        // einsetzen refuses an existing target, so a file that appeared at `pfad` in the meantime
        // is not overwritten (DatenbankExistiert).
        return Dateiersatz::einsetzen(neu, pfad);
    }();
    // After a successful move `neu` no longer exists and this does nothing. After any failure it
    // removes the half-built file.
    QFile::remove(neu);
    return e;
}

} // namespace tarimon::datenbank
