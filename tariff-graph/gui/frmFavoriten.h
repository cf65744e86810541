// "Favoriten verwalten": the favourites in their order, moved with the arrow
// buttons, separators inserted, entries removed; OK hands the new order
// back, Abbrechen discards it.
#pragma once

#include "platform/ports/Dialoge.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QToolButton;

namespace tarimon::tarifgrafik {

class frmFavoriten : public QDialog {
    Q_OBJECT
public:
    frmFavoriten(QStringList eintraege, Dialoge& dialoge, QWidget* eltern = nullptr);

    const QStringList& eintraege() const { return m_eintraege; }

    void hoch();
    void runter();
    void trennlinie();
    void entfernen();
    QListWidget* liste() const { return m_liste; }

private:
    void zeigen(int auswahl);

    QStringList m_eintraege;
    Dialoge& m_dialoge;
    QListWidget* m_liste;
    QToolButton* m_hoch;
    QToolButton* m_runter;
    QPushButton* m_trennlinie;
    QPushButton* m_entfernen;
};

} // namespace tarimon::tarifgrafik
