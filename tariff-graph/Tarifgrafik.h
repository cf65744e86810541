// One tariff graph without widgets: the tariff shown, the day type (computed
// once per date from the holiday table, or chosen by the user), the length of
// the connection priced, the user's options and favourites from the settings
// with the user's prefix, and what the window, the list and the exports show.
// The window forwards its events here; scripts use it without a window.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "tariff-graph/Diagrammdaten.h"
#include "tariff-graph/Favoriten.h"
#include "tariff-graph/Tarifgrafikdaten.h"
#include "tariff-graph/Tarifgrafiktexte.h"
#include "tariff-graph/Tarifwahl.h"

#include <QDate>

#include <optional>

namespace tarimon::tarifgrafik {

// The lengths of the list view's cost columns, in minutes.
inline constexpr int ListenMinuten[] = {1, 3, 5, 10, 30, 60};

class Tarifgrafik {
public:
    Tarifgrafik(Einstellungen& einstellungen, Tarifgrafikdaten& daten, const Uhr& uhr, Dialoge& dialoge,
                Tarifgrafiktexte texte);

    // The tariff named on the command line, or the one shown last.
    void tarifWaehlen(const QString& schluessel);
    const Tarifwahl& wahl() const { return m_wahl; }

    // 0: computed from the date; 1 to 3 chosen by the user (not stored).
    void tagtypWaehlen(int tagtyp) { m_tagtypGewaehlt = tagtyp; }
    int tagtypGewaehlt() const { return m_tagtypGewaehlt; }
    // The day type in force; the first question of a date reads the holiday
    // table and warns once when it cannot.
    int tagtyp();

    // TarifinfoDuration, 1 to 300 minutes (0 draws nothing).
    int dauer() const;
    Erfolg dauerSpeichern(int minuten);
    // A length for this run only (the command line's --dauer), not stored.
    void dauerFestlegen(int minuten) { m_dauer = minuten; }

    Tarifoptionen optionen() const;
    // The variant menu of Austria changes the variant for this window only.
    void tarifmodellWaehlen(int modell) { m_tarifmodel = modell; }

    // The bands of the tariff shown, for today's day type.
    Bandergebnis baender();
    // The bands of another tariff on the same day type, for a comparison.
    Bandergebnis baenderVon(const Tarifwahl& wahl);

    // The costs of the bands for `minuten`.
    static QList<Geld> kosten(const Bandliste& liste, int minuten);

    // The chart's input; `vergleich` is drawn beside when given.
    Diagrammdaten diagramm(const Bandergebnis& ergebnis, bool einheitenlaengen,
                           const std::optional<std::pair<Tarifwahl, Bandergebnis>>& vergleich = std::nullopt) const;

    // One line per band: hours, name, unit, price, cost of `minuten`, all
    // separated by tabs; with a comparison the cost of the other tariff in
    // the same hours and the difference follow (as a range when the other
    // tariff changes inside the band).
    QStringList listenzeilen(const Bandliste& liste, int minuten, const Bandliste* vergleich = nullptr) const;

    // The band in force now: the last one that starts at or before this hour.
    int aktuellesBand(const Bandliste& liste) const;

    Favoriten favoriten() const;
    Erfolg favoritenSpeichern(const Favoriten& f);
    // Writes TarifinfoSelected (closing the window).
    Erfolg auswahlSpeichern();

    const Tarifgrafiktexte& texte() const { return m_texte; }
    Dialoge& dialoge() { return m_dialoge; }
    QDateTime jetzt() const { return m_uhr.jetzt(); }

private:
    Einstellungen& m_einstellungen;
    Tarifgrafikdaten& m_daten;
    const Uhr& m_uhr;
    Dialoge& m_dialoge;
    Tarifgrafiktexte m_texte;
    Tarifwahl m_wahl;
    int m_tagtypGewaehlt = 0;
    QDate m_tagtypDatum;
    int m_tagtyp = 1;
    std::optional<int> m_tarifmodel;
    std::optional<int> m_dauer;
};

} // namespace tarimon::tarifgrafik
