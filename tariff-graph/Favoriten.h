// The favourites of the tariff graph: up to 30 entries, each a tariff key or
// "-" for a separator line, kept in the setting TarifinfoFavorites.
#pragma once

#include <QString>
#include <QStringList>

namespace tarimon::tarifgrafik {

class Favoriten {
public:
    static constexpr int Hoechstzahl = 30;
    static inline const QString Trennlinie = QStringLiteral("-");

    enum class Hinzufuegen { Hinzugefuegt, Vorhanden, ZuViele };

    Favoriten() = default;
    explicit Favoriten(QStringList eintraege) : m_eintraege(std::move(eintraege)) {}

    Hinzufuegen hinzufuegen(const QString& schluessel);
    const QStringList& eintraege() const { return m_eintraege; }

    // The text of an entry in the menu: "Carrier  (Zone)" for a tree key
    // (two blanks), other keys as they are.
    static QString menutext(const QString& eintrag);
    // The text in the dialog: as the menu, a separator as 46 "-".
    static QString listentext(const QString& eintrag);

    // The dialog's "Trennlinie einfügen" above entry `stelle`: false (and
    // nothing changed) when the list is full, the first entry is chosen, or
    // the chosen entry or the one above it is a separator. `voll` tells the
    // full list apart, which the dialog reports.
    static bool trennlinieEinfuegen(QStringList& liste, int stelle, bool* voll = nullptr);

private:
    QStringList m_eintraege;
};

} // namespace tarimon::tarifgrafik
