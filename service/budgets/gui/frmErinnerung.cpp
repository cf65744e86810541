/*
 * Builds one reminder window over an Erinnerung and hands every control's action back to that
 * logic. After each change the window re-reads the logic's Ansicht through aktualisieren.
 * QtErinnerungsanzeige creates these windows, keeps them in a map keyed by the reminder's
 * lTerminID, refreshes them and disposes of them when the logic asks. It holds them through
 * QPointer, so a window Qt has already deleted reads as null there. When the run is unattended or
 * has no real screen, zeigen prints the texts to stderr and answers OK at once, without creating a
 * window.
 */
#include "service/budgets/gui/frmErinnerung.h"

#include "platform/ports/Dialoge.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon::budgets {

frmErinnerung::frmErinnerung(Erinnerung& logik, Dialoge& dialoge) : m_logik(logik), m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("frmErinnerung"));
    // setAutoFillBackground makes the widget paint the palette's Window colour behind its
    // children, which gives the pale yellow background.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(p);
    auto* v = new QVBoxLayout(this);
    lblUeberschrift = new QLabel(this);
    lblZeit = new QLabel(this);
    txtErinnerung = new QLabel(this);
    txtErinnerung->setWordWrap(true);
    txtErinnerung->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAktion = new QPushButton(this);
    lblAktion->setFlat(true);
    lblAktion->setCursor(Qt::PointingHandCursor);
    optErledigt = new QRadioButton(QStringLiteral("OK, ist erledigt."), this);
    optVerschieben = new QRadioButton(QStringLiteral("Verschieben auf:"), this);
    // The picker starts at the logic's suggested time. The event filter installed here turns
    // focusing the picker into choosing "Verschieben" (see eventFilter).
    dtpVerschieben = new QDateTimeEdit(m_logik.vorschlag(), this);
    dtpVerschieben->setDisplayFormat(QStringLiteral("ddd',' dd'.'MM.   HH':'mm 'Uhr'"));
    dtpVerschieben->setCalendarPopup(true);
    dtpVerschieben->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdTrennen = new QPushButton(QStringLiteral("Trennen"), this);
    v->addWidget(lblUeberschrift);
    v->addWidget(lblZeit);
    v->addWidget(txtErinnerung);
    v->addWidget(lblAktion);
    v->addWidget(optErledigt);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(optVerschieben);
    zeile->addWidget(dtpVerschieben);
    v->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(cmdTrennen);
    knoepfe->addWidget(cmdOK);
    v->addLayout(knoepfe);
    // Both radio buttons share this parent and are auto-exclusive. Checking one unchecks the
    // other, so the toggled connection below reports both on and off to the logic. The preset is
    // set before that connection exists, so the logic is not told of it.
    optErledigt->setChecked(true);
    connect(optVerschieben, &QRadioButton::toggled, this, [this](bool an) {
        m_logik.verschiebenWaehlen(an);
        aktualisieren();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmErinnerung::ok);
    connect(cmdTrennen, &QPushButton::clicked, this, [this] { m_logik.trennen(); });
    connect(lblAktion, &QPushButton::clicked, this, [this] { m_logik.aktionAusfuehren(); });
    // The program icon is shown only when the view asks for it. It is looked up by the row's
    // Aktionswert taken as a file path.
    if (m_logik.ansicht().programmsymbol)
        lblAktion->setIcon(QFileIconProvider().icon(QFileInfo(m_logik.zeile().Aktionswert)));
    // Fills every text and visibility from the logic's current view.
    aktualisieren();
}

// Re-reads the whole view on every call rather than patching single widgets. It runs after
// construction, after each toggle of the postpone choice, and when the display is told the
// reminder changed.
void frmErinnerung::aktualisieren()
{
    const Erinnerung::Ansicht& a = m_logik.ansicht();
    setWindowTitle(a.titel);
    lblUeberschrift->setText(a.ueberschrift);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    // For example, a view with kleineUeberschrift set gets a 12-point heading; otherwise the
    // heading is 16 points.
    f.setPointSize(a.kleineUeberschrift ? 12 : 16);
    lblUeberschrift->setFont(f);
    lblZeit->setText(a.zeit);
    txtErinnerung->setText(a.text);
    lblAktion->setText(a.aktion);
    lblAktion->setToolTip(a.tooltip);
    // An empty action text hides the action button entirely.
    lblAktion->setVisible(!a.aktion.isEmpty());
    lblAktion->setEnabled(a.aktionAktiv);
    cmdOK->setText(a.okText);
    cmdOK->setVisible(a.okSichtbar);
    cmdTrennen->setVisible(a.trennenSichtbar);
    // Trennen is disabled while the postpone choice is selected.
    cmdTrennen->setEnabled(!a.verschieben);
}

