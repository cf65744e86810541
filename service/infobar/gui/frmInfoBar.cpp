/*
 * Implements the InfoBar window on top of Infobarberechnung's results. oeffnen applies the
 * settings and sizes, places and shows the window; anzeigen copies each tick's fields into the
 * labels and the progress bar; schliessen stops both timers and hides it. One event filter,
 * installed on the window, its labels, the progress bar and the toolbar, drives the behaviour.
 * Pointer motion near the progress bar starts m_aufklappTakt, which unfolds the toolbar and folds
 * it again once the pointer leaves. Motion over a field of the folded bar starts an escape, which
 * fliehen either does in one jump or animates through m_fluchtTakt and fluchtSchritt. A left press
 * on a field hands the drag to the window system.
 */
#include "service/infobar/gui/frmInfoBar.h"

#include "platform/ports/Programmsymbol.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace tarimon {

namespace {

// Milliseconds before the toolbar unfolds, and the shorter poll used while it is unfolded to
// notice the pointer leaving.
constexpr int AufklappWarten = 400;
constexpr int AufklappPruefen = 200;
// An animated escape takes at most 20 steps of 12 ms, about 240 ms, and then jumps to its target.
constexpr int FluchtSchritteHoechstens = 20;
constexpr int FluchtTakt = 12;

// Usable areas with the primary screen first, the order startposition expects. The loop skips the
// primary so it appears only once; without a primary, only the other screens are listed.
QList<QRect> bildschirmflaechen()
{
    QList<QRect> flaechen;
    if (QScreen* erster = QGuiApplication::primaryScreen())
        flaechen << erster->availableGeometry();
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            flaechen << s->availableGeometry();
    }
    return flaechen;
}

} // namespace

