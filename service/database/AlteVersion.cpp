// The old-generation upgrade chain, its questions and settings adjustments.
#include "service/database/AlteVersion.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbanklayouts.h"
#include "service/database/Datenbankmeldungen.h"
#include "service/database/Fortschrittsanzeige.h"
#include "service/database/Transaktion.h"

#include <QDir>
#include <QFileInfo>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// Maps a step index to the file that step reads; each step's input is the previous step's output
// in ausgabe, so the chain runs 300 → 400 → 500 → 510 → the current connection file. The index
// must lie in 0..3, because the array has no bounds check.
QString eingabe(int schritt)
{
    static const char* const namen[] = {"Tarimon300.mdb", "Tarimon400.mdb", "Tarimon500.mdb", "Tarimon510.mdb"};
    return QString::fromLatin1(namen[schritt]);
}

// Maps a step index to the name its converted file is renamed to; the last entry is the current
// connection file, so a finished chain leaves the database where the service expects it.
QString ausgabe(int schritt)
{
    static const char* const namen[] = {"Tarimon400.mdb", "Tarimon500.mdb", "Tarimon510.mdb", Verbindungsdatei};
    return QString::fromLatin1(namen[schritt]);
}

const QString Upgradefehler = u"Das Upgrade konnte nicht korrekt abgeschlossen werden!"_s;
const QString Updatefehler = u"Das Update konnte nicht korrekt abgeschlossen werden!"_s;

// Chooses the closing error text after the user declined a new empty database. Steps 0 and 1 get
// the upgrade wording and step 3 gets the 2004 wording only when the folder choice was cancelled;
// for example, step 2 gives the update wording either way.
QString schlussmeldung(int schritt, bool ordnerAbgebrochen)
{
    if (schritt <= 1)
        return Upgradefehler;
    if (schritt == 3 && ordnerAbgebrochen)
        return u"Das Update auf Vantor Tarimon 2004 konnte nicht korrekt abgeschlossen werden!"_s;
    return Updatefehler;
}

// Error number 0 marks a cancelled upgrade; it is returned as is, so callers see the cancellation
// as a failure.
Fehler beendet()
{
    return Fehler{0, u"Das Upgrade der Verbindungsdatenbank wurde nicht abgeschlossen."_s};
}

// An installer-passed version string carries this prefix instead of a bare version number; it
// skips the welcome question and both settings adjustments.
bool istUpgradeVon(const QString& version)
{
    return version.startsWith(u"Upgrade from Version"_s);
}

} // namespace

AlteVersion::AlteVersion(Datenbankumgebung& umgebung, Fortschrittsanzeige& fortschritt, QString programmversion)
    : m_umgebung(umgebung), m_fortschritt(fortschritt), m_programmversion(std::move(programmversion))
{
}

// Moves the current connection database to the old name in the data folder (ersetzen takes source,
// then target), so the step that reads that name finds it.
Erfolg AlteVersion::altesFormatUebernehmen(const Datenbankumgebung& umgebung, const QString& alterName)
{
    return Dateiersatz::ersetzen(umgebung.verbindungsdatenbank, umgebung.datenordner + alterName);
}

