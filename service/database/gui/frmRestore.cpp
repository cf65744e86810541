/*
 * Shows a restore dialog that is only a view over Wiederherstellung. Every button press, user tick
 * in the category list and timer tick goes to the logic first; weiter() then either ends the
 * dialog, when the logic reports itself closed, or rebuilds the heading, paragraphs, list and
 * button texts from the logic's current Ansicht. The overridden done() stops the timer and calls
 * the logic's schliessen before the base class closes. Without a display, anzeigen answers with
 * the default button instead of opening a window.
 */
#include "service/database/gui/frmRestore.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon::datenbank {

namespace {

// The finished picture: a green tick, drawn so no image file is needed.
QPixmap fertigbild()
{
    // A three-point stroke with round caps and joins on a transparent 32-pixel square, so only the
    // tick itself shows beside the heading.
    constexpr int Groesse = 32;
    QPixmap bild(Groesse, Groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath haken;
    haken.moveTo(5, 17);
    haken.lineTo(13, 25);
    haken.lineTo(27, 7);
    p.setPen(QPen(QColor(0, 140, 60), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(haken);
    return bild;
}

} // namespace

frmRestore::frmRestore(Wiederherstellung& logik, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_logik(logik)
{
    setWindowTitle(QStringLiteral("Vantor Tarimon"));
    setModal(true);
    // Both pictures are built once; aktualisieren shows whichever of them the logic's view asks
    // for.
    imgSymbol = new QLabel(this);
    imgSymbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imgFertig = new QLabel(this);
    imgFertig->setPixmap(fertigbild());
    lblUeberschrift = new QLabel(this);
    lblUeberschrift->setTextFormat(Qt::PlainText);
    QFont fett = lblUeberschrift->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    lblUeberschrift->setFont(fett);
    lstKategorien = new QListWidget(this);
    cmdWiederherstellen = new QPushButton(this);
    cmdWiederherstellen->setDefault(true);
    cmdIgnorieren = new QPushButton(this);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(imgSymbol);
    kopf->addWidget(imgFertig);
    kopf->addWidget(lblUeberschrift, 1);
    // An empty column that aktualisieren refills with one label per paragraph at each state
    // change.
    m_texte = new QVBoxLayout;
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdWiederherstellen);
    knoepfe->addWidget(cmdIgnorieren);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addLayout(m_texte);
    spalte->addWidget(lstKategorien);
    spalte->addLayout(knoepfe);
    setMinimumWidth(460);

    // Each button tells the logic first, then weiter() reads the state the press led to.
    connect(cmdWiederherstellen, &QPushButton::clicked, this, [this] {
        m_logik.knopf1();
        weiter();
    });
    connect(cmdIgnorieren, &QPushButton::clicked, this, [this] {
        m_logik.knopf2();
        weiter();
    });
    // Filling the list in aktualisieren also emits itemChanged; m_fuelltListe drops those, so only
    // the user's ticks reach kategorieUmschalten, with the row number as the category index.
    connect(lstKategorien, &QListWidget::itemChanged, this, [this](QListWidgetItem* eintrag) {
        if (!m_fuelltListe)
            m_logik.kategorieUmschalten(lstKategorien->row(eintrag));
    });
    tmrAutomatisch = new QTimer(this);
    tmrAutomatisch->setInterval(Wiederherstellung::TimerMs);
    // The logic counts the ticks and decides when time is up; the dialog only shows the result.
    connect(tmrAutomatisch, &QTimer::timeout, this, [this] {
        m_logik.zeitTick();
        weiter();
    });
    tmrAutomatisch->start();
    // Filled before exec, so the dialog opens showing the logic's current state.
    aktualisieren();
}

// Reads the paragraph labels back in the order they were added.
QStringList frmRestore::texte() const
{
    QStringList t;
    for (const QLabel* l : m_textzeilen)
        t << l->text();
    return t;
}

void frmRestore::weiter()
{
    // The qualified call skips this class's done(), so a logic that already reports itself closed
    // does not get schliessen a second time.
    if (m_logik.geschlossen())
        QDialog::done(QDialog::Accepted);
    else
        aktualisieren();
}

void frmRestore::aktualisieren()
{
    const Wiederherstellung::Ansicht a = m_logik.ansicht();
    lblUeberschrift->setText(a.ueberschrift);
    imgSymbol->setVisible(a.warnsymbol);
    imgFertig->setVisible(a.fertigbild);
    // Paragraph counts differ between states, so the old labels are deleted and new ones built;
    // m_textzeilen keeps them for texte() and the next refresh.
    qDeleteAll(m_textzeilen);
    m_textzeilen.clear();
    for (const QString& text : a.texte) {
        auto* zeile = new QLabel(text, this);
        zeile->setTextFormat(Qt::PlainText);
        zeile->setWordWrap(true);
        m_texte->addWidget(zeile);
        m_textzeilen << zeile;
    }
    m_fuelltListe = true;
    lstKategorien->clear();
    for (const auto& k : a.kategorien) {
        auto* eintrag = new QListWidgetItem(k.name, lstKategorien);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(k.angekreuzt ? Qt::Checked : Qt::Unchecked);
    }
    m_fuelltListe = false;
    lstKategorien->setVisible(a.kategorienSichtbar);
    cmdWiederherstellen->setText(a.knopf1);
    cmdIgnorieren->setText(a.knopf2);
    // A state with no second button text shows the first button alone.
    cmdIgnorieren->setVisible(!a.knopf2.isEmpty());
    cmdWiederherstellen->setFocus();
}

void frmRestore::done(int ergebnis)
{
    // However the dialog goes, the logic hears of it first; it never deletes
    // a record that was not stored.
    tmrAutomatisch->stop();
    // The timer is stopped first, so no tick reaches the logic after it was told to close.
    m_logik.schliessen();
    QDialog::done(ergebnis);
}

void frmRestore::anzeigen(Wiederherstellung& logik)
{
    // No window is created in this branch: the loop presses knopf1 while the state is Fragen or
    // KategorienWaehlen, the resulting view is printed, and one more knopf1 closes it.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        while (logik.zustand() == Wiederherstellung::Zustand::Fragen ||
               logik.zustand() == Wiederherstellung::Zustand::KategorienWaehlen)
            logik.knopf1();
        const Wiederherstellung::Ansicht a = logik.ansicht();
        std::fprintf(stderr, "Vantor Tarimon: %s\n%s\n-> %s\n", qPrintable(a.ueberschrift),
                     qPrintable(a.texte.join(QStringLiteral("\n"))), qPrintable(a.knopf1));
        logik.knopf1();
        return;
    }
    // Lives on the stack: exec blocks until done(), and the dialog is destroyed on return while
    // the caller's logic lives on.
    frmRestore fenster(logik);
    fenster.adjustSize();
    fenster.exec();
}

} // namespace tarimon::datenbank
