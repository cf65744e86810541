#include "service/recording/Verbindungsabschluss.h"

#include "common/hilfen/Warten.h"

namespace tarimon {

namespace {

using K = Schluessel;

const QString KeineDatenbank =
    QStringLiteral("Die Verbindung kann nicht gespeichert werden,\nda keine Datenbank angelegt wurde!");

QString speicherfehler(const Fehler& f)
{
    return QStringLiteral("Es ist folgender Fehler beim Speichern der Verbindung aufgetreten:\n") + f.beschreibung +
           QStringLiteral("  (Fehlernummer: ") + QString::number(f.nummer) +
           QStringLiteral(")\nDie Verbindung konnte daher nicht gespeichert werden.\n\n"
                          "Bitte wenden Sie sich an den Programmautor.");
}

// The budget consumption as the settings keep it: a single-precision number.
Geld alsSingle(Geld betrag)
{
    return Geld::ausDouble(static_cast<double>(static_cast<float>(betrag.toDouble())));
}

} // namespace

Verbindungsabschluss::Verbindungsabschluss(Umgebung umgebung) : m_u(umgebung)
{
}

bool Verbindungsabschluss::beendenModus(const Einstellungen& e, bool autoBeendenSchalter, const Rechte& rechte)
{
    const bool gewuenscht = e.leseSchalter(K::EndOnConnBreak).wertOder(false) || autoBeendenSchalter;
    return gewuenscht && rechte.darf(Recht::Beenden);
}

bool Verbindungsabschluss::trAppBereitstellen(Dienstanbindung& dienst, std::chrono::milliseconds grenze)
{
    if (dienst.trAppBereit()) {
        dienst.trAppNachVorn();
        return true;
    }
    if (!dienst.trAppStarten())
        return false;
    // TRApp reports through the message linker, which needs the event loop.
    // A TRApp that never reports must not hold the service for ever.
    return wartenBis([&dienst] { return dienst.trAppBereit(); }, grenze);
}

bool Verbindungsabschluss::kategorienBearbeiten(Dienstanbindung& dienst, std::chrono::milliseconds grenze,
                                                const QString& benutzerschluessel)
{
    if (dienst.trAppBereit()) {
        dienst.trAppNachVorn();
    } else if (!dienst.trAppStarten()) {
        return dienst.programmStarten(
            QStringLiteral("Tarimon-Verlauf"),
            {QStringLiteral("--kategorien"), QStringLiteral("/Benutzer"), benutzerschluessel});
    } else if (!wartenBis([&dienst] { return dienst.trAppBereit(); }, grenze)) {
        return true; // TRApp runs, but has not reported in time: it opens as it is
    }
    dienst.anTRAppSenden(QStringLiteral("WECHSELN_ZU_KATEGORIEN"));
    return true;
}

Abschlussergebnis Verbindungsabschluss::abschliessen(const Zusammenfassungsdaten& d, const Zusammenfassungseingaben& e,
                                                     bool beenden, const QDate& heute)
{
    Abschlussergebnis ergebnis;
    if (!e.speichern) {
        // Not stored: the budgets no longer count the connection, and there
        // is nothing left to recover.
        ergebnis.nichtGewuenscht = true;
        Budgetstand woche = d.wochenbudget;
        Budgetstand monat = d.monatsbudget;
        if (monat.aktiv)
            monat.verbrauch -= d.varVerbGebühren;
        if (woche.aktiv)
            woche.verbrauch -= d.varVerbGebühren;
        if (monat.aktiv || woche.aktiv)
            // A record left behind is offered at the next start, where it can be
            // discarded.
            m_u.bausteine.budgets.budgetverbrauchGeaendert(woche, monat);
        (void)m_u.wiederherstellung.loeschen();
    } else {
        ergebnis.gespeichert = zeileSchreiben(Verbindungsdatensatz::erstellen(d, e));
        if (ergebnis.gespeichert) {
            modemzielMerken(d, e);
            internettarifFortschreiben(d);
            budgetsSichern(d);
            // best effort: the summary opens on the tab it remembered before
            (void)m_u.einstellungen.schreibeSchalter(K::ZusammenfassungCategoriesTabActive, e.kategorienreiterAktiv);
            // Only now is the connection safe in the database. A record left
            // behind is offered at the next start and found stored there.
            (void)m_u.wiederherstellung.loeschen();
        }
    }
    if (d.art == Verbindungsart::Modem)
        m_u.verbindung.modemverbindung = false;

    if (ergebnis.gespeichert || ergebnis.nichtGewuenscht)
        m_u.bausteine.budgets.budgetperiodenAbschliessen(heute);
    m_u.dienst.anTRAppSenden(QStringLiteral("BUDGETS_UND_VERBINDUNGEN_AKTUALISIEREN"));
    if (!d.dienstEndet && m_u.einstellungen.leseSchalter(K::ShowConnections).wertOder(false) &&
        trAppBereitstellen(m_u.dienst, m_u.trAppGrenze))
        m_u.dienst.anTRAppSenden(QStringLiteral("WECHSELN_ZU_VERBINDUNGEN_HEUTIGE"));

    if (beenden && !d.dienstEndet)
        m_u.dienst.dienstBeenden();
    else
        m_u.dienst.ueberwachungFortsetzen();
    return ergebnis;
}

std::optional<Verbindungsdatensatz> Verbindungsabschluss::zeileSchreiben(Verbindungsdatensatz zeile)
{
    bool neuAngelegt = false;
    int versuche = 0;
    for (;;) {
        const Erfolg e = m_u.speicher.hinzufuegen(zeile);
        if (e.ok())
            return zeile;
        switch (e.fehlernummer()) {
        case fehlernr::DoppelterSchluessel:
            // Beginn is the key of the table. A second connection with the
            // same start (the repeated hour at the end of summer time) is
            // kept one second later rather than dropped.
            if (++versuche < BeginnVersuche) {
                zeile.Beginn = zeile.Beginn.addSecs(1);
                if (zeile.Ende < zeile.Beginn)
                    zeile.Ende = zeile.Beginn;
                continue;
            }
            m_u.dialoge.warnung(QStringLiteral("Die Verbindung konnte nicht gespeichert werden, da bereits eine "
                                               "Verbindung mit demselben Beginn gespeichert ist."));
            return std::nullopt;
        case fehlernr::DatenbankNichtGefunden:
            if (!neuAngelegt && m_u.dienst.datenbankNeuAnlegen()) {
                neuAngelegt = true;
                continue;
            }
            m_u.dialoge.warnung(KeineDatenbank);
            return std::nullopt;
        default:
            m_u.dialoge.fehlermeldung(speicherfehler(e.fehler()));
            return std::nullopt;
        }
    }
}

void Verbindungsabschluss::modemzielMerken(const Zusammenfassungsdaten& d, const Zusammenfassungseingaben& e)
{
    if (d.art != Verbindungsart::Modem)
        return;
    Einstellungen& s = m_u.einstellungen;
    QString name = d.verbindungsname;
    const bool getippt = name.isEmpty();
    if (getippt)
        name = e.verbindungsname.trimmed();
    if (name.isEmpty())
        return;
    // best effort, here and below: a target not remembered is asked for again
    // at its next connection
    (void)s.schreibeText(K::LastModemConnection, name);
    (void)s.schreibeText(K::LastModemProvider, d.provName);
    if (!d.provName.isEmpty())
        (void)s.schreibeText(K::LastModemProviderZone, d.Modemzone);
    if (!getippt)
        return;
    // A name typed into the summary becomes a modem target of its own.
    QStringList namen = s.leseListe(K::ModemConnections);
    if (!namen.contains(name)) {
        namen.append(name);
        (void)s.schreibeListe(K::ModemConnections, namen);
    }
    (void)s.schreibeText({K::ModemConnection_, name}, d.Modemzone);
    (void)s.schreibeText({K::ModemProvider_, name}, d.provName);
}

void Verbindungsabschluss::internettarifFortschreiben(const Zusammenfassungsdaten& d)
{
    if (!m_u.internettarife || d.provName.isEmpty())
        return;
    tarife::Providerfortschreibung f;
    const Geld zeitraum = d.cGesamtTrafficAbrechnungszeitraumBytes;
    if (d.provFreiminutenRestBeginn >= 1)
        f.Übrig = std::max<std::int32_t>(d.ProvFreiminutenRest, 0); // a used-up free time is 0
    if (zeitraum > Geld())
        f.DatenvolumenZeitraumAngefallenBytes = zeitraum;
    if (!f.Übrig && !f.DatenvolumenZeitraumAngefallenBytes)
        return;
    const Erfolg e = m_u.internettarife->providerFortschreiben(d.provName, f);
    if (!e.ok())
        m_u.dialoge.programmfehler(e.fehler());
}

void Verbindungsabschluss::budgetsSichern(const Zusammenfassungsdaten& d)
{
    budgetverbrauchSchreiben(m_u.einstellungen,
                             d.monatsbudget.aktiv ? std::optional(d.monatsbudget.verbrauch) : std::nullopt,
                             d.wochenbudget.aktiv ? std::optional(d.wochenbudget.verbrauch) : std::nullopt);
}

void Verbindungsabschluss::budgetverbrauchSchreiben(Einstellungen& e, std::optional<Geld> monat,
                                                    std::optional<Geld> woche)
{
    // best effort: a sum that cannot be written keeps the one before this
    // connection; the connection itself is stored
    if (monat)
        (void)e.schreibeBruch(K::MBudgetCurrent, alsSingle(*monat));
    if (woche)
        (void)e.schreibeBruch(K::WBudgetCurrent, alsSingle(*woche));
}

} // namespace tarimon
