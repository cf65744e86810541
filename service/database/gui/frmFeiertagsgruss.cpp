// The holiday greeting window and its pictures, drawn here so the program
// needs no image files for them.
#include "service/database/gui/frmFeiertagsgruss.h"

#include "common/einstellungen/Einstellungen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarimon::datenbank {

using namespace Qt::StringLiterals;

namespace {

// Pixel size of the striped flags; the square pictures use Hoehe for both sides.
constexpr int Breite = 60;
constexpr int Hoehe = 40;

// Paints equal bands in list order, top to bottom when waagerecht, else left to right. Each band
// starts at i*Hoehe/n and is Hoehe/n+1 high, so integer rounding leaves no gap: with three bands
// and Hoehe 40 they start at 0, 13 and 26, each 14 high, the last reaching row 39.
QPixmap streifen(std::initializer_list<QColor> farben, bool waagerecht)
{
    QPixmap bild(Breite, Hoehe);
    QPainter p(&bild);
    const int n = static_cast<int>(farben.size());
    int i = 0;
    for (const QColor& f : farben) {
        if (waagerecht)
            p.fillRect(0, i * Hoehe / n, Breite, Hoehe / n + 1, f);
        else
            p.fillRect(i * Breite / n, 0, Breite / n + 1, Hoehe, f);
        ++i;
    }
    return bild;
}

// Keins yields a null pixmap; the constructor hides the picture label in that case anyway.
QPixmap bild(Grussbild art)
{
    switch (art) {
    case Grussbild::FlaggeDeutschland:
        return streifen({Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, true);
    case Grussbild::FlaggeOesterreich:
        return streifen({QColor(200, 16, 46), Qt::white, QColor(200, 16, 46)}, true);
    case Grussbild::FlaggeSchweiz: {
        // Two rectangles 2/10 by 6/10 of the side, crossing at the centre: with Hoehe 40, one 8
        // wide and 24 high at (16, 8), the other 24 wide and 8 high at (8, 16).
        QPixmap b(Hoehe, Hoehe);
        QPainter p(&b);
        p.fillRect(0, 0, Hoehe, Hoehe, QColor(218, 41, 28));
        p.fillRect(Hoehe * 4 / 10, Hoehe * 2 / 10, Hoehe * 2 / 10, Hoehe * 6 / 10, Qt::white);
        p.fillRect(Hoehe * 2 / 10, Hoehe * 4 / 10, Hoehe * 6 / 10, Hoehe * 2 / 10, Qt::white);
        return b;
    }
    case Grussbild::Weihnachten: {
        QPixmap b(Hoehe, Hoehe);
        // Filled transparent first, since the tree covers only part of the square.
        b.fill(Qt::transparent);
        QPainter p(&b);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath baum;
        // Triangle from the top middle (20, 3) down to the corners at y 30, a 6-by-8 trunk below
        // it and a ball of radius 3 at the tip.
        baum.moveTo(Hoehe / 2.0, 3);
        baum.lineTo(Hoehe - 4, Hoehe - 10);
        baum.lineTo(4, Hoehe - 10);
        baum.closeSubpath();
        p.fillPath(baum, QColor(0, 110, 40));
        p.fillRect(Hoehe / 2 - 3, Hoehe - 10, 6, 8, QColor(110, 60, 20));
        p.setBrush(QColor(255, 206, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(Hoehe / 2.0, 4), 3, 3);
        return b;
    }
    case Grussbild::Keins:
        break;
    }
    return {};
}

// Plain text keeps the holiday texts from being read as markup; an empty text hides its label so
// it takes no room in the layout.
QLabel* textzeile(const QString& text, QWidget* eltern)
{
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setVisible(!text.isEmpty());
    return l;
}

} // namespace

// Without a parent the Qt::Dialog flag makes it its own window, kept above all others.
frmFeiertagsgruß::frmFeiertagsgruß(const Grusstexte& texte, Einstellungen& einstellungen, const QDate& heute,
                                   QWidget* eltern)
    : QWidget(eltern, Qt::Dialog | Qt::WindowStaysOnTopHint), m_einstellungen(einstellungen), m_heute(heute)
{
    setWindowTitle(u"Vantor Tarimon"_s);
    lblTitel = textzeile(texte.titel, this);
    QFont gross = lblTitel->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    lblTitel->setFont(gross);
    imgBild = new QLabel(this);
    imgBild->setPixmap(bild(texte.bild));
    imgBild->setVisible(texte.bild != Grussbild::Keins);
    lblText1 = textzeile(texte.ersterText, this);
    // The second text begins with a line break that only separates it.
    lblText2 = textzeile(texte.zweiterText.trimmed(), this);
    chkNichtMehrAnzeigen = new QCheckBox(u"Diesen Hinweis heute nicht mehr anzeigen"_s, this);
    cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setDefault(true);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(imgBild);
    kopf->addWidget(lblTitel, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(chkNichtMehrAnzeigen, 1);
    fuss->addWidget(cmdOK);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addWidget(lblText1);
    spalte->addWidget(lblText2);
    spalte->addLayout(fuss);
    setMinimumWidth(380);

    // "OK" goes through close(), and thus closeEvent, like the timer, so the tick box counts
    // either way.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    tmrSchliessen = new QTimer(this);
    tmrSchliessen->setInterval(Feiertagsgruss::TimerMs);
    connect(tmrSchliessen, &QTimer::timeout, this, &frmFeiertagsgruß::zeitTick);
    // The timer runs from construction on, not from the moment the window is shown.
    tmrSchliessen->start();
}

// Each timeout adds one; at TicksBisZumSchliessen the window closes, and closeEvent stops the
// timer.
void frmFeiertagsgruß::zeitTick()
{
    if (++m_ticks >= Feiertagsgruss::TicksBisZumSchliessen)
        close();
}

void frmFeiertagsgruß::closeEvent(QCloseEvent* ereignis)
{
    // Stopped first so no tick arrives while the window is closing.
    tmrSchliessen->stop();
    // best effort: a switch that cannot be written shows the greeting once
    // more today
    if (chkNichtMehrAnzeigen->isChecked())
        (void)Feiertagsgruss::heuteNichtMehrZeigen(m_einstellungen, m_heute);
    // Accepting lets the close proceed; with WA_DeleteOnClose from anzeigen the window then
    // deletes itself.
    ereignis->accept();
}

// Returns nullopt without building a window when today's greeting is switched off. Otherwise the
// parentless window owns itself and is shown non-modally, so the call returns at once.
std::optional<QString> frmFeiertagsgruß::anzeigen(Einstellungen& einstellungen, Land land, const QDate& heute,
                                                  const QString& feiertag)
{
    if (!Feiertagsgruss::heuteZeigen(einstellungen, heute))
        return std::nullopt;
    const Grusstexte texte = Feiertagsgruss::texte(land, heute, feiertag);
    auto* fenster = new frmFeiertagsgruß(texte, einstellungen, heute);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // Sized before moving, so rect() gives the final size and the centre lands on the screen's
    // centre.
    fenster->adjustSize();
    // Without a primary screen the window keeps the position the system gives it.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect flaeche = schirm->availableGeometry();
        fenster->move(flaeche.center() - fenster->rect().center());
    }
    fenster->show();
    // The value comes from Feiertagsgruss::texte, computed before the window opened, not from
    // anything the user does in it.
    return texte.isFeiertag;
}

} // namespace tarimon::datenbank
