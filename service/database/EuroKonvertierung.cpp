// The Euro conversion dialog's logic. Order matters for a crash at any
// point: the backup copy is complete before anything changes; the amounts
// and the marker "6.00.02" of a database are written in one transaction, so
// the marker is there exactly when the amounts were divided; the settings
// follow only after the connection database is committed, all in one write.
#include "service/database/EuroKonvertierung.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Wertkodierung.h"
#include "platform/ports/Dialoge.h"
#include "service/database/Dateiersatz.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Datenbankmeldungen.h"
#include "service/database/Euroumrechnung.h"
#include "service/database/Formatversion.h"
#include "service/database/Transaktion.h"

#include <QFileInfo>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// The marker meaning "amounts are in Euro". It is written into each database in the same step as
// the division.
const QString EuroMarke = u"6.00.02"_s;
// The current tariff marker. A tariff file carrying it, or a newer one, already holds Euro
// amounts.
const QString TarifAktuell = u"6.00.03"_s;

// Shown only when the user chose not to convert while the country is Germany. Abbrechen is the
// default answer, so only an explicit OK continues.
QString warnungOhneUmrechnung()
{
    return u"WICHTIG: Sie haben angegeben, dass Vantor Tarimon die Beträge NICHT in Euro umrechnen soll.\n\n"
           u"Alle bisher gespeicherten Beträge Ihrer Verbindungen, Budgets und Tarife bleiben dann unverändert und "
           u"werden von nun an als Euro-Beträge behandelt. Wählen Sie dies nur, wenn Ihre Beträge bereits in Euro "
           u"vorliegen.\n\n"
           u"Klicken Sie auf OK, um ohne Umrechnung fortzufahren, oder auf Abbrechen, um eine Währung zum "
           u"Umrechnen auszuwählen."_s;
}

} // namespace

// The country's enum value serves directly as an index into the currency list. The order of
// waehrungen() must therefore follow the order of Land for the preselection to be the country's
// currency.
EuroKonvertierung::EuroKonvertierung(Datenbankumgebung& umgebung, Auftrag auftrag)
    : m_umgebung(umgebung), m_auftrag(std::move(auftrag)), m_auswahl(static_cast<int>(umgebung.land))
{
}

// Entries follow the order of waehrungen(), so an index chosen in this list is an index into
// waehrungen() as well.
QStringList EuroKonvertierung::eintraege()
{
    QStringList liste;
    for (const auto& w : Euroumrechnung::waehrungen())
        liste << QString::fromUtf16(w.eintrag);
    return liste;
}

// Out-of-range indexes, such as -1 for no selection, are ignored and the previous choice is kept.
// Any value set here is therefore valid for the unchecked indexing in umrechnen.
void EuroKonvertierung::waehlen(int index)
{
    if (index >= 0 && index < static_cast<int>(Euroumrechnung::waehrungen().size()))
        m_auswahl = index;
}

// A bare file name; umrechnen puts it into the user's data folder.
QString EuroKonvertierung::sicherungVerbindungsdatenbank()
{
    return u"Sicherung von Tarimon530.mdb vor Euro-Umrechnung.mdb"_s;
}

// A bare file name; umrechnen puts it into the program folder.
QString EuroKonvertierung::sicherungTarifdatenbank()
{
    return u"Sicherung von TRProvider.dat vor Euro-Umrechnung.dat"_s;
}

// Opens for writing with the user's connect string. The caller's extra work, the division and the
// marker all share one transaction, and every failure returns before bestaetigen, leaving the
// transaction uncommitted.
Erfolg EuroKonvertierung::verbindungsdatenbankUmrechnen(const QString& divisor)
{
    auto db = Datenbank::oeffnen(m_umgebung.verbindungsdatenbank, Oeffnungsart::Schreiben, m_umgebung.verbindung,
                                 m_umgebung.optionen());
    if (!db)
        return db.fehler();
    Transaktion t(*db);
    if (auto e = t.beginnen(); !e)
        return e;
    // Runs before the amounts and the marker, inside the same transaction, so the database is
    // never marked without the fields this work adds.
    if (m_auftrag.imSelbenSchritt) {
        if (auto e = m_auftrag.imSelbenSchritt(*db); !e)
            return e;
    }
    // When teilt rejects the divisor (as for the choice not to convert), the amounts stay as they
    // are, but the marker below is still written, so the file counts as converted either way.
    if (Euroumrechnung::teilt(divisor)) {
        if (auto e = Euroumrechnung::verbindungsdatenbank(*db, divisor); !e)
            return e;
    }
    if (auto e = Datenbankbauer::eigenschaftSchreiben(*db, u"TRVersion"_s, Feldtyp::Text, Wert(EuroMarke)); !e)
        return e;
    return t.bestaetigen();
}

