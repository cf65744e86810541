// The tariff tree as a widget: a tree view that mirrors a Tarifbaum, loads
// lazily through it when a node is expanded, and selects in it what the user
// clicks. Dialogs that choose a telephone tariff and the hidden tree of the
// service window use it; the model decides, the view shows.
#pragma once

#include "service/tariffs/Tarifbaum.h"

#include <QTreeWidget>

namespace tarimon::tarife {

class TarifbaumAnsicht : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int SchluesselRolle = Qt::UserRole;

    explicit TarifbaumAnsicht(Tarifbaum& baum, QWidget* eltern = nullptr);

    // Shows the nodes of the model as they are now, keeping open nodes open,
    // and marks the model's selection.
    void spiegeln();
    // SelectInTarifTree of the model, then shown.
    void auswaehlen(const QString& schluessel);
    // Refresh request: the model is emptied, filled and reselected.
    void neuAufbauen();

    QTreeWidgetItem* eintrag(const QString& schluessel) const;

signals:
    // Loading a carrier's zones failed; the text is for a message box.
    void ladefehler(const QString& beschreibung);

private:
    void aufgeklappt(QTreeWidgetItem* eintrag);
    void gewechselt(QTreeWidgetItem* eintrag);
    QIcon bild(int nummer) const;

    Tarifbaum& m_baum;
    quint64 m_gespiegelt = 0;
};

} // namespace tarimon::tarife
