// Format checks at start-up and before the tariffs are read. The steps of a
// format run in order and stop at the first failure: a later step must never
// write a marker that claims fields an earlier step could not add.
#include "service/database/Formatpruefung.h"

#include "common/datenbank/Datenbank.h"
#include "common/datenbank/Datenbankfehler.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/EuroKonvertierung.h"
#include "service/database/Eurofenster.h"
#include "service/database/Formatversion.h"
#include "service/database/Fortschrittsanzeige.h"

#include <QDir>
#include <QFileInfo>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// Amounts of the old national currencies exist only where the Euro came.
bool euroLand(Land land)
{
    return land == Land::Deutschland || land == Land::Oesterreich;
}

} // namespace

Formatpruefung::Formatpruefung(Datenbankumgebung& umgebung, Eurofenster& eurofenster, Fortschrittsanzeige& fortschritt)
    : m_umgebung(umgebung), m_eurofenster(eurofenster), m_fortschritt(fortschritt)
{
}

bool Formatpruefung::euroUmrechnen(bool nurTarifdatenbank, bool mitErweiterung)
{
    EuroKonvertierung::Auftrag auftrag;
    auftrag.nurTarifdatenbank = nurTarifdatenbank;
    if (mitErweiterung) {
        const QDate heute = m_umgebung.uhr.jetzt().date();
        auftrag.imSelbenSchritt = [heute](Datenbank& db) {
            return Datenbankbauer::anwenden(db, Baustein::VerbindungenExt, heute);
        };
    }
    EuroKonvertierung logik(m_umgebung, std::move(auftrag));
    m_eurofenster.zeigen(logik);
    if (logik.ausgang() == EuroKonvertierung::Ausgang::Umgerechnet)
        return true;
    if (!nurTarifdatenbank)
        m_umgebung.dialoge.fehlermeldung(
            u"Vantor Tarimon 2004 wurde beendet, da die Euro-Umstellung nicht abgeschlossen wurde."_s);
    return false;
}

bool Formatpruefung::schritteAusfuehren(const QString& version)
{
    Datenbankbauer bauer(m_umgebung);
    const QString& pfad = m_umgebung.verbindungsdatenbank;
    const QString& verbindung = m_umgebung.verbindung;
    const bool euro = euroLand(m_umgebung.land);
    auto version21 = [&] { return bauer.BuildVerbindungenExtDBVersion21(pfad, verbindung).ok(); };
    auto version25 = [&] {
        m_fortschritt.zeigen(u"Verbindungsdatenbank umwandeln..."_s, false);
        // it shows its own error box; the database keeps its format and is
        // converted at the next start
        (void)bauer.BuildVerbindungenExtDBVersion25(pfad, verbindung);
        m_fortschritt.schliessen();
    };

    if (version == u"6.00"_s) {
        // The amounts of this format are still in the old currency. The Euro
        // conversion comes first and adds the fields of "6.00.02" in the same
        // transaction, because its marker is that format's: converting last
        // would leave a cancelled conversion looking done at the next start.
        if (euro) {
            if (!euroUmrechnen(false, true))
                return false;
        } else if (!bauer.BuildVerbindungenExtDB(pfad, verbindung)) {
            return true;
        }
        if (version21())
            version25();
    } else if (version == u"6.00.01"_s) {
        if (euro && !euroUmrechnen(false, false))
            return false;
        // A failure keeps the old list; the start-up writes it anew once it
        // lacks the current year.
        (void)bauer.BuildHolidayList(pfad);
        if (version21())
            version25();
    } else if (version == u"6.00.02"_s) {
        if (version21())
            version25();
    } else if (version == u"6.00.03"_s) {
        version25();
    }
    return true;
}