Ergebnis<EuroKonvertierung::Tarifschritt> EuroKonvertierung::tarifdatenbankUmrechnen(const QString& divisor)
{
    // The tariff database is opened without a connect string.
    auto db = Datenbank::oeffnen(m_umgebung.tarifdatenbank(), Oeffnungsart::Schreiben, {}, m_umgebung.optionen());
    if (!db)
        return db.fehler();
    auto version = db->eigenschaft(u"TRVersion"_s);
    // Only a missing property counts as "no marker". Any other read error is passed back
    // unchanged.
    if (!version) {
        if (version.fehlernummer() != fehlernr::EigenschaftFehlt)
            return version.fehler();
        // A file without marker came with a program that kept Euro already.
        if (auto e = db->eigenschaftAnlegen(u"TRVersion"_s, Feldtyp::Text, Wert(EuroMarke)); !e)
            return e.fehler();
        return Tarifschritt::Umgerechnet;
    }
    const QString v = version->text();
    // Converted already, or written by a newer program: dividing again
    // would make every tariff a fraction of its price.
    if (v == EuroMarke || v == TarifAktuell || Formatversion::neuerAls(v, TarifAktuell))
        return Tarifschritt::Belassen;
    Transaktion t(*db);
    if (auto e = t.beginnen(); !e)
        return e.fehler();
    if (Euroumrechnung::teilt(divisor)) {
        if (auto e = Euroumrechnung::tarifdatenbank(*db, divisor); !e)
            return e.fehler();
    }
    // The property exists here, so it is set rather than created.
    if (auto e = db->eigenschaftSetzen(u"TRVersion"_s, Wert(EuroMarke)); !e)
        return e.fehler();
    if (auto e = t.bestaetigen(); !e)
        return e.fehler();
    return Tarifschritt::Umgerechnet;
}

// With a divisor that does not divide, the settings stay untouched, including the warning
// thresholds. Only budgets that can be read and are above zero are divided; zero or unreadable
// budgets are left as they are.
Erfolg EuroKonvertierung::einstellungenUmrechnen(const QString& divisor)
{
    if (!Euroumrechnung::teilt(divisor))
        return {};
    Einstellungen& e = m_umgebung.einstellungen;
    QList<Einstellungsspeicher::Eintrag> eintraege;
    for (Schluessel s : {Schluessel::MBudgetDM, Schluessel::WBudgetDM}) {
        const auto betrag = e.leseBruch(s);
        if (betrag && *betrag > Geld())
            eintraege.append({e.abschnitt(Abschnitt::Budget), e.schluesselname(s),
                              wertkodierung::bruchText(Euroumrechnung::budgetbetrag(*betrag, divisor))});
    }
    // Both thresholds are set to fixed values, whatever they were before.
    eintraege.append({e.abschnitt(Abschnitt::CurrentSettings), e.schluesselname(Schluessel::MoneyBreakDM), u"4"_s});
    eintraege.append({e.abschnitt(Abschnitt::CurrentSettings), e.schluesselname(Schluessel::MoneyWarningDM), u"2"_s});
    // One write: either all budget amounts are in Euro or none.
    return e.speicher().schreiben(eintraege);
}

