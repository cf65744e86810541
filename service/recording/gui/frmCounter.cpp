#include "service/recording/gui/frmCounter.h"

#include "platform/ports/Programmsymbol.h"
#include "service/budgets/gui/Zusammenfassung.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace tarimon {

namespace {

QString budgettext(const std::optional<Budgetanzeige>& b)
{
    if (!b)
        return {};
    return QStringLiteral("Verbraucht: ") + b->sVerbraucht + QStringLiteral("   Übrig: ") + b->sUebrig +
           QStringLiteral("   ") + b->sProzent;
}

} // namespace

frmCounter::frmCounter(Aufzeichnungsumgebung& umgebung, Kategorienquelle* kategorien, QWidget* eltern)
    : QWidget(eltern), m_umgebung(umgebung), m_kategorien(kategorien)
{
    setWindowTitle(QStringLiteral("Vantor Tarimon - [Verbunden]"));
    setWindowIcon(programmsymbol(Symbolzustand::Verbunden));

    auto* verbindung = new QWidget;
    auto* form = new QFormLayout(verbindung);
    lblZiel = new QLabel;
    lblBeginn = new QLabel;
    lblTarif = new QLabel;
    lblTarif->setWordWrap(true);
    lblVerbunden = new QLabel(QStringLiteral("0"));
    lblEinheitenBeschriftung = new QLabel;
    lblEinheiten = new QLabel(QStringLiteral("0"));
    prgEinheit = new QProgressBar;
    prgEinheit->setTextVisible(false);
    lblKosten = new QLabel(QStringLiteral("0"));
    lblProvGebuehren = new QLabel;
    lblGesamt = new QLabel(QStringLiteral("0"));
    lblUhrzeit = new QLabel;
    lblTarifHinweis = new QLabel;
    lblTarifHinweis->setWordWrap(true);
    lblIpAdresse = new QLabel;
    lblIpAdresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblIpAdresse->setToolTip(QStringLiteral(
        "Die IP-Adresse ist eine weltweit eindeutige Kennung,\ndie Ihren Computer im Internet identifiziert.\n"
        "Ihr Internet-Provider weist Ihrem Computer nach der\nEinwahl automatisch eine IP-Adresse zu. Die Adresse\n"
        "ist in der Regel bei jeder Verbindung unterschiedlich.\n\nFür manche Internet-Programme ist es nützlich, "
        "die\neigene IP-Adresse zu kennen (z. B. für Spiele).\nSie können die IP-Adresse zu diesem Zweck in die\n"
        "Zwischenablage kopieren, indem Sie jetzt darauf\ndoppelklicken."));
    form->addRow(QStringLiteral("Verbindungsziel:"), lblZiel);
    form->addRow(QStringLiteral("Start der Verbindung:"), lblBeginn);
    form->addRow(QStringLiteral("Tarif:"), lblTarif);
    form->addRow(QStringLiteral("Verbunden:"), lblVerbunden);
    form->addRow(lblEinheitenBeschriftung, lblEinheiten);
    form->addRow(QString(), prgEinheit);
    form->addRow(QStringLiteral("Kosten:"), lblKosten);
    form->addRow(QStringLiteral("Internet-Tarif:"), lblProvGebuehren);
    form->addRow(QStringLiteral("Gesamt:"), lblGesamt);
    form->addRow(QStringLiteral("Aktuelle Uhrzeit:"), lblUhrzeit);
    form->addRow(QStringLiteral("IP-Adresse:"), lblIpAdresse);
    form->addRow(lblTarifHinweis);

    m_seiteDaten = new QWidget;
    auto* daten = new QFormLayout(m_seiteDaten);
    lblGesendet = new QLabel;
    lblEmpfangen = new QLabel;
    lblDatenGesamt = new QLabel;
    lblZeitraum = new QLabel;
    lblFreivolumen = new QLabel;
    daten->addRow(QStringLiteral("Gesendet:"), lblGesendet);
    daten->addRow(QStringLiteral("Empfangen:"), lblEmpfangen);
    daten->addRow(QStringLiteral("Gesamt:"), lblDatenGesamt);
    daten->addRow(QStringLiteral("Verbraucht:"), lblZeitraum);
    daten->addRow(QStringLiteral("Übrig:"), lblFreivolumen);

    auto* budget = new QWidget;
    auto* budgets = new QFormLayout(budget);
    lblMonatsbudget = new QLabel(QStringLiteral("Für diesen Monat wurde kein Budget festgelegt."));
    lblWochenbudget = new QLabel(QStringLiteral("Für diese Woche wurde kein Budget festgelegt."));
    budgets->addRow(QStringLiteral("Monatsbudget:"), lblMonatsbudget);
    budgets->addRow(QStringLiteral("Wochenbudget:"), lblWochenbudget);

    txtKommentar = new QTextEdit;
    txtKommentar->setAcceptRichText(false);

    tabs = new QTabWidget;
    tabs->addTab(verbindung, QStringLiteral("Verbindung"));
    tabs->addTab(budget, QStringLiteral("Budget"));
    tabs->addTab(txtKommentar, QStringLiteral("Kommentar"));

    chkVorEinheitsende = new QCheckBox(QStringLiteral("Vor Einheitsende trennen"));
    cmdTrennen = new QPushButton(QStringLiteral("Verbindung trennen"));
    cmdMinimieren = new QPushButton(QStringLiteral("Minimieren"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(chkVorEinheitsende);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdMinimieren);
    knoepfe->addWidget(cmdTrennen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(knoepfe);
}

frmCounter::~frmCounter() = default;

void frmCounter::logikAnschliessen(Aufzeichnung& logik)
{
    m_logik = &logik;
    connect(txtKommentar, &QTextEdit::textChanged, this,
            [this] { m_logik->kommentarSetzen(txtKommentar->toPlainText()); });
    connect(chkVorEinheitsende, &QCheckBox::toggled, this,
            [this](bool an) { m_logik->vorEinheitsendeTrennenSetzen(an); });
    connect(cmdTrennen, &QPushButton::clicked, this, [this] { m_logik->trennen(); });
    connect(cmdMinimieren, &QPushButton::clicked, this, [this] { zeigen(true); });
}

void frmCounter::einrichten(const Einrichtungsanzeige& a)
{
    lblZiel->setText(a.ziel);
    lblBeginn->setText(a.beginn);
    lblTarif->setText(a.tariftext);
    lblEinheitenBeschriftung->setText(a.einheitenBeschriftung);
    lblEinheitenBeschriftung->setVisible(!a.einheitenVerborgen);
    lblEinheiten->setVisible(!a.einheitenVerborgen);
    prgEinheit->setMaximum(std::max(a.fortschrittMaximum, 1));
    prgEinheit->setVisible(!a.fortschrittVerborgen);
    lblTarifHinweis->setText(a.tarifHinweis);
    lblIpAdresse->setVisible(a.ipAdresse);
    if (!a.provName.isEmpty()) {
        auto* seite = new QLabel(a.provName);
        tabs->insertTab(1, seite, QStringLiteral("Internet-Tarif"));
    }
    if (a.datenreiter)
        tabs->insertTab(1, m_seiteDaten, QStringLiteral("Datenvolumen"));
    lblZeitraum->setVisible(a.zeitraumzeilen);
    lblFreivolumen->setVisible(a.zeitraumzeilen);
    chkVorEinheitsende->setVisible(a.vorEinheitsendeTrennen);
    if (a.aufzeichnungBeenden) {
        cmdTrennen->setText(QStringLiteral("Aufzeichn. beenden"));
        cmdTrennen->setToolTip(QStringLiteral("Verbindungsaufzeichnung jetzt beenden"));
    }
    trayEinrichten(a);
}

void frmCounter::trayEinrichten(const Einrichtungsanzeige& a)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(programmsymbol(Symbolzustand::Verbunden), this);
    auto* menue = new QMenu(this);
    menue->addAction(QStringLiteral("Anzeigen"), this, [this] { zeigen(false); });
    if (a.vorEinheitsendeTrennen) {
        QAction* vorEnde = menue->addAction(QStringLiteral("Vor Einheitsende trennen"));
        vorEnde->setCheckable(true);
        connect(vorEnde, &QAction::toggled, chkVorEinheitsende, &QCheckBox::setChecked);
        connect(chkVorEinheitsende, &QCheckBox::toggled, vorEnde, &QAction::setChecked);
    }
    if (a.autoTrennen) {
        mnuAutoTrennen = menue->addAction(QStringLiteral("AutoTrennen..."));
        mnuAutoTrennen->setCheckable(true);
        connect(mnuAutoTrennen, &QAction::triggered, this, [this] { m_logik->autoTrennenUmschalten(); });
    }
    if (a.aufrechterhalten) {
        mnuAufrechterhalten = menue->addAction(QStringLiteral("Verbindung aufrechterhalten"));
        mnuAufrechterhalten->setCheckable(true);
        connect(mnuAufrechterhalten, &QAction::triggered, this,
                [this](bool an) { m_logik->verbindungAufrechterhaltenSetzen(an); });
    }
    mnuStummschalten = menue->addAction(QStringLiteral("Stummschalten"));
    mnuStummschalten->setCheckable(true);
    connect(mnuStummschalten, &QAction::triggered, this, [this](bool an) { m_logik->stummschaltungSetzen(an); });
    menue->addAction(a.aufzeichnungBeenden ? QStringLiteral("Verbindungsaufzeichnung beenden")
                                           : QStringLiteral("Verbindung trennen"),
                     this, [this] { m_logik->trennen(); });
    m_tray->setContextMenu(menue);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        if (grund == QSystemTrayIcon::Trigger || grund == QSystemTrayIcon::DoubleClick)
            zeigen(false);
    });
    m_tray->show();
}