// Converts the file at pfad in place for one step. Steps C and D are delegated entirely to the
// database builder; A and B apply their schema part and the data changes inside one transaction,
// show progress and report their own errors.
Erfolg AlteVersion::arbeiten(Schritt schritt, const QString& pfad)
{
    Datenbankbauer bauer(m_umgebung);
    if (schritt == Schritt::C)
        return bauer.BuildCategoriesDB(pfad);
    if (schritt == Schritt::D)
        return bauer.BuildProviderExtDB(pfad);

    const Baustein baustein = schritt == Schritt::A ? Baustein::ProviderDB : Baustein::CarrierDB;
    const QDate heute = m_umgebung.uhr.jetzt().date();
    QString ersteZeile = Datenbankbauer::ersteZeile(baustein);
    m_fortschritt.zeigen(u"Verbindungsdatenbank umwandeln..."_s, true);
    Erfolg e = [&]() -> Erfolg {
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::Schreiben, {}, m_umgebung.optionen());
        if (!db)
            return db.fehler();
        Transaktion t(*db);
        if (auto b = t.beginnen(); !b)
            return b;
        if (auto b = Datenbankbauer::anwenden(*db, baustein, heute); !b)
            return b;
        ersteZeile = u"Es ist folgender Fehler beim Umwandeln der Tabelle \"Verbindungen\" aufgetreten:"_s;
        // Wraps a SQL statement so only its success or error is kept, dropping whatever result
        // ausfuehren yields.
        auto statement = [&](const QString& sql) -> Erfolg {
            if (auto n = db->ausfuehren(sql); !n)
                return n.fehler();
            return {};
        };
        // Step A only copies the old charge column into the telephone charge column and commits.
        if (schritt == Schritt::A) {
            m_fortschritt.prozent(50);
            if (auto b = statement(u"UPDATE Verbindungen SET Verbindungen.Telefongebühren = Verbindungen.Gebühren;"_s);
                !b)
                return b;
            return t.bestaetigen();
        }
        // The first generation kept Dauer in 16 bits and Tarifzone in 30
        // characters: each is copied aside, recreated wider and copied back.
        int fortschritt = 23;
        for (const auto& feld : Datenbanklayouts::neuaufbauVersion4()) {
            m_fortschritt.prozent(fortschritt);
            fortschritt += 23;
            // The temporary copy carries the field's definition under the name plus "Neu".
            Felddefinition neu = feld;
            neu.name = feld.name + u"Neu"_s;
            const QString f = feld.name;
            if (auto b = db->feldAnfuegen(u"Verbindungen"_s, neu); !b)
                return b;
            if (auto b =
                    statement(u"UPDATE Verbindungen SET Verbindungen."_s + f + u"Neu = Verbindungen."_s + f + u';');
                !b)
                return b;
            // A field without an index is allowed here: only a missing-element error is tolerated,
            // and every other error aborts the conversion.
            if (auto b = db->indexLoeschen(u"Verbindungen"_s, f); !b && b.fehlernummer() != fehlernr::ElementFehlt)
                return b;
            // The old field can only be dropped after its index is gone, and the wider field is
            // then added under the original name.
            if (auto b = db->feldLoeschen(u"Verbindungen"_s, f); !b)
                return b;
            if (auto b = db->feldAnfuegen(u"Verbindungen"_s, feld); !b)
                return b;
            // The index is recreated for the original field name before the values are copied back
            // and the temporary field is dropped.
            if (auto b = db->indexAnlegen(u"Verbindungen"_s, Indexdefinition::fuer(f)); !b)
                return b;
            if (auto b =
                    statement(u"UPDATE Verbindungen SET Verbindungen."_s + f + u" = Verbindungen."_s + f + u"Neu;"_s);
                !b)
                return b;
            if (auto b = db->feldLoeschen(u"Verbindungen"_s, neu.name); !b)
                return b;
        }
        m_fortschritt.prozent(69);
        return t.bestaetigen();
    }();
    // The progress window is closed before the error box so the box is not hidden behind it.
    if (!e) {
        m_fortschritt.schliessen();
        Datenbankmeldungen::fehlerbox(m_umgebung.dialoge, ersteZeile, e.fehler());
        return e;
    }
    if (schritt == Schritt::B) {
        m_fortschritt.prozent(82);
        // The rebuilt fields leave their old pages behind; a failed
        // compaction leaves the converted file as it is.
        (void)Dateiersatz::komprimierenUndErsetzen(
            pfad, m_umgebung.datenordner + QString::fromLatin1(VerbindungenKomprimiert), {}, m_umgebung.optionen());
    }
    m_fortschritt.prozent(100);
    m_fortschritt.schliessen();
    return {};
}

