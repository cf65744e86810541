/*
 * Holds the weekly and monthly budget of one user as two `Periode` values and loads them from the
 * settings. It recounts their consumption from the connection database. An ended period is closed
 * in one fixed order: an archive row, then the reset settings keys and memory, then the modal
 * wizard. The wizard calls back through `Budgetsetzer`, so `wochenbudgetSetzen` and
 * `monatsbudgetSetzen` refill the period that `abschliessen` has just reset. Every loop over both
 * budgets takes the month first, and `m_abschlussOffen` keeps a second wizard from opening while
 * one is shown.
 */
#include "service/budgets/Budgets.h"

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/hilfen/Geldtext.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/core/Prozesskontext.h"
#include "service/recording/Verbindungsabschluss.h"

#include <cstdio>

namespace tarimon::budgets {

using K = Schluessel;

namespace {

QString kurzdatum(const QDate& d)
{
    // Two-digit day and month with a four-digit year; two of these joined by " - " form the period
    // text of an archive row.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

Aufgebrauchthinweis aufgebrauchtHinweis(Budgetart art, Geld betrag, Geld verbrauch, const tarife::Anzeigeformat& f)
{
    Aufgebrauchthinweis h;
    // Equal amounts give the "aufgebraucht" wording and anything else gives "überschritten";
    // `budgetsLesen` calls this only when consumption has reached the amount.
    const bool genau = verbrauch == betrag;
    const bool woche = art == Budgetart::Woche;
    const QString name = woche ? QStringLiteral("Wochenbudget") : QStringLiteral("Monatsbudget");
    const QString zeit = woche ? QStringLiteral("in dieser Woche") : QStringLiteral("in diesem Monat");
    h.zeitraum = woche ? QStringLiteral("Diese Woche") : QStringLiteral("Dieser Abrechnungsmonat");
    h.ueberschrift = name + (genau ? QStringLiteral(" aufgebraucht!") : QStringLiteral(" überschritten!"));
    h.text = (genau ? QStringLiteral("Das aktuelle %1 wurde aufgebraucht! Sie sollten auf weitere Verbindungen %2 "
                                     "möglichst verzichten, um das Budget nicht zu überschreiten.")
                    : QStringLiteral("Das aktuelle %1 wurde bereits überschritten! Sie sollten auf weitere "
                                     "Verbindungen %2 möglichst verzichten, um das Budget nicht zu stark zu "
                                     "überschreiten."))
                 .arg(name, zeit) +
             QStringLiteral(" Das %1 kann allerdings auch nachträglich noch vergrößert werden.").arg(name);
    h.budget = geldtext(betrag, f.waehrungsstellen, f.waehrung);
    h.verbrauch = geldtext(verbrauch, f.waehrungsstellen, f.waehrung);
    const Geld differenz = betrag - verbrauch;
    // Shown without a sign either way: an amount of 50 against a consumption of 62 gives a
    // difference of -12, which is shown as 12.
    h.differenz = geldtext(differenz < Geld() ? -differenz : differenz, f.waehrungsstellen, f.waehrung);
    return h;
}

Ergebnis<Geld> Budgetdaten::summe(const QDate& beginn, const QDate& ende) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::NurLesen, m_verbindung);
    if (!db.ok())
        return db.fehler();
    const auto s = db->wert(QStringLiteral("SELECT Sum([Gebühren]) AS Gebührensumme From Verbindungen "
                                           "WHERE (Verbindungen.Beginn >= ?) AND (Verbindungen.Beginn < ?);"),
                            {Wert(beginn), Wert(ende.addDays(1))});
    if (!s.ok())
        return s.fehler();
    // A sum over no matching rows is NULL and counts as zero.
    return s->istNull() ? Geld() : s->geld();
}

Erfolg Budgetdaten::archivieren(const QString& budgettyp, const QString& zeitraum, const QDate& beginn, Geld betrag,
                                Geld verbrauch) const
{
    auto db = Datenbank::oeffnen(m_pfad, Oeffnungsart::Schreiben, m_verbindung);
    if (!db.ok())
        return db.fehler();
    // The balance is amount minus consumption, so it is negative for an overspent period.
    const auto e = db->ausfuehren(QStringLiteral("INSERT INTO Budgets (Budgettyp, BudgetZeitraum, Budgetbeginn, "
                                                 "BudgetDM, BudgetAbschluss, Budgetsaldo) VALUES (?, ?, ?, ?, ?, ?);"),
                                  {budgettyp, zeitraum, Wert(beginn), betrag, verbrauch, betrag - verbrauch});
    if (!e.ok())
        return e.fehler();
    return {};
}

Budgets::Budgets(std::function<Einstellungen&()> einstellungen, const Prozesskontext& kontext, const Uhr& uhr,
                 Dialoge& dialoge, Budgetfenster& fenster)
    : m_einstellungen(std::move(einstellungen)), m_kontext(kontext), m_uhr(uhr), m_dialoge(dialoge), m_fenster(fenster)
{
}

Budgetdaten Budgets::daten() const
{
    return Budgetdaten(m_kontext.verbindungsdatenbank, m_kontext.datenbankkennwort);
}

tarife::Anzeigeformat Budgets::format() const
{
    return m_kontext.anzeigeformat();
}

bool Budgets::lesen(Budgetart art, Periode& p)
{
    const bool monat = art == Budgetart::Monat;
    Einstellungen& e = einstellungen();
    // Reset first, so that every early `false` leaves `p` inactive and empty.
    p = Periode{};
    // An unreadable amount reads as zero, and zero or less means there is no budget.
    p.betrag = e.leseBruch(monat ? K::MBudgetDM : K::WBudgetDM).wertOder(Geld());
    if (p.betrag <= Geld())
        return false;
    // A budget without a readable end has no period to count or close.
    const auto ende = e.leseDatum(monat ? K::MBudgetEnd : K::WBudgetEnd).wertOder(std::nullopt);
    if (!ende)
        return false;
    p.ende = *ende;
    // A month without a readable start falls back to the first day of its end's month. A week's
    // beginning is never stored and is always its end minus 6 days.
    p.beginn =
        monat ? e.leseDatum(K::MBudgetStart).wertOder(std::nullopt).value_or(QDate(p.ende.year(), p.ende.month(), 1))
              : p.ende.addDays(-6);
    p.verbrauch = e.leseBruch(monat ? K::MBudgetCurrent : K::WBudgetCurrent).wertOder(Geld());
    p.aktiv = true;
    return true;
}

void Budgets::budgetsLesen()
{
    const QDate heute = m_uhr.jetzt().date();
    // Both flags start cleared, and each stays true only for a period closed below whose wizard
    // could not open.
    MBudgetOut = WBudgetOut = false;
    // The start notice needs both switches, and each one counts as on when it cannot be read.
    const bool warnen = einstellungen().leseSchalter(K::ShowConsumptionAlarm).wertOder(true) &&
                        einstellungen().leseSchalter(K::BudgetWarningOnStart).wertOder(true);
    // The month before the week.
    for (const Budgetart art : {Budgetart::Monat, Budgetart::Woche}) {
        Periode& p = art == Budgetart::Monat ? m_monat : m_woche;
        bool& out = art == Budgetart::Monat ? MBudgetOut : WBudgetOut;
        if (!lesen(art, p))
            continue;
        // The day after the last day has come: the period is closed at once, and the wizard runs
        // modally inside this loop.
        if (heute > p.ende) {
            out = true;
            abschliessen(art, heute);
        } else if (p.verbrauch >= p.betrag && warnen) {
            // The flag is raised only while the modal notice is shown and is cleared again
            // afterwards.
            out = true;
            m_fenster.aufgebrauchtZeigen(aufgebrauchtHinweis(art, p.betrag, p.verbrauch, format()));
            out = false;
        }
    }
}

void Budgets::budgetsAktualisieren()
{
    Einstellungen& e = einstellungen();
    for (const Budgetart art : {Budgetart::Monat, Budgetart::Woche}) {
        Periode& p = art == Budgetart::Monat ? m_monat : m_woche;
        Periode neu;
        // A budget that is gone from the settings is also cleared in memory.
        if (!lesen(art, neu)) {
            p = Periode{};
            continue;
        }
        // Each budget counts the days of its own period.
        const auto summe = daten().summe(neu.beginn, neu.ende);
        // When the database cannot be read, the consumption from the settings stays in place, and
        // the settings are left unwritten.
        if (!summe.ok()) {
            std::fprintf(stderr, "Tarimon: Die Budgets konnten nicht aktualisiert werden: %s\n",
                         qPrintable(summe.fehler().beschreibung));
            p = neu;
            continue;
        }
        // The fresh sum replaces the stored consumption and is written back to the settings.
        neu.verbrauch = *summe;
        p = neu;
        (void)e.schreibeBruch(art == Budgetart::Monat ? K::MBudgetCurrent : K::WBudgetCurrent, p.verbrauch);
    }
}

void Budgets::budgetverbrauchWiederhergestellt(Geld, Geld)
{
    // The restored connection is a row of the database now: each budget
    // counts it when it began in the budget's own period, which the
    // consumption the record carried cannot tell.
    budgetsAktualisieren();
}

void Budgets::verbrauchSichern()
{
    // Only active budgets hand over a consumption; an inactive one passes `std::nullopt`.
    Verbindungsabschluss::budgetverbrauchSchreiben(einstellungen(),
                                                   m_monat.aktiv ? std::optional(m_monat.verbrauch) : std::nullopt,
                                                   m_woche.aktiv ? std::optional(m_woche.verbrauch) : std::nullopt);
}

void Budgets::budgetsSichern()
{
    // The consumption must be saved before the periods are reset below, or the values of the
    // running periods would be lost.
    verbrauchSichern();
    // The service may start anew for another user, whose budgets are read
    // from his own settings: nothing of these may be left.
    m_monat = Periode{};
    m_woche = Periode{};
    MBudgetOut = WBudgetOut = false;
}

Budgetstand Budgets::wochenbudget(const QDate& heute)
{
    // An ended period reports an empty `Budgetstand` even before it is closed, as the header's
    // state rules require.
    const bool aktiv = m_woche.aktiv && m_woche.ende >= heute;
    return aktiv ? Budgetstand{true, m_woche.betrag, m_woche.ende, m_woche.verbrauch, m_woche.verbrauch, m_woche.beginn}
                 : Budgetstand{};
}

Budgetstand Budgets::monatsbudget(const QDate& heute)
{
    const bool aktiv = m_monat.aktiv && m_monat.ende >= heute;
    return aktiv ? Budgetstand{true, m_monat.betrag, m_monat.ende, m_monat.verbrauch, m_monat.verbrauch, m_monat.beginn}
                 : Budgetstand{};
}

void Budgets::budgetverbrauchGeaendert(const Budgetstand& woche, const Budgetstand& monat)
{
    // Only a budget that is active on both sides takes the new consumption, so a report about an
    // inactive budget changes nothing.
    if (woche.aktiv && m_woche.aktiv)
        m_woche.verbrauch = woche.verbrauch;
    if (monat.aktiv && m_monat.aktiv)
        m_monat.verbrauch = monat.verbrauch;
}

void Budgets::budgetperiodenAbschliessen(const QDate& heute)
{
    // The flag set here stays true when `abschliessen` returns early because a wizard is already
    // shown.
    if (m_monat.aktiv && m_monat.ende < heute) {
        MBudgetOut = true;
        abschliessen(Budgetart::Monat, heute);
    }
    if (m_woche.aktiv && m_woche.ende < heute) {
        WBudgetOut = true;
        abschliessen(Budgetart::Woche, heute);
    }
}

void Budgets::abschliessen(Budgetart art, const QDate& heute)
{
    // One wizard at a time; the period stays ended and is closed later.
    if (m_abschlussOffen)
        return;
    const bool monat = art == Budgetart::Monat;
    Periode& p = monat ? m_monat : m_woche;
    (monat ? MBudgetOut : WBudgetOut) = false;
    Einstellungen& e = einstellungen();
    // The billing type must be read here, because the reset below writes 0 into it.
    const bool abrechnung = monat && e.leseZahl(K::MBudgetTyp).wertOder(0) == 1;

    const Erfolg archiviert = daten().archivieren(
        monat ? QStringLiteral("Monatsbudget") : QStringLiteral("Wochenbudget"),
        kurzdatum(p.beginn) + QStringLiteral(" - ") + kurzdatum(p.ende), p.beginn, p.betrag, p.verbrauch);
    // The row of a closing that was interrupted before its keys were reset
    // is there already.
    if (!archiviert.ok() && archiviert.fehlernummer() != fehlernr::DoppelterSchluessel) {
        m_dialoge.fehlermeldung(QStringLiteral("Der Abschluss des ") +
                                (monat ? QStringLiteral("Monatsbudgets") : QStringLiteral("Wochenbudgets")) +
                                QStringLiteral(" konnte nicht gespeichert werden:\n") +
                                archiviert.fehler().beschreibung +
                                QStringLiteral("\n\nDer Budgetabschluss wird später wiederholt."));
        // Settings and memory stay untouched, so the next `budgetperiodenAbschliessen` or
        // `budgetsLesen` finds the ended period again.
        return;
    }

    // Copies the values the wizard reports before `p` is reset below.
    Periodenabschluss abschluss{art, p.betrag, p.verbrauch, {p.beginn, p.ende}, std::nullopt};
    if (monat) {
        // Only a billing period keeps its days in `LastBudgetStart`/`LastBudgetEnd` and hands them
        // to the wizard for the next proposal; a calendar month removes these keys.
        if (abrechnung) {
            abschluss.abrechnungszeitraum = Zeitraum{p.beginn, p.ende};
            (void)e.schreibeDatum(K::LastBudgetStart, p.beginn);
            (void)e.schreibeDatum(K::LastBudgetEnd, p.ende);
        } else {
            (void)e.loesche(K::LastBudgetStart);
            (void)e.loesche(K::LastBudgetEnd);
        }
        // A zero amount is what `lesen` takes as "no budget", so the period reads as inactive from
        // now on.
        for (const K k : {K::MBudgetDM, K::MBudgetCurrent})
            (void)e.schreibeBruch(k, Geld());
        (void)e.schreibeDatum(K::MBudgetStart, std::nullopt);
        (void)e.schreibeDatum(K::MBudgetEnd, std::nullopt);
        (void)e.schreibeZahl(K::MBudgetTyp, 0);
    } else {
        for (const K k : {K::WBudgetDM, K::WBudgetCurrent})
            (void)e.schreibeBruch(k, Geld());
        (void)e.schreibeDatum(K::WBudgetEnd, std::nullopt);
    }
    // Reset before the wizard runs, because the wizard's `wochenbudgetSetzen` or
    // `monatsbudgetSetzen` writes the new period into this same member.
    p = Periode{};

    Budgetabschluss assistent(*this, abschluss, format(), heute);
    // Set only for the duration of the modal call, so a closing requested while the wizard is
    // shown returns at once.
    m_abschlussOffen = true;
    m_fenster.abschlussZeigen(assistent);
    m_abschlussOffen = false;
}

void Budgets::wochenbudgetSetzen(Geld betrag, const QDate& ende)
{
    // `ende` is taken as the Sunday, so the week is `ende` minus 6 days through `ende`.
    const Zeitraum z = wochenzeitraum(ende);
    // The connections of the week so far count, as every later refresh
    // counts them.
    const Geld verbrauch = daten().summe(z.beginn, z.ende).wertOder(Geld());
    m_woche = Periode{true, betrag, z.beginn, z.ende, verbrauch};
    Einstellungen& e = einstellungen();
    (void)e.schreibeBruch(K::WBudgetDM, betrag);
    (void)e.schreibeBruch(K::WBudgetCurrent, verbrauch);
    (void)e.schreibeDatum(K::WBudgetEnd, ende);
}

Geld Budgets::monatsbudgetSetzen(Geld betrag, const Zeitraum& zeitraum, bool abrechnungszeitraum)
{
    // A failed sum counts as zero, and that is also the consumption returned to the wizard.
    const Geld verbrauch = daten().summe(zeitraum.beginn, zeitraum.ende).wertOder(Geld());
    m_monat = Periode{true, betrag, zeitraum.beginn, zeitraum.ende, verbrauch};
    Einstellungen& e = einstellungen();
    (void)e.schreibeBruch(K::MBudgetDM, betrag);
    (void)e.schreibeBruch(K::MBudgetCurrent, verbrauch);
    (void)e.schreibeDatum(K::MBudgetStart, zeitraum.beginn);
    (void)e.schreibeDatum(K::MBudgetEnd, zeitraum.ende);
    // Without the type a billing period would be closed as a calendar month.
    (void)e.schreibeZahl(K::MBudgetTyp, abrechnungszeitraum ? 1 : 0);
    // The wizard uses this consumption to show how far the new month's budget is already used.
    return verbrauch;
}

} // namespace tarimon::budgets
