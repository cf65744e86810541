/*
 * Runs the counter window shown while a connection is recorded: a tabbed set of pages (connection,
 * an optional Internet tariff and data volume, budgets, an actions toolbar and a comment) above a
 * row of buttons, plus a tray menu and tray icon. The constructor only builds widgets.
 * logikAnschliessen then wires every control to an Aufzeichnung, and einrichten adapts the layout
 * to the connection, inserts the optional tabs and builds the tray. Because einrichten inserts
 * tabs and menus, it is meant to run once, after logikAnschliessen. zeigen and most handlers call
 * m_logik directly. After that, anzeigen repeatedly pushes preformatted texts and bar values.
 * symboleZeigen and trennzustandZeigen copy switch states into both the toolbar and the tray menu.
 * Closing goes through the logic: closeEvent refuses the close and asks m_logik to end, and
 * verbergen sets m_programmSchliesst so that a later close passes.
 */
#include "service/recording/gui/frmCounter.h"

#include "common/einstellungen/Schluesseltabelle.h"
#include "platform/ports/Programmsymbol.h"
#include "service/budgets/gui/Zusammenfassung.h"
#include "service/recording/Zaehleraktionen.h"
#include "service/recording/gui/frmDownloadCalculator.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon {

namespace {

using Aktion = zaehleraktionen::Aktion;

// Colours of the design: dark blue for money, dark red for an overspent budget.
const QString Dunkelblau = QStringLiteral("color: #000080;");
const QString Dunkelrot = QStringLiteral("color: #c00000;");

// Makes the label bold and, if a style sheet is given, applies it. It returns the same pointer so
// it can wrap a `new QLabel` inline where a widget is expected.
QLabel* fett(QLabel* label, const QString& farbe = QString())
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    if (!farbe.isEmpty())
        label->setStyleSheet(farbe);
    return label;
}

// Creates a slim progress bar with no percentage text. Each bar's range is set later, by
// einrichten or a page builder.
QProgressBar* balken()
{
    auto* b = new QProgressBar;
    b->setTextVisible(false);
    b->setMaximumHeight(14);
    return b;
}

// One row "caption: bytes  MB  GB" of the data tab.
void dreierzeile(QGridLayout* g, int zeile, const QString& beschriftung, QLabel* (&werte)[3])
{
    // Column 0 holds the caption. The three value labels go into columns 1 to 3 and are written
    // into the caller's array, so later updates reach them through that array.
    g->addWidget(new QLabel(beschriftung), zeile, 0);
    for (int i = 0; i < 3; ++i) {
        werte[i] = new QLabel;
        werte[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(werte[i], zeile, i + 1);
    }
}

// Fills the bytes, MB and GB labels of one row, in that order (indexes 0, 1, 2).
void dreiSetzen(QLabel* (&werte)[3], const QString& bytes, const QString& mb, const QString& gb)
{
    werte[0]->setText(bytes);
    werte[1]->setText(mb);
    werte[2]->setText(gb);
}

} // namespace

