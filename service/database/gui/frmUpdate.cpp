// The progress window. The conversions run on the user-interface thread, so
// the window repaints itself at each change.
#include "service/database/gui/frmUpdate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

// The bar's range is 0 to 100, so prozent takes a percentage directly.
frmUpdate::frmUpdate(QWidget* eltern) : QWidget(eltern, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(u"Vantor Tarimon"_s);
    lblText = new QLabel(this);
    prgFortschritt = new QProgressBar(this);
    prgFortschritt->setRange(0, 100);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(lblText);
    spalte->addWidget(prgFortschritt);
}

void frmUpdate::zeichnen()
{
    // repaint paints at once; processEvents then lets pending layout and paint events through but
    // leaves user input waiting, so clicks made during a conversion are not handled in the middle
    // of it.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmUpdate::zeigen(const QString& text, bool mitBalken)
{
    lblText->setText(text);
    prgFortschritt->setVisible(mitBalken);
    // Reset to 0 for each new step, even when the bar is hidden.
    prgFortschritt->setValue(0);
    adjustSize();
    show();
    zeichnen();
}

void frmUpdate::prozent(int wert)
{
    prgFortschritt->setValue(wert);
    zeichnen();
}

void frmUpdate::schliessen()
{
    // Only hidden; the same window is reused for the next step.
    hide();
}

} // namespace tarimon::datenbank