// Ends the chain with a fresh database. An existing connection file counts as success and is not
// rebuilt; only a failed build leads to Beenden, after the user has seen the cause.
AlteVersion::Ausgang AlteVersion::neueDatenbank()
{
    QString pfad = m_umgebung.verbindungsdatenbank;
    if (QFileInfo::exists(pfad))
        return Ausgang::NeueDatenbank;
    Datenbankbauer bauer(m_umgebung);
    if (auto e = bauer.BuildNewDB(pfad, true); !e) {
        m_umgebung.dialoge.fehlermeldung(u"Die neue Verbindungsdatenbank konnte nicht angelegt werden.\n"_s +
                                         Datenbankmeldungen::ursache(e.fehler(), pfad));
        return Ausgang::Beenden;
    }
    return Ausgang::NeueDatenbank;
}

// Asks the user for the folder holding the step's input file and copies it into the data folder.
// The loop repeats after a wrong folder or a failed copy and ends only on success, on a new empty
// database, or on Beenden.
AlteVersion::Ausgang AlteVersion::dateiBeschaffen(Schritt schritt)
{
    const int s = static_cast<int>(schritt);
    const QString name = eingabe(s);
    Dialoge& dialoge = m_umgebung.dialoge;
    dialoge.information(u"Vantor Tarimon konnte Ihre bisherige Verbindungsdatenbank mit dem Dateinamen \""_s + name +
                        u"\" nicht im Vantor Tarimon-Programmordner finden!\n\n"
                        u"Geben Sie deshalb nun den Ordner an, in dem sich diese Datei befindet, damit Ihre bisherigen "
                        u"Verbindungen in die neue Vantor Tarimon-Version übernommen werden können."_s);
    for (;;) {
        const auto ordner = dialoge.ordnerWaehlen(
            u"Wählen Sie den Ordner, in dem sich Ihre bisherige Verbindungsdatenbank \""_s + name + u"\" befindet."_s,
            m_umgebung.datenordner);
        // A cancelled folder choice offers a new empty database, with Nein as the default;
        // declining ends the upgrade with the folder-cancelled wording.
        if (!ordner) {
            const Antwort a = dialoge.frage(
                u"Da Ihre bisherige Verbindungsdatenbank nicht gefunden werden konnte, wird empfohlen, von Vantor "
                u"Tarimon eine neue leere Verbindungsdatenbank erzeugen zu lassen. Dadurch könnten Sie dann wieder "
                u"regulär mit Vantor Tarimon arbeiten.\n\n"
                u"Möchten Sie wirklich mit einer neuen, leeren Verbindungsdatenbank fortsetzen?"_s,
                Antwort::Nein);
            if (a == Antwort::Ja)
                return neueDatenbank();
            dialoge.fehlermeldung(schlussmeldung(s, true));
            return Ausgang::Beenden;
        }
        QString gewaehlt = *ordner;
        // A separator is appended so the file name can be joined directly, e.g. "C:/Alt" becomes
        // "C:/Alt/Tarimon400.mdb".
        if (!gewaehlt.endsWith(u'/'))
            gewaehlt += u'/';
        const QString quelle = gewaehlt + name;
        if (!QFileInfo::exists(quelle)) {
            dialoge.warnung(u"Im gewählten Ordner "_s + QDir::toNativeSeparators(gewaehlt) +
                            u" wurde keine Datei mit dem Namen "_s + name +
                            u" gefunden! Wählen Sie einen anderen Ordner, in dem sich Ihre bisherige "
                            u"Verbindungsdatenbank befindet, oder klicken Sie auf \"Abbrechen\", wenn Sie diese nicht "
                            u"mehr haben."_s);
            continue;
        }
        // The copy lands under the same name in the data folder, which is the path
        // schrittAusfuehren then converts.
        const QString ziel = m_umgebung.datenordner + name;
        if (auto e = Dateiersatz::dateiKopieren(quelle, ziel); !e) {
            dialoge.fehlermeldung(u"Die Datei \""_s + QDir::toNativeSeparators(quelle) +
                                  u"\" konnte nicht in den Datenordner kopiert werden.\n"_s +
                                  Datenbankmeldungen::ursache(e.fehler(), ziel));
            continue;
        }
        return Ausgang::Weiter;
    }
}