bool frmErinnerung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Going to the picker means postponing.
    if (objekt == dtpVerschieben && ereignis->type() == QEvent::FocusIn)
        optVerschieben->setChecked(true);
    // The event is passed on, not consumed, so the picker still receives its focus.
    return QWidget::eventFilter(objekt, ereignis);
}

void frmErinnerung::closeEvent(QCloseEvent* ereignis)
{
    // Every close request is ignored, including the title bar's close button. schliessen removes
    // the window with hide and deleteLater, which send no close event.
    ereignis->ignore();
}

void frmErinnerung::ok()
{
    // The answer may close this window; nothing of it is touched afterwards.
    if (const auto meldung = m_logik.ok(dtpVerschieben->dateTime()))
        m_dialoge.warnung(*meldung);
}

QtErinnerungsanzeige::QtErinnerungsanzeige(Dialoge& dialoge) : m_dialoge(dialoge)
{
}

QtErinnerungsanzeige::~QtErinnerungsanzeige()
{
    // data() is null for a window already deleted, and deleting null does nothing.
    for (auto& [id, fenster] : m_fenster)
        delete fenster.data();
}

QString QtErinnerungsanzeige::text(const Erinnerung::Ansicht& a)
{
    QStringList z{a.ueberschrift, a.zeit, a.text};
    if (!a.aktion.isEmpty())
        z << a.aktion;
    if (a.trennenSichtbar)
        z << QStringLiteral("[Trennen]");
    // The two choice lines are fixed text with the first preselected, matching the window's
    // preset. No postpone time is printed.
    z << QStringLiteral("(•) OK, ist erledigt.") << QStringLiteral("( ) Verschieben auf:");
    return z.join(u'\n');
}

void QtErinnerungsanzeige::zeigen(Erinnerung& erinnerung, bool obenauf)
{
    if (m_dialoge.unbeaufsichtigt() || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        std::fprintf(stderr, "%s: %s\n-> OK\n", qPrintable(erinnerung.ansicht().titel),
                     qPrintable(text(erinnerung.ansicht())));
        std::fflush(stderr);
        (void)erinnerung.ok({});
        return;
    }
    auto* fenster = new frmErinnerung(erinnerung, m_dialoge);
    if (obenauf)
        fenster->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_fenster[erinnerung.lTerminID()] = fenster;
    // The size is settled before centring, so rect() gives the final size. primaryScreen can be
    // null, in which case the window is left where it opens.
    fenster->adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        fenster->move(s->availableGeometry().center() - fenster->rect().center());
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    // When activation did not bring the window to the front, the logic is told and the window is
    // refreshed with the view that results.
    if (!fenster->isActiveWindow()) {
        erinnerung.nichtImVordergrund();
        fenster->aktualisieren();
    }
    if (erinnerung.tonSpielen())
        QApplication::beep();
}

void QtErinnerungsanzeige::aktualisieren(Erinnerung& erinnerung)
{
    const auto it = m_fenster.find(erinnerung.lTerminID());
    // An unknown ID, or a window that is already gone, is ignored.
    if (it != m_fenster.end() && it->second)
        it->second->aktualisieren();
}

void QtErinnerungsanzeige::schliessen(int terminID)
{
    const auto it = m_fenster.find(terminID);
    if (it == m_fenster.end())
        return;
    if (it->second) {
        // Later: the window may be delivering the click that closes it.
        it->second->hide();
        it->second->deleteLater();
    }
    // The entry is removed even when its window was already deleted.
    m_fenster.erase(it);
}

bool QtErinnerungsanzeige::oeffnen(const QUrl& adresse)
{
    return QDesktopServices::openUrl(adresse);
}

} // namespace tarimon::budgets
