/*
 * Builds and shows the premium-rate warning window, or, when unattended, writes its texts to
 * stderr instead. QtDialerwarnfenster::zeigen either prints and calls the callback at once with
 * false, or creates a self-deleting frmDialerWarnfenster that holds the callback. Every way of
 * closing the window goes through closeEvent, which hands the checkbox state to the callback at
 * most once. Both paths share the static texts nummernzeile and erklaerung. Printing puts a date
 * line and a picture of the window onto the default printer.
 */
#include "service/dialer/gui/frmDialerWarnfenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon {

namespace {

const QString Titel = QStringLiteral("Vantor Tarimon - 0190/0900-Überwachung");
const QString Gegenmassnahmen = QStringLiteral(
    "1. Sie sollten sicherstellen, dass die Verbindung über die teuere Nummer sofort getrennt wird. Die sicherste "
    "und schnellste Möglichkeit ist, das Kabel jetzt aus der ISDN-Karte zu ziehen.\n"
    "2. Prüfen Sie Ihren Computer mit einem aktuellen Virenscanner (z. B. ClamAV) auf Dialer und entfernen Sie "
    "sie.\n(Am besten von einem anderen, nicht-infizierten Computer aus.)\n"
    "3. Weitere Informationen zu Dialern und zu Rechtsfragen finden Sie bei der Bundesnetzagentur "
    "(www.bundesnetzagentur.de) und bei den Verbraucherzentralen.");
const QString Haken = QStringLiteral(
    "In Zukunft bei Verbindungen mit dieser Rufnummer nicht mehr warnen, da es sich um eine bewusst hergestellte "
    "Verbindung mit einem seriösen Anbieter handelt");

QLabel* umbrochen(const QString& text)
{
    auto* l = new QLabel(text);
    l->setWordWrap(true);
    return l;
}

} // namespace

// A simulated number is shown in parentheses, so the simulation text is set apart from a real
// dialled number.
QString frmDialerWarnfenster::nummernzeile(const QString& nummer, bool simulation)
{
    return QStringLiteral("Es wurde eben folgende teuere Rufnummer angewählt:\n") +
           (simulation ? QStringLiteral("(%1)").arg(nummer) : nummer);
}

QString frmDialerWarnfenster::erklaerung()
{
    return QStringLiteral(
        "Vantor Tarimon hat erkannt, dass ein anderes Programm über Ihre ISDN-Karte eine teuere 0190/0900-Nummer "
        "angewählt hat. Vermutlich handelt es sich hierbei um ein bösartiges Wählprogramm, einen sog. \"Dialer\", "
        "der sich auf Ihrem Computer eingenistet hat.");
}

frmDialerWarnfenster::frmDialerWarnfenster(const QString& nummer, bool simulation,
                                           std::function<void(bool)> geschlossen)
    : m_nummer(nummer), m_geschlossen(std::move(geschlossen))
{
    // The window deletes itself on close; QtDialerwarnfenster keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Titel);
    // No close box: the user has to read and confirm.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("frmDialerWarnfenster { background: white; }"));

    auto* layout = new QVBoxLayout(this);
    auto* zeile = umbrochen(nummernzeile(nummer, simulation));
    // The bold font is copied from the label and reused below for the frame's heading.
    QFont fett = zeile->font();
    fett.setBold(true);
    zeile->setFont(fett);
    layout->addWidget(zeile);
    layout->addWidget(umbrochen(erklaerung()));

    auto* rahmen = new QFrame;
    // The object name lets the ID selector style only this frame, not the labels placed inside it.
    rahmen->setObjectName(QStringLiteral("gegenmassnahmen"));
    rahmen->setStyleSheet(
        QStringLiteral("#gegenmassnahmen { background: rgb(255, 244, 244); border: 1px solid red; }"));
    auto* rahmenLayout = new QVBoxLayout(rahmen);
    auto* kopf = new QLabel(QStringLiteral("Gegenmaßnahmen:"));
    kopf->setFont(fett);
    rahmenLayout->addWidget(kopf);
    rahmenLayout->addWidget(umbrochen(Gegenmassnahmen));
    layout->addWidget(rahmen);

    m_nichtMehrWarnen = new QCheckBox(Haken);
    m_nichtMehrWarnen->setToolTip(QStringLiteral("Aktivieren Sie dieses Kontrollkästchen, wenn Vantor Tarimon von "
                                                 "Verbindungen mit dieser Rufnummer in Zukunft nicht mehr warnen "
                                                 "soll."));
    layout->addWidget(m_nichtMehrWarnen);

    auto* knoepfe = new QHBoxLayout;
    auto* drucken = new QPushButton(QStringLiteral("Anleitung drucken"));
    auto* ok = new QPushButton(QStringLiteral("OK, gelesen"));
    ok->setDefault(true);
    knoepfe->addWidget(drucken);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);
    // OK closes the window, which runs closeEvent and so reports the checkbox to the callback.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(drucken, &QPushButton::clicked, this, [this] {
        // With no printer, the click does nothing and shows no message.
        if (QPrinterInfo::availablePrinters().isEmpty())
            return; // no printer installed
        QPrinter drucker(QPrinterInfo::defaultPrinter());
        anleitungDrucken(drucker);
    });
}

void frmDialerWarnfenster::anleitungDrucken(QPrinter& drucker)
{
    // The window is grabbed before painting starts, so the picture shows it as it is on screen.
    const QPixmap bild = grab();
    drucker.setFullPage(true);
    QPainter maler(&drucker);
    // If the painter cannot begin on the printer, nothing is printed and no error is reported.
    if (!maler.isActive())
        return;
    // For example, at 600 dpi the date line starts at 300,300 (half an inch), mass is 6.25, and a
    // 400-pixel-wide window prints 2500 dots wide, about 4.2 inches.
    const double dpi = drucker.resolution();
    QFont schrift(QStringLiteral("Arial"), 10);
    maler.setFont(schrift);
    const QString zeile =
        QStringLiteral("      Die Verbindung mit %1 wurde von Vantor Tarimon 2004 erkannt am: %2")
            .arg(m_nummer, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    maler.drawText(QPointF(dpi * 0.5, dpi * 0.5), zeile);
    // The picture at one inch from the paper's left and top edge, at its
    // natural size (screen pixels taken as 96 per inch).
    const double mass = dpi / 96.0;
    maler.drawPixmap(QRectF(dpi, dpi, bild.width() * mass, bild.height() * mass), bild, QRectF(bild.rect()));
}

void frmDialerWarnfenster::closeEvent(QCloseEvent* ereignis)
{
    // std::exchange empties the member before the call, so a second close event cannot report
    // again; the callback runs before the event is accepted.
    if (m_geschlossen)
        std::exchange(m_geschlossen, {})(m_nichtMehrWarnen->isChecked());
    ereignis->accept();
}

void QtDialerwarnfenster::zeigen(const QString& nummer, bool simulation, std::function<void(bool)> geschlossen)
{
    // Unattended, no widget is created; calling back with false clears the caller's window flag
    // and adds nothing to the whitelist.
    if (m_unbeaufsichtigt) {
        std::fprintf(stderr, "%s\n%s\n%s\n", qPrintable(Titel),
                     qPrintable(frmDialerWarnfenster::nummernzeile(nummer, simulation)),
                     qPrintable(frmDialerWarnfenster::erklaerung()));
        geschlossen(false);
        return;
    }
    // The window has no parent and owns the callback until it closes; it is shown, raised and
    // activated, then the beep sounds.
    auto* fenster = new frmDialerWarnfenster(nummer, simulation, std::move(geschlossen));
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    QApplication::beep();
}

} // namespace tarimon
