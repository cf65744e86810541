/*
 * Hands the start-up and maintenance steps of the databases to the classes that do them. Each call
 * builds a fresh Datenbankumgebung from a process context and passes it, with the Euro window and
 * the progress window shared by all calls, to Formatpruefung, AlteVersion, Datenbankbauer or the
 * holiday calendar. The context given to the constructor serves the calls that bring none of their
 * own. Some failures are returned; others are only shown as program errors.
 */
#include "service/database/gui/Datenbankpflege.h"

#include "platform/ports/Dialoge.h"
#include "service/database/AlteVersion.h"
#include "service/database/Datenbankbauer.h"
#include "service/database/Feiertagskalender.h"
#include "service/database/Formatpruefung.h"
#include "service/database/gui/frmFeiertagsgruss.h"

namespace tarimon::datenbank {

Datenbankpflege::Datenbankpflege(Benutzereinstellungen& einstellungen, const Prozesskontext& kontext, Dialoge& dialoge,
                                 const Uhr& uhr, std::function<void()> nachAltemUpgrade)
    : m_einstellungen(einstellungen), m_kontext(kontext), m_dialoge(dialoge), m_uhr(uhr),
      m_nachAltemUpgrade(std::move(nachAltemUpgrade))
{
}

Datenbankpflege::~Datenbankpflege() = default;

// The same window then serves every later step and lives as long as this object.
frmUpdate& Datenbankpflege::fortschritt()
{
    // Made when a database step first needs it, not at every start.
    if (!m_fortschritt)
        m_fortschritt = std::make_unique<frmUpdate>();
    return *m_fortschritt;
}

Datenbankumgebung Datenbankpflege::umgebung(const Prozesskontext& k)
{
    Datenbankumgebung u{m_dialoge, m_uhr, m_einstellungen()};
    u.land = k.land;
    u.programmordner = k.programmordner;
    u.datenordner = k.datenordner;
    u.verbindungsdatenbank = k.verbindungsdatenbank;
    u.verbindung = k.datenbankkennwort;
    // Each environment takes whatever m_budgetsAktualisieren holds at the moment it is built.
    u.budgetsAktualisieren = m_budgetsAktualisieren;
    return u;
}

Erfolg Datenbankpflege::alteVersionUpgraden(const QString& version)
{
    auto u = umgebung(m_kontext);
    // The upgrade targets "7.00"; when it fails, it returns before the callback runs.
    if (auto e = AlteVersion(u, fortschritt(), QStringLiteral("7.00")).AlteVersionUpgraden(version); !e)
        return e;
    // The targets of "5.20" already carry the new tariff names.
    if (version != QStringLiteral("5.20") && m_nachAltemUpgrade)
        m_nachAltemUpgrade();
    return {};
}

Ergebnis<Datenbankstand> Datenbankpflege::datenbankformatPruefen(const Prozesskontext& kontext)
{
    auto u = umgebung(kontext);
    auto ergebnis = Formatpruefung(u, m_eurofenster, fortschritt()).DBVersionPruefen();
    if (!ergebnis)
        return ergebnis.fehler();
    // `beenden` is turned around: a cancelled Euro conversion gives false as the first field, and
    // the service ends. The date is passed on as read.
    return Datenbankstand{!ergebnis->beenden, ergebnis->naechsteProviderBewertung};
}

bool Datenbankpflege::datenbankNeuAnlegen(const Prozesskontext& kontext, bool nachfragen)
{
    auto u = umgebung(kontext);
    Datenbankbauer bauer(u);
    return nachfragen ? bauer.DBNeuAngelegt() : bauer.ErsteDatenbankAnlegen();
}

bool Datenbankpflege::neueDatenbankAnlegen(const QString& pfad)
{
    auto u = umgebung(m_kontext);
    QString ziel = pfad;
    // A copy of `pfad` is passed, so the caller's text is never touched by the builder.
    const Erfolg e = Datenbankbauer(u).BuildNewDB(ziel, true);
    if (!e)
        m_dialoge.programmfehler(e.fehler());
    return e.ok();
}

Erfolg Datenbankpflege::altesFormatUebernehmen(const Prozesskontext& kontext)
{
    return AlteVersion::altesFormatUebernehmen(umgebung(kontext));
}

Erfolg Datenbankpflege::datenbankKomprimieren(const Prozesskontext& kontext)
{
    auto u = umgebung(kontext);
    return Formatpruefung(u, m_eurofenster, fortschritt()).VerbindungsdatenbankKomprimieren();
}

std::optional<QString> Datenbankpflege::feiertagAm(const Prozesskontext& kontext, const QDate& tag)
{
    const Feiertagskalender kalender(kontext.verbindungsdatenbank, kontext.datenbankkennwort,
                                     umgebung(kontext).optionen());
    // The table reaches a few years ahead; in its last year (or with an older
    // database that ends earlier) it is written anew for the years to come.
    if (const auto letzter = kalender.letzterTag(); letzter.ok() && (!*letzter || (*letzter)->year() <= tag.year()))
        feiertagslisteNeuAufbauen(kontext.verbindungsdatenbank);
    return kalender.am(tag);
}

std::optional<QString> Datenbankpflege::feiertagsgrussZeigen(const Prozesskontext& kontext, const QString& feiertag,
                                                             const QDate& tag)
{
    return frmFeiertagsgruß::anzeigen(m_einstellungen(), kontext.land, tag, feiertag);
}

void Datenbankpflege::feiertagslisteNeuAufbauen(const QString& datenbank)
{
    auto u = umgebung(m_kontext);
    // A failed rebuild is only shown; the caller goes on reading the table as it stands.
    if (auto e = Datenbankbauer(u).BuildHolidayList(datenbank); !e)
        m_dialoge.programmfehler(e.fehler());
}

bool Datenbankpflege::tarifdatenbankBereit()
{
    auto u = umgebung(m_kontext);
    const auto geprueft = Formatpruefung(u, m_eurofenster, fortschritt()).TarifdatenbankPruefen();
    // A failed check and a cancelled Euro conversion both count as not ready.
    return geprueft && *geprueft == Formatpruefung::Tarifergebnis::InOrdnung;
}

} // namespace tarimon::datenbank
