// Currency table and conversion statements. The divisors are constants of
// this table; nothing from outside ever goes into the statement texts.
#include "service/database/Euroumrechnung.h"

#include "common/datenbank/Datenbank.h"

#include <cmath>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// The order of the entries is the index the dialog works with. The entry at NichtUmrechnen (12) is
// the last one and has divisor "1". Each divisor is kept as text so that it goes into the
// statements exactly as written. Luxembourg and Belgium share the divisor "40.3399".
const Waehrung Tabelle[] = {
    {u"Umrechnen von Deutsche Mark in Euro", "1.95583"},
    {u"Umrechnen von Österreichische Schilling in Euro", "13.7603"},
    {u"Umrechnen von Luxemburgische Franc in Euro", "40.3399"},
    {u"Umrechnen von Spanische Peseten in Euro", "166.386"},
    {u"Umrechnen von Französische Franc in Euro", "6.55957"},
    {u"Umrechnen von Italienische Lira in Euro", "1936.27"},
    {u"Umrechnen von Holländische Gulden in Euro", "2.20371"},
    {u"Umrechnen von Belgische Franc in Euro", "40.3399"},
    {u"Umrechnen von Finnmark in Euro", "5.94573"},
    {u"Umrechnen von Griechische Drachmen in Euro", "340.75"},
    {u"Umrechnen von Portugiesische Escudos in Euro", "200.482"},
    {u"Umrechnen von Irische Pfund in Euro", "0.787564"},
    {u"Nicht umrechnen, die bisherigen Beträge belassen", "1"},
};

// Runs the statements in list order and stops at the first one that fails. Statements that already
// ran are not undone here; that is left to the caller's transaction.
Erfolg ausfuehren(Datenbank& db, const QStringList& anweisungen)
{
    for (const auto& sql : anweisungen) {
        // The statement's result is tested only for failure. Its value is dropped, and its error
        // is returned as the error of the whole list.
        if (auto n = db.ausfuehren(sql); !n)
            return n.fehler();
    }
    // An empty list runs nothing and counts as success.
    return {};
}

} // namespace

// A view of all 13 entries of the static table, so it stays valid for the whole run.
std::span<const Waehrung> Euroumrechnung::waehrungen()
{
    return Tabelle;
}

// Compares the text exactly, so only "1" means no division. A divisor written as "1.0" would still
// count as dividing.
bool Euroumrechnung::teilt(const QString& divisor)
{
    return divisor != u"1"_s;
}

// Every amount column of the four tables becomes itself divided by d. For example, Gebühren
// 19.5583 with d "1.95583" becomes 10. Rounding is left to the engine's field type.
Erfolg Euroumrechnung::verbindungsdatenbank(Datenbank& db, const QString& d)
{
    return ausfuehren(db, {u"UPDATE Verbindungen SET Verbindungen.Gebühren = [Gebühren]/"_s + d +
                               u", Verbindungen.Providergebühren = [Providergebühren]/"_s + d +
                               u", Verbindungen.Telefongebühren = [Telefongebühren]/"_s + d + u';',
                           u"UPDATE Budgets SET Budgets.BudgetDM = [BudgetDM]/"_s + d +
                               u", Budgets.BudgetAbschluss = [BudgetAbschluss]/"_s + d +
                               u", Budgets.BudgetSaldo = [BudgetSaldo]/"_s + d + u';',
                           u"UPDATE [Tarifzeiten Werktage] SET Gebühren = [Gebühren]/"_s + d + u';',
                           u"UPDATE [Tarifzeiten Wochenenden] SET Gebühren = [Gebühren]/"_s + d + u';'});
}

// The same division for the provider fields and the two tariff-period tables, run as three
// statements.
Erfolg Euroumrechnung::tarifdatenbank(Datenbank& db, const QString& d)
{
    return ausfuehren(db, {u"UPDATE Provider SET Provider.Grundgebühr = [Grundgebühr]/"_s + d +
                               u", Provider.Verbindungsentgelt = [Verbindungsentgelt]/"_s + d +
                               u", Provider.Einrichtungsgebühr = [Einrichtungsgebühr]/"_s + d +
                               u", Provider.Mindestumsatz = [Mindestumsatz]/"_s + d +
                               u", Provider.Maximalgebühr = [Maximalgebühr]/"_s + d +
                               u", Provider.AktuelleMinutengebühr = [AktuelleMinutengebühr]/"_s + d + u';',
                           u"UPDATE [Providertarife Werktage] SET Gebühren = [Gebühren]/"_s + d + u';',
                           u"UPDATE [Providertarife Wochenenden] SET Gebühren = [Gebühren]/"_s + d + u';'});
}

// The quotient is rounded once, to tenths, and then scaled back to ten-thousandths. For example,
// 10.00 / 1.95583 = 5.1129…; ×10 gives 51.129, which rounds to 51; 51 × 1000 = 51000
// ten-thousandths, which is 5.1.
Geld Euroumrechnung::budgetbetrag(Geld betrag, const QString& divisor)
{
    // Multiplying by 10 before rounding is what makes the result one decimal and not a whole
    // number.
    const double zehntel = betrag.toDouble() / divisor.toDouble() * 10.0;
    // std::nearbyint rounds half to even in the default rounding mode.
    return Geld::ausZehntausendsteln(static_cast<std::int64_t>(std::nearbyint(zehntel)) * 1000);
}

} // namespace tarimon::datenbank