// Runs one chain step: gets the input if it is missing, converts it and renames it to the step's
// output name. A failed conversion or rename leads to the same offer of a new empty database.
AlteVersion::Ausgang AlteVersion::schrittAusfuehren(Schritt schritt)
{
    const int s = static_cast<int>(schritt);
    const QString pfad = m_umgebung.datenordner + eingabe(s);
    if (!QFileInfo::exists(pfad)) {
        if (const Ausgang a = dateiBeschaffen(schritt); a != Ausgang::Weiter)
            return a;
    }
    Erfolg e = arbeiten(schritt, pfad);
    if (e) {
        e = Dateiersatz::ersetzen(pfad, m_umgebung.datenordner + ausgabe(s));
        if (!e)
            m_umgebung.dialoge.fehlermeldung(
                u"Die umgewandelte Verbindungsdatenbank konnte nicht umbenannt werden.\n"_s +
                Datenbankmeldungen::ursache(e.fehler(), pfad));
    }
    if (e)
        return Ausgang::Weiter;
    const Antwort a = m_umgebung.dialoge.frage(
        u"Es wird empfohlen, von Vantor Tarimon eine neue leere Verbindungsdatenbank erzeugen zu lassen, da Ihre "
        u"bisherige Verbindungsdatenbank nicht korrekt ins das neue Format umgewandelt werden konnte. Möchten Sie "
        u"wirklich mit einer neuen, leeren Verbindungsdatenbank fortsetzen?"_s,
        Antwort::Nein);
    if (a == Antwort::Ja)
        return neueDatenbank();
    m_umgebung.dialoge.fehlermeldung(schlussmeldung(s, false));
    return Ausgang::Beenden;
}

// Adjusts settings before the chain runs for the old version. Versions compare as strings: "3.20"
// < "3.5" holds because '2' < '5', so 3.00 to 3.20 all get the last block.
void AlteVersion::einstellungenVorher(const QString& version)
{
    Einstellungen& e = m_umgebung.einstellungen;
    if (version == u"3.00"_s) {
        // best effort, here and below: a setting that cannot be written keeps
        // its old value or default, which the options dialog can still change
        (void)e.schreibeSchalter(Schluessel::UnitWarnSymbol, true);
        (void)e.schreibeSchalter(Schluessel::UnitWarnSound, false);
        (void)e.schreibeText(Schluessel::UnitWarnAudio, m_umgebung.programmordner + u"Einheitenwarnton.wav"_s);
    }
    // The monthly budget is reset and the user told only when one was set; a budget that cannot be
    // read counts as zero and is left alone.
    if ((version == u"3.01"_s || version == u"3.10"_s || version == u"3.20"_s) &&
        e.leseBruch(Schluessel::MBudgetDM).wertOder(Geld()) > Geld()) {
        m_umgebung.dialoge.information(
            u"Seit Version 3.2 läßt sich das Monatsbudget nun exakt an den Abrechnungszeitraum der Telekom anpassen. "
            u"Wegen der Umstellung auf das neue Format wurde Ihr aktuelles Monatsbudget gelöscht. Legen Sie jetzt das "
            u"Monatsbudget neu an. Sie können die Einstellungen für das Monatsbudget aber auch nachträglich jederzeit "
            u"ändern."_s);
        (void)e.schreibeZahl(Schluessel::MBudgetTyp, 0);
        (void)e.schreibeDatum(Schluessel::MBudgetStart, std::nullopt);
        (void)e.schreibeDatum(Schluessel::MBudgetEnd, std::nullopt);
        (void)e.schreibeBruch(Schluessel::MBudgetDM, Geld());
    }
    if (version < u"3.5"_s) {
        (void)e.schreibeSchalter(Schluessel::ConnTimeShow, true);
        (void)e.schreibeZahl(Schluessel::ModemHandshakeTime, 0);
    }
}

