// The tariff tree as a widget.
#include "service/tariffs/gui/TarifbaumAnsicht.h"

#include <QSet>
#include <QSignalBlocker>
#include <QStyle>

#include <functional>

namespace tarimon::tarife {

// Builds the items from the model at once, then routes two item signals: expanding an item asks
// the model to load it, and a new current item becomes the model's selection.
TarifbaumAnsicht::TarifbaumAnsicht(Tarifbaum& baum, QWidget* eltern) : QTreeWidget(eltern), m_baum(baum)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemExpanded, this, &TarifbaumAnsicht::aufgeklappt);
    // The previous item is dropped, and only the new current item reaches the model.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* neu, QTreeWidgetItem*) { gewechselt(neu); });
    spiegeln();
}

// Turns a node's icon number into a standard style icon; any number not listed, such as 1 or 7,
// gets an empty icon and the item shows no picture.
QIcon TarifbaumAnsicht::bild(int nummer) const
{
    switch (nummer) {
    case 2:
        return style()->standardIcon(QStyle::SP_DriveNetIcon);
    case 3:
    case 8:
    case 9:
        return style()->standardIcon(QStyle::SP_DirHomeIcon);
    case 4:
        return style()->standardIcon(QStyle::SP_DirLinkIcon);
    case 5:
        return style()->standardIcon(QStyle::SP_DriveCDIcon);
    case 6:
        return style()->standardIcon(QStyle::SP_FileDialogInfoView);
    default:
        return QIcon();
    }
}

// Searches depth-first in tree order and returns the first item whose key role equals the key, or
// null when no item carries it.
QTreeWidgetItem* TarifbaumAnsicht::eintrag(const QString& schluessel) const
{
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> suchen = [&](QTreeWidgetItem* e) -> QTreeWidgetItem* {
        if (e->data(0, SchluesselRolle).toString() == schluessel)
            return e;
        for (int i = 0; i < e->childCount(); ++i) {
            if (QTreeWidgetItem* f = suchen(e->child(i)))
                return f;
        }
        return nullptr;
    };
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* f = suchen(topLevelItem(i)))
            return f;
    }
    return nullptr;
}

void TarifbaumAnsicht::spiegeln()
{
    // Rebuilt without drawing and without reacting to the expansions it
    // restores itself.
    const QSignalBlocker sperre(this);
    setUpdatesEnabled(false);
    // The keys of expanded items are collected before clear() destroys them, so the same nodes can
    // be reopened in the rebuilt tree.
    QSet<QString> offen;
    std::function<void(QTreeWidgetItem*)> merken = [&](QTreeWidgetItem* e) {
        if (e->isExpanded())
            offen.insert(e->data(0, SchluesselRolle).toString());
        for (int i = 0; i < e->childCount(); ++i)
            merken(e->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        merken(topLevelItem(i));
    clear();

    // Set while building to the item of the node the model reports as selected; nodes are compared
    // by address, so only that exact node object matches.
    QTreeWidgetItem* markiert = nullptr;
    std::function<void(const Tarifknoten&, QTreeWidgetItem*)> anlegen = [&](const Tarifknoten& k,
                                                                            QTreeWidgetItem* eltern) {
        auto* e = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(this);
        e->setText(0, k.text);
        e->setData(0, SchluesselRolle, k.schluessel);
        e->setIcon(0, bild(k.bild));
        if (&k == m_baum.auswahl())
            markiert = e;
        for (const auto& kind : k.kinder)
            anlegen(*kind, e);
        // Expansion is restored after the children are added; the signal blocker keeps this from
        // reaching aufgeklappt and loading again.
        if (offen.contains(k.schluessel))
            e->setExpanded(true);
    };
    for (const auto& w : m_baum.wurzeln())
        anlegen(*w, nullptr);
    if (markiert) {
        setCurrentItem(markiert);
        scrollToItem(markiert);
    }
    // Records which model state is shown, so aufgeklappt can tell whether loading changed the
    // model.
    m_gespiegelt = m_baum.stand();
    setUpdatesEnabled(true);
}

void TarifbaumAnsicht::aufgeklappt(QTreeWidgetItem* e)
{
    if (!e)
        return;
    // A load failure is reported through the signal, and the rebuild check below still runs either
    // way.
    const Erfolg ergebnis = m_baum.aufklappen(e->data(0, SchluesselRolle).toString());
    if (!ergebnis.ok())
        emit ladefehler(ergebnis.fehler().beschreibung);
    // Rebuilds only when the model's state counter moved, e.g. stand 4 shown and 5 after the load.
    if (m_baum.stand() != m_gespiegelt)
        spiegeln();
}

void TarifbaumAnsicht::gewechselt(QTreeWidgetItem* e)
{
    if (e)
        m_baum.auswaehlen(e->data(0, SchluesselRolle).toString());
}

void TarifbaumAnsicht::auswaehlen(const QString& schluessel)
{
    m_baum.SelectInTarifTree(schluessel);
    // The rebuild marks the new selection and scrolls to it; signals are blocked there, so setting
    // the current item does not call gewechselt again.
    spiegeln();
}

void TarifbaumAnsicht::neuAufbauen()
{
    const Erfolg ergebnis = m_baum.neuAufbauen();
    if (!ergebnis.ok())
        emit ladefehler(ergebnis.fehler().beschreibung);
    // Rebuilt even when refreshing failed, so the view matches whatever the model holds
    // afterwards.
    spiegeln();
}

} // namespace tarimon::tarife
