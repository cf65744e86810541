// The SQL functions and the collation that translated statements call; errors
// leave a function as an engine-number marker (see Datenbankfehler).
#include "common/datenbank/SqlFunktionen.h"

#include "common/datenbank/Datenbankfehler.h"
#include "common/datenbank/Speicherung.h"
#include "common/datenbank/Textvergleich.h"
#include "common/datenbank/Wertumwandlung.h"

#include <QDate>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace tarimon::sqlfunktionen {

namespace {

// Decodes with an explicit byte length. For number arguments, SQLite converts the value to text
// first.
QString text(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// An unknown code becomes Feldtyp::Null, so the value is then read by its storage class.
Feldtyp typAusCode(sqlite3_value* v)
{
    return feldtyp::ausCode(sqlite3_value_int(v)).value_or(Feldtyp::Null);
}

// A value passed with the code of its type (5 = Currency in ten-thousandths).
Wert wertMitCode(sqlite3_value* v, sqlite3_value* code)
{
    const Feldtyp t = typAusCode(code);
    // The scaling flag matters only for Currency; ausSqlWert ignores it for every other type.
    return speicherung::ausSqlWert(v, t, t == Feldtyp::Currency);
}

// The SQLite error message is the marker text that datenbankfehler::markierung builds from the
// engine number and the optional name.
void fehlerAlsErgebnis(sqlite3_context* k, const Fehler& f, const QString& name = QString())
{
    const QByteArray m = datenbankfehler::markierung(f.nummer, name).toUtf8();
    sqlite3_result_error(k, m.constData(), static_cast<int>(m.size()));
}

// Values below 9.0e18 fit an int64, whose maximum is about 9.22e18, and are returned as integers:
// 7.0 gives 7. Larger values such as 1e19 stay double, so the cast cannot overflow.
void ganzzahlErgebnis(sqlite3_context* k, double x)
{
    if (std::fabs(x) < 9.0e18)
        sqlite3_result_int64(k, static_cast<sqlite3_int64>(x));
    else
        sqlite3_result_double(k, x);
}

bool hatNull(int n, sqlite3_value** a)
{
    for (int i = 0; i < n; ++i)
        if (sqlite3_value_type(a[i]) == SQLITE_NULL)
            return true;
    return false;
}

// Null in, Null out: true when an argument is Null and the result is set.
bool nullErgebnis(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (!hatNull(n, a))
        return false;
    sqlite3_result_null(k);
    return true;
}

// SQLite passes byte lengths and the strings are not zero-terminated, so both lengths go through
// to vergleicheUtf8.
int kollation(void*, int la, const void* a, int lb, const void* b)
{
    return textvergleich::vergleicheUtf8(static_cast<const char*>(a), la, static_cast<const char*>(b), lb);
}

void like(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    // Argument 0 is the text and argument 1 the pattern; the result is 1 or 0.
    sqlite3_result_int(k, textvergleich::passt(text(a[0]), text(a[1])) ? 1 : 0);
}

// The text form of a value; Null stays Null so that Null Like "*" is no match.
void textForm(sqlite3_context* k, int, sqlite3_value** a)
{
    // Only the value is checked for Null; its type code is not.
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(k);
        return;
    }
    const QByteArray t = wertumwandlung::alsText(wertMitCode(a[0], a[1])).toUtf8();
    sqlite3_result_text(k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// "&": Null counts as the empty text, only Null & Null is Null.
void verketten(sqlite3_context* k, int, sqlite3_value** a)
{
    // The values sit at positions 0 and 2 and their type codes at 1 and 3. For example, Null & "a"
    // gives "a".
    if (sqlite3_value_type(a[0]) == SQLITE_NULL && sqlite3_value_type(a[2]) == SQLITE_NULL) {
        sqlite3_result_null(k);
        return;
    }
    const QByteArray t =
        (wertumwandlung::alsText(wertMitCode(a[0], a[1])) + wertumwandlung::alsText(wertMitCode(a[2], a[3]))).toUtf8();
    sqlite3_result_text(k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// The value of a[0] (type code a[1]) converted for a field of type a[2].
void feldwert(sqlite3_context* k, int, sqlite3_value** a)
{
    const auto ergebnis = wertumwandlung::fuerFeld(wertMitCode(a[0], a[1]), typAusCode(a[2]));
    // A failed conversion becomes an SQL error carrying the engine number, so the statement stops
    // with that error instead of storing a value.
    if (!ergebnis) {
        fehlerAlsErgebnis(k, ergebnis.fehler());
        return;
    }
    speicherung::alsErgebnis(k, *ergebnis);
}

// Text is parsed with datumAusText and gives nullopt when it cannot be read; numbers are taken
// directly as date numbers.
std::optional<double> datumszahl(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return wertumwandlung::datumAusText(text(v));
    return sqlite3_value_double(v);
}

// tarimon_datumsteil(date, part[, first day of week]): part is one of
// "yyyy", "m", "d", "h", "n", "s", "w" as in the engine's DatePart.
void datumsteil(sqlite3_context* k, int n, sqlite3_value** a)
{
    // Only a Null date gives Null; a Null part or Null first day of week is not checked here.
    if (sqlite3_value_type(a[0]) == SQLITE_NULL) {
        sqlite3_result_null(k);
        return;
    }
    const auto zahl = datumszahl(a[0]);
    if (!zahl) {
        fehlerAlsErgebnis(k, datenbankfehler::fehler(fehlernr::Typumwandlungsfehler));
        return;
    }
    const auto t = wertumwandlung::zerlege(*zahl);
    const QString teil = text(a[1]);
    // Any part text not listed, not only "w", falls into the weekday branch.
    int wert = 0;
    if (teil == QLatin1String("yyyy"))
        wert = t.jahr;
    else if (teil == QLatin1String("m"))
        wert = t.monat;
    else if (teil == QLatin1String("d"))
        wert = t.tag;
    else if (teil == QLatin1String("h"))
        wert = t.stunde;
    else if (teil == QLatin1String("n"))
        wert = t.minute;
    else if (teil == QLatin1String("s"))
        wert = t.sekunde;
    else {
        // The first day of week defaults to 1 and is clamped to 1..7. With wochentag 1 and first
        // day 2, the result is (1 - 2 + 7) % 7 + 1 = 7.
        const int erster = n > 2 && sqlite3_value_type(a[2]) != SQLITE_NULL ? sqlite3_value_int(a[2]) : 1;
        wert = (t.wochentag - std::clamp(erster, 1, 7) + 7) % 7 + 1;
    }
    sqlite3_result_int(k, wert);
}

// DateSerial: months and days beyond their range carry over.
void datumserie(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    // The date starts at 1 January and adds months - 1 and days - 1, so overflow carries over.
    // (2004, 13, 1) gives 2005-01-01, and (2004, 3, 0) gives 2004-02-29.
    const QDate tag = QDate(sqlite3_value_int(a[0]), 1, 1)
                          .addMonths(sqlite3_value_int(a[1]) - 1)
                          .addDays(sqlite3_value_int(a[2]) - 1);
    // An invalid QDate, for example one whose year is outside QDate's range, is reported as a
    // numeric overflow.
    if (!tag.isValid()) {
        fehlerAlsErgebnis(k, datenbankfehler::fehler(fehlernr::NumerischerUeberlauf));
        return;
    }
    sqlite3_result_double(k, wertumwandlung::ausTeilen(tag.year(), tag.month(), tag.day()));
}

// "\" and Mod round both operands half to even first, as the engine does;
// Null or a divisor of 0 gives Null. False when the result is set so.
bool gerundeteOperanden(sqlite3_context* k, int n, sqlite3_value** a, double& x, double& y)
{
    if (nullErgebnis(k, n, a))
        return false;
    // nearbyint rounds half to even by default: 2.5 becomes 2 and 3.5 becomes 4.
    x = std::nearbyint(sqlite3_value_double(a[0]));
    y = std::nearbyint(sqlite3_value_double(a[1]));
    if (y == 0) {
        sqlite3_result_null(k);
        return false;
    }
    return true;
}

void ganzdivision(sqlite3_context* k, int n, sqlite3_value** a)
{
    double x = 0, y = 0;
    if (gerundeteOperanden(k, n, a, x, y))
        ganzzahlErgebnis(k, std::trunc(x / y));
}

void rest(sqlite3_context* k, int n, sqlite3_value** a)
{
    double x = 0, y = 0;
    if (gerundeteOperanden(k, n, a, x, y))
        ganzzahlErgebnis(k, std::fmod(x, y));
}

void potenz(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    // There is no domain check; pow's own result, for example NaN, is returned as a double.
    sqlite3_result_double(k, std::pow(sqlite3_value_double(a[0]), sqlite3_value_double(a[1])));
}

double abrunden(double x)
{
    return std::floor(x);
}

double abschneiden(double x)
{
    return std::trunc(x);
}

// An INTEGER argument passes through unchanged. A REAL is floored (Int) or truncated (Fix) and
// returned as an integer where it fits: Int(-2.5) gives -3, Fix(-2.5) gives -2.
template <double (*F)(double)> void rundung(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(k, sqlite3_value_int64(a[0]));
        return;
    }
    ganzzahlErgebnis(k, F(sqlite3_value_double(a[0])));
}

// Round(x[, n]): half to even, as the engine rounds.
void runden(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    // The number of digits defaults to 0. Round(0.125, 2) scales to 12.5, rounds half to even to
    // 12, and gives 0.12.
    const int stellen = n > 1 ? sqlite3_value_int(a[1]) : 0;
    const double faktor = std::pow(10.0, stellen);
    sqlite3_result_double(k, std::nearbyint(sqlite3_value_double(a[0]) * faktor) / faktor);
}

void wurzel(sqlite3_context* k, int n, sqlite3_value** a)
{
    // A negative argument gives Null rather than an error.
    if (hatNull(n, a) || sqlite3_value_double(a[0]) < 0) {
        sqlite3_result_null(k);
        return;
    }
    sqlite3_result_double(k, std::sqrt(sqlite3_value_double(a[0])));
}

void vorzeichen(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    const double x = sqlite3_value_double(a[0]);
    sqlite3_result_int(k, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

void textErgebnis(sqlite3_context* k, const QString& s)
{
    const QByteArray t = s.toUtf8();
    sqlite3_result_text(k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

void klein(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (!nullErgebnis(k, n, a))
        textErgebnis(k, text(a[0]).toLower());
}

void gross(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (!nullErgebnis(k, n, a))
        textErgebnis(k, text(a[0]).toUpper());
}

void rechts(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    const QString s = text(a[0]);
    // A negative length is clamped to 0 and gives empty text; a length beyond the text gives the
    // whole text.
    textErgebnis(k, s.right(std::max(0, sqlite3_value_int(a[1]))));
}

// InStr(start, text, sought): 1-based, without regard to case, 0 when absent.
void instr(sqlite3_context* k, int n, sqlite3_value** a)
{
    if (nullErgebnis(k, n, a))
        return;
    // A start below 1 counts as 1. The search begins at the 0-based index start - 1, and the found
    // index is returned plus 1: InStr(1, "abc", "B") gives 2.
    const int start = std::max(1, sqlite3_value_int(a[0]));
    const qsizetype stelle = text(a[1]).indexOf(text(a[2]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(k, stelle < 0 ? 0 : stelle + 1);
}

// One entry per registration: the SQL name, the exact argument count, and the callback.
struct Funktion {
    const char* name;
    int argumente;
    void (*aufruf)(sqlite3_context*, int, sqlite3_value**);
};

} // namespace

int registrieren(sqlite3* db)
{
    // The collation is registered first; if it fails, no function is registered.
    int rc = sqlite3_create_collation_v2(db, textvergleich::Kollation, SQLITE_UTF8, nullptr, kollation, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // A name listed twice with different counts is registered for each count, and SQLite chooses
    // by the number of arguments in the call.
    static constexpr Funktion funktionen[] = {
        {"tarimon_like", 2, like},
        {"tarimon_text", 2, textForm},
        {"tarimon_verketten", 4, verketten},
        {"tarimon_feldwert", 3, feldwert},
        {"tarimon_datumsteil", 2, datumsteil},
        {"tarimon_datumsteil", 3, datumsteil},
        {"tarimon_datumserie", 3, datumserie},
        {"tarimon_ganzdiv", 2, ganzdivision},
        {"tarimon_mod", 2, rest},
        {"tarimon_potenz", 2, potenz},
        {"tarimon_int", 1, rundung<abrunden>},
        {"tarimon_fix", 1, rundung<abschneiden>},
        {"tarimon_runden", 1, runden},
        {"tarimon_runden", 2, runden},
        {"tarimon_wurzel", 1, wurzel},
        {"tarimon_sgn", 1, vorzeichen},
        {"tarimon_klein", 1, klein},
        {"tarimon_gross", 1, gross},
        {"tarimon_rechts", 2, rechts},
        {"tarimon_instr", 3, instr},
    };
    for (const auto& f : funktionen) {
        // DETERMINISTIC lets SQLite use the functions in indexes and evaluate constant calls once.
        // INNOCUOUS lets triggers and views call them under SQLite's restrictions on functions
        // used from the schema.
        rc = sqlite3_create_function_v2(db, f.name, f.argumente, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                        nullptr, f.aufruf, nullptr, nullptr, nullptr);
        // Registration stops at the first failure; functions registered before it stay registered.
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace tarimon::sqlfunktionen
