/*
 * Shows the connections of one period as a Qt table and reads them from the database a page at a
 * time. vonVorn reads a first page and only then replaces the rows, the period, the order and the
 * page mark. fetchMore adds the next page behind the stored mark until no mark is left. sort and
 * laden both start again from the first page. The model keeps a reference to the database object,
 * which must therefore live longer than the model.
 */
#include "history/Verlaufsmodell.h"

namespace tarimon::verlauf {

Verlaufsmodell::Verlaufsmodell(const Verlaufsdatenbank& db, Verlaufstexte texte, QObject* eltern, int seitengroesse)
    : QAbstractTableModel(eltern), m_db(db), m_texte(std::move(texte)), m_seitengroesse(seitengroesse)
{
}

Erfolg Verlaufsmodell::vonVorn(const Zeitraum& zeitraum, const Sortierung& sortierung)
{
    // The page is read before beginResetModel, so a failed read leaves the rows, the period and
    // the order as they were; only the error is recorded.
    auto seite = m_db.seite(zeitraum, sortierung, std::nullopt, m_seitengroesse);
    if (!seite) {
        m_fehler = seite.fehler();
        return seite.fehler();
    }
    beginResetModel();
    m_zeitraum = zeitraum;
    m_sortierung = sortierung;
    m_zeilen = std::move(seite->zeilen);
    // The mark of the new page replaces the old one; when it is empty, canFetchMore reports that
    // there are no further rows.
    m_marke = seite->marke;
    m_fehler.reset();
    endResetModel();
    return {};
}

Erfolg Verlaufsmodell::laden(const Zeitraum& zeitraum)
{
    // The current order is kept, so a new period is listed in the column order the user last
    // chose.
    return vonVorn(zeitraum, m_sortierung);
}

void Verlaufsmodell::eintragErsetzen(int zeile, const Verbindungseintrag& e)
{
    // A row outside the rows read so far is ignored.
    if (zeile < 0 || zeile >= m_zeilen.size())
        return;
    m_zeilen[zeile] = e;
    // All columns of the row are reported as changed, since one change can alter several cells,
    // such as categories and comment.
    emit dataChanged(index(zeile, 0), index(zeile, Spaltenanzahl - 1));
}

int Verlaufsmodell::rowCount(const QModelIndex& eltern) const
{
    // The model is a flat table: a valid parent has no children.
    return eltern.isValid() ? 0 : static_cast<int>(m_zeilen.size());
}

int Verlaufsmodell::columnCount(const QModelIndex& eltern) const
{
    return eltern.isValid() ? 0 : Spaltenanzahl;
}

QVariant Verlaufsmodell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    const auto spalte = static_cast<Spalte>(index.column());
    const Verbindungseintrag& e = m_zeilen.at(index.row());
    switch (rolle) {
    case Qt::DisplayRole: {
        QString text = m_texte.zelle(e, spalte);
        // One line per connection; the whole comment is in the tip.
        if (spalte == Spalte::Kommentar)
            text = text.section(u'\n', 0, 0);
        return text;
    }
    case Qt::ToolTipRole:
        // Only the comment column has a tip, and only when the comment is not empty.
        return spalte == Spalte::Kommentar && !e.Kommentar.isEmpty() ? QVariant(e.Kommentar) : QVariant();
    case Qt::TextAlignmentRole:
        switch (spalte) {
        case Spalte::Dauer:
        case Spalte::Einheiten:
        case Spalte::Telefongebuehren:
        case Spalte::Providergebuehren:
        case Spalte::Gebuehren:
        case Spalte::DatenGesamt:
            // The columns that hold numbers and amounts are right-aligned so that their digits
            // line up.
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant Verlaufsmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    // Anything other than the horizontal display titles of existing columns falls back to the base
    // class.
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole || abschnitt < 0 || abschnitt >= Spaltenanzahl)
        return QAbstractTableModel::headerData(abschnitt, richtung, rolle);
    return spaltentitel(static_cast<Spalte>(abschnitt));
}

void Verlaufsmodell::sort(int spalte, Qt::SortOrder folge)
{
    if (spalte < 0 || spalte >= Spaltenanzahl)
        return;
    const Sortierung neu{static_cast<Spalte>(spalte), folge == Qt::DescendingOrder};
    // A view sorts once as it is set up, before any period is chosen.
    if (!m_zeitraum.gueltig()) {
        m_sortierung = neu;
        return;
    }
    (void)vonVorn(m_zeitraum, neu);
}

bool Verlaufsmodell::canFetchMore(const QModelIndex& eltern) const
{
    // More rows exist only while a page mark is stored.
    return !eltern.isValid() && m_marke.has_value();
}

void Verlaufsmodell::fetchMore(const QModelIndex& eltern)
{
    if (!canFetchMore(eltern))
        return;
    auto seite = m_db.seite(m_zeitraum, m_sortierung, m_marke, m_seitengroesse);
    if (!seite) {
        // Stop asking: a view would call again at once and again fail.
        m_fehler = seite.fehler();
        m_marke.reset();
        return;
    }
    // An empty page inserts nothing, because beginInsertRows with last below first would describe
    // an invalid range.
    if (!seite->zeilen.isEmpty()) {
        const int erste = static_cast<int>(m_zeilen.size());
        beginInsertRows({}, erste, erste + static_cast<int>(seite->zeilen.size()) - 1);
        m_zeilen.append(seite->zeilen);
        endInsertRows();
    }
    // The mark is stored after the rows are added; an empty mark stops any further fetching.
    m_marke = seite->marke;
}

} // namespace tarimon::verlauf