// The window flags leave out a maximize button. Only four pages are added here; the
// Internet-tariff and data pages are built but kept aside until einrichten knows whether this
// connection needs them.
frmCounter::frmCounter(Aufzeichnungsumgebung& umgebung, Kategorienquelle* kategorien, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_umgebung(umgebung), m_kategorien(kategorien)
{
    // Starts in the connected look. symboleZeigen later swaps the icon for warning states.
    setWindowTitle(QStringLiteral("Vantor Tarimon - [Verbunden]"));
    setWindowIcon(programmsymbol(Symbolzustand::Verbunden));

    tabs = new QTabWidget;
    tabs->addTab(seiteVerbindung(), QStringLiteral("Verbindung"));
    // The page is built now so its labels exist for anzeigen even when einrichten never inserts
    // the tab.
    m_seiteInternet = seiteInternettarif();
    m_seiteDaten = seiteDatenvolumen();
    tabs->addTab(seiteBudgets(), QStringLiteral("Budgets"));
    m_seiteAktionen = seiteAktionen();
    tabs->addTab(m_seiteAktionen, QStringLiteral("Aktionen"));
    m_seiteKommentar = seiteKommentar();
    tabs->addTab(m_seiteKommentar, QStringLiteral("Kommentar"));

    chkMinimieren = new QCheckBox(QStringLiteral("Dieses Fenster in Zukunft beim Verbindungsstart minimieren"));
    cmdBewerten = new QPushButton(QStringLiteral("Bewerten..."));
    cmdBewerten->setToolTip(QStringLiteral("Internet-Tarife bewerten"));
    // Stays hidden until einrichten shows it for connections that may be rated.
    cmdBewerten->setVisible(false);
    cmdMinimieren = new QPushButton(QStringLiteral("Minimieren"));
    cmdTrennen = new QPushButton(QStringLiteral("Verbindung trennen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(chkMinimieren);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdBewerten);
    knoepfe->addWidget(cmdMinimieren);
    knoepfe->addWidget(cmdTrennen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(knoepfe);
}

frmCounter::~frmCounter() = default;

// A two-column grid of caption and value. The lambda advances the shared row counter z, so rows
// appear in call order, and the direct addWidget calls with z++ slot in full-width rows between
// them.
QWidget* frmCounter::seiteVerbindung()
{
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    int z = 0;
    const auto zeile = [&](QLabel* beschriftung, QWidget* wert) {
        g->addWidget(beschriftung, z, 0);
        g->addWidget(wert, z, 1);
        ++z;
    };
    lblZiel = new QLabel;
    zeile(new QLabel(QStringLiteral("Verbindungsziel:")), lblZiel);
    lblIpAdresseBeschriftung = new QLabel(QStringLiteral("IP-Adresse Ihres PCs:"));
    txtIpAdresse = new QLineEdit;
    txtIpAdresse->setReadOnly(true);
    txtIpAdresse->setFrame(false);
    // The filter routes double clicks and focus on this field to eventFilter, which copies or
    // selects the address.
    txtIpAdresse->installEventFilter(this);
    txtIpAdresse->setToolTip(QStringLiteral(
        "Die IP-Adresse ist eine weltweit eindeutige Kennung,\ndie Ihren Computer im Internet identifiziert.\n"
        "Ihr Internet-Provider weist Ihrem Computer nach der\nEinwahl automatisch eine IP-Adresse zu. Die Adresse\n"
        "ist in der Regel bei jeder Verbindung unterschiedlich.\n\nFür manche Internet-Programme ist es nützlich, "
        "die\neigene IP-Adresse zu kennen (z. B. für Spiele).\nSie können die IP-Adresse zu diesem Zweck in die\n"
        "Zwischenablage kopieren, indem Sie jetzt darauf\ndoppelklicken."));
    zeile(lblIpAdresseBeschriftung, txtIpAdresse);
    lblBeginn = new QLabel;
    zeile(new QLabel(QStringLiteral("Start der Verbindung:")), lblBeginn);
    lblUhrzeit = new QLabel;
    zeile(new QLabel(QStringLiteral("Aktuelle Uhrzeit:")), lblUhrzeit);
    lblVerbunden = fett(new QLabel(QStringLiteral("0")));
    zeile(new QLabel(QStringLiteral("Verbunden:")), lblVerbunden);
    lblTarif = new QLabel;
    lblTarif->setWordWrap(true);
    zeile(new QLabel(QStringLiteral("Tarif:")), lblTarif);
    lblPreisAnzeige = new QLabel;
    // The price line has no caption; it sits under the tariff text in the value column and takes a
    // row of its own.
    g->addWidget(lblPreisAnzeige, z++, 1);
    lblEinheitenBeschriftung = new QLabel;
    lblEinheiten = new QLabel(QStringLiteral("0"));
    zeile(lblEinheitenBeschriftung, lblEinheiten);
    lblKostenBeschriftung = new QLabel(QStringLiteral("Telefongebühren:"));
    lblKosten = fett(new QLabel(QStringLiteral("0")), Dunkelblau);
    zeile(lblKostenBeschriftung, lblKosten);
    lblProvGebuehrenBeschriftung = new QLabel;
    lblProvGebuehren = new QLabel;
    zeile(lblProvGebuehrenBeschriftung, lblProvGebuehren);
    lblGesamtBeschriftung = new QLabel(QStringLiteral("Gesamtgebühren:"));
    lblGesamt = fett(new QLabel(QStringLiteral("0")));
    zeile(lblGesamtBeschriftung, lblGesamt);
    // The total is hidden by default; einrichten shows it only when an Internet tariff adds a
    // second fee line.
    lblGesamtBeschriftung->setVisible(false);
    lblGesamt->setVisible(false);
    Fortschritt = balken();
    g->addWidget(Fortschritt, z++, 0, 1, 2);
    lblTarifHinweis = new QLabel;
    lblTarifHinweis->setWordWrap(true);
    lblTarifHinweis->setStyleSheet(Dunkelrot);
    g->addWidget(lblTarifHinweis, z++, 0, 1, 2);
    // The stretch goes to the row after the last widget, so all rows stay packed at the top when
    // the window grows.
    g->setRowStretch(z, 1);
    g->setColumnStretch(1, 1);
    return seite;
}

// Built by the constructor but shown only when einrichten inserts it because a provider name is
// set.
QWidget* frmCounter::seiteInternettarif()
{
    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    auto* kopf = new QGridLayout;
    lblProvName = fett(new QLabel);
    kopf->addWidget(new QLabel(QStringLiteral("Internet-Tarif:")), 0, 0);
    kopf->addWidget(lblProvName, 0, 1);
    lblProvPreis = new QLabel;
    kopf->addWidget(new QLabel(QStringLiteral("Aktuelle Kosten:")), 1, 0);
    kopf->addWidget(lblProvPreis, 1, 1);
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);

    // The free-minutes group; einrichten hides it when the tariff has no free-time text.
    fraFreizeit = new QGroupBox(QStringLiteral("Freiminuten"));
    auto* g = new QGridLayout(fraFreizeit);
    lblFreiminuten = new QLabel;
    lblFreiminutenVerbraucht = new QLabel;
    lblFreiminutenUebrig = new QLabel;
    g->addWidget(new QLabel(QStringLiteral("Freiminuten:")), 0, 0);
    g->addWidget(lblFreiminuten, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Verbraucht:")), 1, 0);
    g->addWidget(lblFreiminutenVerbraucht, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Übrig:")), 2, 0);
    g->addWidget(lblFreiminutenUebrig, 2, 1);
    prgFreiminuten = balken();
    g->addWidget(prgFreiminuten, 3, 0, 1, 2);
    lblFreiminutenProzent = new QLabel;
    g->addWidget(lblFreiminutenProzent, 4, 0, 1, 2);
    lblFreizeitHinweis = new QLabel;
    lblFreizeitHinweis->setWordWrap(true);
    lblFreizeitHinweis->setStyleSheet(Dunkelrot);
    g->addWidget(lblFreizeitHinweis, 5, 0, 1, 2);
    g->setColumnStretch(1, 1);
    v->addWidget(fraFreizeit);
    v->addStretch();
    cmdEigenschaften = new QPushButton(QStringLiteral("Eigenschaften"));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdEigenschaften);
    v->addLayout(unten);
    return seite;
}

// Data page with two groups: the running connection, and the whole billing period with its free
// volume.
QWidget* frmCounter::seiteDatenvolumen()
{
    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    auto* aktiv = new QGroupBox(QStringLiteral("Aktive Verbindung"));
    auto* g = new QGridLayout(aktiv);
    dreierzeile(g, 0, QStringLiteral("Gesendet:"), lblGesendet);
    dreierzeile(g, 1, QStringLiteral("Empfangen:"), lblEmpfangen);
    dreierzeile(g, 2, QStringLiteral("Gesamt:"), lblDatenGesamt);
    v->addWidget(aktiv);

    // Hidden by einrichten unless the connection reports period rows.
    fraZeitraum = new QGroupBox(QStringLiteral("Gesamter aktueller Abrechnungszeitraum"));
    auto* z = new QGridLayout(fraZeitraum);
    dreierzeile(z, 0, QStringLiteral("Frei:"), lblFrei);
    dreierzeile(z, 1, QStringLiteral("Verbraucht:"), lblZeitraum);
    dreierzeile(z, 2, QStringLiteral("Übrig:"), lblFreivolumen);
    prgVolumen = balken();
    // anzeigen clamps every value it sets to this maximum, so values above it leave the bar full
    // rather than being dropped.
    prgVolumen->setMaximum(200);
    // Spans the caption column and the three value columns.
    z->addWidget(prgVolumen, 3, 0, 1, 4);
    lblVolumenProzent = new QLabel(QStringLiteral("0% des freien Datenvolumens wurden verbraucht"));
    z->addWidget(lblVolumenProzent, 4, 0, 1, 4);
    lblVolumenpreis = new QLabel;
    z->addWidget(lblVolumenpreis, 5, 0, 1, 4);
    lblFreivolumenHinweis = new QLabel;
    lblFreivolumenHinweis->setWordWrap(true);
    lblFreivolumenHinweis->setStyleSheet(Dunkelrot);
    z->addWidget(lblFreivolumenHinweis, 6, 0, 1, 4);
    v->addWidget(fraZeitraum);
    v->addStretch();
    return seite;
}

// Index 0 is the monthly budget and index 1 the weekly one; every budget array in this class
// follows that order.
QWidget* frmCounter::seiteBudgets()
{
    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    for (int i = 0; i < 2; ++i) {
        fraBudget[i] = new QGroupBox(i == 0 ? QStringLiteral("Monatsbudget") : QStringLiteral("Wochenbudget"));
        auto* g = new QGridLayout(fraBudget[i]);
        // This text stays when no budget is set. einrichten overwrites it with the configured
        // amount text and hides the detail rows when the budget is inactive.
        lblBudget[i] = new QLabel(i == 0 ? QStringLiteral("Für diesen Monat wurde kein Budget festgelegt.")
                                         : QStringLiteral("Für diese Woche wurde kein Budget festgelegt."));
        lblBudgetVerbraucht[i] = new QLabel;
        lblBudgetUebrig[i] = new QLabel;
        lblBudgetProzent[i] = new QLabel;
        lblBudgetPrognose[i] = new QLabel;
        lblBudgetPrognose[i]->setWordWrap(true);
        prgBudget[i] = balken();
        g->addWidget(new QLabel(QStringLiteral("Budget:")), 0, 0);
        g->addWidget(lblBudget[i], 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Verbraucht:")), 1, 0);
        g->addWidget(lblBudgetVerbraucht[i], 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Übrig:")), 2, 0);
        g->addWidget(lblBudgetUebrig[i], 2, 1);
        g->addWidget(lblBudgetProzent[i], 3, 0, 1, 2);
        g->addWidget(prgBudget[i], 4, 0, 1, 2);
        g->addWidget(lblBudgetPrognose[i], 5, 0, 1, 2);
        g->setColumnStretch(1, 1);
        v->addWidget(fraBudget[i]);
    }
    v->addStretch();
    return seite;
}

// The page itself is watched too, so moving the mouse over empty space reports position -1 and
// resets the description lines.
QWidget* frmCounter::seiteAktionen()
{
    auto* seite = new QWidget;
    seite->setMouseTracking(true);
    seite->installEventFilter(this);
    auto* v = new QVBoxLayout(seite);
    lblAktionenEinleitung = new QLabel(zaehleraktionen::Einleitung);
    lblAktionenEinleitung->setWordWrap(true);
    v->addWidget(lblAktionenEinleitung);

    tlbAktionen = new QToolBar;
    tlbAktionen->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tlbAktionen->setMouseTracking(true);
    tlbAktionen->installEventFilter(this);
    // Adds one toolbar action with its icon. Checkable actions pass their new checked state
    // through triggered(bool), which logikAnschliessen relies on.
    const auto knopf = [this](const QString& text, bool umschaltbar, const char* symbol) {
        QAction* a = tlbAktionen->addAction(aktionssymbol(QString::fromLatin1(symbol)), text);
        a->setCheckable(umschaltbar);
        return a;
    };
    // The order of these calls fixes each action's index in tlbAktionen->actions(), and that index
    // is what aktionUnterMaus receives. Separators count too: tbInfoBar is 0, the separator 1,
    // tbStummschalten 2, the next separator 3, and tbAutoTrennen 4.
    tbInfoBar = knopf(QStringLiteral("InfoBar"), true, "infobar");
    tbInfoBar->setToolTip(QStringLiteral("InfoBar ein-/ausblenden"));
    tlbAktionen->addSeparator();
    tbStummschalten = knopf(QStringLiteral("Stummschalten"), true, "stumm");
    tlbAktionen->addSeparator();
    tbAutoTrennen = knopf(QStringLiteral("AutoTrennen"), true, "autotrennen");
    tbVorEinheitsende = knopf(QStringLiteral("Vor Einheitsende trennen"), true, "voreinheitsende");
    tlbAktionen->addSeparator();
    tbUpdates = knopf(QStringLiteral("Auf Updates überprüfen"), false, "updates");
    tbSystemuhrzeit = knopf(QStringLiteral("Systemuhrzeit berichtigen"), false, "systemuhrzeit");
    tbAufrechterhalten = knopf(QStringLiteral("Verbindung aufrechterhalten"), true, "aufrechterhalten");
    tlbAktionen->addSeparator();
    tbTarifgrafik = knopf(QStringLiteral("Tarifgrafik"), false, "tarifgrafik");
    tbMeinTarimon = knopf(QStringLiteral("Mein Vantor Tarimon"), false, "meintarimon");
    // Every button tells the page where the mouse is, separators included.
    for (QObject* kind : tlbAktionen->children()) {
        // The children include the tool buttons and separator widgets. The toolbar's layout object
        // is not a widget, so the cast skips it.
        if (auto* w = qobject_cast<QWidget*>(kind)) {
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
    }
    v->addWidget(tlbAktionen);

    // The heading and the description below the toolbar are rewritten by aktionUnterMaus while the
    // mouse moves.
    lblAktionKopf = fett(new QLabel);
    v->addWidget(lblAktionKopf);
    lblAktionBeschreibung = new QLabel(zaehleraktionen::Standardbeschreibung);
    lblAktionBeschreibung->setWordWrap(true);
    v->addWidget(lblAktionBeschreibung);
    v->addStretch();
    return seite;
}

QWidget* frmCounter::seiteKommentar()
{
    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    v->addWidget(new QLabel(QStringLiteral("Sie können einen Kommentar zur Verbindung angeben:")));
    txtKommentar = new QTextEdit;
    // Only plain text is kept, so comments forwarded by toPlainText lose no formatting. Drops stay
    // enabled for text dragged in from other programs.
    txtKommentar->setAcceptRichText(false);
    txtKommentar->setAcceptDrops(true);
    v->addWidget(txtKommentar);
    return seite;
}

// Keeps a pointer to the logic without owning it. Every handler below dereferences m_logik, so
// this must run before the user can reach any control.
void frmCounter::logikAnschliessen(Aufzeichnung& logik)
{
    m_logik = &logik;
    connect(txtKommentar, &QTextEdit::textChanged, this,
            [this] { m_logik->kommentarSetzen(txtKommentar->toPlainText()); });
    connect(cmdTrennen, &QPushButton::clicked, this, [this] { m_logik->trennen(); });
    connect(cmdMinimieren, &QPushButton::clicked, this, [this] { zeigen(true); });
    connect(cmdBewerten, &QPushButton::clicked, this, [this] { m_logik->bewerten(); });
    connect(cmdEigenschaften, &QPushButton::clicked, this, [this] { m_logik->providerEigenschaften(); });
    connect(chkMinimieren, &QCheckBox::toggled, this, [this](bool an) {
        // best effort: the box shows what the user chose either way
        (void)m_umgebung.einstellungen.schreibeSchalter(Schluessel::MinimizeOnStart, an);
    });
    connect(tabs, &QTabWidget::currentChanged, this, &frmCounter::tabGewechselt);

    // The action's own toggled state is ignored. After the logic toggles, infobarZustandZeigen
    // reads the real state back, so the check mark and the tray menu text follow the logic.
    connect(tbInfoBar, &QAction::triggered, this, [this] {
        m_logik->infobarUmschalten();
        infobarZustandZeigen();
    });
    connect(tbStummschalten, &QAction::triggered, this, [this](bool an) { m_logik->stummschaltungSetzen(an); });
    connect(tbAutoTrennen, &QAction::triggered, this, [this] { m_logik->autoTrennenUmschalten(); });
    connect(tbVorEinheitsende, &QAction::triggered, this,
            [this](bool an) { m_logik->vorEinheitsendeTrennenSetzen(an); });
    connect(tbUpdates, &QAction::triggered, this, [this] { m_logik->updatesPruefen(); });
    connect(tbSystemuhrzeit, &QAction::triggered, this, [this] { m_logik->uhrStellen(); });
    connect(tbAufrechterhalten, &QAction::triggered, this,
            [this](bool an) { tbAufrechterhalten->setChecked(m_logik->verbindungAufrechterhaltenSetzen(an) && an); });
    connect(tbTarifgrafik, &QAction::triggered, this, [this] { m_logik->tarifgrafikOeffnen(); });
    connect(tbMeinTarimon, &QAction::triggered, this, [this] { m_logik->meinTarimon(); });
}

// Stores a copy of the setup. aktionUnterMaus, anzeigen and downloadrechnerZeigen read fields from
// it later.
void frmCounter::einrichten(const Einrichtungsanzeige& a)
{
    m_einrichtung = a;
    lblZiel->setText(a.ziel);
    lblBeginn->setText(a.beginn);
    lblTarif->setText(a.tariftext);
    lblPreisAnzeige->setText(a.preisAnzeige);
    // The price line shows only when it is not hidden and there is text to show.
    lblPreisAnzeige->setVisible(!a.preisAnzeigeVerborgen && !a.preisAnzeige.isEmpty());
    lblEinheitenBeschriftung->setText(a.einheitenBeschriftung);
    lblEinheitenBeschriftung->setVisible(!a.einheitenVerborgen);
    lblEinheiten->setVisible(!a.einheitenVerborgen);
    // A QProgressBar whose minimum and maximum are both 0 turns into a busy indicator, so the
    // maximum is kept at least 1.
    Fortschritt->setMaximum(std::max(a.fortschrittMaximum, 1));
    Fortschritt->setVisible(!a.fortschrittVerborgen);
    lblTarifHinweis->setText(a.tarifHinweis);
    lblTarifHinweis->setVisible(!a.tarifHinweis.isEmpty());
    lblIpAdresseBeschriftung->setVisible(a.ipAdresse);
    txtIpAdresse->setVisible(a.ipAdresse);
    lblKostenBeschriftung->setVisible(!a.kostenVerborgen);
    lblKosten->setVisible(!a.kostenVerborgen);

    // The Internet tariff: its own tab, its fee line and the total.
    const bool internet = !a.provName.isEmpty();
    lblProvGebuehrenBeschriftung->setText(a.provGebuehrenBeschriftung);
    lblProvGebuehrenBeschriftung->setVisible(internet);
    lblProvGebuehren->setVisible(internet);
    lblGesamtBeschriftung->setVisible(internet);
    lblGesamt->setVisible(internet);
    // Both tabs are inserted at index 1. The Internet tab goes in second and pushes the data tab
    // right, so with both the order is Verbindung, Internet-Tarif, Datenvolumen, Budgets.
    if (a.datenreiter)
        tabs->insertTab(1, m_seiteDaten, QStringLiteral("Datenvolumen"));
    if (internet) {
        lblProvName->setText(a.provName);
        lblProvPreis->setText(a.provPreisAnzeige);
        fraFreizeit->setVisible(!a.freizeitAnzeige.isEmpty());
        lblFreiminuten->setText(a.freizeitAnzeige);
        // Same guard as the connection bar: at least 1 so the bar never becomes a busy indicator.
        prgFreiminuten->setMaximum(std::max(a.freizeitGesamt, 1));
        tabs->insertTab(1, m_seiteInternet, QStringLiteral("Internet-Tarif"));
    }
    fraZeitraum->setVisible(a.zeitraumzeilen);
    // The free volume is fixed for the whole connection, so it is set once here rather than in
    // anzeigen.
    dreiSetzen(lblFrei, a.freivolumenBytes, a.freivolumenMB, a.freivolumenGB);

    for (int i = 0; i < 2; ++i) {
        // Picks the header and the amount for the month (i == 0) or the week (i == 1).
        const Budgetkopf& k = i == 0 ? a.monatsbudgetKopf : a.wochenbudgetKopf;
        const Budgetstand& b = i == 0 ? a.monatsbudget : a.wochenbudget;
        fraBudget[i]->setTitle(k.kopf);
        lblBudget[i]->setText(k.betrag);
        for (QWidget* w : {static_cast<QWidget*>(lblBudgetVerbraucht[i]), static_cast<QWidget*>(lblBudgetUebrig[i]),
                           static_cast<QWidget*>(lblBudgetProzent[i]), static_cast<QWidget*>(prgBudget[i]),
                           static_cast<QWidget*>(lblBudgetPrognose[i])})
            w->setVisible(k.aktiv);
        // The bar counts in whole cents of the amount: no overflow of int.
        prgBudget[i]->setMaximum(static_cast<int>(std::max<long long>(b.betrag.zehntausendstel() / 100, 1)));
    }

    // The toolbar offers what this connection can do.
    tbAutoTrennen->setVisible(a.autoTrennen);
    tbVorEinheitsende->setVisible(a.vorEinheitsendeTrennen);
    tbAufrechterhalten->setVisible(a.aufrechterhalten);
    tbUpdates->setVisible(a.onlineVonHand);
    tbSystemuhrzeit->setVisible(a.onlineVonHand);
    // The tarifgrafik action is only relabelled; its triggered connection still calls
    // tarifgrafikOeffnen.
    if (a.downloadrechner) {
        tbTarifgrafik->setText(QStringLiteral("Downloadkosten-Rechner"));
        tbTarifgrafik->setIcon(aktionssymbol(QStringLiteral("downloadrechner")));
        tbTarifgrafik->setToolTip(QStringLiteral("Downloadkosten-Rechner"));
    }
    cmdEigenschaften->setVisible(internet);
    cmdBewerten->setVisible(a.bewerten);
    chkMinimieren->setChecked(a.minimierenBeimStart);
    // The box is hidden while the rating button takes the row, and also once minimizing at start
    // is already switched on.
    chkMinimieren->setVisible(!a.bewerten && !a.minimierenBeimStart);
    if (a.aufzeichnungBeenden) {
        cmdTrennen->setText(QStringLiteral("Aufzeichn. beenden"));
        cmdTrennen->setToolTip(QStringLiteral("Verbindungsaufzeichnung jetzt beenden"));
    }
    // Built last, after every flag it reads has been applied to the window.
    trayEinrichten(a);
}

// The menu is built even when no tray area exists. Actions for features this connection lacks are
// never created, so their member pointers stay null, and symboleZeigen, trennzustandZeigen and
// infobarZustandZeigen check them.
void frmCounter::trayEinrichten(const Einrichtungsanzeige& a)
{
    mnuTray = new QMenu(this);
    mnuVerbindungsstatus = mnuTray->addAction(QStringLiteral("Verbindungsstatus"), this, [this] {
        // Acts as a toggle: it minimizes a window that is on screen and otherwise shows the status
        // page.
        if (isVisible() && !isMinimized())
            zeigen(true);
        else
            statusZeigen(false);
    });
    // Marks this entry as the menu's default action.
    mnuTray->setDefaultAction(mnuVerbindungsstatus);
    mnuTray->addAction(QStringLiteral("Mein Vantor Tarimon"), this, [this] { m_logik->meinTarimon(); });
    mnuTray->addSeparator();
    QMenu* aktionen = mnuTray->addMenu(QStringLiteral("Aktionen"));
    // Same path as the toolbar InfoBar button. The text is corrected by infobarZustandZeigen, also
    // each time the menu opens.
    mnuInfoBar = aktionen->addAction(QStringLiteral("InfoBar einblenden"), this, [this] {
        m_logik->infobarUmschalten();
        infobarZustandZeigen();
    });
    mnuStummschalten = aktionen->addAction(QStringLiteral("Stummschalten"));
    mnuStummschalten->setCheckable(true);
    connect(mnuStummschalten, &QAction::triggered, this, [this](bool an) { m_logik->stummschaltungSetzen(an); });
    if (a.autoTrennen) {
        aktionen->addSeparator();
        mnuAutoTrennen = aktionen->addAction(QStringLiteral("AutoTrennen..."));
        mnuAutoTrennen->setCheckable(true);
        connect(mnuAutoTrennen, &QAction::triggered, this, [this] { m_logik->autoTrennenUmschalten(); });
    }
    aktionen->addSeparator();
    if (a.onlineVonHand) {
        aktionen->addAction(QStringLiteral("Auf Updates überprüfen"), this, [this] { m_logik->updatesPruefen(); });
        aktionen->addAction(QStringLiteral("Systemuhrzeit berichtigen"), this, [this] { m_logik->uhrStellen(); });
    }
    if (a.aufrechterhalten) {
        mnuAufrechterhalten = aktionen->addAction(QStringLiteral("Verbindung aufrechterhalten"));
        mnuAufrechterhalten->setCheckable(true);
        connect(mnuAufrechterhalten, &QAction::triggered, this, [this](bool an) {
            mnuAufrechterhalten->setChecked(m_logik->verbindungAufrechterhaltenSetzen(an) && an);
        });
    }
    aktionen->addSeparator();
    aktionen->addAction(a.downloadrechner ? QStringLiteral("Downloadkosten-Rechner...") : QStringLiteral("Tarifgrafik"),
                        this, [this] { m_logik->tarifgrafikOeffnen(); });
    mnuBewerten =
        mnuTray->addAction(QStringLiteral("Internet-Tarife bewerten..."), this, [this] { m_logik->bewerten(); });
    mnuBewerten->setVisible(a.bewerten);
    mnuTray->addAction(QStringLiteral("Kommentar..."), this, [this] { statusZeigen(true); });
    mnuTray->addSeparator();
    if (a.vorEinheitsendeTrennen) {
        mnuVorEinheitsende = mnuTray->addAction(QStringLiteral("Vor Einheitsende trennen"));
        mnuVorEinheitsende->setCheckable(true);
        connect(mnuVorEinheitsende, &QAction::triggered, this,
                [this](bool an) { m_logik->vorEinheitsendeTrennenSetzen(an); });
    }
    // The wording follows einrichten's choice between ending the recording and hanging up; both
    // call trennen.
    mnuTrennen = mnuTray->addAction(a.aufzeichnungBeenden ? QStringLiteral("Verbindungsaufzeichnung beenden")
                                                          : QStringLiteral("Verbindung trennen"),
                                    this, [this] { m_logik->trennen(); });
    // Refreshes the state-dependent texts just before the menu appears, because nothing else
    // updates them while the window is hidden.
    connect(mnuTray, &QMenu::aboutToShow, this, &frmCounter::trayMenueVorbereiten);

    // Without a tray the menu exists but has no icon, m_tray stays null, and zeigen minimizes to
    // the task bar.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(programmsymbol(Symbolzustand::Verbunden), this);
    m_tray->setContextMenu(mnuTray);
    // A single left click and a middle click get their own handlers. Other reasons are not handled
    // here; the context menu comes from setContextMenu.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        if (grund == QSystemTrayIcon::Trigger)
            trayLinksklick();
        else if (grund == QSystemTrayIcon::MiddleClick)
            trayMittelklick();
    });
    // A tip set before the icon existed was kept in m_trayTipp and is applied now.
    if (!m_trayTipp.isEmpty())
        m_tray->setToolTip(m_trayTipp);
    m_tray->show();
}

void frmCounter::trayMenueVorbereiten()
{
    // Matches the toggle in the Verbindungsstatus action: the entry names what a click would do.
    mnuVerbindungsstatus->setText(isVisible() && !isMinimized() ? QStringLiteral("Minimieren")
                                                                : QStringLiteral("Verbindungsstatus"));
    infobarZustandZeigen();
}

void frmCounter::infobarZustandZeigen()
{
    // Without a logic the InfoBar counts as closed.
    const bool offen = m_logik && m_logik->infobarOffen();
    tbInfoBar->setChecked(offen);
    // Null until trayEinrichten has run.
    if (mnuInfoBar)
        mnuInfoBar->setText(offen ? QStringLiteral("InfoBar ausblenden") : QStringLiteral("InfoBar einblenden"));
}

void frmCounter::trayLinksklick()
{
    // A click while one is handled (a tip still open) is not taken twice.
    if (m_trayKlickLaeuft || !m_logik)
        return;
    // The flag covers the whole handler, including the tip calls, and is cleared at its end.
    m_trayKlickLaeuft = true;
    if (isVisible() && !isMinimized()) {
        zeigen(true);
    } else {
        zeigen(false);
        const bool gezeigt =
            m_logik->tippZeigen({QStringLiteral("Tipp: Klicken Sie erneut auf das Telefonsymbol im Infobereich der "
                                                "Kontrollleiste, um das Vantor Tarimon-Fenster auf die schnellste "
                                                "Weise wieder zu minimieren."),
                                 QStringLiteral("Minimieren")});
        // The middle-click tip is offered only when the logic did not show the minimize tip.
        if (!gezeigt)
            m_logik->tippZeigen({QStringLiteral("Tipp: Klicken Sie mit der mittleren Maustaste bzw. mit dem Mausrad "
                                                "auf das Telefonsymbol im Infobereich der Kontrollleiste, um die "
                                                "laufende Verbindung sofort zu trennen."),
                                 QStringLiteral("MittlereMaustasteTrennen")});
    }
    m_trayKlickLaeuft = false;
}

void frmCounter::trayMittelklick()
{
    // Only forwards; what a middle click does is up to the logic.
    if (m_logik)
        m_logik->mittlereMaustaste();
}

void frmCounter::statusZeigen(bool kommentar)
{
    // Shows the window normally first; the comment request then only changes the tab and focus.
    zeigen(false);
    if (kommentar) {
        tabs->setCurrentWidget(m_seiteKommentar);
        txtKommentar->setFocus();
    }
}

// Runs on every currentChanged. The stored index skips repeated signals for the same tab.
void frmCounter::tabGewechselt(int index)
{
    if (index == m_letzterTab)
        return;
    m_letzterTab = index;
    QWidget* seite = tabs->widget(index);
    if (seite == m_seiteAktionen) {
        // The question line is added on the first visit only, so repeated visits do not append it
        // again.
        if (!m_aktionenGesehen) {
            m_aktionenGesehen = true;
            lblAktionenEinleitung->setText(zaehleraktionen::Einleitung +
                                           QStringLiteral("\nWelche Aktion möchten Sie jetzt ausführen?"));
        }
    } else if (seite == m_seiteKommentar) {
        txtKommentar->setFocus();
        // Asked on every switch to the comment tab; tippZeigen's result is not used here.
        if (m_logik)
            m_logik->tippZeigen(
                {QStringLiteral("Nutzen Sie den Kommentar, um sich Aufzeichnungen und Notizen zur Verbindung zu "
                                "machen. Später können Sie jederzeit nach Kommentaren von früher suchen und somit "
                                "Verbindungen anhand ihres Kommentars wiederfinden. Der Kommentar kann unbegrenzt "
                                "lang sein.\n\nTipp: Sie können auch Texte über Drag & Drop ins Kommentarfeld "
                                "einfügen, z. B. von Webseiten aus!"),
                 QStringLiteral("Kommentar")});
    }
}

void frmCounter::aktionUnterMaus(int platz)
{
    // The download-calculator flag is passed so the relabelled tarifgrafik button gets matching
    // hover text.
    const std::optional<Aktionstext> text = zaehleraktionen::hovertext(platz, m_einrichtung.downloadrechner);
    if (!text)
        return; // a separator leaves the lines as they are
    lblAktionKopf->setText(text->kopf);
    lblAktionBeschreibung->setText(text->beschreibung);
}

bool frmCounter::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The IP field is handled apart from the toolbar hover logic.
    if (objekt == txtIpAdresse) {
        if (ereignis->type() == QEvent::MouseButtonDblClick) {
            QApplication::clipboard()->setText(txtIpAdresse->text());
            // Returning true consumes the double click, so the field does not select a word after
            // the address was copied.
            return true;
        }
        if (ereignis->type() == QEvent::FocusIn)
            txtIpAdresse->selectAll();
    } else if (ereignis->type() == QEvent::MouseMove || ereignis->type() == QEvent::Leave) {
        if (objekt == m_seiteAktionen) {
            // The mouse on the page outside the buttons.
            aktionUnterMaus(-1);
        } else if (ereignis->type() == QEvent::MouseMove) {
            auto* w = qobject_cast<QWidget*>(objekt);
            // Maps the widget's top-left corner into toolbar coordinates so actionAt can find
            // which action a separator widget belongs to.
            const QPoint punkt = w ? tlbAktionen->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))) : QPoint();
            QAction* unter = nullptr;
            // A tool button knows its action directly. The toolbar itself is left out, so moving
            // over its bare area reports -1.
            if (auto* knopf = qobject_cast<QToolButton*>(objekt))
                unter = knopf->defaultAction();
            else if (w && w != tlbAktionen)
                unter = tlbAktionen->actionAt(punkt);
            // indexOf counts separators, matching the order set up in seiteAktionen. A Leave on a
            // button falls through without an update.
            aktionUnterMaus(unter ? static_cast<int>(tlbAktionen->actions().indexOf(unter)) : -1);
        }
    }
    // Events other than the IP double click are passed on, so hover tracking never blocks the
    // widgets' own handling.
    return QWidget::eventFilter(objekt, ereignis);
}

// Called repeatedly with preformatted strings. Labels are always written; bars and optional groups
// are touched only when their flags or optional values are set.
void frmCounter::anzeigen(const Zaehleranzeige& a)
{
    lblVerbunden->setText(a.sVerbunden);
    lblUhrzeit->setText(a.sUhrzeit);
    lblEinheiten->setText(a.sEinheiten);
    if (a.einheitenFortschritt)
        Fortschritt->setValue(std::min(*a.einheitenFortschritt, Fortschritt->maximum()));
    lblKosten->setText(a.sKosten);
    lblProvGebuehren->setText(a.sProvGebuehren);
    lblGesamt->setText(a.sGesamt);

    if (a.freizeitSichtbar) {
        lblFreiminutenVerbraucht->setText(a.sFreiminutenVerbraucht);
        lblFreiminutenUebrig->setText(a.sFreiminutenRest);
        lblFreiminutenProzent->setText(a.sFreiminutenProzent);
        if (a.freiminutenBalken)
            prgFreiminuten->setValue(std::min(*a.freiminutenBalken, prgFreiminuten->maximum()));
    }
    lblFreizeitHinweis->setText(a.sFreizeitHinweis);
    lblFreizeitHinweis->setVisible(!a.sFreizeitHinweis.isEmpty());
    // A free-time hint fills the bar whatever the last value was.
    if (!a.sFreizeitHinweis.isEmpty())
        prgFreiminuten->setValue(prgFreiminuten->maximum());

    if (a.datenSichtbar) {
        dreiSetzen(lblGesendet, a.sGesendetBytes, a.sGesendetMB, a.sGesendetGB);
        dreiSetzen(lblEmpfangen, a.sEmpfangenBytes, a.sEmpfangenMB, a.sEmpfangenGB);
        dreiSetzen(lblDatenGesamt, a.sGesamtBytes, a.sGesamtMB, a.sGesamtGB);
        if (a.zeitraumSichtbar)
            dreiSetzen(lblZeitraum, a.sZeitraumBytes, a.sZeitraumMB, a.sZeitraumGB);
        // The remaining-volume row is hidden as a whole when there is no free volume to show.
        for (QLabel* l : lblFreivolumen)
            l->setVisible(a.freivolumenSichtbar);
        if (a.freivolumenSichtbar) {
            dreiSetzen(lblFreivolumen, a.sFreivolumenBytes, a.sFreivolumenMB, a.sFreivolumenGB);
            lblVolumenProzent->setText(a.sFreivolumenProzent);
        }
        if (a.volumenBalken)
            prgVolumen->setValue(std::min(*a.volumenBalken, prgVolumen->maximum()));
        // Uses the setup's free volume rather than this update: with no free volume, the usage bar
        // has nothing to measure against.
        const bool ohneFreivolumen = m_einrichtung.freivolumenBytes.isEmpty();
        prgVolumen->setVisible(!ohneFreivolumen);
        lblVolumenProzent->setVisible(!ohneFreivolumen && a.freivolumenSichtbar);
        lblVolumenpreis->setText(a.sVolumenpreis.isEmpty() ? QString()
                                                           : QStringLiteral("Volumenpreis: ") + a.sVolumenpreis);
        lblVolumenpreis->setVisible(!a.sVolumenpreis.isEmpty());
        lblFreivolumenHinweis->setText(a.sFreivolumenHinweis);
        lblFreivolumenHinweis->setVisible(!a.sFreivolumenHinweis.isEmpty());
    }
    for (int i = 0; i < 2; ++i) {
        const std::optional<Budgetanzeige>& b = i == 0 ? a.monatsbudget : a.wochenbudget;
        if (!b)
            continue;
        lblBudgetVerbraucht[i]->setText(b->sVerbraucht);
        lblBudgetUebrig[i]->setText(b->sUebrig);
        lblBudgetUebrig[i]->setStyleSheet(b->uebrigRot ? Dunkelrot : Dunkelblau);
        lblBudgetProzent[i]->setText(b->sProzent);
        lblBudgetPrognose[i]->setText(b->sPrognose);
        // balkenWert is divided by 100 to match the maximum set in einrichten. Example: a
        // balkenWert of 130000 against a maximum of 1000 is capped at 1000.
        prgBudget[i]->setValue(static_cast<int>(std::min<long long>(b->balkenWert / 100, prgBudget[i]->maximum())));
    }
    // Kept so a download calculator opened later starts with the latest price.
    m_volumenpreis = a.sVolumenpreis;
    if (m_downloadrechner)
        m_downloadrechner->tarifzeileSetzen(lblProvName->text(), m_volumenpreis);
}

// Stores at most 64 characters, so a tip set before the tray exists can be applied by
// trayEinrichten.
void frmCounter::trayTippSetzen(const QString& tipp)
{
    m_trayTipp = tipp.left(64);
    if (m_tray)
        m_tray->setToolTip(m_trayTipp);
}

void frmCounter::symboleZeigen(bool einheitenwarnung, bool stumm, bool vorEinheitsende)
{
    // The window shows the red telephone first; the tray keeps the picture
    // of "Vor Einheitsende trennen", which hangs up before the unit ends.
    setWindowIcon(programmsymbol(einheitenwarnung  ? Symbolzustand::Einheitenwarnung
                                 : vorEinheitsende ? Symbolzustand::RechtzeitigTrennen
                                                   : Symbolzustand::Verbunden));
    // Example: with both the unit warning and vorEinheitsende set, the window shows the warning
    // and the tray shows RechtzeitigTrennen. Mute shows only in the tray.
    if (m_tray)
        m_tray->setIcon(programmsymbol(vorEinheitsende    ? Symbolzustand::RechtzeitigTrennen
                                       : einheitenwarnung ? Symbolzustand::Einheitenwarnung
                                       : stumm            ? Symbolzustand::Stumm
                                                          : Symbolzustand::Verbunden));
    // The tray entry exists only after trayEinrichten, so it is checked for null. The toolbar
    // action always exists.
    if (mnuStummschalten)
        mnuStummschalten->setChecked(stumm);
    tbStummschalten->setChecked(stumm);
    tbVorEinheitsende->setChecked(vorEinheitsende);
    if (mnuVorEinheitsende)
        mnuVorEinheitsende->setChecked(vorEinheitsende);
}

void frmCounter::trennzustandZeigen(bool autoTrennen, bool aufrechterhalten)
{
    // Each menu entry exists only when einrichten enabled its feature, so both are checked for
    // null.
    if (mnuAutoTrennen)
        mnuAutoTrennen->setChecked(autoTrennen);
    tbAutoTrennen->setChecked(autoTrennen);
    if (mnuAufrechterhalten)
        mnuAufrechterhalten->setChecked(aufrechterhalten);
    tbAufrechterhalten->setChecked(aufrechterhalten);
}

void frmCounter::ipAdresseSetzen(const QString& adresse)
{
    txtIpAdresse->setText(adresse);
}

// Calls m_logik without a check, so logikAnschliessen must have run. The logic is told first,
// before the window changes.
void frmCounter::zeigen(bool minimiert)
{
    m_logik->minimiertSetzen(minimiert);
    if (minimiert) {
        chkMinimieren->setVisible(false);
        // Resets the toolbar description so the page shows its default text when the window comes
        // back.
        aktionUnterMaus(-1);
        // While minimized, the tray tip carries the current phone fee text.
        trayTippSetzen(QStringLiteral("Tarimon - Gebühren: ") + lblKosten->text());
        // With a tray icon the window lives in the tray; without one it
        // stays reachable in the task bar.
        if (m_tray)
            hide();
        else
            showMinimized();
        return;
    }
    trayTippSetzen(QStringLiteral("Tarimon - Verbunden"));
    showNormal();
    raise();
    activateWindow();
    // Refreshes the counters at once, so the shown values are not stale until the next timer tick.
    m_logik->UpdateTimerNow();
}

void frmCounter::auflegenZeigen()
{
    // Only one hang-up notice is created; later calls return while m_auflegen is set.
    if (m_auflegen)
        return;
    // A tool window parented to the counter that stays on top, so it belongs to the counter window
    // while the line is being dropped.
    auto* fenster = new QLabel(QStringLiteral("Auflegen..."), this, Qt::Tool | Qt::WindowStaysOnTopHint);
    fenster->setAlignment(Qt::AlignCenter);
    fenster->setMinimumSize(200, 60);
    fenster->setWindowTitle(QStringLiteral("Auflegen..."));
    fenster->show();
    m_auflegen = fenster;
}

void frmCounter::verbergen()
{
    // Set first so the close requests that follow are accepted by closeEvent without asking the
    // logic.
    m_programmSchliesst = true;
    if (m_auflegen)
        m_auflegen->close();
    if (m_downloadrechner)
        m_downloadrechner->close();
    if (m_tray)
        m_tray->hide();
    hide();
}

void frmCounter::downloadrechnerZeigen()
{
    // Created on first use. WA_DeleteOnClose makes Qt delete it when it is closed.
    if (!m_downloadrechner) {
        m_downloadrechner =
            new frmDownloadCalculator(m_umgebung.einstellungen, m_umgebung.format, m_einrichtung.volumenpreis);
        m_downloadrechner->setAttribute(Qt::WA_DeleteOnClose);
        // Seeds the tariff line; anzeigen keeps it current while the window is open.
        m_downloadrechner->tarifzeileSetzen(lblProvName->text(), m_volumenpreis);
    }
    // Without a screen the window is not shown; its tariff and cost lines are printed to stderr
    // instead.
    if (m_umgebung.ohneBildschirm) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(m_downloadrechner->lblTarif->text()),
                     qPrintable(m_downloadrechner->lblKosten->text()));
        return;
    }
    m_downloadrechner->showNormal();
    m_downloadrechner->raise();
    m_downloadrechner->activateWindow();
}

