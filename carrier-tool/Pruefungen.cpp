/*
 * Checks input for carriers, zones and bands of tariff times, giving either the value to store or
 * a German message. Name checks run through namensfehler, then the built-in list, then the
 * existing names. zonePruefen turns dialog input into a Tarifzone. Hours, time unit and amount
 * each have their own check, and betragsgrenze then judges the size of a valid amount per country.
 * bandfehler reuses stundenPruefen, the unit limits and ueberschneidet, so a band read from a file
 * meets the same limits as one typed in the dialog.
 */
#include "carrier-tool/Pruefungen.h"

#include "common/hilfen/Geldtext.h"

#include <algorithm>

namespace tarimon::carrier {

namespace {

// Number 0 marks an input error; its description is the text to show.
Fehler eingabefehler(const QString& text)
{
    return Fehler{0, text};
}

// Used both for a begin hour out of range and for an end hour that cannot be read at all.
const QString StundeBis23 = QStringLiteral("Geben Sie eine Stunde zwischen 0 und 23 Uhr an.");
const QString StundeBis24 = QStringLiteral("Geben Sie eine Stunde zwischen 0 und 24 Uhr an.");
// Inclusive limits of a time unit in seconds, from 0.01 up to 7200, that is two hours.
constexpr float KuerzesteEinheit = 0.01f;
constexpr float LaengsteEinheit = 7200.0f;

// A whole number of hours; nothing for anything else.
std::optional<int> stunde(const QString& text)
{
    // Blanks around the text are removed first. toInt refuses decimals and trailing text, so "8.5"
    // or "8 Uhr" gives nothing.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// Compares the whole name without regard to case, so "Swisscom" matches but "Swisscom AG" does
// not.
bool istEingebaut(const QString& name)
{
    return std::any_of(EingebauteCarrier.begin(), EingebauteCarrier.end(),
                       [&](const QString& e) { return e.compare(name, Qt::CaseInsensitive) == 0; });
}

QString bereitsEingerichtetText(const QString& name)
{
    return QStringLiteral("Die Telefontarife von ") + name +
           QStringLiteral(" sind bereits in Vantor Tarimon eingerichtet!\nSie können die Tarife einer "
                          "Telefongesellschaft nicht mehrfach in Vantor Tarimon einrichten.");
}

QString eingebauterCarrierText(const QString& name)
{
    return name + QStringLiteral(" ist in Vantor Tarimon bereits als Telefongesellschaft eingerichtet!\nSie können "
                                 "eine Telefongesellschaft nicht mehrfach in Vantor Tarimon einrichten.");
}

// The checks run in this order, and only the first one that fails is reported.
std::optional<QString> namensfehler(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Geben Sie die Bezeichnung der Telefongesellschaft an, deren Tarife Sie in Vantor "
                              "Tarimon einrichten möchten.");
    // The name becomes part of tariff keys ("\") and a file name ("/").
    for (const QChar c : QStringLiteral("/\\:*?<>\"")) {
        // Any one of the listed characters anywhere in the name rejects it.
        if (name.contains(c))
            return QStringLiteral("Die Bezeichnung der Telefongesellschaft darf keines der folgenden Zeichen "
                                  "enthalten:\n                  / \\ : * < > \"");
    }
    if (name.startsWith(u'.'))
        return QStringLiteral("Die Bezeichnung der Telefongesellschaft darf nicht mit einem Punkt beginnen.");
    // Only ASCII letters count, so a name of digits or umlauts alone, such as "123" or "ÄÖ", is
    // refused.
    const bool buchstabe = std::any_of(name.begin(), name.end(),
                                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
    if (!buchstabe)
        return QStringLiteral("Die Bezeichnung der Telefongesellschaft muss mindestens einen Buchstaben beinhalten!");
    // size() counts UTF-16 code units, and this limit is checked only after the other rules.
    if (name.size() > 50)
        return QStringLiteral("Die Bezeichnung der Telefongesellschaft darf höchstens 50 Zeichen lang sein.");
    return std::nullopt;
}

std::optional<QString> neuerCarrierFehler(const QString& name, const QStringList& vorhandene)
{
    // The form of the name is checked first, so a malformed name never reaches the duplicate
    // checks.
    if (auto f = namensfehler(name))
        return f;
    if (istEingebaut(name))
        return eingebauterCarrierText(name);
    // Like the built-in list, vorhandene is compared on whole names without regard to case.
    if (vorhandene.contains(name, Qt::CaseInsensitive))
        return bereitsEingerichtetText(name);
    return std::nullopt;
}

// The first check that fails returns. The name is trimmed before both the empty check and the
// duplicate check against andere.
Ergebnis<Tarifzone> zonePruefen(const Zoneneingabe& e, const QString& carrier, const QStringList& andere)
{
    Tarifzone z;
    z.name = e.name.trimmed();
    if (z.name.isEmpty())
        return eingabefehler(QStringLiteral("Geben Sie eine Bezeichung für die Tarifzone an, z. B. 'RegioCall'."));
    if (andere.contains(z.name, Qt::CaseInsensitive))
        return eingabefehler(QStringLiteral("Für ") + carrier +
                             QStringLiteral(" ist bereits eine Tarifzone mit dem "
                                            "Namen \"") +
                             z.name +
                             QStringLiteral("\" vorhanden!\nWählen Sie einen anderen Namen für diese "
                                            "Tarifzone."));
    z.Tariftyp = e.tariftyp;
    // Abrechnungsart is 1 for per-second billing and 0 otherwise. Without per-second billing, the
    // two second fields are not assigned here.
    z.Abrechnungsart = e.sekundengenau ? 1 : 0;
    if (e.sekundengenau) {
        // Accepts a decimal comma, so "1,5" becomes 1.5. Text that cannot be read, zero and
        // negative numbers all become 0, which the checks below treat as missing.
        const auto zahl = [](const QString& t) {
            QString s = t.trimmed();
            s.replace(u',', u'.');
            bool ok = false;
            const float f = s.toFloat(&ok);
            return ok && f > 0 ? f : 0.0f;
        };
        z.BeginnSekundenGenau = zahl(e.abSekunde);
        if (z.BeginnSekundenGenau <= 0)
            return eingabefehler(QStringLiteral("Geben Sie an, ab welcher Sekunde die Telefongesellschaft ") + carrier +
                                 QStringLiteral(" sekundengenau abrechnet."));
        z.SchritteSekundenGenau = zahl(e.schritte);
        if (z.SchritteSekundenGenau <= 0)
            return eingabefehler(QStringLiteral("Geben Sie an, in welchen Sekundenschritten die Telefongesellschaft ") +
                                 carrier + QStringLiteral(" sekundengenau abrechnet."));
    }
    // At least one way of reaching the zone must be chosen.
    if (!e.callByCall && !e.preselection && !e.directAccess)
        return eingabefehler(
            QStringLiteral("Sie müssen angeben, wie diese Tarifzone erreicht werden kann (z. B. per Call-by-Call)!"));
    z.CallByCall = e.callByCall ? 1 : 0;
    z.Preselection = e.preselection ? 1 : 0;
    z.DirectAccess = e.directAccess ? 1 : 0;
    z.FeiertageWieWochenenden = e.feiertageWieWochenenden;
    // A blank base fee leaves Verbindungsgrundgebuehr unset, and zoneEinfuegen then writes it as
    // NULL.
    if (!e.grundgebuehr.trimmed().isEmpty()) {
        z.Verbindungsgrundgebuehr = Geld::ausText(e.grundgebuehr);
        if (!z.Verbindungsgrundgebuehr)
            return eingabefehler(QStringLiteral("Geben Sie einen gültigen Geldbetrag an, der von ") + carrier +
                                 QStringLiteral(" in dieser Tarifzone als Grundgebühr für jede Verbindung berechnet "
                                                "wird."));
    }
    return z;
}

// The whole day as hours 0 to 24, the widest range stundenPruefen accepts.
std::pair<int, int> ganztags()
{
    return {0, 24};
}

// Beginn must lie in 0..23 and Ende in 0..24, with Ende strictly after Beginn. So 0–24 passes,
// while 8–8 and 20–8 fail. An end that cannot be read gets the 0..23 message; an end out of range
// gets the 0..24 message.
Ergebnis<std::pair<int, int>> stundenPruefen(const QString& beginnText, const QString& endeText)
{
    const auto beginn = stunde(beginnText);
    if (!beginn || *beginn < 0 || *beginn > 23)
        return eingabefehler(StundeBis23);
    const auto ende = stunde(endeText);
    if (!ende)
        return eingabefehler(StundeBis23);
    if (*ende < 0 || *ende > 24)
        return eingabefehler(StundeBis24);
    if (*ende == *beginn)
        return eingabefehler(QStringLiteral("Beginn und Ende der Tarifzeit können nicht identisch sein\nund müssen "
                                            "mindestens eine Stunde auseinanderliegen!"));
    if (*ende < *beginn)
        return eingabefehler(QStringLiteral(
            "Das Ende der Tarifzeit muss nach dem Beginn liegen!\nHinweis: Wenn Sie eine Tarifzeit eingeben möchten, "
            "die einen Tageswechsel enthält (z. B. von 20 bis 8 Uhr), dann teilen Sie die Tarifzeit in zwei "
            "Tarifzeiten auf: Geben Sie den Teil vor Mitternacht (z. B. von 20 bis 24 Uhr) und den Teil nach "
            "Mitternacht (z. B. von 0 bis 8 Uhr) als jeweils eigene Tarifzeit ein."));
    return std::pair{*beginn, *ende};
}

Ergebnis<float> einheitPruefen(bool proMinute, const QString& sekunden)
{
    // Per minute stands for 60 seconds, and the text is not read at all.
    if (proMinute)
        return 60.0f;
    QString t = sekunden.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const float wert = t.toFloat(&ok);
    // The negated >= also refuses NaN, because NaN compares false with everything. For example,
    // "0,005" fails and "7200" passes.
    if (!ok || !(wert >= KuerzesteEinheit) || wert > LaengsteEinheit)
        return eingabefehler(
            QStringLiteral("Geben Sie als Taktzeit einen Wert von 0,01 Sekunden bis zu zwei Stunden an!"));
    return wert;
}

// Blank text and text that cannot be read get different messages.
Ergebnis<Geld> betragPruefen(const QString& text, bool inCent, const QString& carrier)
{
    if (text.trimmed().isEmpty())
        return eingabefehler(QStringLiteral("Geben Sie die Gebühren an, die für die Nutzung von ") + carrier +
                             QStringLiteral(" in der angegebenen Tarifzeit anfallen."));
    const auto betrag = Geld::ausText(text);
    if (!betrag)
        return eingabefehler(QStringLiteral("Geben Sie einen gültigen Geldbetrag an, der von ") + carrier +
                             QStringLiteral(" in der angegebenen Tarifzeit pro Takt berechnet wird (z. B. '0,05' "
                                            "für 5 Pfennig pro Minute)."));
    // With inCent the number read is divided by 100, so "5" in cents gives 0.05.
    return inCent ? betrag->geteiltDurch(100.0) : *betrag;
}

// Refusal is tested before the question, so an amount above the maximum is never merely asked
// about. In Germany an amount of 10 asks, exactly 100 only asks, and anything above 100 is
// refused. In Austria the same steps lie at 70 and 700.
Betragsgrenze betragsgrenze(Geld betrag, float zeiteinheit, Land land)
{
    // Germany and Switzerland ask from 10 and refuse above 100; Austria, with
    // amounts that were once in Schilling, from 70 and above 700.
    const bool oesterreich = land == Land::Oesterreich;
    const Geld frageAb = Geld::ausGanzen(oesterreich ? 70 : 10);
    const Geld hoechstens = Geld::ausGanzen(oesterreich ? 700 : 100);
    if (betrag > hoechstens) {
        const QString text = land == Land::Oesterreich ? QStringLiteral("Sie können maximal 700 Schilling als Betrag "
                                                                        "festlegen!")
                             : land == Land::Schweiz   ? QStringLiteral("Sie können maximal 100 sFr. als Betrag "
                                                                          "festlegen!")
                                                       : QStringLiteral("Sie können maximal 100 DM als Betrag "
                                                                          "festlegen!");
        return {Betragsgrenze::Art::Abgelehnt, text};
    }
    if (betrag >= frageAb) {
        // Shown with two decimals and a comma; the suffix is " sFr." for Switzerland and " €" for
        // every other country.
        const QString menge = festkommatext(betrag, 2, QStringLiteral(",")) +
                              (land == Land::Schweiz ? QStringLiteral(" sFr.") : QStringLiteral(" €"));
        // Only Germany with a 60-second unit says " pro Minute". Every other case prints the
        // seconds, such as " pro 30 sek".
        const QString pro = land == Land::Deutschland && zeiteinheit == 60.0f
                                ? QStringLiteral(" pro Minute")
                                : QStringLiteral(" pro ") + QString::number(zeiteinheit) + QStringLiteral(" sek");
        return {Betragsgrenze::Art::Frage, QStringLiteral("Sie haben einen hohen Gebührenbetrag von ") + menge + pro +
                                               QStringLiteral(" festgelegt.\nIst dies in Ordnung?")};
    }
    return {};
}

// The hour ranges are half-open: 8–12 against 12–18 gives false, and 8–13 against 12–18 gives
// true. An empty andere gives false.
bool ueberschneidet(int beginn, int ende, const std::vector<Tarifband>& andere)
{
    return std::any_of(andere.begin(), andere.end(),
                       [&](const Tarifband& b) { return beginn < b.Ende && ende > b.Beginn; });
}

QString ueberschneidungText(const QString& carrier, const QString& zone)
{
    return QStringLiteral("Ihre eben angegebene Tarifzeit überschneidet sich mit einer bereits vorhandenen "
                          "Tarifzeit von ") +
           carrier + QStringLiteral(" in der Tarifzone ") + zone +
           QStringLiteral("! \nGeben Sie entweder andere Beginn- und Endzeiten für die Tarifzeit an, oder löschen "
                          "bzw. korrigieren Sie diejenige Tarifzeit, mit der sich Ihre eben angegebene Tarifzeit "
                          "überschneidet.");
}

std::optional<QString> bandfehler(const Tarifband& band, const std::vector<Tarifband>& fruehere, Tagart art)
{
    // Every message starts with zone, day type and hours, such as "Tarifzone "Regio", Werktage, 8
    // bis 18 Uhr: ".
    const QString wo =
        QStringLiteral("Tarifzone \"%1\", %2, %3 bis %4 Uhr: ")
            .arg(band.Tarifzone, art == Tagart::Werktage ? QStringLiteral("Werktage") : QStringLiteral("Wochenenden"))
            .arg(band.Beginn)
            .arg(band.Ende);
    // The stored ints are turned back into text, so the dialog's hour check applies unchanged.
    const auto stunden = stundenPruefen(QString::number(band.Beginn), QString::number(band.Ende));
    if (!stunden)
        return wo + stunden.fehler().beschreibung;
    // The same inclusive 0.01 to 7200 second limits as einheitPruefen, written with the negated >=
    // so that NaN is refused too.
    if (!(band.Zeiteinheit >= KuerzesteEinheit) || band.Zeiteinheit > LaengsteEinheit)
        return wo + QStringLiteral("Geben Sie als Taktzeit einen Wert von 0,01 Sekunden bis zu zwei Stunden an!");
    // Only bands whose zone name matches without regard to case are compared, so the same hours in
    // another zone are allowed.
    std::vector<Tarifband> derZone;
    for (const Tarifband& b : fruehere) {
        if (b.Tarifzone.compare(band.Tarifzone, Qt::CaseInsensitive) == 0)
            derZone.push_back(b);
    }
    if (ueberschneidet(band.Beginn, band.Ende, derZone))
        return wo + QStringLiteral("Die Tarifzeit überschneidet sich mit einer anderen Tarifzeit dieser Tarifzone.");
    return std::nullopt;
}

} // namespace tarimon::carrier
