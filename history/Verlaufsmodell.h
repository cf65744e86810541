// The list of the history window: the connections of one period, read a page
// at a time as the view scrolls (canFetchMore/fetchMore), sorted by the
// database when a column header is clicked. Holds the rows read so far and
// nothing else; a new period or order starts again from the first page.
#pragma once

#include "history/Verlaufsdatenbank.h"
#include "history/Verlaufstexte.h"

#include <QAbstractTableModel>

#include <optional>

namespace tarimon::verlauf {

class Verlaufsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Verlaufsmodell(const Verlaufsdatenbank& db, Verlaufstexte texte, QObject* eltern = nullptr,
                   int seitengroesse = Verlaufsdatenbank::Seitengroesse);

    // Reads the first page of the period; the rows so far stay when it fails.
    Erfolg laden(const Zeitraum& zeitraum);
    const Zeitraum& zeitraum() const { return m_zeitraum; }
    const Sortierung& sortierung() const { return m_sortierung; }
    // The error of the last read, for the window to show; cleared by a read that works.
    const std::optional<Fehler>& letzterFehler() const { return m_fehler; }

    const Verbindungseintrag& eintrag(int zeile) const { return m_zeilen.at(zeile); }
    // After a change the window stored: the row shows the new values.
    void eintragErsetzen(int zeile, const Verbindungseintrag& e);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    void sort(int spalte, Qt::SortOrder folge = Qt::AscendingOrder) override;
    bool canFetchMore(const QModelIndex& eltern) const override;
    void fetchMore(const QModelIndex& eltern) override;

private:
    Erfolg vonVorn(const Zeitraum& zeitraum, const Sortierung& sortierung);

    const Verlaufsdatenbank& m_db;
    Verlaufstexte m_texte;
    Zeitraum m_zeitraum;
    Sortierung m_sortierung;
    QList<Verbindungseintrag> m_zeilen;
    std::optional<Seitenmarke> m_marke;
    std::optional<Fehler> m_fehler;
    int m_seitengroesse;
};

} // namespace tarimon::verlauf
