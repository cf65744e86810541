/*
 * Builds every widget of all phases in the constructor and hides those not yet needed. weiter,
 * pruefen and kandidatZeigen then change texts and visibility as the assistant moves on. A QTimer
 * calls pruefen every Pruefintervall ms while waiting. Every way of closing runs closeEvent, which
 * stores the power-off choice and calls the geschlossen callback.
 */
#include "service/autodisconnect/gui/frmAutoTrennen.h"

#include "platform/ports/Dialoge.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace tarimon {

frmAutoTrennen::frmAutoTrennen(AutoTrennenAssistent& assistent, Dialoge& dialoge, std::function<void(int)> aktiviert,
                               std::function<void()> geschlossen)
    : m_assistent(assistent), m_dialoge(dialoge), m_aktiviert(std::move(aktiviert)),
      m_geschlossen(std::move(geschlossen))
{
    setWindowTitle(QStringLiteral("Vantor Tarimon"));
    setObjectName(QStringLiteral("frmAutoTrennen"));
    // The window deletes itself once closed, so whoever holds it keeps it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    lblText = new QLabel(AutoTrennenAssistent::Erklaerung);
    lblText->setWordWrap(true);
    lblTitel = new QLabel;
    QFont fett = lblTitel->font();
    fett.setBold(true);
    lblTitel->setFont(fett);
    lblTitel->setWordWrap(true);
    lblTitel->hide();
    lblZeile = new QLabel;
    lblZeile->setWordWrap(true);
    lblZeile->hide();
    chkNichtMehr = new QCheckBox(QStringLiteral("Diesen Hinweis nicht mehr anzeigen"));
    chkAbschalten = new QCheckBox(QStringLiteral("Computer nach dem Herunterfahren abschalten"));
    // Preset before the toggled handler is connected, so the stored choice does not raise the
    // power-off hint.
    chkAbschalten->setChecked(assistent.abschaltenVorbelegt());
    chkAbschalten->hide();
    cmdWeiter = new QPushButton(QStringLiteral("Weiter >"));
    cmdAktivieren = new QPushButton(QStringLiteral("Aktivieren"));
    cmdAktivieren->hide();
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdWeiter);
    knoepfe->addWidget(cmdAktivieren);
    knoepfe->addWidget(cmdAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(lblTitel);
    layout->addWidget(lblZeile);
    layout->addWidget(chkNichtMehr);
    layout->addWidget(chkAbschalten);
    layout->addLayout(knoepfe);
    setMinimumWidth(420);

    connect(cmdWeiter, &QPushButton::clicked, this, &frmAutoTrennen::weiter);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAktivieren, &QPushButton::clicked, this, [this] {
        // In this phase chkNichtMehr carries the shutdown label, so its tick chooses mode 2.
        // aktiviert runs before close, so it comes before the geschlossen callback.
        const int modus = m_assistent.aktivieren(chkNichtMehr->isChecked());
        if (m_aktiviert)
            m_aktiviert(modus);
        close();
    });
    // The power-off box only appears while shutdown is ticked. Hiding it keeps its tick, which
    // closeEvent still stores.
    connect(chkNichtMehr, &QCheckBox::toggled, this, [this](bool an) {
        // In the last phase the box asks for the shutdown.
        if (m_assistent.phase() == AutoTrennenAssistent::Phase::Kandidat)
            chkAbschalten->setVisible(an);
    });
    connect(chkAbschalten, &QCheckBox::toggled, this, [this](bool an) {
        // Only a fresh tick on a visible box shows the hint, and only until the hint has been
        // turned off.
        if (!an || chkAbschalten->isHidden() || !m_assistent.abschaltenHinweisZeigen())
            return;
        Meldung hinweis{AutoTrennenAssistent::AbschaltenHinweis};
        hinweis.abwaehlbar = true;
        // A true answer from the hint dialog is taken as the request not to show it again.
        if (m_dialoge.hinweisZeigen(hinweis))
            m_assistent.abschaltenHinweisAbbestellen();
    });
    m_takt.setInterval(AutoTrennenAssistent::Pruefintervall);
    connect(&m_takt, &QTimer::timeout, this, &frmAutoTrennen::pruefen);
    // Deferred to the event loop, so the jump to the waiting phase happens after the window has
    // been shown.
    if (assistent.erklaerungUeberspringen())
        QTimer::singleShot(0, this, &frmAutoTrennen::weiter);
}

void frmAutoTrennen::weiter()
{
    // The box is read before it is reset for its later role. Resetting it during Warten does not
    // reveal chkAbschalten.
    m_assistent.weiter(chkNichtMehr->isChecked());
    chkNichtMehr->setChecked(false);
    chkNichtMehr->hide();
    cmdWeiter->hide();
    lblText->setText(AutoTrennenAssistent::WartenText);
    lblZeile->setText(AutoTrennenAssistent::WartenZeile);
    lblZeile->show();
    // Small in the top right corner, out of the way of the click.
    m_lage = geometry();
    // The right edge of the frame ends 7 px left of the available area's right edge, and the top
    // sits 7 px below its top. With no primary screen the window keeps its place and size, but
    // polling still starts.
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect flaeche = schirm->availableGeometry();
        resize(width(), 153);
        move(flaeche.right() - frameGeometry().width() - 7, flaeche.top() + 7);
    }
    m_takt.start();
}

void frmAutoTrennen::pruefen()
{
    if (m_assistent.pruefen())
        kandidatZeigen();
}

void frmAutoTrennen::kandidatZeigen()
{
    // Polling stops first; pruefen would return false from now on anyway.
    m_takt.stop();
    lblText->setText(AutoTrennenAssistent::KandidatText);
    lblTitel->setText(m_assistent.kandidatTitel());
    lblTitel->show();
    lblZeile->setText(AutoTrennenAssistent::AktivierenText);
    chkNichtMehr->setText(QStringLiteral("Computer nach dem AutoTrennen herunterfahren"));
    chkNichtMehr->setChecked(false);
    chkNichtMehr->show();
    cmdAktivieren->show();
    cmdAktivieren->setFocus();
    // Back to the size and place from before the move to the corner.
    if (m_lage.isValid())
        setGeometry(m_lage);
    // Changing window flags hides a visible widget in Qt, so it is shown, raised and activated
    // again.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    show();
    raise();
    activateWindow();
}

void frmAutoTrennen::closeEvent(QCloseEvent* ereignis)
{
    // Stopping the timer here covers closing while still waiting.
    m_takt.stop();
    m_assistent.schliessen(chkAbschalten->isChecked());
    if (m_geschlossen)
        m_geschlossen();
    ereignis->accept();
}

} // namespace tarimon
