/*
 * Supplies the text and arguments behind the counter window's action toolbar. It maps a toolbar
 * place to its separator status and hover texts, builds the argument list that opens the tariff
 * graph for the tariff in use, and formats the download calculator's cost line in the currency's
 * style. Every function is independent and keeps no state.
 */
#include "service/recording/Zaehleraktionen.h"

#include "common/Geld.h"
#include "common/hilfen/Geldtext.h"

#include <cmath>

namespace tarimon::zaehleraktionen {

// The separators sit at the places left free between the numbered Aktion values, so places 1, 3, 6
// and 10 of the 13 are not buttons.
bool istTrenner(int platz)
{
    return platz == 1 || platz == 3 || platz == 6 || platz == 10;
}

// Each Aktion value gets a fixed header and description. The tariff-graph place changes its text
// with `downloadrechner`. Any other place returns nothing, so the panel keeps the lines it shows.
std::optional<Aktionstext> hovertext(int platz, bool downloadrechner)
{
    switch (platz) {
    // No button under the mouse: an empty header with the standard description.
    case -1:
        return Aktionstext{QString(), Standardbeschreibung};
    case static_cast<int>(Aktion::InfoBar):
        return Aktionstext{QStringLiteral("InfoBar ein-/ausblenden"),
                           QStringLiteral("Blendet die InfoBar ein, ein kleines Fenster, das nützliche Informationen "
                                          "zur laufenden Verbindung anzeigt.")};
    case static_cast<int>(Aktion::Stummschalten):
        return Aktionstext{QStringLiteral("Stummschalten"),
                           QStringLiteral("Deaktiviert vorübergehend sämtliche Warnfenster und -klänge.")};
    case static_cast<int>(Aktion::AutoTrennen):
        return Aktionstext{QStringLiteral("AutoTrennen"),
                           QStringLiteral("Trennt die Verbindung automatisch nach Abschluss eines Downloads.")};
    case static_cast<int>(Aktion::VorEinheitsendeTrennen):
        return Aktionstext{
            QStringLiteral("Vor Einheitsende trennen"),
            QStringLiteral("Trennt die Verbindung automatisch rechtzeitig vor Ende der aktuellen Tarifeinheit.")};
    case static_cast<int>(Aktion::Updates):
        return Aktionstext{QStringLiteral("Auf Updates überprüfen"),
                           QStringLiteral("Überprüft, ob Tarif-Updates oder eine neue Version von Vantor Tarimon "
                                          "verfügbar sind.")};
    case static_cast<int>(Aktion::Systemuhrzeit):
        return Aktionstext{QStringLiteral("Systemuhrzeit berichtigen"),
                           QStringLiteral("Stellt die Uhr Ihres Computers nach der Atomzeit, die ein Time-Server im "
                                          "Internet liefert.")};
    case static_cast<int>(Aktion::Aufrechterhalten):
        return Aktionstext{QStringLiteral("Verbindung aufrechterhalten"),
                           QStringLiteral("Stellt sicher, dass die laufende Verbindung nicht abgebrochen wird, indem "
                                          "alle 30 Sekunden ein kurzer Kontakt mit dem Server Ihres Providers "
                                          "aufgenommen wird.")};
    // The same button serves both commands, and only the flag picks which one the text describes.
    case static_cast<int>(Aktion::Tarifgrafik):
        if (downloadrechner)
            return Aktionstext{QStringLiteral("Downloadkosten-Rechner"),
                               QStringLiteral("Ermittelt, wie viel ein Download bestimmter Größe mit dem aktuellen "
                                              "Tarif kosten würde.")};
        return Aktionstext{QStringLiteral("Tarifgrafik"),
                           QStringLiteral("Zeigt eine grafische Übersicht für den gerade verwendeten Tarif an und "
                                          "ermöglicht es, die Kosten für eine bestimmte Verbindungsdauer im Voraus zu "
                                          "berechnen.")};
    case static_cast<int>(Aktion::MeinTarimon):
        return Aktionstext{QStringLiteral("Mein Vantor Tarimon"),
                           QStringLiteral("Öffnet das Anwendungsfenster von Vantor Tarimon und zeigt Ihre Vantor "
                                          "Tarimon-Daten, Tarife und Auswertungen an.")};
    // This covers separators and any place outside the toolbar, such as 13 or -2.
    default:
        return std::nullopt;
    }
}

// The first argument is the tariff key. The fixed "/Benutzer" and the user key always follow as
// two separate list entries.
QStringList tarifblickArgumente(const QString& knoten, const QString& provName, bool provEnthaeltTelefon,
                                const tarife::Tarifauswahl& optionen, const QString& benutzerschluessel)
{
    QString schluessel;
    // An Internet tariff is used by its name only when it replaces the telephone tariff. With an
    // empty name, or one without telephone charges, the chosen node's key is used instead.
    if (!provName.isEmpty() && provEnthaeltTelefon) {
        schluessel = provName;
    } else {
        schluessel = knoten;
        // The two national zones whose prices these options change; whole keys
        // are compared, so that a group or carrier node is never marked.
        const bool betroffen =
            knoten.compare(QStringLiteral("Deutsche Telekom\\Inlandstarife\\City"), Qt::CaseInsensitive) == 0 ||
            knoten.compare(QStringLiteral("Deutsche Telekom\\Inlandstarife\\Deutschland"), Qt::CaseInsensitive) == 0;
        // AktivPlus is checked first, so a user with both options gets only " (AktivPlus)". T-Net
        // 100 is added only when the user has no ISDN.
        if (betroffen && optionen.UserOwnsAktivPlus)
            schluessel += QStringLiteral(" (AktivPlus)");
        else if (betroffen && optionen.UserOwnsTNet100 && !optionen.UserHasISDN)
            schluessel += QStringLiteral(" (T-Net 100)");
    }
    return {schluessel, QStringLiteral("/Benutzer"), benutzerschluessel};
}

// The cost is megabyte times the price per MB. For example, 50 MB at 0.02 gives 1.00, which is
// written as currency, while 12 MB at 0.02 gives 0.24, which is written as cents.
QString downloadkosten(double megabyte, float preisProMb, const tarife::Anzeigeformat& format)
{
    // The price is a single-precision figure, and so is the product.
    const float kosten = static_cast<float>(megabyte) * preisProMb;
    const QString anfang = QStringLiteral("Downloadkosten:  ");
    // Swiss amounts always go through the currency text with three decimals, even below 1.
    if (format.waehrung.land == Land::Schweiz)
        return anfang + geldtext(Geld::ausDouble(kosten), 3, format.waehrung);
    // Below one currency unit the amount is shown in cents.
    if (kosten < 1.0f) {
        // "0.0#": one decimal at least, a second one when it is not 0.
        const double cent = std::round(static_cast<double>(kosten) * 100.0 * 100.0) / 100.0;
        QString text = QString::number(cent, 'f', 2);
        // Only one trailing zero is dropped: "12.30" becomes "12.3" and "12.00" becomes "12.0". At
        // least one decimal always stays.
        if (text.endsWith(u'0'))
            text.chop(1);
        // QString::number always writes a '.', so it is swapped for the currency's own decimal
        // separator.
        text.replace(u'.', format.waehrung.dezimaltrenner);
        return anfang + text + QStringLiteral(" Cent");
    }
    // An amount of 1.0 or more is written as currency with two decimals.
    return anfang + geldtext(Geld::ausDouble(kosten), 2, format.waehrung);
}

} // namespace tarimon::zaehleraktionen
