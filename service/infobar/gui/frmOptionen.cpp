/*
 * Runs the InfoBar's options dialog, which edits m_e, a copy of the settings read at construction,
 * through a sample bar built like the real one. Releasing the mouse on the sample's time, sum or
 * rest field opens a menu that changes m_e; beispielZeigen then redraws the sample from it. The
 * check boxes, the radio buttons and the advanced dialog also change m_e. The sample copies the
 * real bar's hover unfolding with its own timer, and a second timer cycles the sample period when
 * the automatic period is chosen. Settings are written only in ok, and only when options may be
 * changed; positionSpeichern stores the bar's current position on its own.
 */
#include "service/infobar/gui/frmOptionen.h"

#include "platform/ports/Programmsymbol.h"
#include "service/infobar/Infobarfelder.h"
#include "service/infobar/gui/frmOptionenInfoBarVerhalten.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarimon {

namespace {

// Shown for every sample toolbar button, since those buttons have no function.
const QString Beispielhinweis = QStringLiteral(
    "Sie haben auf die Symbolleiste in der InfoBar geklickt. Da dies nur eine Beispielansicht der InfoBar ist, ist die "
    "Symbolleiste hier ohne Funktion.\n\nIn der wirklichen InfoBar, die während einer Verbindung angezeigt wird, "
    "können Sie über diese Symbolleiste zahlreiche Befehle zur laufenden Verbindung aufrufen.");

// Tooltips for the sample's rest field and bar; the constructor and the menu handlers pick which
// one is set.
const QString RestTippInternet = QStringLiteral(
    "Zeigt die noch verbleibenden Sekunden bis zur nächsten\nTarifeinheit bzw. die noch übrigen Internet-Freiminuten\n"
    "oder das noch übrige Internet-Freivolumen an.\n\nKlicken Sie auf die Anzeige, um sie anzupassen.");
const QString RestTippProvider = QStringLiteral(
    "Zeigt die noch verbleibenden Sekunden bis zur nächsten\nTarifeinheit bzw. die noch übrigen Provider-Freiminuten\n"
    "oder das noch übrige Provider-Freivolumen an.\n\nKlicken Sie auf die Anzeige, um sie anzupassen.");
const QString RestTippFreistunden =
    QStringLiteral("Zeigt die noch verbleibenden Sekunden bis zur nächsten\nTarifeinheit bzw. die noch übrigen "
                   "Provider-Freistunden an.\n\nKlicken Sie auf die Anzeige, um sie anzupassen.");

// The same delays as the real bar: wait before unfolding, then poll while unfolded.
constexpr int AufklappWarten = 400;
constexpr int AufklappPruefen = 200;

} // namespace