void frmCounter::anzeigen(const Zaehleranzeige& a)
{
    lblVerbunden->setText(a.sVerbunden);
    lblUhrzeit->setText(a.sUhrzeit);
    lblEinheiten->setText(a.sEinheiten);
    if (a.einheitenFortschritt)
        prgEinheit->setValue(std::min(*a.einheitenFortschritt, prgEinheit->maximum()));
    lblKosten->setText(a.sKosten);
    lblProvGebuehren->setText(a.sProvGebuehren);
    lblGesamt->setText(a.sGesamt);
    if (a.datenSichtbar) {
        lblGesendet->setText(a.sGesendetBytes + QStringLiteral("  (") + a.sGesendetMB + QStringLiteral(")"));
        lblEmpfangen->setText(a.sEmpfangenBytes + QStringLiteral("  (") + a.sEmpfangenMB + QStringLiteral(")"));
        lblDatenGesamt->setText(a.sGesamtBytes + QStringLiteral("  (") + a.sGesamtMB + QStringLiteral(")"));
        lblZeitraum->setText(a.sZeitraumBytes);
        lblFreivolumen->setText(
            a.freivolumenSichtbar ? a.sFreivolumenBytes + QStringLiteral("  ") + a.sFreivolumenProzent : QString());
    }
    if (a.monatsbudget)
        lblMonatsbudget->setText(budgettext(a.monatsbudget));
    if (a.wochenbudget)
        lblWochenbudget->setText(budgettext(a.wochenbudget));
}