bool EuroKonvertierung::umrechnen()
{
    // A dialog that has already finished does nothing more. It returns true only when it ended
    // converted.
    if (m_ausgang != Ausgang::Offen)
        return m_ausgang == Ausgang::Umgerechnet;
    const QString divisor =
        QString::fromLatin1(Euroumrechnung::waehrungen()[static_cast<std::size_t>(m_auswahl)].divisor);
    Dialoge& dialoge = m_umgebung.dialoge;
    // The warning applies only to Germany; in other countries the choice not to convert proceeds
    // without asking.
    if (m_auswahl == Euroumrechnung::NichtUmrechnen && m_umgebung.land == Land::Deutschland) {
        if (dialoge.okAbbrechen(warnungOhneUmrechnung(), Meldungssymbol::Warnung, Antwort::Abbrechen) != Antwort::Ok)
            return false;
    }
    const auto optionen = m_umgebung.optionen();
    const QString nichtsVeraendert = u"\n\nEs wurden keine Beträge verändert."_s;
    // Stays true in tariff-only runs, where the report uses the tariff text anyway.
    bool budgetsUmgerechnet = true;

    if (!m_auftrag.nurTarifdatenbank) {
        const QString quelle = m_umgebung.verbindungsdatenbank;
        if (m_sicherungskopie) {
            const QString ziel = m_umgebung.datenordner + sicherungVerbindungsdatenbank();
            // A failed backup stops before any database is opened for writing, and the message
            // names the backup target, not the source.
            if (auto e = Dateiersatz::sicherungskopie(quelle, ziel, m_umgebung.verbindung, optionen); !e) {
                dialoge.fehlermeldung(
                    u"Die Sicherungskopie der Verbindungsdatenbank konnte nicht angelegt werden.\n"_s +
                    Datenbankmeldungen::ursache(e.fehler(), ziel) + nichtsVeraendert);
                return false;
            }
        }
        // The "nothing changed" message relies on the failed step never reaching bestaetigen.
        if (auto e = verbindungsdatenbankUmrechnen(divisor); !e) {
            dialoge.fehlermeldung(u"Die Euro-Umrechnung der Verbindungsdatenbank ist fehlgeschlagen.\n"_s +
                                  Datenbankmeldungen::ursache(e.fehler(), quelle) + nichtsVeraendert);
            return false;
        }
        // The connections stand converted; budgets left in the old currency
        // would count against amounts in Euro, so the user must set them anew.
        if (const Erfolg budgets = einstellungenUmrechnen(divisor); !budgets) {
            // A budget failure does not stop the run, because the connections are already
            // committed. The report then leaves out the budgets.
            budgetsUmgerechnet = false;
            dialoge.fehlermeldung(u"Die Budgets in den Einstellungen konnten nicht in Euro umgerechnet werden.\n"_s +
                                  budgets.fehler().beschreibung +
                                  u"\n\nGeben Sie Ihr Wochen- und Monatsbudget und die Warnschwellen in den "
                                  u"Einstellungen bitte neu in Euro ein."_s);
        }
    }

    const QString tarife = m_umgebung.tarifdatenbank();
    // A missing tariff database is skipped and counts as success.
    if (QFileInfo::exists(tarife)) {
        // A default Erfolg is success, so without a backup the tariff step runs directly.
        Erfolg e;
        if (m_sicherungskopie)
            e = Dateiersatz::sicherungskopie(tarife, m_umgebung.programmordner + sicherungTarifdatenbank(), {},
                                             optionen);
        // The tariff step runs only after the backup succeeded or when no backup was asked for.
        // Belassen counts as success.
        if (e) {
            const auto schritt = tarifdatenbankUmrechnen(divisor);
            if (!schritt)
                e = schritt.fehler();
        }
        if (!e) {
            // The connection database stands converted; the tariffs keep their
            // old marker and are offered for conversion again when read.
            dialoge.fehlermeldung(u"Die Euro-Umrechnung der Internet-Tarife ist fehlgeschlagen.\n"_s +
                                  Datenbankmeldungen::ursache(e.fehler(), tarife) +
                                  u"\n\nDie Internet-Tarife wurden nicht verändert."_s);
            // Only a tariff-only run ends with false here. Otherwise the run goes on to the
            // success report for the connections.
            if (m_auftrag.nurTarifdatenbank)
                return false;
        }
    }

    // Runs after all writes, so the budgets are computed from the converted amounts.
    if (m_umgebung.budgetsAktualisieren)
        m_umgebung.budgetsAktualisieren();
    QString bericht = m_auftrag.nurTarifdatenbank
                          ? u"Sämtliche Internet-Tarife wurden erfolgreich in Euro umgerechnet!"_s
                      : budgetsUmgerechnet ? u"Sämtliche aufgezeichneten Verbindungen und Budgets wurden "
                                             u"erfolgreich in Euro-Beträge umgerechnet!"_s
                                           : u"Sämtliche aufgezeichneten Verbindungen wurden erfolgreich in "
                                             u"Euro-Beträge umgerechnet!"_s;
    if (m_sicherungskopie)
        bericht += u"\n\nDie Sicherungskopie der bisherigen Daten liegt im Ordner \""_s +
                   (m_auftrag.nurTarifdatenbank ? m_umgebung.programmordner : m_umgebung.datenordner) + u"\"."_s;
    dialoge.information(bericht);
    // Only success leaves Offen. Every failure returns false with the state unchanged, so the user
    // can try again.
    m_ausgang = Ausgang::Umgerechnet;
    return true;
}

bool EuroKonvertierung::schliessenAnfragen()
{
    // After the end, closing is always allowed without asking.
    if (m_ausgang != Ausgang::Offen)
        return true;
    const QString text =
        u"Sie sollten die Euro-Umrechnung erst abschließen, damit die Tarife von Vantor Tarimon 2004 korrekt auf "
        u"Euro-Basis berechnet werden können.\n\n"
        u"Wenn Sie abbrechen, können Sie Vantor Tarimon 2004 solange\n"
        u"nicht verwenden, bis die Euro-Umstellung abgeschlossen wurde!\n\n"
        u"Möchten Sie wirklich abbrechen?"_s;
    // Nein is the default answer. Only an explicit Ja cancels, after which umrechnen no longer
    // acts.
    if (m_umgebung.dialoge.frage(text, Antwort::Nein, Meldungssymbol::Frage) != Antwort::Ja)
        return false;
    m_ausgang = Ausgang::Abgebrochen;
    return true;
}

} // namespace tarimon::datenbank