// Runs after the chain, only for versions that sort below "5.0" as strings (e.g. "4.10", but not
// "5.05").
void AlteVersion::einstellungenNachher(const QString& version)
{
    if (!(version < u"5.0"_s))
        return;
    Einstellungen& e = m_umgebung.einstellungen;
    if (m_umgebung.land == Land::Deutschland) {
        const Antwort a = m_umgebung.dialoge.frage(
            u"Damit Vantor Tarimon die Tarife der Telekom richtig berechnen kann, muss Vantor Tarimon bekannt sein, "
            u"ob Sie ISDN benutzen oder nicht.\n\nVerwenden Sie ISDN?"_s,
            Antwort::Nein);
        // best effort: the answer can be given again in the options dialog
        (void)e.schreibeSchalter(Schluessel::UserHasISDN, a == Antwort::Ja);
    }
    // Both check dates are set ten days back from today, and the version found is set to the
    // running program's version.
    const QDate vorZehnTagen = m_umgebung.uhr.jetzt().date().addDays(-10);
    // best effort: without these dates the checks are simply due earlier
    (void)e.schreibeDatum(Schluessel::LastTarifCheck, vorZehnTagen);
    (void)e.schreibeDatum(Schluessel::LastUpgradeCheck, vorZehnTagen);
    (void)e.schreibeText(Schluessel::LastUpgradeCheckVersionFound, m_programmversion);
}

// Renames the tariff T-Online to "T-Online eco" in the database and then in the stored connection
// targets. Any failure returns silently; the targets are touched only after the three updates
// committed.
void AlteVersion::tOnlineUmbenennen()
{
    auto db = Datenbank::oeffnen(m_umgebung.verbindungsdatenbank, Oeffnungsart::Schreiben, m_umgebung.verbindung,
                                 m_umgebung.optionen());
    if (!db)
        return;
    const auto gefunden = db->wert(u"SELECT [Providername] FROM Provider WHERE Providername='T-Online';"_s);
    // No such provider row, or a NULL result, means there is nothing to rename.
    if (!gefunden || gefunden->istNull())
        return;
    Transaktion t(*db);
    if (!t.beginnen())
        return;
    for (const QString& sql :
         {u"UPDATE Provider SET Provider.Providername = 'T-Online eco' WHERE ((Provider.Providername)='T-Online');"_s,
          u"UPDATE [Providertarife Werktage] SET [Providertarife Werktage].Providername = 'T-Online eco' WHERE "
          u"(([Providertarife Werktage].Providername)='T-Online');"_s,
          u"UPDATE [Providertarife Wochenenden] SET [Providertarife Wochenenden].Providername = 'T-Online eco' WHERE "
          u"(([Providertarife Wochenenden].Providername)='T-Online');"_s}) {
        // A failed update returns before the commit, so the three tables are only renamed
        // together.
        if (!db->ausfuehren(sql))
            return;
    }
    if (!t.bestaetigen())
        return;
    db->schliessen();

    // The connection targets that named the old tariff follow it.
    Einstellungen& e = m_umgebung.einstellungen;
    // Each pair is a list of targets and the per-target key under which that target's provider is
    // stored.
    const std::pair<Schluessel, Schluessel> ziele[] = {{Schluessel::ManualConnections, Schluessel::ManualProvider_},
                                                       {Schluessel::RASConnections, Schluessel::RASProvider_},
                                                       {Schluessel::ISDN2Connections, Schluessel::ISDN2Provider_},
                                                       {Schluessel::ModemConnections, Schluessel::ModemProvider_}};
    for (const auto& [liste, provider] : ziele) {
        for (const QString& ziel : e.leseListe(liste)) {
            // best effort: a target left on the old name finds no tariff and
            // says so when it is recorded
            if (e.gespeichert({provider, ziel}) == u"T-Online"_s)
                (void)e.schreibeText({provider, ziel}, u"T-Online eco"_s);
        }
    }
}

