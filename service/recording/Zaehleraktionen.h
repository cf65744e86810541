// The commands that lead out of the counter window and the texts around
// them: the hover help of the action toolbar, the argument list that opens
// the tariff graph for the tariff in use, and the download cost calculator's
// price line. Pure functions; the window and the recording act on them.
#pragma once

#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Tarifauswahl.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon {

// The header and description lines above and below the action toolbar.
struct Aktionstext {
    QString kopf;
    QString beschreibung;

    bool operator==(const Aktionstext&) const = default;
};

namespace zaehleraktionen {

// What the panel says while the mouse is on no button.
inline const QString Standardbeschreibung =
    QStringLiteral("(Zeigen Sie mit der Maus auf eine der obigen Schaltflächen, um Informationen über die betreffende "
                   "Aktion zu erhalten.)");
inline const QString Einleitung =
    QStringLiteral("Die folgenden Schaltflächen repräsentieren Aktionen, die Sie mit Vantor Tarimon während einer "
                   "Verbindung ausführen können.");

// The buttons of the action toolbar, in their order; the gaps are separators.
enum class Aktion {
    InfoBar = 0,
    Stummschalten = 2,
    AutoTrennen = 4,
    VorEinheitsendeTrennen = 5,
    Updates = 7,
    Systemuhrzeit = 8,
    Aufrechterhalten = 9,
    Tarifgrafik = 11,
    MeinTarimon = 12,
};
inline constexpr int Toolbarplaetze = 13;
bool istTrenner(int platz);

// The texts for the button under the mouse at toolbar place `platz`
// (zero-based, -1 for none). A separator leaves the lines as they are:
// nothing. `downloadrechner`: the tariff-graph button opens the download
// cost calculator.
std::optional<Aktionstext> hovertext(int platz, bool downloadrechner);

// The arguments of Tarifblick for the tariff in use: the Internet tariff when
// it includes the telephone charges, else the key of the chosen tariff node,
// marked with the option that changes its prices; then "/Benutzer" and the
// user's key, each one argument, so that no name can add or split one.
QStringList tarifblickArgumente(const QString& knoten, const QString& provName, bool provEnthaeltTelefon,
                                const tarife::Tarifauswahl& optionen, const QString& benutzerschluessel);

// "Downloadkosten:  ..." for a download of `megabyte` MB at `preisProMb`.
QString downloadkosten(double megabyte, float preisProMb, const tarife::Anzeigeformat& format);

} // namespace zaehleraktionen
} // namespace tarimon