Ergebnis<Formatpruefung::Startergebnis> Formatpruefung::DBVersionPruefen()
{
    const QString& pfad = m_umgebung.verbindungsdatenbank;
    const auto optionen = m_umgebung.optionen();
    QString version;
    bool ohneErinnerungen = false;
    std::optional<QDate> abstimmung;
    {
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, m_umgebung.verbindung, optionen);
        if (!db)
            return db.fehler();
        auto v = db->eigenschaft(u"TRVersion"_s);
        if (v) {
            version = v->text();
        } else {
            if (v.fehlernummer() != fehlernr::EigenschaftFehlt)
                return v.fehler();
            // The start-up's error handler takes a file without this table
            // for the oldest generation and upgrades it.
            if (!db->hatTabelle(u"Provider"_s))
                return datenbankfehler::fehler(fehlernr::EingabetabelleFehlt, u"Provider"_s);
            if (db->hatTabelle(u"Erinnerungen"_s))
                return v.fehler();
            // Fresh from the old-generation upgrade: the marker comes with
            // the reminders table, which nobody has created yet.
            ohneErinnerungen = true;
        }
        auto n = db->eigenschaft(u"NextProviderVote"_s);
        if (n) {
            if (!n->istNull())
                abstimmung = n->datum().date();
        } else if (n.fehlernummer() != fehlernr::EigenschaftFehlt) {
            return n.fehler();
        }
    }

    const bool neuer = Formatversion::neuerAls(version, Datenbanklayouts::aktuelleVerbindungsversion());
    Startergebnis ergebnis;
    if (!abstimmung) {
        abstimmung = m_umgebung.uhr.jetzt().date().addDays(6);
        if (!neuer) {
            auto db = Datenbank::oeffnen(pfad, Oeffnungsart::Schreiben, m_umgebung.verbindung, optionen);
            // A file that cannot take it is asked again at the next start.
            if (db)
                (void)db->eigenschaftAnlegen(u"NextProviderVote"_s, Feldtyp::Date, Wert(*abstimmung));
        }
    }
    ergebnis.naechsteProviderBewertung = *abstimmung;

    if (neuer) {
        m_umgebung.dialoge.warnung(
            u"Ihre Verbindungsdatenbank \""_s + QDir::toNativeSeparators(pfad) +
            u"\" wurde von einer neueren Version von Vantor Tarimon angelegt (Format "_s + version +
            u").\n\nDiese Version von Vantor Tarimon verändert das Format der Datenbank nicht. Installieren Sie die "
            u"neuere Version von Vantor Tarimon, um alle Daten dieser Datenbank nutzen zu können."_s);
    } else {
        if (ohneErinnerungen) {
            Datenbankbauer bauer(m_umgebung);
            if (bauer.ErinnerungstabelleSicherstellen(pfad, m_umgebung.verbindung))
                version = u"6.00"_s;
        }
        if (!schritteAusfuehren(version)) {
            ergebnis.beenden = true;
            return ergebnis;
        }
    }

    if (!QFileInfo::exists(m_umgebung.tarifdatenbank())) {
        Datenbankbauer bauer(m_umgebung);
        (void)bauer.BuildProviderDB2000(); // it reports its own failure
    }
    return ergebnis;
}

Ergebnis<Formatpruefung::Tarifergebnis> Formatpruefung::TarifdatenbankPruefen()
{
    const QString pfad = m_umgebung.tarifdatenbank();
    auto lesen = [&]() -> Ergebnis<std::optional<QString>> {
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen, {}, m_umgebung.optionen());
        if (!db)
            return db.fehler();
        auto v = db->eigenschaft(u"TRVersion"_s);
        if (v)
            return std::optional<QString>(v->text());
        if (v.fehlernummer() == fehlernr::EigenschaftFehlt)
            return std::optional<QString>();
        return v.fehler();
    };
    auto version = lesen();
    if (!version)
        return version.fehler();
    const QString aktuell = Datenbanklayouts::aktuelleTarifversion();
    // Tariffs of a newer program are in Euro and in a format this one
    // cannot improve.
    if (*version && Formatversion::neuerAls(**version, aktuell))
        return Tarifergebnis::InOrdnung;
    const bool inEuro = *version && (**version == u"6.00.02"_s || **version == aktuell);
    if (!inEuro && euroLand(m_umgebung.land)) {
        if (!euroUmrechnen(true, false))
            return Tarifergebnis::EuroAbgebrochen;
        version = lesen();
        if (!version)
            return version.fehler();
    }
    if (!*version || **version != aktuell) {
        Datenbankbauer bauer(m_umgebung);
        (void)bauer.BuildProviderDB2004(); // it reports its own failure
    }
    return Tarifergebnis::InOrdnung;
}

Erfolg Formatpruefung::VerbindungsdatenbankKomprimieren()
{
    return Dateiersatz::komprimierenUndErsetzen(m_umgebung.verbindungsdatenbank,
                                                m_umgebung.datenordner + QString::fromLatin1(VerbindungenKomprimiert),
                                                m_umgebung.verbindung, m_umgebung.optionen());
}

} // namespace tarimon::datenbank