void frmCounter::trayTippSetzen(const QString& tipp)
{
    if (m_tray)
        m_tray->setToolTip(tipp.left(64));
}

void frmCounter::symboleZeigen(bool einheitenwarnung, bool stumm, bool vorEinheitsende)
{
    // The window shows the red telephone first; the tray keeps the picture
    // of "Vor Einheitsende trennen", which hangs up before the unit ends.
    setWindowIcon(programmsymbol(einheitenwarnung  ? Symbolzustand::Einheitenwarnung
                                 : vorEinheitsende ? Symbolzustand::RechtzeitigTrennen
                                                   : Symbolzustand::Verbunden));
    if (m_tray)
        m_tray->setIcon(programmsymbol(vorEinheitsende    ? Symbolzustand::RechtzeitigTrennen
                                       : einheitenwarnung ? Symbolzustand::Einheitenwarnung
                                       : stumm            ? Symbolzustand::Stumm
                                                          : Symbolzustand::Verbunden));
    if (mnuStummschalten)
        mnuStummschalten->setChecked(stumm);
}

void frmCounter::trennzustandZeigen(bool autoTrennen, bool aufrechterhalten)
{
    if (mnuAutoTrennen)
        mnuAutoTrennen->setChecked(autoTrennen);
    if (mnuAufrechterhalten)
        mnuAufrechterhalten->setChecked(aufrechterhalten);
}