// The settings are read once here, and every later change goes to this copy.
frmOptionen::frmOptionen(Anbindung anbindung, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog), m_a(std::move(anbindung)), m_e(Infobareinstellungen::lesen(m_a.einstellungen))
{
    setWindowTitle(QStringLiteral("Eigenschaften der InfoBar"));
    // Deleted on close, so the dialog must be created with new and must not be used after it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* haupt = new QVBoxLayout(this);
    auto* reiter = new QTabWidget;
    auto* seite = new QWidget;
    reiter->addTab(seite, QStringLiteral("Allgemein"));
    haupt->addWidget(reiter);
    auto* v = new QVBoxLayout(seite);

    lblEinleitung =
        new QLabel(QStringLiteral("Hier können Sie das Aussehen und Verhalten der InfoBar anpassen. Klicken "
                                  "Sie auf ein Feld in der Beispielansicht, um es anzupassen."));
    lblEinleitung->setWordWrap(true);
    v->addWidget(lblEinleitung);
    lblBeispiel = new QLabel(QStringLiteral("Beispielansicht der InfoBar:"));
    v->addWidget(lblBeispiel);

    // The sample bar, built like the real one.
    m_beispiel = new QWidget;
    m_beispiel->setObjectName(QStringLiteral("beispiel"));
    m_beispiel->setStyleSheet(QStringLiteral("#beispiel { background: #fdf6c3; border: 1px solid #8a7a20; }"));
    m_beispiel->setMouseTracking(true);
    // The sample's container is filtered so that moving over it starts the unfold delay.
    m_beispiel->installEventFilter(this);
    auto* raster = new QGridLayout(m_beispiel);
    raster->setContentsMargins(3, 2, 3, 2);
    // Sample labels track the mouse and report to eventFilter; the hand cursor shows that clicking
    // opens a menu.
    const auto feld = [this]() {
        auto* l = new QLabel;
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    lblGeld = feld();
    // The money field gets the arrow cursor back, since eventFilter opens no menu for it.
    lblGeld->setCursor(Qt::ArrowCursor);
    QFont fett = lblGeld->font();
    fett.setBold(true);
    lblGeld->setFont(fett);
    lblZeit = feld();
    lblSumme = feld();
    lblZeitraum = feld();
    lblRest = feld();
    prRest = new QProgressBar;
    prRest->setTextVisible(false);
    prRest->setMaximumHeight(8);
    prRest->setMouseTracking(true);
    prRest->installEventFilter(this);
    raster->addWidget(lblGeld, 0, 0);
    raster->addWidget(lblZeit, 1, 0);
    raster->addWidget(lblSumme, 0, 1);
    raster->addWidget(lblZeitraum, 1, 1);
    raster->addWidget(lblRest, 0, 2);
    raster->addWidget(prRest, 1, 2);
    tlbBeispiel = new QToolBar;
    tlbBeispiel->setIconSize(QSize(16, 16));
    // Empty names become separators; the buttons carry icons and no text.
    for (const char* symbol : {"festmachen", "eigenschaften", "", "meintarimon", "", "autotrennen", "voreinheitsende",
                               "trennen", "", "ausblenden"}) {
        if (*symbol == '\0') {
            tlbBeispiel->addSeparator();
            continue;
        }
        tlbBeispiel->addAction(aktionssymbol(QString::fromLatin1(symbol)), QString());
    }
    // Every sample button gives the same notice, and the dialog's result is discarded.
    connect(tlbBeispiel, &QToolBar::actionTriggered, this, [this] {
        Meldung m{Beispielhinweis};
        m.symbol = Meldungssymbol::Information;
        (void)m_a.dialoge.zeige(m);
    });
    raster->addWidget(tlbBeispiel, 2, 0, 1, 3);
    auto* beispielzeile = new QHBoxLayout;
    beispielzeile->addWidget(m_beispiel);
    beispielzeile->addStretch(1);
    v->addLayout(beispielzeile);

    lblGeld->setToolTip(QStringLiteral("Zeigt die bei der Verbindung bisher angefallenen Gebühren in ") +
                        m_a.waehrungssymbol +
                        QStringLiteral(" an.\nBei Flatrates wird stattdessen das Datenvolumen angezeigt.\n\n"
                                       "(Diese Anzeige kann nicht angepasst werden.)"));
    lblZeit->setToolTip(QStringLiteral("Zeigt die bisherige Dauer der laufenden Verbindung an.\n\n"
                                       "Klicken Sie auf die Anzeige, um sie anzupassen."));
    const QString summenTipp = QStringLiteral("Zeigt die Gebühren in ") + m_a.waehrungssymbol +
                               QStringLiteral(" an, die heute, in dieser\nWoche bzw. in diesem Monat bisher angefallen "
                                              "sind.\n\nKlicken Sie auf die Anzeige, um sie anzupassen.");
    lblSumme->setToolTip(summenTipp);
    lblZeitraum->setToolTip(summenTipp);
    lblRest->setToolTip(RestTippInternet);
    prRest->setToolTip(RestTippInternet);

    chkSummeAnzeigen = new QCheckBox(QStringLiteral("Zeitraumgebühren anzeigen"));
    chkRestAnzeigen = new QCheckBox(QStringLiteral("Restzeit anzeigen"));
    v->addWidget(chkSummeAnzeigen);
    v->addWidget(chkRestAnzeigen);
    // The check boxes can only show a hidden field. beispielZeigen unchecks them again and hides
    // the box once its field is visible.
    connect(chkSummeAnzeigen, &QCheckBox::clicked, this, [this] {
        m_e.summeAnzeigen = true;
        beispielZeigen();
    });
    // Showing the rest field also switches both of its tooltips.
    connect(chkRestAnzeigen, &QCheckBox::clicked, this, [this] {
        m_e.restAnzeigen = true;
        const QString tipp = RestTippFreistunden;
        lblRest->setToolTip(tipp);
        prRest->setToolTip(tipp);
        beispielZeigen();
    });

    optBeiBeruehrung = new QRadioButton(QStringLiteral("Symbolleiste bei Mausberührung einblenden"));
    optImmer = new QRadioButton(QStringLiteral("Symbolleiste immer anzeigen"));
    v->addWidget(optBeiBeruehrung);
    v->addWidget(optImmer);
    (m_e.symbolleisteImmer ? optImmer : optBeiBeruehrung)->setChecked(true);
    // The toolbar choice shows at once on the sample.
    connect(optImmer, &QRadioButton::toggled, this, [this](bool immer) {
        m_e.symbolleisteImmer = immer;
        tlbBeispiel->setVisible(immer);
    });
    chkAutomatisch = new QCheckBox(QStringLiteral("InfoBar bei jeder Verbindung automatisch einblenden"));
    // beimStart is read back from the box only in ok.
    chkAutomatisch->setChecked(m_e.beimStart);
    v->addWidget(chkAutomatisch);
    v->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    cmdPosition = new QPushButton(QStringLiteral("Position speichern"));
    cmdErweitert = new QPushButton(QStringLiteral("Erweitert..."));
    cmdOk = new QPushButton(QStringLiteral("OK"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    cmdOk->setDefault(true);
    knoepfe->addWidget(cmdPosition);
    knoepfe->addWidget(cmdErweitert);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOk);
    knoepfe->addWidget(cmdAbbrechen);
    haupt->addLayout(knoepfe);
    connect(cmdPosition, &QPushButton::clicked, this, &frmOptionen::positionSpeichern);
    connect(cmdErweitert, &QPushButton::clicked, this, &frmOptionen::erweitert);
    connect(cmdOk, &QPushButton::clicked, this, &frmOptionen::ok);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // Every 5 s the sample period steps 1, 2, 3, 1 through % 3 + 1; from 3 it gives 3 % 3 + 1 = 1.
    // beispielZeigen starts and stops the timer.
    m_beispielWechsel.setInterval(5000);
    connect(&m_beispielWechsel, &QTimer::timeout, this, [this] {
        m_beispielZeitraum = m_beispielZeitraum % 3 + 1;
        beispielZeigen();
    });
    m_aufklappTakt.setInterval(AufklappWarten);
    connect(&m_aufklappTakt, &QTimer::timeout, this, &frmOptionen::beispielAufklappen);
    beispielZeigen();
}

void frmOptionen::beispielZeigen()
{
    // The default locale formats the sample figures, so the separators follow the system.
    const QLocale ort;
    lblGeld->setText(ort.toString(1.24, 'f', 2));
    lblZeit->setText(m_e.zeitInMinuten ? QStringLiteral("58 min") : QStringLiteral("00:58:41"));
    // Setting 4 uses the cycling sample period; otherwise the setting indexes the arrays as
    // zeitraum - 1, which expects a value from 1 to 3.
    const int zeitraum = m_e.summenzeitraum == 4 ? m_beispielZeitraum : m_e.summenzeitraum;
    static const double summen[] = {5.48, 33.75, 127.16};
    static const char* namen[] = {"Heute", "Woche", "Monat"};
    lblSumme->setText(ort.toString(summen[zeitraum - 1]));
    lblZeitraum->setText(QString::fromLatin1(namen[zeitraum - 1]));
    // Started only when it is not yet running, so a redraw does not restart the 5 s rhythm; a
    // fixed period stops it.
    if (m_e.summenzeitraum == 4 && !m_beispielWechsel.isActive())
        m_beispielWechsel.start();
    else if (m_e.summenzeitraum != 4)
        m_beispielWechsel.stop();

    QPalette p = prRest->palette();
    // The free-time sample uses the shadow colour, as the real bar does for free minutes; the
    // sample of the unit uses the highlight colour, both from the dialog's palette.
    if (m_e.restFreizeit) {
        lblRest->setText(QStringLiteral("Frei: 12h, 4 min"));
        prRest->setRange(0, 100);
        prRest->setValue(15);
        p.setColor(QPalette::Highlight, palette().color(QPalette::Dark));
    } else {
        lblRest->setText(QStringLiteral("Rest: 59 sek"));
        prRest->setRange(0, 60);
        prRest->setValue(40);
        p.setColor(QPalette::Highlight, palette().color(QPalette::Highlight));
    }
    prRest->setPalette(p);

    lblSumme->setVisible(m_e.summeAnzeigen);
    lblZeitraum->setVisible(m_e.summeAnzeigen);
    lblRest->setVisible(m_e.restAnzeigen);
    prRest->setVisible(m_e.restAnzeigen);
    // A box is offered only for a hidden field and is always unchecked, so clicking it always
    // means show.
    chkSummeAnzeigen->setChecked(false);
    chkSummeAnzeigen->setVisible(!m_e.summeAnzeigen);
    chkRestAnzeigen->setChecked(false);
    chkRestAnzeigen->setVisible(!m_e.restAnzeigen);
    tlbBeispiel->setVisible(m_e.symbolleisteImmer);
    // The sample shrinks or grows to fit the fields now visible.
    m_beispiel->adjustSize();
}

void frmOptionen::rahmen(QWidget* feld, bool an)
{
    // A dotted border marks the field whose menu is open; the empty style sheet removes it.
    feld->setStyleSheet(an ? QStringLiteral("border: 1px dotted black;") : QString());
}

void frmOptionen::zeitMenue(const QPoint& wo)
{
    rahmen(lblZeit, true);
    QMenu menue(this);
    QAction* minuten = menue.addAction(QStringLiteral("Verbindungsdauer in Minuten darstellen"));
    minuten->setCheckable(true);
    minuten->setChecked(m_e.zeitInMinuten);
    // exec blocks until the menu closes. Only picking the entry flips the setting; a menu closed
    // without a choice changes nothing.
    if (menue.exec(wo) == minuten)
        m_e.zeitInMinuten = !m_e.zeitInMinuten;
    rahmen(lblZeit, false);
    beispielZeigen();
}

void frmOptionen::summenMenue(const QPoint& wo)
{
    rahmen(lblSumme, true);
    QMenu menue(this);
    QAction* aus = menue.addAction(QStringLiteral("Zeitraumgebühren ausblenden"));
    menue.addSeparator();
    // An entry is checked when summenzeitraum equals its index + 1; entry 4 stands for setting 4,
    // the automatic change.
    QAction* zeitraeume[4] = {
        menue.addAction(QStringLiteral("Tag")),
        menue.addAction(QStringLiteral("Woche")),
        menue.addAction(QStringLiteral("Monat")),
        menue.addAction(QStringLiteral("Zeitraum alle 10 sek automatisch wechseln")),
    };
    for (int i = 0; i < 4; ++i) {
        zeitraeume[i]->setCheckable(true);
        zeitraeume[i]->setChecked(m_e.summenzeitraum == i + 1);
    }
    QAction* gewaehlt = menue.exec(wo);
    if (gewaehlt == aus) {
        m_e.summeAnzeigen = false;
        lblRest->setToolTip(RestTippProvider);
        prRest->setToolTip(RestTippProvider);
    }
    // Choosing any period resets the sample to "Heute", so the automatic cycle starts from the
    // first period.
    for (int i = 0; i < 4; ++i) {
        if (gewaehlt == zeitraeume[i]) {
            m_e.summenzeitraum = i + 1;
            m_beispielZeitraum = 1;
        }
    }
    rahmen(lblSumme, false);
    beispielZeigen();
}

void frmOptionen::restMenue(const QPoint& wo)
{
    rahmen(lblRest, true);
    QMenu menue(this);
    QAction* aus = menue.addAction(QStringLiteral("Restzeit ausblenden"));
    QAction* frei = menue.addAction(QStringLiteral("Freiminutenrest bzw. Freivolumenrest anzeigen, wenn vorhanden"));
    frei->setCheckable(true);
    frei->setChecked(m_e.restFreizeit);
    QAction* gewaehlt = menue.exec(wo);
    // "ausblenden" hides the rest field; the other entry toggles free-time display.
    if (gewaehlt == aus)
        m_e.restAnzeigen = false;
    else if (gewaehlt == frei)
        m_e.restFreizeit = !m_e.restFreizeit;
    rahmen(lblRest, false);
    beispielZeigen();
}

void frmOptionen::beispielAufklappen()
{
    // With the toolbar always shown, the hover timer has nothing to do.
    if (m_e.symbolleisteImmer) {
        m_aufklappTakt.stop();
        return;
    }
    // Once unfolded, the sample folds when the pointer leaves the whole sample, not just the bar.
    const bool ueber = QRect(m_beispiel->mapToGlobal(QPoint(0, 0)), m_beispiel->size()).contains(QCursor::pos());
    if (!tlbBeispiel->isVisible()) {
        // The same margin around the bar as in the real InfoBar.
        const bool ueberBalken =
            QRect(prRest->mapToGlobal(QPoint(0, 0)), prRest->size()).adjusted(-4, -6, 4, 6).contains(QCursor::pos());
        if (ueberBalken) {
            tlbBeispiel->show();
            m_beispiel->adjustSize();
            m_aufklappTakt.setInterval(AufklappPruefen);
        } else {
            m_aufklappTakt.stop();
        }
    } else if (!ueber) {
        tlbBeispiel->hide();
        m_beispiel->adjustSize();
        m_aufklappTakt.stop();
        m_aufklappTakt.setInterval(AufklappWarten);
    }
}

bool frmOptionen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Motion over the bar or the sample's container starts the unfold delay; a timer that is
    // already running is left alone.
    if (ereignis->type() == QEvent::MouseMove && (objekt == prRest || objekt == m_beispiel)) {
        if (!m_e.symbolleisteImmer && !m_aufklappTakt.isActive())
            m_aufklappTakt.start(AufklappWarten);
    }
    // Menus open on release, at the clicked field's left edge and just below the sample.
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(objekt);
        // The sample's bottom-left corner in global coordinates gives the menus' vertical
        // position.
        const QPoint unter = m_beispiel->mapToGlobal(QPoint(0, m_beispiel->height()));
        if (objekt == lblZeit)
            zeitMenue(QPoint(widget->mapToGlobal(QPoint(0, 0)).x(), unter.y()));
        else if (objekt == lblSumme || objekt == lblZeitraum)
            summenMenue(QPoint(widget->mapToGlobal(QPoint(0, 0)).x(), unter.y()));
        else if (objekt == lblRest || objekt == prRest)
            restMenue(QPoint(widget->mapToGlobal(QPoint(0, 0)).x(), unter.y()));
        else
            return QDialog::eventFilter(objekt, ereignis);
        // Consumed, so the field does not also handle the release.
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void frmOptionen::positionSpeichern()
{
    // The position is a setting like the others: only who may change the
    // options may keep it.
    if (!m_a.optionenErlaubt) {
        Meldung m{QStringLiteral("Sie haben nicht das Recht, die Optionen von Vantor Tarimon zu ändern.")};
        m.symbol = Meldungssymbol::Information;
        (void)m_a.dialoge.zeige(m);
        return;
    }
    // With no position callback, or when it returns nothing, the method ends without a message.
    const std::optional<QPoint> wo = m_a.position ? m_a.position() : std::nullopt;
    if (!wo)
        return;
    // Written straight to the settings store, whatever OK or Cancel later do.
    if (const Erfolg gespeichert = Infobareinstellungen::positionSchreiben(m_a.einstellungen, wo->x(), wo->y());
        !gespeichert) {
        Meldung m{QStringLiteral("Die Position der InfoBar konnte nicht gespeichert werden: ") +
                  gespeichert.fehler().beschreibung};
        m.symbol = Meldungssymbol::Fehler;
        (void)m_a.dialoge.zeige(m);
        return;
    }
    // m_e takes the position only after the write succeeded.
    m_e.posLinks = wo->x();
    m_e.posOben = wo->y();
    Meldung m{
        QStringLiteral("Die aktuelle Bildschirmposition der InfoBar wurde als neue Standardposition gespeichert.")};
    m.symbol = Meldungssymbol::Information;
    (void)m_a.dialoge.zeige(m);
}

void frmOptionen::erweitert()
{
    // The advanced dialog edits its own copy; its values replace m_e only when it is accepted.
    frmOptionenInfoBarVerhalten verhalten(m_e, this);
    // Placed 110 twips (7 pixels) right of and below this dialog.
    verhalten.move(pos() + QPoint(alsPixel(110), alsPixel(110)));
    if (verhalten.exec() == QDialog::Accepted)
        m_e = verhalten.werte();
}

void frmOptionen::ok()
{
    // The auto-show box is read only here.
    m_e.beimStart = chkAutomatisch->isChecked();
    // Without the right to change options the dialog still closes as accepted, but nothing is
    // written.
    if (m_a.optionenErlaubt) {
        if (const Erfolg gespeichert = m_e.schreiben(m_a.einstellungen); !gespeichert) {
            Meldung m{QStringLiteral("Die Einstellungen der InfoBar konnten nicht gespeichert werden: ") +
                      gespeichert.fehler().beschreibung};
            m.symbol = Meldungssymbol::Fehler;
            (void)m_a.dialoge.zeige(m);
            // A failed write keeps the dialog open after the error message.
            return;
        }
        // Asks the owner to open the bar again so the new settings take effect.
        if (m_a.neuOeffnen)
            m_a.neuOeffnen();
    }
    accept();
}

} // namespace tarimon
