// Shared looks of the target dialogs.
#include "service/detection/gui/Zieldialogteile.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>

namespace tarimon::zieldialogteile {

void einrichten(QWidget* fenster)
{
    // Only the family changes; the window's own point size is kept.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        QFont schrift(QStringLiteral("Tahoma"));
        schrift.setPointSize(fenster->font().pointSize());
        fenster->setFont(schrift);
    }
    // Setting a window flag on a visible widget hides it, hence the call before showing.
    fenster->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void nachVorne(QWidget* fenster)
{
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        // frameGeometry includes the title bar, so the whole window is centred on the available
        // area.
        QRect rahmen = fenster->frameGeometry();
        rahmen.moveCenter(schirm->availableGeometry().center());
        fenster->move(rahmen.topLeft());
    }
    fenster->raise();
    fenster->activateWindow();
}

void kombiFuellen(QComboBox* kombi, const Internettarifliste& liste)
{
    const QSignalBlocker sperre(kombi);
    QStringList vorhanden;
    for (int i = 0; i < kombi->count(); ++i)
        vorhanden << kombi->itemText(i);
    // Items are rebuilt only when they differ from the logic's, so repeated calls leave an
    // unchanged list alone.
    if (vorhanden != liste.eintraege()) {
        kombi->clear();
        kombi->addItems(liste.eintraege());
    }
    // If the choice is not in the list, indexOf gives -1 and the combo shows no choice. The
    // blocker keeps currentTextChanged from calling back into the logic.
    kombi->setCurrentIndex(static_cast<int>(liste.eintraege().indexOf(liste.auswahl())));
}

void baumSchalten(QTreeWidget* baum, bool aktiv)
{
    baum->setEnabled(aktiv);
    QPalette farben = baum->palette();
    // Only the Base colour role changes; the rest of the tree's palette stays.
    farben.setColor(QPalette::Base, aktiv ? QGuiApplication::palette().color(QPalette::Base)
                                          : QGuiApplication::palette().color(QPalette::Button));
    baum->setPalette(farben);
}

} // namespace tarimon::zieldialogteile
