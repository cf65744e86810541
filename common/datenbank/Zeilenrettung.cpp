// Salvage of one table: reading in row-number order, stepping over what
// cannot be read, and counting what is lost against a readable index.
#include "common/datenbank/Zeilenrettung.h"

#include "common/datenbank/SqlZitat.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace tarimon {

namespace {

using sqlzitat::zitiert;

constexpr std::int64_t Kleinste = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Groesste = std::numeric_limits<std::int64_t>::max();

// Row numbers a table may try one by one where a stretch could not be read.
// A damaged page holds a few dozen rows; a stretch wider than what is left
// (the part of a file cut off, or before the first row) is skipped whole.
constexpr std::int64_t Einzelversuche = 20000;

// b - a for a <= b, and a + d, over the whole range of row numbers.
std::uint64_t abstand(std::int64_t a, std::int64_t b)
{
    return static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

std::int64_t plus(std::int64_t a, std::uint64_t d)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + d);
}

} // namespace

bool Zeilenrettung::istSchaden(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
        return false;
    default:
        return true;
    }
}

Zeilenrettung::Zeilenrettung(Verbindung& quelle, Verbindung& ziel, const QString& tabelle)
    : m_quelle(quelle), m_ziel(ziel), m_tabelle(tabelle), m_einzelversuche(Einzelversuche)
{
}

Ergebnis<Tabellenbilanz> Zeilenrettung::retten(Verbindung& quelle, Verbindung& ziel, const QString& tabelle,
                                               const QStringList& felder)
{
    Zeilenrettung r(quelle, ziel, tabelle);
    Tabellenbilanz bilanz;
    bilanz.tabelle = tabelle;
    if (auto e = r.vorbereiten(felder); !e) {
        // Without the write the new file is at fault. Without the reads the
        // table's own entry in the damaged file is gone: none of its rows can
        // be reached.
        if (!r.m_schreiben.roh() || !istSchaden(sqlite3_errcode(quelle.db())))
            return e.fehler();
        bilanz.verlustUngewiss = true;
        return bilanz;
    }
    if (auto e = r.allesLesen(); !e)
        return e.fehler();
    auto index = r.zeilenLautIndex();
    if (!index)
        return index.fehler();
    std::sort(r.m_gerettet.begin(), r.m_gerettet.end());
    if (*index) {
        // Every row the index names that is not in the new file yet gets one
        // more try of its own: it may lie in a stretch too wide to narrow down.
        const std::vector<std::int64_t> bisher = r.m_gerettet;
        for (const std::int64_t z : **index)
            if (!std::binary_search(bisher.begin(), bisher.end(), z))
                if (auto e = r.einzeln(z); !e)
                    return e.fehler();
        std::sort(r.m_gerettet.begin(), r.m_gerettet.end());
        for (const std::int64_t z : **index)
            if (!std::binary_search(r.m_gerettet.begin(), r.m_gerettet.end(), z))
                ++bilanz.verloren;
    } else {
        bilanz.verloren = r.m_bekanntVerloren + r.m_verworfen;
        bilanz.verlustUngewiss = r.m_ungewiss;
    }
    bilanz.gerettet = static_cast<long>(r.m_gerettet.size());
    return bilanz;
}

Erfolg Zeilenrettung::vorbereiten(const QStringList& felder)
{
    QStringList spalten{QStringLiteral("rowid")};
    QStringList plaetze{QStringLiteral("?1")};
    for (const QString& f : felder) {
        spalten << zitiert(f);
        plaetze << QLatin1Char('?') + QString::number(plaetze.size() + 1);
    }
    m_spalten = static_cast<int>(spalten.size());
    const QString liste = spalten.join(QStringLiteral(", "));
    const QString tabelle = QStringLiteral("main.") + zitiert(m_tabelle);
    auto schreiben =
        m_ziel.vorbereiten(QStringLiteral("INSERT OR IGNORE INTO ") + tabelle + QStringLiteral(" (") + liste +
                           QStringLiteral(") VALUES (") + plaetze.join(QStringLiteral(", ")) + QLatin1Char(')'));
    if (!schreiben)
        return schreiben.fehler();
    m_schreiben = std::move(*schreiben);
    const QString lesen = QStringLiteral("SELECT ") + liste + QStringLiteral(" FROM ") + tabelle +
                          QStringLiteral(" WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid");
    for (auto [befehl, sql] :
         {std::pair{&m_lesen, lesen}, std::pair{&m_ersten, lesen + QStringLiteral(" LIMIT 1")},
          std::pair{&m_gibtEs, QStringLiteral("SELECT rowid FROM ") + tabelle + QStringLiteral(" WHERE rowid = ?1")}}) {
        auto b = m_quelle.vorbereiten(sql);
        if (!b)
            return b.fehler();
        *befehl = std::move(*b);
    }
    return {};
}

Erfolg Zeilenrettung::allesLesen()
{
    std::int64_t von = Kleinste;
    for (;;) {
        auto halt = strecke(von, Groesste);
        if (!halt)
            return halt.fehler();
        if (!*halt)
            return {};
        auto weiter = naechsterLesbarer(**halt);
        if (!weiter)
            return weiter.fehler();
        if (auto e = luecke(**halt, *weiter ? **weiter - 1 : Groesste); !e)
            return e;
        if (!*weiter)
            return {};
        von = **weiter;
    }
}