// Runs after the chain, also when it ended early with a new database: the holiday list, then the
// budget refresh if one is set, then the tariff rename.
void AlteVersion::abschliessen()
{
    Datenbankbauer bauer(m_umgebung);
    // A failure keeps the old list; the start-up writes it anew once it
    // lacks the current year.
    (void)bauer.BuildHolidayList(m_umgebung.verbindungsdatenbank);
    if (m_umgebung.budgetsAktualisieren)
        m_umgebung.budgetsAktualisieren();
    tOnlineUmbenennen();
}

// Picks the first chain step from the version and runs the steps in order up to D. The chain stops
// early once a step yields a new database. Examples: "3.20" starts at A, "4.10" at B, "5.05" at C
// (it sorts below "5.10"), "5.10" at D; an installer string starts at B only when it contains
// "4.0".
Erfolg AlteVersion::AlteVersionUpgraden(const QString& version)
{
    const bool upgradeVon = istUpgradeVon(version);
    Schritt start;
    if (upgradeVon)
        start = version.contains(u"4.0"_s) ? Schritt::B : Schritt::A;
    else if (version < u"4.0"_s)
        start = Schritt::A;
    else if (version < u"5.0"_s)
        start = Schritt::B;
    else if (version < u"5.10"_s)
        start = Schritt::C;
    else
        start = Schritt::D;

    if (!upgradeVon) {
        QString text;
        // The Tarimon 98 text has two line-break layouts depending on whether the version sorts at
        // or above "5.10"; older versions get the Tarimon 97 welcome.
        if (version >= u"5.0"_s) {
            text = version >= u"5.10"_s ? u"Sie updaten von Tarimon 98,\nVersion "_s + version +
                                              u" auf Vantor Tarimon 2004, Version 2.5."_s
                                        : u"Sie updaten von Tarimon 98, Version "_s + version +
                                              u"\nauf Vantor Tarimon 2004, Version 2.5."_s;
            text += u"\n\nVantor Tarimon 2004 wird Ihre bisherige Verbindungsdatenbank\nin ein neues Format "
                    u"umwandeln."_s;
        } else {
            text = u"Willkommen bei Vantor Tarimon 2004!\n\nSie upgraden von Tarimon 97, Version "_s + version +
                   u" auf\nVantor Tarimon 2004, Version 2.5.\n\nVantor Tarimon wird Ihre bisherige "
                   u"Verbindungsdatenbank\nin ein neues Format umwandeln."_s;
        }
        // Anything but OK cancels before any file or setting is touched.
        if (m_umgebung.dialoge.okAbbrechen(text, Meldungssymbol::Information) != Antwort::Ok)
            return beendet();
        einstellungenVorher(version);
    }

    for (int s = static_cast<int>(start); s <= static_cast<int>(Schritt::D); ++s) {
        const Ausgang a = schrittAusfuehren(static_cast<Schritt>(s));
        if (a == Ausgang::Beenden)
            return beendet();
        // A new database replaces the remaining steps, because there is nothing left to convert.
        if (a == Ausgang::NeueDatenbank)
            break;
    }
    if (!upgradeVon)
        einstellungenNachher(version);
    abschliessen();
    // A database found in an old format belongs to an installation whose
    // Version is current already. Should the store refuse it, the next start
    // offers the upgrade again.
    if (!upgradeVon)
        (void)m_umgebung.einstellungen.schreibeText(Schluessel::Version, u"6.00"_s);
    return {};
}

} // namespace tarimon::datenbank
