/*
 * Steps a user through the end of a budget period. The constructor fills the Ansicht for the
 * Abschluss page, and each weiter call moves on from the current page: Abschluss, then Angebot,
 * then straight to Fertig for a weekly budget or through Zeitraum to Fertig for a monthly one, and
 * finally Geschlossen. Between calls the view edits the public fields wahl, neuerBetrag,
 * abrechnungszeitraum and angabe, which weiter reads. A returned string is an error message; the
 * page then stays, so the user can correct the input and call weiter again. New budgets are
 * written through the Budgetsetzer.
 */
#include "service/budgets/Budgetabschluss.h"

#include "common/hilfen/Geldtext.h"

#include <QLocale>

namespace tarimon::budgets {

namespace {

const QLocale& deutsch()
{
    // Built once; month and weekday names come out in German whatever the system locale is.
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

QString kurz(const QDate& d)
{
    // Two-digit day and month and a four-digit year, separated by dots.
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

Budgetabschluss::Budgetabschluss(Budgetsetzer& setzer, Periodenabschluss periode, tarife::Anzeigeformat format,
                                 QDate heute)
    : m_setzer(setzer), m_periode(std::move(periode)), m_format(std::move(format)), m_heute(heute)
{
    const bool monat = m_periode.art == Budgetart::Monat;
    Ansicht& a = m_ansicht;
    a.seite = Seite::Abschluss;
    a.ueberschrift = QStringLiteral("Budgetabschluss");
    a.einleitung = monat ? QStringLiteral("Das letzte Monatsbudget wurde inzwischen abgeschlossen. Sie haben dabei "
                                          "folgenden Budgetabschluss erzielt:")
                         : QStringLiteral("Das letzte Wochenbudget wurde inzwischen abgeschlossen. Sie haben dabei "
                                          "folgenden Budgetabschluss erzielt:");
    // Monthly periods name day and month, with the year only at the end. Weekly ones use short
    // numeric dates behind fixed Mo and So labels.
    a.zeitraum = monat ? deutsch().toString(m_periode.zeitraum.beginn, QStringLiteral("d. MMMM")) +
                             QStringLiteral(" - ") +
                             deutsch().toString(m_periode.zeitraum.ende, QStringLiteral("d. MMMM yyyy"))
                       : QStringLiteral("Mo, ") + kurz(m_periode.zeitraum.beginn) + QStringLiteral(" - So, ") +
                             kurz(m_periode.zeitraum.ende);
    ergebnistexte(m_periode, m_format, a);
    a.knopf = QStringLiteral("Weiter >");
    // Offered again unless changed: the amount of the period just closed.
    neuerBetrag = m_periode.betrag.toText(2);
    // A period that was tied to a billing period preselects that option, with the following period
    // computed from it as the input.
    if (m_periode.abrechnungszeitraum) {
        abrechnungszeitraum = true;
        angabe = folgezeitraum(*m_periode.abrechnungszeitraum);
    }
}

void Budgetabschluss::ergebnistexte(const Periodenabschluss& p, const tarife::Anzeigeformat& f, Ansicht& a)
{
    const int d = f.waehrungsstellen;
    // Example: a budget of 50 and consumption of 62.30 give -12.30, shown red with the overrun
    // verdict; 50 and 40 give 10 with a plus sign. A saldo of exactly zero counts as kept.
    const Geld saldo = p.betrag - p.verbrauch;
    const bool ueberschritten = saldo < Geld();
    a.budget = geldtext(p.betrag, d, f.waehrung);
    a.gebuehren = geldtext(p.verbrauch, d, f.waehrung);
    const bool monat = p.art == Budgetart::Monat;
    // Only the monthly text puts a space after the plus. A negative saldo gets no added sign.
    a.abschluss = ueberschritten
                      ? geldtext(saldo, d, f.waehrung)
                      : (monat ? QStringLiteral("+ ") : QStringLiteral("+")) + geldtext(saldo, d, f.waehrung);
    a.abschlussRot = ueberschritten;
    a.urteil = !ueberschritten ? QStringLiteral("Sie haben Ihr Budget erfolgreich eingehalten!")
               : monat         ? QStringLiteral("Sie haben Ihr geplantes Budget überschritten!")
                               : QStringLiteral("Sie haben Ihr Budget überschritten!");
}

void Budgetabschluss::angebotZeigen()
{
    Ansicht& a = m_ansicht;
    // The offered amount uses two decimals, matching neuerBetrag.
    const QString betrag = geldtext(m_periode.betrag, 2, m_format.waehrung);
    a.seite = Seite::Angebot;
    a.frage = (m_periode.art == Budgetart::Monat
                   ? QStringLiteral("Soll für den neuen Abrechnungsmonat automatisch wieder ein Budget in Höhe von ")
                   : QStringLiteral("Soll für die aktuelle Woche automatisch wieder ein Budget in Höhe von ")) +
              betrag + QStringLiteral(" festgelegt werden?");
    a.wahlErneut = QStringLiteral("Erneut Budget in Höhe von ") + betrag + QStringLiteral(" festlegen");
    a.wahlNeu = QStringLiteral("Ich möchte die Budgethöhe neu festlegen:");
    a.wahlKeins = QStringLiteral("Nein, kein neues Budget erstellen");
    a.angebotHinweis = QStringLiteral("Sie können auch die Höhe für das Budget neu festlegen. Wenn Sie es wünschen, "
                                      "wird auch kein neues Budget erstellt.");
}

void Budgetabschluss::fertigZeigen(const QString& text)
{
    m_ansicht.seite = Seite::Fertig;
    m_ansicht.fertig = text;
    // Swiss spelling has no ß.
    m_ansicht.knopf =
        m_format.waehrung.land == Land::Schweiz ? QStringLiteral("Schliessen") : QStringLiteral("Schließen");
}

std::optional<QString> Budgetabschluss::weiter()
{
    // Each page has its own step. nullopt means the page moved on, or stayed without an error.
    switch (m_ansicht.seite) {
    case Seite::Abschluss:
        angebotZeigen();
        return std::nullopt;
    case Seite::Angebot: {
        // Keins closes without setting any budget.
        if (wahl == Wahl::Keins) {
            m_ansicht.seite = Seite::Geschlossen;
            return std::nullopt;
        }
        // For any choice other than NeuerBetrag, the closed period's amount is used again.
        m_neuerBetrag = m_periode.betrag;
        if (wahl == Wahl::NeuerBetrag) {
            // Checks the typed text against the currency symbol. On failure the message is
            // returned, the page stays Angebot and no budget is set.
            const auto geprueft = betragPruefen(neuerBetrag, m_format.waehrung.symbol);
            if (const QString* meldung = std::get_if<QString>(&geprueft))
                return *meldung;
            m_neuerBetrag = std::get<Geld>(geprueft);
        }
        const QString betrag = geldtext(m_neuerBetrag, 2, m_format.waehrung);
        if (m_periode.art == Budgetart::Woche) {
            // A weekly budget is set at once, ending at the week end computed from today, and it
            // skips the Zeitraum page.
            const QDate ende = neuesWochenende(m_heute);
            m_setzer.wochenbudgetSetzen(m_neuerBetrag, ende);
            fertigZeigen(QStringLiteral("Ein neues Wochenbudget in Höhe von ") + betrag +
                         QStringLiteral(" wurde für diese Woche festgelegt.\n\nDas Budget wird am kommenden ") +
                         deutsch().toString(ende, QStringLiteral("dddd, 'dem' d. MMMM")) +
                         QStringLiteral(" abgeschlossen."));
            return std::nullopt;
        }
        // Monthly budgets ask for the period next; m_neuerBetrag holds the amount until the
        // Zeitraum step.
        m_ansicht.seite = Seite::Zeitraum;
        m_ansicht.zeitraumFrage = QStringLiteral("Geben Sie jetzt an, über welchen Zeitraum das neue Monatsbudget "
                                                 "gelten soll.");
        m_ansicht.wahlKalendermonat = QStringLiteral("für den ganzen laufenden Kalendermonat");
        m_ansicht.wahlAbrechnung = QStringLiteral("für den laufenden Telekom-Abrechnungszeitraum:");
        return std::nullopt;
    }
    case Seite::Zeitraum: {
        const QString betrag = geldtext(m_neuerBetrag, 2, m_format.waehrung);
        Zeitraum z;
        QString text;
        // The billing-period text in angabe is checked against today and the country. An error
        // message leaves the page at Zeitraum and sets nothing.
        if (abrechnungszeitraum) {
            const auto ergebnis = budgets::abrechnungszeitraum(angabe, m_heute, m_format.waehrung.land);
            if (const QString* meldung = std::get_if<QString>(&ergebnis))
                return *meldung;
            z = std::get<Zeitraum>(ergebnis);
            text = QStringLiteral("Ein neues Monatsbudget in Höhe von ") + betrag +
                   QStringLiteral(" wurde für den aktuellen Telekom-Abrechnungszeitraum festgelegt.");
        } else {
            // Otherwise the budget covers the whole calendar month containing today.
            z = kalendermonat(m_heute);
            text = QStringLiteral("Ein neues Monatsbudget in Höhe von ") + betrag +
                   QStringLiteral(" wurde für den Kalendermonat ") +
                   deutsch().toString(m_heute, QStringLiteral("MMMM")) + QStringLiteral(" festgelegt.");
        }
        // The setter returns what was already consumed in the new period.
        const Geld verbrauch = m_setzer.monatsbudgetSetzen(m_neuerBetrag, z, abrechnungszeitraum);
        text += QStringLiteral("\n\nDas Budget gilt bis einschließlich ") +
                deutsch().toString(z.ende, QStringLiteral("dddd, 'den' d. MMMM")) +
                QStringLiteral(".\n\nSie können die Höhe und den Gültigkeitszeitraum des Budgets jederzeit wieder "
                               "ändern.");
        fertigZeigen(text);
        // A forecast is shown only when something has already been consumed.
        if (verbrauch > Geld())
            m_ansicht.prognose = prognosetext(prognose(m_neuerBetrag, verbrauch, z, m_heute), m_format);
        return std::nullopt;
    }
    case Seite::Fertig:
        // One more weiter after Fertig closes; later calls do nothing.
        m_ansicht.seite = Seite::Geschlossen;
        return std::nullopt;
    case Seite::Geschlossen:
        return std::nullopt;
    }
    // Reached only for a Seite value outside the listed cases.
    return std::nullopt;
}

} // namespace tarimon::budgets