// Copies the rows from `von` to `bis` in order. Empty when the range was read
// to its end; otherwise the row number at which reading failed.
Ergebnis<std::optional<std::int64_t>> Zeilenrettung::strecke(std::int64_t von, std::int64_t bis)
{
    sqlite3_stmt* s = m_lesen.roh();
    sqlite3_bind_int64(s, 1, von);
    sqlite3_bind_int64(s, 2, bis);
    std::int64_t naechste = von;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const std::int64_t zeile = sqlite3_column_int64(s, 0);
        if (auto e = zeileSchreiben(s); !e) {
            sqlite3_reset(s);
            return e.fehler();
        }
        if (zeile == bis)
            break;
        naechste = zeile + 1;
    }
    sqlite3_reset(s);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return std::optional<std::int64_t>();
    if (!istSchaden(rc))
        return lesefehler(rc);
    return std::optional<std::int64_t>(naechste);
}

// Whether the first row at or after `von` can be read.
Ergebnis<bool> Zeilenrettung::lesbarAb(std::int64_t von)
{
    sqlite3_stmt* s = m_ersten.roh();
    sqlite3_bind_int64(s, 1, von);
    sqlite3_bind_int64(s, 2, Groesste);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return true;
    if (!istSchaden(rc))
        return lesefehler(rc);
    return false;
}

// The first row number after `nach` (where reading fails) from which reading
// works again, or empty when nothing after it can be read. Doubling the step
// finds a readable place in a few dozen tries however far it is; halving back
// finds where the damaged stretch ends.
Ergebnis<std::optional<std::int64_t>> Zeilenrettung::naechsterLesbarer(std::int64_t nach)
{
    std::int64_t unten = nach;
    std::int64_t oben;
    std::uint64_t schritt = 1;
    for (;;) {
        const std::uint64_t rest = abstand(unten, Groesste);
        if (rest == 0)
            return std::optional<std::int64_t>();
        const std::int64_t probe = plus(unten, std::min(schritt, rest));
        auto ok = lesbarAb(probe);
        if (!ok)
            return ok.fehler();
        if (*ok) {
            oben = probe;
            break;
        }
        unten = probe;
        if (schritt <= std::numeric_limits<std::uint64_t>::max() / 2)
            schritt *= 2;
    }
    while (abstand(unten, oben) > 1) {
        const std::int64_t mitte = plus(unten, abstand(unten, oben) / 2);
        auto ok = lesbarAb(mitte);
        if (!ok)
            return ok.fehler();
        (*ok ? oben : unten) = mitte;
    }
    return std::optional<std::int64_t>(oben);
}

// A stretch that could not be read as a whole: each row of it on its own,
// while the stretch is narrow enough.
Erfolg Zeilenrettung::luecke(std::int64_t von, std::int64_t bis)
{
    const std::uint64_t breite = abstand(von, bis);
    if (breite >= static_cast<std::uint64_t>(m_einzelversuche)) {
        m_ungewiss = true;
        return {};
    }
    m_einzelversuche -= static_cast<std::int64_t>(breite) + 1;
    for (std::int64_t z = von;; ++z) {
        if (auto e = einzeln(z); !e)
            return e;
        if (z == bis)
            return {};
    }
}

Erfolg Zeilenrettung::einzeln(std::int64_t zeile)
{
    auto halt = strecke(zeile, zeile);
    if (!halt)
        return halt.fehler();
    if (!*halt)
        return {};
    // The row cannot be read; whether it exists can still be told where only
    // its contents are damaged (an overflow page), not where its page is.
    sqlite3_stmt* s = m_gibtEs.roh();
    sqlite3_bind_int64(s, 1, zeile);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_ROW)
        ++m_bekanntVerloren;
    else if (rc != SQLITE_DONE && istSchaden(rc))
        m_ungewiss = true;
    else if (rc != SQLITE_DONE)
        return lesefehler(rc);
    return {};
}

// The row numbers of the table as the first fully readable index of it holds
// them (sorted); empty when no index can be read to its end.
Ergebnis<std::optional<std::vector<std::int64_t>>> Zeilenrettung::zeilenLautIndex()
{
    auto liste = m_quelle.vorbereiten(
        QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ?1"),
        {{sql::Bindung::Art::Wert, Wert(m_tabelle)}});
    if (!liste)
        return std::optional<std::vector<std::int64_t>>();
    QStringList namen;
    while (sqlite3_step(liste->roh()) == SQLITE_ROW)
        namen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(liste->roh(), 0)),
                                   sqlite3_column_bytes(liste->roh(), 0));
    for (const QString& name : namen) {
        // Only the index is read: it holds the row number of every entry.
        auto b = m_quelle.vorbereiten(QStringLiteral("SELECT rowid FROM main.") + zitiert(m_tabelle) +
                                      QStringLiteral(" INDEXED BY ") + zitiert(name));
        if (!b)
            continue;
        std::vector<std::int64_t> zeilen;
        int rc;
        while ((rc = sqlite3_step(b->roh())) == SQLITE_ROW)
            zeilen.push_back(sqlite3_column_int64(b->roh(), 0));
        if (rc == SQLITE_DONE) {
            std::sort(zeilen.begin(), zeilen.end());
            return std::optional(std::move(zeilen));
        }
        if (!istSchaden(rc))
            return lesefehler(rc);
    }
    return std::optional<std::vector<std::int64_t>>();
}

Erfolg Zeilenrettung::zeileSchreiben(sqlite3_stmt* gelesen)
{
    sqlite3_stmt* s = m_schreiben.roh();
    for (int i = 0; i < m_spalten; ++i)
        sqlite3_bind_value(s, i + 1, sqlite3_column_value(gelesen, i));
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        const Fehler f = m_ziel.fehler(rc);
        sqlite3_reset(s);
        return f;
    }
    sqlite3_reset(s);
    if (sqlite3_changes(m_ziel.db()) == 1)
        m_gerettet.push_back(sqlite3_column_int64(gelesen, 0));
    else
        ++m_verworfen;
    return {};
}

Fehler Zeilenrettung::lesefehler(int rc) const
{
    return m_quelle.fehler(rc);
}

} // namespace tarimon
