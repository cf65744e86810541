#include "service/database/Wiederherstellung.h"

#include "common/hilfen/Geldtext.h"
#include "service/recording/Verbindungsabschluss.h"
#include "service/recording/Verbindungsdatensatz.h"

#include <QFileInfo>

namespace tarimon::datenbank {

namespace {

const QString TitelFrage = QStringLiteral("AutoSicherung wiederherstellen?");
const QString TitelKategorien = QStringLiteral("AutoSicherung wiederherstellen");
const QString TitelFertig = QStringLiteral("AutoSicherung wiederhergestellt!");
const QString TitelSchonDa = QStringLiteral("AutoSicherung bereits gespeichert");
const QString TitelFehler = QStringLiteral("AutoSicherung nicht wiederhergestellt");

const QString TextAbbruch = QStringLiteral(
    "Vantor Tarimon hat festgestellt, dass die letzte Verbindungsaufzeichnung nicht ordnungsgemäß beendet, sondern "
    "unvorhergesehen abgebrochen wurde. Dies kann z. B. durch einen Systemabsturz verursacht worden sein.");
const QString TextSicherung = QStringLiteral(
    "Der letzte verfügbare Gebührenstand der abgebrochenen Verbindung wurde in einer AutoSicherung abgespeichert. "
    "Vantor Tarimon kann diese AutoSicherung wiederherstellen. Dabei werden die angefallenen Gebühren der Verbindung "
    "nachträglich zu Ihrer Verbindungsdatenbank hinzugefügt.");
const QString TextEmpfehlung = QStringLiteral(
    "Es wird empfohlen, die AutoSicherung jetzt wiederherzustellen, damit die Verbindung zu Ihrer "
    "Verbindungsdatenbank hinzugefügt wird und die Gebühren der letzten Verbindung nicht verloren gehen. Klicken Sie "
    "dazu auf \"Wiederherstellen\".");
const QString TextKategorien =
    QStringLiteral("Wenn Sie der gesicherten Verbindung Kategorien zuweisen möchten, markieren Sie diese in der "
                   "Liste. Klicken Sie auf \"Speichern\", wenn Sie fertig sind.");
const QString TextKategorienliste = QStringLiteral("Kategorien für die gesicherte Verbindung:");
const QString TextFertig =
    QStringLiteral("Die Verbindung wurde wiederhergestellt und zu Ihren bisherigen Verbindungen hinzugefügt. Ihre "
                   "laufenden Budgets wurden gegebenenfalls entsprechend aktualisiert.");
const QString TextFreiminuten = QStringLiteral("Die verbrauchten Internet-Freiminuten wurden ebenfalls aktualisiert.");
const QString TextSchonDa =
    QStringLiteral("Die Verbindung dieser AutoSicherung war bereits in Ihrer Verbindungsdatenbank gespeichert. Sie "
                   "wurde kein zweites Mal hinzugefügt.");
const QString TextBehaltenOderVerwerfen = QStringLiteral(
    "Klicken Sie auf \"Behalten\", damit die AutoSicherung erhalten bleibt; Vantor Tarimon bietet sie dann beim "
    "nächsten Start erneut zur Wiederherstellung an. Klicken Sie auf \"Verwerfen\", wenn sie nicht mehr angeboten "
    "werden soll: Sie wird dann nicht gelöscht, sondern unter \"%1\" aufbewahrt.");

} // namespace

std::optional<Wiederherstellungssatz> Wiederherstellung::laden(Wiederherstellungsdatei& datei, Dialoge& dialoge)
{
    auto gelesen = datei.lesen();
    if (gelesen.ok())
        return *gelesen;
    // A record that cannot be read whole is never stored: its figures could
    // be anything. It is kept aside rather than deleted, and the next
    // recording writes a fresh one.
    QString text = QStringLiteral("Die AutoSicherung der letzten Verbindung kann nicht wiederhergestellt werden.\n\n") +
                   gelesen.fehler().beschreibung;
    const auto aufbewahrt = datei.beschaedigteAufbewahren();
    if (aufbewahrt.ok())
        text += QStringLiteral("\n\nDie beschädigte AutoSicherung wurde unter \"") + *aufbewahrt +
                QStringLiteral("\" aufbewahrt.");
    else
        text += QStringLiteral("\n\n") + aufbewahrt.fehler().beschreibung;
    dialoge.warnung(text);
    return std::nullopt;
}

Wiederherstellung::Wiederherstellung(Umgebung umgebung, Wiederherstellungssatz satz)
    : m_u(std::move(umgebung)), m_satz(std::move(satz))
{
}

Wiederherstellung::Ansicht Wiederherstellung::ansicht() const
{
    Ansicht a;
    const QString schliessen =
        m_u.format.waehrung.land == Land::Schweiz ? QStringLiteral("Schliessen") : QStringLiteral("Schließen");
    switch (m_zustand) {
    case Zustand::Fragen:
        a.ueberschrift = TitelFrage;
        a.texte = {TextAbbruch, TextSicherung, TextEmpfehlung};
        a.knopf1 = QStringLiteral("Wiederherstellen");
        a.knopf2 = QStringLiteral("Ignorieren");
        break;
    case Zustand::KategorienWaehlen:
        a.ueberschrift = TitelKategorien;
        a.texte = {TextAbbruch, TextSicherung, TextEmpfehlung, TextKategorien, TextKategorienliste};
        a.kategorienSichtbar = true;
        a.kategorien = m_auswahl.eintraege();
        a.knopf1 = QStringLiteral("Speichern");
        a.knopf2 = QStringLiteral("Abbrechen");
        break;
    case Zustand::Fertig:
    case Zustand::Geschlossen:
        if (m_schonGespeichert) {
            a.ueberschrift = TitelSchonDa;
            a.texte = {TextSchonDa};
        } else {
            a.ueberschrift = TitelFertig;
            a.texte = {TextFertig};
            if (m_freiminutenAktualisiert)
                a.texte << TextFreiminuten;
        }
        a.knopf1 = schliessen;
        a.warnsymbol = false;
        a.fertigbild = true;
        break;
    case Zustand::Fehlgeschlagen:
        a.ueberschrift = TitelFehler;
        a.texte = {m_grund, TextBehaltenOderVerwerfen.arg(aufbewahrungspfad())};
        a.knopf1 = QStringLiteral("Behalten");
        a.knopf2 = QStringLiteral("Verwerfen");
        break;
    }
    return a;
}

void Wiederherstellung::knopf1()
{
    switch (m_zustand) {
    case Zustand::Fragen:
        wiederherstellen();
        break;
    case Zustand::KategorienWaehlen:
        speichern();
        break;
    case Zustand::Fertig:
    case Zustand::Fehlgeschlagen:
        schliessen();
        break;
    case Zustand::Geschlossen:
        break;
    }
}

void Wiederherstellung::knopf2()
{
    if (m_zustand == Zustand::Fehlgeschlagen) {
        verwerfen();
        return;
    }
    // A record that cannot be deleted is offered again at the next start and
    // can be discarded there.
    if (m_zustand == Zustand::Fragen && m_u.dialoge &&
        m_u.dialoge->frage(QStringLiteral("Soll die AutoSicherung wirklich verworfen werden?\n\nDie abgebrochene "
                                          "Verbindung wird dann nicht zu Ihren Verbindungen hinzugefügt, ihre "
                                          "Gebühren gehen verloren. Mit \"Nein\" bleibt die AutoSicherung erhalten "
                                          "und wird beim nächsten Start erneut angeboten."),
                           Antwort::Nein, Meldungssymbol::Warnung) == Antwort::Ja)
        (void)m_u.datei.loeschen();
    if (m_zustand == Zustand::Fragen || m_zustand == Zustand::KategorienWaehlen)
        schliessen();
}

void Wiederherstellung::verwerfen()
{
    // Kept where damaged records are kept: a record refused once would be
    // refused at every start, but its figures may still be wanted by hand.
    const auto aufbewahrt = m_u.datei.beschaedigteAufbewahren();
    if (aufbewahrt.ok()) {
        schliessen();
        return;
    }
    m_grund += QStringLiteral("\n\n") + aufbewahrt.fehler().beschreibung;
}

QString Wiederherstellung::aufbewahrungspfad() const
{
    return QFileInfo(m_u.datei.pfad()).absolutePath() + u'/' +
           QString::fromLatin1(Wiederherstellungsdatei::Beschaedigtname);
}

void Wiederherstellung::kategorieUmschalten(int index)
{
    if (m_zustand == Zustand::KategorienWaehlen)
        m_auswahl.umschalten(index);
}

void Wiederherstellung::zeitTick()
{
    ++m_ticks;
    if (m_ticks == 2) {
        if (m_zustand == Zustand::Fragen) {
            m_vonSelbst = true;
            wiederherstellen();
        }
        if (m_zustand == Zustand::KategorienWaehlen) {
            m_vonSelbst = true;
            speichern();
        }
    } else if (m_ticks > 2 && m_vonSelbst && (m_zustand == Zustand::Fertig || m_zustand == Zustand::Fehlgeschlagen)) {
        schliessen();
    }
}

void Wiederherstellung::schliessen()
{
    m_zustand = Zustand::Geschlossen;
}

void Wiederherstellung::wiederherstellen()
{
    // Without categories, or without a database to ask, there is nothing
    // to choose: the row is written at once.
    m_auswahl.laden(m_u.kategorien, QString(), false);
    if (m_auswahl.leer()) {
        speichern();
        return;
    }
    m_zustand = Zustand::KategorienWaehlen;
}

void Wiederherstellung::speichern()
{
    if (m_satz.gesamt >= hoechstbetrag()) {
        fehlgeschlagen(QStringLiteral("Die Gebühren der gesicherten Verbindung (%1) sind zu hoch, um stimmen zu "
                                      "können. Die Verbindung wurde daher nicht gespeichert.")
                           .arg(geldtext(m_satz.gesamt, m_u.format.waehrungsstellen, m_u.format.waehrung)));
        return;
    }
    const Zeile zeile = zeileSchreiben();
    if (zeile == Zeile::Fehler)
        return;
    m_schonGespeichert = zeile == Zeile::SchonDa;
    // Setting the free time, the period volume and the budgets to the
    // record's figures is safe to repeat: the program may have died after the
    // row and before these.
    m_freiminutenAktualisiert = internettarifFortschreiben();
    budgetsFortschreiben();
    // Only now is the connection safe in the database. A file that cannot
    // be deleted is offered again and then found stored.
    (void)m_u.datei.loeschen();
    m_zustand = Zustand::Fertig;
}

Wiederherstellung::Zeile Wiederherstellung::zeileSchreiben()
{
    Verbindungsdatensatz zeile = Verbindungsdatensatz::ausWiederherstellung(m_satz, m_auswahl.angekreuzte());
    for (int versuch = 0;; ++versuch) {
        const Erfolg e = m_u.speicher.hinzufuegen(zeile);
        if (e.ok())
            return Zeile::Gespeichert;
        if (e.fehlernummer() == fehlernr::DoppelterSchluessel) {
            // The summary may have stored the row just before the program
            // died, and a restore may have run before: the row of this start
            // and this connection is this connection.
            const auto da = m_u.speicher.gespeichert(zeile.Beginn, m_satz.verbindungsname);
            if (da.ok() && *da)
                return Zeile::SchonDa;
            // Another connection began in the same second (the hour repeated
            // when summer time ends): this one moves on by a second, as the
            // summary does.
            if (da.ok() && versuch + 1 < Verbindungsabschluss::BeginnVersuche) {
                zeile.Beginn = zeile.Beginn.addSecs(1);
                if (zeile.Ende <= zeile.Beginn)
                    zeile.Ende = zeile.Beginn.addSecs(1);
                continue;
            }
        }
        fehlgeschlagen(QStringLiteral("Die Verbindung konnte nicht gespeichert werden:\n") + e.fehler().beschreibung +
                       QStringLiteral("  (Fehlernummer: ") + QString::number(e.fehlernummer()) + QStringLiteral(")"));
        return Zeile::Fehler;
    }
}

bool Wiederherstellung::internettarifFortschreiben()
{
    if (!m_u.internettarife || m_satz.provName.isEmpty())
        return false;
    tarife::Providerfortschreibung f;
    f.Übrig = m_satz.ProvFreiminutenRest;
    const Geld volumen = m_satz.cGesamtTrafficAbrechnungszeitraumBytes;
    if (volumen != Geld()) {
        const auto zeile = m_u.internettarife->provider(m_satz.provName);
        if (zeile.ok() && zeile->has_value()) {
            const auto& bisher = (*zeile)->DatenvolumenZeitraumAngefallenBytes;
            if ((!bisher || *bisher < volumen) && volumentestBestanden())
                f.DatenvolumenZeitraumAngefallenBytes = volumen;
        }
    }
    // A tariff that no longer exists, or a tariff database that cannot be
    // written, leaves the stored row as it is.
    return m_u.internettarife->providerFortschreiben(m_satz.provName, f).ok() && m_satz.ProvFreiminutenRest >= 1;
}

bool Wiederherstellung::volumentestBestanden() const
{
    // A dial-up connection that runs now and has moved more data than the
    // record is still counted, and will record its own period volume.
    if (!m_u.waehl)
        return true;
    const auto laufend = m_u.waehl->verbindungen();
    if (!laufend.ok())
        return true;
    const std::int64_t gesichert = (m_satz.datenGesendet + m_satz.datenEmpfangen).fix();
    for (const Waehlverbindung& v : *laufend) {
        const auto s = m_u.waehl->statistik(v.handle);
        if (s.ok() && s->gesendet + s->empfangen > gesichert)
            return false;
    }
    return true;
}

void Wiederherstellung::budgetsFortschreiben()
{
    const Geld monat = m_satz.monatsbudgetVerbrauch > Geld() ? m_satz.monatsbudgetVerbrauch : Geld();
    const Geld woche = m_satz.wochenbudgetVerbrauch > Geld() ? m_satz.wochenbudgetVerbrauch : Geld();
    Verbindungsabschluss::budgetverbrauchSchreiben(m_u.einstellungen,
                                                   monat > Geld() ? std::optional(monat) : std::nullopt,
                                                   woche > Geld() ? std::optional(woche) : std::nullopt);
    if ((monat > Geld() || woche > Geld()) && m_u.budgetverbrauchWiederhergestellt)
        m_u.budgetverbrauchWiederhergestellt(monat, woche);
}

void Wiederherstellung::fehlgeschlagen(const QString& grund)
{
    m_grund = grund;
    m_zustand = Zustand::Fehlgeschlagen;
}

} // namespace tarimon::datenbank