void frmCounter::ipAdresseSetzen(const QString& adresse)
{
    lblIpAdresse->setText(adresse);
}

void frmCounter::zeigen(bool minimiert)
{
    m_logik->minimiertSetzen(minimiert);
    if (minimiert) {
        // With a tray icon the window lives in the tray; without one it
        // stays reachable in the task bar.
        if (m_tray)
            hide();
        else
            showMinimized();
        return;
    }
    showNormal();
    raise();
    activateWindow();
    m_logik->UpdateTimerNow();
}

void frmCounter::auflegenZeigen()
{
    if (m_auflegen)
        return;
    auto* fenster = new QLabel(QStringLiteral("Auflegen..."), this, Qt::Tool | Qt::WindowStaysOnTopHint);
    fenster->setAlignment(Qt::AlignCenter);
    fenster->setMinimumSize(200, 60);
    fenster->setWindowTitle(QStringLiteral("Auflegen..."));
    fenster->show();
    m_auflegen = fenster;
}

void frmCounter::verbergen()
{
    m_programmSchliesst = true;
    if (m_auflegen)
        m_auflegen->close();
    if (m_tray)
        m_tray->hide();
    hide();
}

void frmCounter::zusammenfassungOeffnen(const Zusammenfassungsdaten& daten)
{
    Zusammenfassungslogik::Rahmen rahmen;
    rahmen.beendenModus = m_logik->beendenModus();
    rahmen.speichernWaehlbar = m_umgebung.dienst.rechte.darf(Recht::NichtSpeichern);
    auto logik = std::make_unique<Zusammenfassungslogik>(daten, m_umgebung.einstellungen, m_kategorien,
                                                         m_umgebung.format, rahmen);
    Dienstanbindung& dienst = m_umgebung.anbindung;
    const auto grenze = m_umgebung.trAppGrenze;
    auto* fenster = new Zusammenfassung(std::move(logik), [&dienst, grenze] {
        if (Verbindungsabschluss::trAppBereitstellen(dienst, grenze))
            dienst.anTRAppSenden(QStringLiteral("WECHSELN_ZU_KATEGORIEN"));
    });
    connect(fenster, &Zusammenfassung::geschlossen, this,
            [this](const Zusammenfassungseingaben& eingaben) { m_logik->zusammenfassungGeschlossen(eingaben); });
    m_zusammenfassung = fenster;
    if (m_umgebung.ohneBildschirm) {
        // Nobody can click without a screen: the summary would hold the
        // connection back for minutes, and lose it if the service ended
        // meanwhile. Its texts go to the terminal and its default is taken.
        fenster->ohneBildschirmBestaetigen();
        return;
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void frmCounter::zusammenfassungBestaetigen()
{
    if (m_zusammenfassung)
        m_zusammenfassung->accept();
}

void frmCounter::kategorienNeuLaden()
{
    if (m_zusammenfassung)
        m_zusammenfassung->KategorienlisteAktualisieren();
}

void frmCounter::closeEvent(QCloseEvent* ereignis)
{
    if (m_programmSchliesst || !m_logik || !m_logik->laeuft()) {
        ereignis->accept();
        return;
    }
    if (!m_logik->schliessenAnfragen(ereignis->spontaneous())) {
        ereignis->ignore();
        return;
    }
    ereignis->ignore(); // the end hides the window; it goes once the record is stored
    m_logik->beenden();
}

void frmCounter::changeEvent(QEvent* ereignis)
{
    if (m_logik && ereignis->type() == QEvent::WindowStateChange)
        m_logik->minimiertSetzen(isMinimized());
    QWidget::changeEvent(ereignis);
}

} // namespace tarimon
