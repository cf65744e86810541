/*
 * A dialog that builds its widgets in the constructor, keeps the size box and the slider in step,
 * recomputes the cost line on every change of the box's text, and keeps its place on the screen.
 * The place is read from the settings as twips when the dialog is built and written back when it
 * is destroyed. The tariff line stays empty until the caller calls tarifzeileSetzen().
 */
#include "service/recording/gui/frmDownloadCalculator.h"

#include "common/einstellungen/Schluesseltabelle.h"
#include "service/recording/Zaehleraktionen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace tarimon {

namespace {

// Places are stored in twips, as the other windows' places are.
int twipsJePixel(const QWidget& fenster)
{
    const QScreen* schirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    const double dpi = schirm ? schirm->logicalDotsPerInch() : 96.0;
    // 1440 twips make an inch, so the result is 1440 / dpi cut to a whole number: 96 dpi gives 15
    // and 120 dpi gives 12. A missing or non-positive dpi falls back to 15.
    return dpi > 0 ? static_cast<int>(1440 / dpi) : 15;
}

} // namespace

frmDownloadCalculator::frmDownloadCalculator(Einstellungen& einstellungen, const tarife::Anzeigeformat& format,
                                             float preisProMb, QWidget* eltern)
    : QDialog(eltern), m_einstellungen(einstellungen), m_format(format), m_preis(preisProMb)
{
    setWindowTitle(QStringLiteral("Vantor Tarimon"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Downloadkosten-Rechner"));
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    v->addWidget(kopf);
    for (const QString& text :
         {QStringLiteral("Vantor Tarimon kann berechnen, wie viel ein Download bestimmer Größe mit dem aktuellen "
                         "Tarif kosten würde."),
          QStringLiteral("Tippen Sie die Größe des geplanten Downloads ein, oder verwenden Sie den Schieberegler zur "
                         "Größenangabe.")}) {
        auto* l = new QLabel(text);
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Download-Größe:")));
    txtGroesse = new QLineEdit(QStringLiteral("5"));
    txtGroesse->setMaxLength(6);
    // The box takes up to 999999 MB, but the slider reaches only 1000. A larger typed value moves
    // the slider to its end, while the box keeps the typed number.
    txtGroesse->setValidator(new QIntValidator(0, 999999, txtGroesse));
    txtGroesse->setMaximumWidth(80);
    txtGroesse->installEventFilter(this);
    zeile->addWidget(txtGroesse);
    zeile->addWidget(new QLabel(QStringLiteral("MB")));
    sldGroesse = new QSlider(Qt::Horizontal);
    sldGroesse->setRange(0, 1000);
    sldGroesse->setValue(5);
    sldGroesse->setToolTip(
        QStringLiteral("Verwenden Sie die NACH-LINKS- und NACH-RECHTS-Taste zum genauen Einstellen"));
    zeile->addWidget(sldGroesse, 1);
    v->addLayout(zeile);
    lblTarif = new QLabel;
    lblTarif->setWordWrap(true);
    v->addWidget(lblTarif);
    lblKosten = new QLabel;
    QFont fett = lblKosten->font();
    fett.setBold(true);
    lblKosten->setFont(fett);
    v->addWidget(lblKosten);
    cmdSchliessen = new QPushButton(QStringLiteral("Schließen"));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdSchliessen);
    v->addLayout(unten);

    // Box and slider follow each other, each only while the user works it.
    connect(txtGroesse, &QLineEdit::textChanged, this, [this] {
        // Only typing moves the slider. Without the focus check, the slider's clamped value would
        // write 1000 back over a typed 5000. Every text change recomputes the cost, including text
        // set by the slider.
        if (txtGroesse->hasFocus())
            sldGroesse->setValue(txtGroesse->text().toInt());
        berechnen();
    });
    connect(sldGroesse, &QSlider::valueChanged, this, [this](int wert) {
        // The slider writes the box only while it has focus. The box's textChanged then recomputes
        // the cost, so this handler does not call berechnen() itself.
        if (sldGroesse->hasFocus())
            txtGroesse->setText(QString::number(wert));
    });
    connect(cmdSchliessen, &QPushButton::clicked, this, &QDialog::close);
    // The box got its start value "5" before the connections existed, so the first cost is
    // computed here.
    berechnen();
    adjustSize();
    // adjustSize() must run first: the centring and the edge checks use the dialog's width() and
    // height().
    platzieren();
}

frmDownloadCalculator::~frmDownloadCalculator()
{
    platzSichern();
}

void frmDownloadCalculator::tarifzeileSetzen(const QString& tarif, const QString& volumenpreis)
{
    // An empty unit price means no volume price is shown yet, so the free-volume note stands in
    // its place.
    lblTarif->setText(QStringLiteral("Aktueller Tarif: ") + tarif +
                      (volumenpreis.isEmpty() ? QStringLiteral("  (noch Freivolumen übrig)")
                                              : QStringLiteral("  (") + volumenpreis + u')'));
}

void frmDownloadCalculator::berechnen()
{
    // Empty text or text that fails to parse reads as 0 MB.
    lblKosten->setText(zaehleraktionen::downloadkosten(txtGroesse->text().toDouble(), m_preis, m_format));
}

bool frmDownloadCalculator::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Selecting the whole text on focus lets the next keystroke replace the old size. The event
    // still goes on to the base class.
    if (objekt == txtGroesse && ereignis->type() == QEvent::FocusIn)
        txtGroesse->selectAll();
    return QDialog::eventFilter(objekt, ereignis);
}

void frmDownloadCalculator::platzieren()
{
    const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect flaeche = schirm->availableGeometry();
    const int tw = twipsJePixel(*this);
    const auto links = m_einstellungen.leseZahl(Schluessel::DownloadCalculatorPosLeft);
    const auto oben = m_einstellungen.leseZahl(Schluessel::DownloadCalculatorPosTop);
    // By default centred, a little above the middle.
    int x = links.ok() ? static_cast<int>(*links / tw) : flaeche.x() + (flaeche.width() - width()) / 2;
    int y = oben.ok() ? static_cast<int>(*oben / tw) : flaeche.y() + (flaeche.height() - height()) / 2 - 200 / tw;
    // A place beyond the screen's edges comes back onto it.
    if (x + width() > flaeche.right())
        x = flaeche.right() - width() - 200 / tw;
    if (y + height() > flaeche.bottom())
        y = flaeche.bottom() - height() - 500 / tw;
    // The left and top edges win last, so a dialog larger than the screen is placed at its
    // top-left corner.
    move(std::max(x, flaeche.left()), std::max(y, flaeche.top()));
}

void frmDownloadCalculator::platzSichern()
{
    // A minimised window's position is not a real place, so the place stored earlier stays.
    if (isMinimized())
        return;
    // Pixels are turned back into twips in 64-bit, the inverse of platzieren(). The truncated
    // factor makes the round trip exact only to whole pixels.
    const int tw = twipsJePixel(*this);
    // best effort: a place that cannot be stored is chosen anew next time
    (void)m_einstellungen.schreibeZahl(Schluessel::DownloadCalculatorPosLeft, static_cast<std::int64_t>(x()) * tw);
    (void)m_einstellungen.schreibeZahl(Schluessel::DownloadCalculatorPosTop, static_cast<std::int64_t>(y()) * tw);
}

} // namespace tarimon
