// The connection-detected notice.
#include "service/detection/gui/frmFoundRNAConn.h"

#include "service/detection/gui/Zieldialogteile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarimon {

namespace {

QLabel* zeile(const QString& text, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    // Plain text, so connection names are shown as typed, even when they hold markup characters.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter);
    // Empty lines are hidden so that they take no space in the column.
    l->setVisible(!text.isEmpty());
    return l;
}

} // namespace

frmFoundRNAConn::frmFoundRNAConn(const Verbindungshinweis& hinweis, QWidget* eltern)
    : QWidget(eltern, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    // Each close, by timer or click, deletes the notice; the window flags and
    // WA_ShowWithoutActivating keep it from taking the focus.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    zieldialogteile::einrichten(this);
    setAutoFillBackground(true);

    txtConn = zeile(hinweis.txtConn, this);
    QFont fett = txtConn->font();
    fett.setBold(true);
    txtConn->setFont(fett);
    txtZone = zeile(hinweis.txtZone, this);
    txtLetzteVerbindung = zeile(hinweis.txtLetzteVerbindung, this);
    Label1 = zeile(hinweis.Label1, this);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(txtConn);
    spalte->addWidget(txtZone);
    spalte->addWidget(txtLetzteVerbindung);
    spalte->addWidget(Label1);
}

void frmFoundRNAConn::zeigen()
{
    // adjustSize first, so width() is final before the notice is centred.
    adjustSize();
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect flaeche = schirm->geometry();
        // Twips to pixels: 1440 twips to the inch, so at 96 dpi 350 * 96 / 1440 = 23 pixels after
        // truncation.
        const int oben = static_cast<int>(350 * schirm->logicalDotsPerInchY() / 1440);
        move(flaeche.left() + (flaeche.width() - width()) / 2, flaeche.top() + oben);
    }
    show();
    // The timer is bound to the notice, so it is dropped if a click closes and deletes the notice
    // first.
    QTimer::singleShot(AnzeigedauerMs, this, &QWidget::close);
}

void frmFoundRNAConn::mousePressEvent(QMouseEvent*)
{
    // The notice never took the focus, so the window that had it keeps it.
    close();
}

} // namespace tarimon