// A frameless tool window shown without activation, so the bar appears without taking the focus
// from the active window.
frmInfoBar::frmInfoBar(Klang& klang, QString fluchtklang, QWidget* eltern)
    : QWidget(eltern, Qt::Tool | Qt::FramelessWindowHint), m_klang(klang), m_fluchtklang(std::move(fluchtklang))
{
    setWindowTitle(QStringLiteral("InfoBar"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    aufbauen();
    m_aufklappTakt.setInterval(AufklappWarten);
    connect(&m_aufklappTakt, &QTimer::timeout, this, &frmInfoBar::aufklappTakt);
    m_fluchtTakt.setInterval(FluchtTakt);
    connect(&m_fluchtTakt, &QTimer::timeout, this, &frmInfoBar::fluchtSchritt);
    // When a screen is added or removed, a visible bar is placed again.
    connect(qApp, &QGuiApplication::screenAdded, this, &frmInfoBar::RecalcScreenDimensions);
    connect(qApp, &QGuiApplication::screenRemoved, this, &frmInfoBar::RecalcScreenDimensions);
}

void frmInfoBar::aufbauen()
{
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(3, 2, 3, 2);
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(0);
    setObjectName(QStringLiteral("InfoBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InfoBar { background: #fdf6c3; border: 1px solid #8a7a20; }"));

    // Each label tracks the mouse even with no button pressed and reports to this window's
    // eventFilter; that is how hovering and dragging are seen on every field.
    const auto feld = [this](const QString& tipp) {
        auto* l = new QLabel(this);
        l->setToolTip(tipp);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    lblGeld = feld(QStringLiteral("Gebühren der laufenden Verbindung"));
    QFont fett = lblGeld->font();
    fett.setBold(true);
    lblGeld->setFont(fett);
    lblZeit = feld(QStringLiteral("Bisherige Dauer der laufenden Verbindung"));
    lblGeldSumme = feld(QStringLiteral("Gebührensumme des angezeigten Zeitraums"));
    lblSummenzeitraum = feld(QStringLiteral("Gebührensumme des angezeigten Zeitraums"));
    lblRestzeit = feld(QString());
    RestPr = new QProgressBar(this);
    RestPr->setTextVisible(false);
    RestPr->setMaximumHeight(8);
    RestPr->setMouseTracking(true);
    // The progress bar feeds the filter too: hovering near it unfolds the toolbar, and pressing it
    // drags the window.
    RestPr->installEventFilter(this);
    RestPr->setCursor(Qt::OpenHandCursor);

    // Each column as wide as its longest text, so no figure is ever cut.
    const auto breite = [](QLabel* l, std::initializer_list<const char*> muster) {
        int weiteste = 0;
        for (const char* m : muster)
            weiteste = std::max(weiteste, l->fontMetrics().horizontalAdvance(QString::fromUtf8(m)));
        // Two pixels of slack over the widest sample's advance.
        l->setMinimumWidth(weiteste + 2);
    };
    // Measured after the bold font is set, so the widths are those of bold digits.
    breite(lblGeld, {"0000,0000", "00.000 MB"});
    breite(lblZeit, {"000:00:00", "0000 min"});
    breite(lblGeldSumme, {"0000,00"});
    breite(lblSummenzeitraum, {"Monat"});
    breite(lblRestzeit, {"Rest: 00000 sek", "Übrig: 00.000 MB", "Frei: 000 h, 00 min"});

    raster->addWidget(lblGeld, 0, 0);
    raster->addWidget(lblZeit, 1, 0);
    raster->addWidget(lblGeldSumme, 0, 1);
    raster->addWidget(lblSummenzeitraum, 1, 1);
    raster->addWidget(lblRestzeit, 0, 2);
    raster->addWidget(RestPr, 1, 2);

    // The toolbar's row spans all three columns and stays hidden until the bar unfolds.
    tlbInfoBar = new QToolBar(this);
    tlbInfoBar->setIconSize(QSize(16, 16));
    tlbInfoBar->setMouseTracking(true);
    tlbInfoBar->installEventFilter(this);
    const auto knopf = [this](const char* symbol, const QString& text, bool umschaltbar) {
        QAction* a = tlbInfoBar->addAction(aktionssymbol(QString::fromLatin1(symbol)), text);
        a->setCheckable(umschaltbar);
        return a;
    };
    tbFestmachen = knopf("festmachen", QStringLiteral("InfoBar festmachen (Flucht vor Maus abstellen)"), true);
    tbEigenschaften = knopf("eigenschaften", QStringLiteral("Eigenschaften"), false);
    tlbInfoBar->addSeparator();
    tbMeinTarimon = knopf("meintarimon", QStringLiteral("Mein Vantor Tarimon"), false);
    tlbInfoBar->addSeparator();
    tbAutoTrennen = knopf("autotrennen", QStringLiteral("AutoTrennen"), true);
    tbVorEinheitsende = knopf("voreinheitsende", QStringLiteral("Vor Einheitsende trennen"), true);
    tbTrennen = knopf("trennen", QStringLiteral("Verbindung trennen"), false);
    tlbInfoBar->addSeparator();
    tbAusblenden = knopf("ausblenden", QStringLiteral("InfoBar ausblenden"), false);
    raster->addWidget(tlbInfoBar, 2, 0, 1, 3);
    tlbInfoBar->hide();

    // Pinning turns the escape off and unpinning turns it back on; oeffnen sets the check from the
    // settings.
    connect(tbFestmachen, &QAction::toggled, this, [this](bool fest) { m_fliehen = !fest; });
    // Each command runs only if the owner has set it through befehleSetzen; an empty std::function
    // is skipped.
    connect(tbEigenschaften, &QAction::triggered, this, [this] {
        if (m_befehle.eigenschaften)
            m_befehle.eigenschaften();
    });
    connect(tbMeinTarimon, &QAction::triggered, this, [this] {
        if (m_befehle.meinTarimon)
            m_befehle.meinTarimon();
    });
    connect(tbAutoTrennen, &QAction::triggered, this, [this] {
        if (m_befehle.autoTrennen)
            m_befehle.autoTrennen();
    });
    connect(tbVorEinheitsende, &QAction::triggered, this, [this](bool an) {
        if (m_befehle.vorEinheitsende)
            m_befehle.vorEinheitsende(an);
    });
    connect(tbTrennen, &QAction::triggered, this, [this] {
        if (m_befehle.trennen)
            m_befehle.trennen();
    });
    // The bar closes itself first and only then tells the owner.
    connect(tbAusblenden, &QAction::triggered, this, [this] {
        schliessen();
        if (m_befehle.ausgeblendet)
            m_befehle.ausgeblendet();
    });
    // The window itself is filtered too, so motion and presses on its margins count as on a field.
    setMouseTracking(true);
    installEventFilter(this);
}

// The window's own screen, else the primary screen, else 1024x768 at the origin.
QRect frmInfoBar::bildschirm() const
{
    if (QScreen* s = screen())
        return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

void frmInfoBar::oeffnen(const Infobareinstellungen& e)
{
    m_e = e;
    // Cleared so that the next anzeigen applies the frame even when it equals the last one.
    m_rahmenGesetzt = false;
    m_fliehen = e.fliehen;
    tbFestmachen->setChecked(!e.fliehen);
    lblGeldSumme->setVisible(e.summeAnzeigen);
    lblSummenzeitraum->setVisible(e.summeAnzeigen);
    lblRestzeit->setVisible(e.restAnzeigen);
    RestPr->setVisible(e.restAnzeigen);
    // Changing a window flag can hide the window, which is why show() comes only at the end.
    setWindowFlag(Qt::WindowStaysOnTopHint, e.immerVorn);
    // Maps deckkraft 0..255 onto 0..1; 204 gives 0.8.
    setWindowOpacity(e.transparent ? e.deckkraft / 255.0 : 1.0);
    m_aufgeklappt = false;
    aufklappen(e.symbolleisteImmer);
    // Placed by the size it really has: the desktop's fonts may widen it.
    move(Infobarberechnung::startposition(e, size(), bildschirmflaechen()));
    show();
}

void frmInfoBar::groesseSetzen()
{
    const QSize twips = Infobarberechnung::groesse(m_e.summeAnzeigen, m_e.restAnzeigen, m_aufgeklappt);
    // Folded with all fields: 2700 x 588 twips gives 180 x 39 pixels.
    QSize pixel(alsPixel(twips.width()), alsPixel(twips.height()));
    // The fonts of the desktop may need more room than the twips allow.
    pixel = pixel.expandedTo(layout()->minimumSize());
    setFixedSize(pixel);
    // Unfolded wider at the right edge: it stays on the screen.
    const QRect b = bildschirm();
    if (x() + width() > b.x() + b.width())
        move(std::max(b.x(), b.x() + b.width() - width()), y());
}

void frmInfoBar::aufklappen(bool auf)
{
    m_aufgeklappt = auf;
    // The toolbar is shown or hidden before sizing, so the layout's minimum size already counts
    // it.
    tlbInfoBar->setVisible(auf);
    groesseSetzen();
}

void frmInfoBar::anzeigen(const Infobarrahmen& rahmen, const Infobarfelder& f)
{
    // Applied once per opening and later only when the frame changes, so a tick does not toggle
    // visibility each time.
    if (!m_rahmenGesetzt || rahmen != m_rahmen) {
        m_rahmen = rahmen;
        m_rahmenGesetzt = true;
        lblRestzeit->setVisible(m_e.restAnzeigen && !rahmen.restVerborgen);
        tbAutoTrennen->setVisible(!rahmen.trennknoepfeVerborgen);
        tbVorEinheitsende->setVisible(!rahmen.trennknoepfeVerborgen);
    }
    lblGeld->setText(f.geld);
    QFont schrift = lblGeld->font();
    // Size 8 for the data volume, else the application's size. The font is copied from the label,
    // so the bold weight set in aufbauen stays.
    schrift.setPointSize(f.geldKlein ? 8 : QApplication::font().pointSize());
    lblGeld->setFont(schrift);
    lblZeit->setText(f.zeit);
    lblGeldSumme->setText(f.summe);
    lblSummenzeitraum->setText(f.zeitraum);
    lblRestzeit->setText(f.rest);
    // The range is at least 1 and the value is clamped into it, so a zero scale or an out-of-range
    // wert never reaches the bar.
    RestPr->setRange(0, std::max(1, f.balken.skala));
    RestPr->setValue(std::clamp(f.balken.wert, 0, RestPr->maximum()));
    balkenfarbe(f.balken.farbe);
    tbAutoTrennen->setChecked(f.autoTrennen);
    tbVorEinheitsende->setChecked(f.vorEinheitsende);
}

void frmInfoBar::balkenfarbe(Balkenfarbe farbe)
{
    QPalette p = RestPr->palette();
    switch (farbe) {
    case Balkenfarbe::Markierung:
        // Colours are taken from the application palette, not the bar's own, so a warning red set
        // earlier is replaced.
        p.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
        break;
    case Balkenfarbe::Schatten:
        p.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Dark));
        break;
    case Balkenfarbe::Warnung:
        p.setColor(QPalette::Highlight, QColor(200, 30, 30));
        break;
    }
    RestPr->setPalette(p);
}

void frmInfoBar::balkenLeeren()
{
    // Only the value and the text are reset; the range and the colour stay until the next
    // anzeigen.
    RestPr->setValue(0);
    lblRestzeit->clear();
}

void frmInfoBar::schliessen()
{
    // Both timers stop, so no tick unfolds or moves the hidden window.
    m_aufklappTakt.stop();
    m_fluchtTakt.stop();
    hide();
}

QPoint frmInfoBar::positionInTwips() const
{
    // Pixels times 15; converting back with alsPixel gives the same pixels, since the result is a
    // multiple of 15.
    return {alsTwips(x()), alsTwips(y())};
}

void frmInfoBar::RecalcScreenDimensions()
{
    // A hidden bar is left where it is.
    if (!isVisible())
        return;
    // Where it stands now, taken as a saved position: kept when it is still
    // on a screen, else brought back onto one.
    Infobareinstellungen hier = m_e;
    hier.posLinks = alsTwips(x());
    hier.posOben = alsTwips(y());
    move(Infobarberechnung::startposition(hier, size(), bildschirmflaechen()));
}

bool frmInfoBar::ueberBalken(const QPoint& global) const
{
    // When the rest is not shown the bar is hidden and never counts as hovered.
    if (!RestPr->isVisible())
        return false;
    // The bar and a margin around it.
    const QRect flaeche(RestPr->mapToGlobal(QPoint(0, 0)), RestPr->size());
    // Four pixels of margin left and right, six above and below.
    return flaeche.adjusted(-4, -6, 4, 6).contains(global);
}

void frmInfoBar::aufklappTakt()
{
    const QPoint zeiger = QCursor::pos();
    // Folded: if the pointer still rests on the bar, unfold, raise and poll faster; otherwise the
    // hover has ended and the timer stops.
    if (!m_aufgeklappt) {
        if (ueberBalken(zeiger)) {
            aufklappen(true);
            raise();
            m_aufklappTakt.setInterval(AufklappPruefen);
        } else {
            m_aufklappTakt.stop();
        }
        return;
    }
    // Unfolded: folds once the pointer is outside the window, and restores the 400 ms delay for
    // the next hover.
    if (!frameGeometry().contains(zeiger)) {
        m_aufklappTakt.stop();
        m_aufklappTakt.setInterval(AufklappWarten);
        aufklappen(false);
    }
}

void frmInfoBar::fliehen()
{
    // No escape while pinned, while one is running, or while Ctrl is held; Ctrl is read from the
    // keyboard state at this moment.
    if (!m_fliehen || m_fluchtTakt.isActive() || (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier))
        return;
    const QRect b = bildschirm();
    m_fluchtZiel = Infobarberechnung::fluchtziel(x(), width(), b);
    if (!m_e.fluchtAnimieren) {
        // Without animation the bar jumps and no sound plays.
        move(m_fluchtZiel, y());
        return;
    }
    m_klang.abspielen(m_fluchtklang);
    // The step is a 25th of the screen width, at least 1. On a 1920-pixel screen it is 76 pixels,
    // so a trip longer than 20 x 76 = 1520 pixels ends by the step limit.
    m_fluchtSchrittweite = std::max(1, b.width() / 25);
    m_fluchtSchritte = FluchtSchritteHoechstens;
    m_fluchtTakt.start();
}

void frmInfoBar::fluchtSchritt()
{
    const int abstand = m_fluchtZiel - x();
    // Ends when the steps run out or the target is within one step, always with a jump to the
    // exact target; the vertical position never changes.
    if (m_fluchtSchritte-- <= 0 || std::abs(abstand) <= m_fluchtSchrittweite) {
        m_fluchtTakt.stop();
        move(m_fluchtZiel, y());
        return;
    }
    move(x() + (abstand > 0 ? m_fluchtSchrittweite : -m_fluchtSchrittweite), y());
}

bool frmInfoBar::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Only the labels and the window count as fields for the escape. The progress bar and the
    // toolbar are left out, so hovering them never makes the bar flee.
    const bool feld = objekt == lblGeld || objekt == lblZeit || objekt == lblGeldSumme || objekt == lblSummenzeitraum ||
                      objekt == lblRestzeit || objekt == this;
    switch (ereignis->type()) {
    case QEvent::MouseMove: {
        const QPoint zeiger = static_cast<QMouseEvent*>(ereignis)->globalPosition().toPoint();
        // Near the bar the unfold delay starts, unless the toolbar always shows, the bar is
        // already unfolded, or the timer already runs; restarting it would push the 400 ms back.
        if (ueberBalken(zeiger) || objekt == RestPr) {
            if (!m_e.symbolleisteImmer && !m_aufgeklappt && !m_aufklappTakt.isActive())
                m_aufklappTakt.start(AufklappWarten);
        } else if (feld && !m_aufgeklappt) {
            fliehen();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if ((feld || objekt == RestPr) && static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
            // A press on the folded bar cancels a pending unfold.
            if (!m_aufgeklappt)
                m_aufklappTakt.stop();
            // The window manager moves the window; the bar keeps no drag state.
            if (windowHandle())
                windowHandle()->startSystemMove();
            // Consumed, so the labels and the progress bar do not also handle the press.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace tarimon