void frmCounter::zusammenfassungOeffnen(const Zusammenfassungsdaten& daten)
{
    Zusammenfassungslogik::Rahmen rahmen;
    rahmen.beendenModus = m_logik->beendenModus();
    // The store choice is offered only when the service rights include NichtSpeichern.
    rahmen.speichernWaehlbar = m_umgebung.dienst.rechte.darf(Recht::NichtSpeichern);
    auto logik = std::make_unique<Zusammenfassungslogik>(daten, m_umgebung.einstellungen, m_kategorien,
                                                         m_umgebung.format, rahmen);
    Dienstanbindung& dienst = m_umgebung.anbindung;
    const auto grenze = m_umgebung.trAppGrenze;
    // The callback asks the connection end to open the category editor. When that returns false,
    // the logic reports the history program as missing.
    auto* fenster = new Zusammenfassung(std::move(logik), [this, &dienst, grenze] {
        if (!Verbindungsabschluss::kategorienBearbeiten(dienst, grenze, m_umgebung.prozess.benutzerschluessel))
            m_logik->programmFehlt(QStringLiteral("Tarimon-Verlauf"));
    });
    // The inputs the user made are passed to the logic when the summary closes.
    connect(fenster, &Zusammenfassung::geschlossen, this,
            [this](const Zusammenfassungseingaben& eingaben) { m_logik->zusammenfassungGeschlossen(eingaben); });
    // Kept so zusammenfassungBestaetigen and kategorienNeuLaden can reach the open summary.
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
    // Does nothing when no summary is open.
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
    // Closes at once during program shutdown, before a logic is attached, or when no recording
    // runs.
    if (m_programmSchliesst || !m_logik || !m_logik->laeuft()) {
        ereignis->accept();
        return;
    }
    // spontaneous() tells the logic whether the close came from the user or window system rather
    // than from a close() call in code.
    if (!m_logik->schliessenAnfragen(ereignis->spontaneous())) {
        ereignis->ignore();
        return;
    }
    ereignis->ignore(); // the end hides the window; it goes once the record is stored
    m_logik->beenden();
}

void frmCounter::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape minimizes the window like the Minimieren button, once a logic is attached; other keys
    // take the normal path.
    if (ereignis->key() == Qt::Key_Escape && m_logik) {
        zeigen(true);
        return;
    }
    QWidget::keyPressEvent(ereignis);
}

void frmCounter::changeEvent(QEvent* ereignis)
{
    // Keeps the logic's minimized state right when the user minimizes or restores through the
    // title bar, not only through zeigen.
    if (m_logik && ereignis->type() == QEvent::WindowStateChange)
        m_logik->minimiertSetzen(isMinimized());
    QWidget::changeEvent(ereignis);
}

} // namespace tarimon
