// The window "Tarifgrafik".
#include "tariff-graph/gui/frmTarifgrafik.h"

#include "platform/endpunkte/EndpunktProtokoll.h"
#include "platform/endpunkte/EndpunktSender.h"
#include "tariff-graph/Tarifblickstart.h"
#include "tariff-graph/gui/Bildausgabe.h"
#include "tariff-graph/gui/Diagrammfeld.h"
#include "tariff-graph/gui/frmFavoriten.h"
#include "tariff-graph/gui/frmTariftree.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarimon::tarifgrafik {

namespace {

// The plain title for dialogs and for the window when it is not minimised.
const QString Titel = QStringLiteral("Tarifgrafik");

// Maps a view to the key stored as tab data and as view-action data; any view that is not E or T
// maps to "V". Tabs are found by key rather than position because the Einheitenlängen tab can be
// removed.
QString reiterSchluessel(Ansicht a)
{
    return a == Ansicht::Einheitenlaengen   ? QStringLiteral("E")
           : a == Ansicht::Tarifzeitenliste ? QStringLiteral("T")
                                            : QStringLiteral("V");
}

} // namespace

frmTarifgrafik::frmTarifgrafik(Tarifgrafik& grafik, Tarifblickstart& start, Dialoge& dialoge, Programmstarter& starter,
                               Ansicht ansicht, QWidget* eltern)
    : QMainWindow(eltern), m_grafik(grafik), m_start(start), m_dialoge(dialoge), m_starter(starter)
{
    setObjectName(QStringLiteral("frmTarifgrafik"));
    setWindowTitle(Titel);
    auto* mitte = new QWidget(this);
    setCentralWidget(mitte);

    m_tarifknopf = new QToolButton(mitte);
    m_tarifknopf->setArrowType(Qt::DownArrow);
    m_tarifknopf->setToolTip(QStringLiteral("Tarif auswählen"));
    m_ueberschrift = new QLabel(mitte);
    QFont fett = m_ueberschrift->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    m_ueberschrift->setFont(fett);
    // A right click on the heading opens the Tarif menu there, connected below.
    m_ueberschrift->setContextMenuPolicy(Qt::CustomContextMenu);
    m_vorwahl = new QLabel(mitte);
    m_vorwahl->setToolTip(QStringLiteral("Vorwahl für Call-by-Call (Netzkennzahl der Telefongesellschaft)"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_ueberschrift);
    kopf->addWidget(m_tarifknopf);
    kopf->addStretch();
    kopf->addWidget(m_vorwahl);

    m_eine = new QLabel(QStringLiteral("Eine"), mitte);
    m_cmbDauer = new QComboBox(mitte);
    m_cmbDauer->setObjectName(QStringLiteral("cmbDauer"));
    m_cmbDauer->setEditable(true);
    m_cmbDauer->addItems({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"),
                          QStringLiteral("30"), QStringLiteral("60")});
    // The validator allows 0 to 9999. anzeigen and dauerGeaendert further accept only 1 to 300
    // minutes.
    m_cmbDauer->setValidator(new QIntValidator(0, 9999, m_cmbDauer));
    // Durations typed by hand are not added to the drop-down list.
    m_cmbDauer->setInsertPolicy(QComboBox::NoInsert);
    m_cmbDauer->setAccessibleName(QStringLiteral("Verbindungsdauer in Minuten"));
    m_kostet = new QLabel(mitte);
    m_eine->setBuddy(m_cmbDauer);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(m_eine);
    zeile->addWidget(m_cmbDauer);
    zeile->addWidget(m_kostet);
    zeile->addStretch();

    m_reiter = new QTabBar(mitte);
    m_reiter->addTab(QStringLiteral("Verbindungsgebühren"));
    m_reiter->setTabData(0, QStringLiteral("V"));
    m_reiter->addTab(QStringLiteral("Einheitenlängen"));
    m_reiter->setTabData(1, QStringLiteral("E"));
    m_reiter->addTab(QStringLiteral("Tarifzeitenliste"));
    m_reiter->setTabData(2, QStringLiteral("T"));

    m_diagramm = new Diagrammfeld(m_grafik.texte(), mitte);
    m_liste = new QTreeWidget(mitte);
    m_liste->setRootIsDecorated(false);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setAccessibleName(QStringLiteral("Tarifzeitenliste"));
    m_stapel = new QStackedWidget(mitte);
    m_stapel->addWidget(m_diagramm);
    m_stapel->addWidget(m_liste);
    m_statuszeile = new QLabel(mitte);
    m_statuszeile->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(mitte);
    layout->addLayout(kopf);
    layout->addLayout(zeile);
    layout->addWidget(m_reiter);
    layout->addWidget(m_stapel, 1);
    layout->addWidget(m_statuszeile);

    menuesAufbauen();

    connect(m_tarifknopf, &QToolButton::clicked, this, [this] { auswahlOeffnen(false); });
    connect(m_ueberschrift, &QLabel::customContextMenuRequested, this,
            [this](const QPoint& p) { m_tarifmenue->popup(m_ueberschrift->mapToGlobal(p)); });
    connect(m_cmbDauer, &QComboBox::currentTextChanged, this, &frmTarifgrafik::dauerGeaendert);
    // The view changes once the click has ended, not while the tab moves.
    connect(m_reiter, &QTabBar::currentChanged, this, [this] {
        if (!m_fuellt)
            QTimer::singleShot(0, this, &frmTarifgrafik::anzeigen);
    });
    connect(m_diagramm, &Diagrammfeld::balkenGezeigt, m_statuszeile, &QLabel::setText);

    // The time marker moves with the minute.
    auto* uhr = new QTimer(this);
    connect(uhr, &QTimer::timeout, this, &frmTarifgrafik::minutenPruefen);
    // The timer checks every second. minutenPruefen redraws only when the shown minute has
    // changed.
    uhr->start(1000);

    // m_fuellt silences dauerGeaendert and anzeigen while the stored duration and the start view
    // are set. The single drawing happens through tarifAnzeigen at the end.
    m_fuellt = true;
    m_cmbDauer->setEditText(QString::number(m_grafik.dauer()));
    ansichtWaehlen(ansicht);
    m_fuellt = false;
    // Centred on the screen; a low screen leaves room for the panel.
    if (const QScreen* bildschirm = screen()) {
        const QRect frei = bildschirm->availableGeometry();
        // The window is at most 820 x 560. On an available height of 699 or less, 30 pixels are
        // also held back: a 600-pixel height gives 560, a 500-pixel height gives 470.
        resize(std::min(820, frei.width()), std::min(560, frei.height() - (frei.height() <= 699 ? 30 : 0)));
        move(frei.center() - rect().center());
    }
    tarifAnzeigen(m_grafik.wahl().schluessel);
}

frmTarifgrafik::~frmTarifgrafik() = default;

void frmTarifgrafik::menuesAufbauen()
{
    // The country decides the spelling of Schließen and whether the Austrian tariff-variant menu
    // exists.
    const Land land = m_grafik.texte().format().land;
    m_tarifmenue = menuBar()->addMenu(QStringLiteral("&Tarif"));
    m_tarifmenue->addAction(QStringLiteral("&Neues Fenster"), QKeySequence::New, this,
                            [this] { neuesFenster(QString()); });
    m_tarifmenue->addAction(QStringLiteral("&Tarif auswählen..."), QKeySequence(Qt::CTRL | Qt::Key_T), this,
                            [this] { auswahlOeffnen(false); });
    m_tarifmenue->addAction(QStringLiteral("&Vergleichen mit..."), QKeySequence(Qt::CTRL | Qt::Key_M), this,
                            [this] { auswahlOeffnen(true); });
    m_vergleichEnde =
        m_tarifmenue->addAction(QStringLiteral("Vergleich &beenden"), this, &frmTarifgrafik::vergleichBeenden);
    // Ending a comparison stays disabled until vergleichen has set one.
    m_vergleichEnde->setEnabled(false);
    m_tarifmenue->addSeparator();
    m_tarifmenue->addAction(QStringLiteral("E&igenschaften"), this, [this] {
        eigenschaften(m_grafik.wahl().schluessel, m_grafik.wahl().internettarif, false);
    });
    m_tarifmenue->addAction(QStringLiteral("Speichern &unter..."), QKeySequence::Save, this,
                            &frmTarifgrafik::speichernUnter);
    m_tarifmenue->addSeparator();
    m_tarifmenue->addAction(land == Land::Schweiz ? QStringLiteral("&Schliessen") : QStringLiteral("&Schließen"), this,
                            &QWidget::close);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->addAction(QStringLiteral("&Kopieren"), QKeySequence::Copy, this, &frmTarifgrafik::kopieren);

    QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    m_tagtypen = new QActionGroup(this);
    const char16_t* tage[] = {u"&Werktag", u"W&ochenende", u"&Feiertag"};
    // Day types 1 to 3 are stored as action data and compared with the band list's tagtyp in
    // texteSetzen; Alt+1 to Alt+3 pick them.
    for (int t = 1; t <= 3; ++t) {
        QAction* a = ansicht->addAction(QString::fromUtf16(tage[t - 1]));
        a->setCheckable(true);
        a->setData(t);
        a->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + t)));
        m_tagtypen->addAction(a);
        connect(a, &QAction::triggered, this, [this, t] { tagtypWaehlen(t); });
    }
    ansicht->addSeparator();
    m_ansichten = new QActionGroup(this);
    const std::pair<const char16_t*, Ansicht> ansichten[] = {{u"&Verbindungsgebühren", Ansicht::Verbindungsgebuehren},
                                                             {u"Einheiten&längen", Ansicht::Einheitenlaengen},
                                                             {u"&Tarifzeitenliste", Ansicht::Tarifzeitenliste}};
    int nummer = 1;
    for (const auto& [text, a] : ansichten) {
        QAction* aktion = ansicht->addAction(QString::fromUtf16(text));
        aktion->setCheckable(true);
        aktion->setData(reiterSchluessel(a));
        // Views get Ctrl+1 to Ctrl+3 in the order of the array above.
        aktion->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + nummer++)));
        m_ansichten->addAction(aktion);
        connect(aktion, &QAction::triggered, this, [this, a] { ansichtWaehlen(a); });
        // Remembered so that einheitenReiter can hide the action together with its tab.
        if (a == Ansicht::Einheitenlaengen)
            m_einheitenAktion = aktion;
    }

    if (land == Land::Oesterreich) {
        QMenu* variante = menuBar()->addMenu(QStringLiteral("Tarif&variante"));
        auto* gruppe = new QActionGroup(this);
        const char16_t* namen[] = {u"&Minimumtarif", u"&Standardtarif", u"Geschäftstarif &1", u"Geschäftstarif &2",
                                   u"Geschäftstarif &3"};
        const int modell = m_grafik.optionen().Tarifmodel;
        for (int m = 1; m <= 5; ++m) {
            QAction* a = variante->addAction(QString::fromUtf16(namen[m - 1]));
            a->setCheckable(true);
            // With model 5 no item is marked.
            a->setChecked(m == modell && m <= 4);
            gruppe->addAction(a);
            // Choosing a variant changes the model and redraws with the new costs.
            connect(a, &QAction::triggered, this, [this, m] {
                m_grafik.tarifmodellWaehlen(m);
                anzeigen();
            });
        }
    }

    m_favoritenmenue = menuBar()->addMenu(QStringLiteral("&Favoriten"));
    favoritenmenueAufbauen();

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&?"));
    // There is no help file on this platform.
    QAction* themen = hilfe->addAction(QStringLiteral("&Hilfethemen"));
    themen->setEnabled(false);
    hilfe->addSeparator();
    hilfe->addAction(QStringLiteral("Inf&o"), this,
                     [this] { m_dialoge.information(QStringLiteral("Tarifgrafik - Version 2.5  (2.5.0000)"), Titel); });
}

void frmTarifgrafik::favoritenmenueAufbauen()
{
    // The menu is rebuilt entirely, so adding and managing favourites both just call this again.
    m_favoritenmenue->clear();
    m_favoritenmenue->addAction(QStringLiteral("&Zu Favoriten hinzufügen"), QKeySequence(Qt::CTRL | Qt::Key_D), this,
                                [this] { favoritHinzufuegen(m_grafik.wahl().schluessel); });
    m_favoritenVerwalten = m_favoritenmenue->addAction(QStringLiteral("&Favoriten verwalten..."), this,
                                                       &frmTarifgrafik::favoritenVerwalten);
    m_favoritenmenue->addSeparator();
    const QStringList eintraege = m_grafik.favoriten().eintraege();
    // Managing is offered only when there are entries.
    m_favoritenVerwalten->setEnabled(!eintraege.isEmpty());
    if (eintraege.isEmpty()) {
        m_favoritenmenue->addAction(QStringLiteral("(keine)"))->setEnabled(false);
        return;
    }
    // At most Favoriten::Hoechstzahl entries are shown. Trennlinie entries become menu separators.
    for (const QString& e : eintraege.mid(0, Favoriten::Hoechstzahl)) {
        if (e == Favoriten::Trennlinie) {
            m_favoritenmenue->addSeparator();
            continue;
        }
        // The key is captured by value, so each item keeps its own key after `eintraege` is gone.
        m_favoritenmenue->addAction(Favoriten::menutext(e), this, [this, e] { tarifAnzeigen(e); });
    }
}

void frmTarifgrafik::favoritHinzufuegen(const QString& schluessel)
{
    // The change is made on a copy and saved only when it was actually added. The save result is
    // not checked, and the menu is rebuilt from the stored favourites.
    Favoriten f = m_grafik.favoriten();
    switch (f.hinzufuegen(schluessel)) {
    case Favoriten::Hinzufuegen::ZuViele:
        m_dialoge.warnung(Tarifgrafiktexte::zuVieleFavoriten(), Titel);
        return;
    case Favoriten::Hinzufuegen::Vorhanden:
        return;
    case Favoriten::Hinzufuegen::Hinzugefuegt:
        (void)m_grafik.favoritenSpeichern(f);
        favoritenmenueAufbauen();
        return;
    }
}

void frmTarifgrafik::favoritenVerwalten()
{
    frmFavoriten dialog(m_grafik.favoriten().eintraege(), m_dialoge, this);
    // The dialog is built but not shown when nobody is there to use it.
    if (m_dialoge.unbeaufsichtigt())
        return; // nobody to arrange them: as if cancelled
    if (dialog.exec() != QDialog::Accepted)
        return;
    (void)m_grafik.favoritenSpeichern(Favoriten(dialog.eintraege()));
    favoritenmenueAufbauen();
}

void frmTarifgrafik::auswahlOeffnen(bool zumVergleich)
{
    // The selection tree is created once, with its connections, and reused for every later
    // opening.
    if (!m_auswahl) {
        m_auswahl = new frmTariftree(m_start.tabellen(), m_start.daten(), m_grafik.texte().format().land,
                                     m_start.benutzer(), m_dialoge, this);
        connect(m_auswahl, &frmTariftree::gewaehlt, this, [this](const QString& s) {
            if (m_auswahlZumVergleich)
                vergleichen(s);
            else
                tarifAnzeigen(s);
        });
        connect(m_auswahl, &frmTariftree::inNeuemFenster, this, &frmTarifgrafik::neuesFenster);
        connect(m_auswahl, &frmTariftree::zuFavoriten, this, &frmTarifgrafik::favoritHinzufuegen);
        connect(m_auswahl, &frmTariftree::eigenschaften, this,
                [this](const QString& s, bool provider) { eigenschaften(s, provider, true); });
    }
    // Set on each opening and read when a tariff is picked, it decides whether the pick is
    // compared or shown.
    m_auswahlZumVergleich = zumVergleich;
    // For a comparison that is already running, the tree opens at the compared tariff; otherwise
    // it opens at the shown one. It appears below the heading's lower left corner.
    m_auswahl->oeffnen(zumVergleich && m_vergleich ? m_vergleich->schluessel : m_grafik.wahl().schluessel,
                       m_ueberschrift->mapToGlobal(QPoint(0, m_ueberschrift->height())));
}

void frmTarifgrafik::neuesFenster(const QString& schluessel)
{
    // The new process gets the tariff key first, when there is one, then the current user after
    // /Benutzer.
    QStringList argumente;
    if (!schluessel.isEmpty())
        argumente << schluessel;
    argumente << QStringLiteral("/Benutzer") << m_start.benutzer();
    if (!m_starter.starten(QStringLiteral("Tarifblick"), argumente))
        m_dialoge.fehlermeldung(QStringLiteral("Die Datei Tarifblick konnte nicht gefunden werden!\n"
                                               "Bitte installieren Sie Vantor Tarimon neu."),
                                Titel);
}

void frmTarifgrafik::eigenschaften(const QString& schluessel, bool internettarif, bool ausDemBaum)
{
    const Tarifwahl w = Tarifwahl::aus(schluessel);
    // A provider tariff takes its carrier from the parsed selection; any other takes it from the
    // tree key.
    const QString carrier = internettarif ? w.carrier : tarife::Tarifbaum::carrierVon(schluessel);
    // Built-in carriers have no editor, so only an information text is shown.
    if (!internettarif && Tarifgrafikdaten::istEingebaut(carrier)) {
        m_dialoge.information(Tarifgrafiktexte::eingebauteEigenschaften(carrier, ausDemBaum), Titel);
        return;
    }
    // An editor of the carrier that is open already comes to the front; it
    // listens under its window title.
    if (!internettarif) {
        const EndpunktSender sender(m_start.ordner().laufzeitordner());
        const QString fenster = endpunktprotokoll::titelName(QStringLiteral("Eigenschaften von ") + carrier);
        // If an editor for the carrier answers and accepts the request to restore its window,
        // nothing is started. If either step fails, a new editor is launched.
        if (sender.existiert(fenster) && sender.wiederherstellenAnfordern(fenster).ok())
            return;
    }
    // The programs report their changes to the counter themselves; there is
    // no window of ours they could tell, hence endpoint 0.
    const QString programm = internettarif ? QStringLiteral("Providerwerk") : QStringLiteral("Carrierwerk");
    const QStringList argumente = {QStringLiteral("/Prop"), carrier,
                                   QStringLiteral("/Usr"),  m_start.benutzer(),
                                   QStringLiteral("/hWnd"), QStringLiteral("0")};
    if (!m_starter.starten(programm, argumente))
        m_dialoge.fehlermeldung(QStringLiteral("Die Datei %1 konnte nicht gefunden werden!\n"
                                               "Bitte installieren Sie Vantor Tarimon neu.")
                                    .arg(programm),
                                Titel);
}

void frmTarifgrafik::kopieren()
{
    const std::optional<Diagrammdaten>& d = m_diagramm->daten();
    if (!d)
        return;
    const Tarifzeichnung zeichnung(m_grafik.texte());
    // The clipboard image follows the screen's pixel ratio. At a ratio of 2, 0.5 pixel per twip
    // gives 2050 x 1000 pixels for a chart without a comparison.
    QGuiApplication::clipboard()->setImage(Bildausgabe::bild(zeichnung, *d, 0.25 * devicePixelRatioF()));
    m_dialoge.information(Tarifgrafiktexte::kopiert(), Titel);
}

void frmTarifgrafik::speichernUnter()
{
    const std::optional<Diagrammdaten>& d = m_diagramm->daten();
    // With nothing drawn, or nobody present to pick a file, nothing is saved.
    if (!d || m_dialoge.unbeaufsichtigt())
        return;
    QString filter;
    const QString datei = QFileDialog::getSaveFileName(this, QStringLiteral("Tarifgrafik speichern unter"),
                                                       QStringLiteral("Tarifgrafik.png"),
                                                       QStringLiteral("PNG-Bild (*.png);;SVG-Grafik (*.svg)"), &filter);
    if (datei.isEmpty())
        return;
    QString ziel = datei;
    // Bildausgabe chooses the format by the file ending. A name without one gets it from the
    // chosen filter, so "Tarifgrafik" with the SVG filter becomes "Tarifgrafik.svg".
    if (!ziel.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
        !ziel.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        ziel += filter.contains(QStringLiteral("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    const Erfolg e = Bildausgabe::speichern(ziel, Tarifzeichnung(m_grafik.texte()), *d);
    if (!e)
        m_dialoge.fehlermeldung(e.fehler().beschreibung, Titel);
}

void frmTarifgrafik::vergleichen(const QString& schluessel)
{
    // The comparison stays active across tariff, view and day changes until vergleichBeenden
    // clears it.
    m_vergleich = Tarifwahl::aus(schluessel);
    m_vergleichEnde->setEnabled(true);
    anzeigen();
}

void frmTarifgrafik::vergleichBeenden()
{
    m_vergleich.reset();
    m_vergleichEnde->setEnabled(false);
    anzeigen();
}

void frmTarifgrafik::tarifAnzeigen(const QString& schluessel)
{
    // Clearing the remembered key lets anzeigen warn again about a missing tariff, even when the
    // same key is chosen anew.
    m_gemeldet.clear();
    m_grafik.tarifWaehlen(schluessel);
    const Tarifwahl& w = m_grafik.wahl();
    m_ueberschrift->setText(w.ueberschrift());
    // The title shows the tariff only while the window is minimised; changeEvent updates it when
    // the state changes.
    if (isMinimized())
        setWindowTitle(w.ueberschrift() + QStringLiteral(" - ") + Titel);
    anzeigen();
}

Ansicht frmTarifgrafik::ansicht() const
{
    // The view is read from the current tab's key; an unknown key counts as Verbindungsgebuehren.
    const QString s = m_reiter->tabData(m_reiter->currentIndex()).toString();
    return s == QStringLiteral("E")   ? Ansicht::Einheitenlaengen
           : s == QStringLiteral("T") ? Ansicht::Tarifzeitenliste
                                      : Ansicht::Verbindungsgebuehren;
}

void frmTarifgrafik::ansichtWaehlen(Ansicht a)
{
    // Changing the tab may also queue a deferred anzeigen through currentChanged unless m_fuellt
    // is set; the direct call draws at once.
    for (int i = 0; i < m_reiter->count(); ++i)
        if (m_reiter->tabData(i).toString() == reiterSchluessel(a))
            m_reiter->setCurrentIndex(i);
    anzeigen();
}

void frmTarifgrafik::tagtypWaehlen(int tagtyp)
{
    m_grafik.tagtypWaehlen(tagtyp);
    anzeigen();
}

void frmTarifgrafik::einheitenReiter(bool vorhanden)
{
    // m_fuellt keeps the tab-change handler from redrawing while tabs are inserted or removed
    // here.
    m_fuellt = true;
    int stelle = -1;
    for (int i = 0; i < m_reiter->count(); ++i)
        if (m_reiter->tabData(i).toString() == QStringLiteral("E"))
            stelle = i;
    if (vorhanden && stelle < 0) {
        // Inserted as second tab; the selected tab stays selected.
        const QString vorher = m_reiter->tabData(m_reiter->currentIndex()).toString();
        m_reiter->insertTab(1, QStringLiteral("Einheitenlängen"));
        m_reiter->setTabData(1, QStringLiteral("E"));
        for (int i = 0; i < m_reiter->count(); ++i)
            if (m_reiter->tabData(i).toString() == vorher)
                m_reiter->setCurrentIndex(i);
    } else if (!vorhanden && stelle >= 0) {
        // If the tab being removed is current, the first tab is selected before removal.
        if (m_reiter->currentIndex() == stelle)
            m_reiter->setCurrentIndex(0);
        m_reiter->removeTab(stelle);
    }
    m_einheitenAktion->setVisible(vorhanden);
    m_fuellt = false;
}

void frmTarifgrafik::texteSetzen(const Bandliste& liste)
{
    const Ansicht a = ansicht();
    // On a CityWeekend weekday list the texts leave out "heute".
    const bool cityWeekend = m_grafik.wahl().zone == QStringLiteral("CityWeekend") && liste.tagtyp == 1;
    // The duration box is needed only for the cost view.
    m_eine->setVisible(a == Ansicht::Verbindungsgebuehren);
    m_cmbDauer->setVisible(a == Ansicht::Verbindungsgebuehren);
    if (a == Ansicht::Verbindungsgebuehren)
        m_kostet->setText(cityWeekend ? QStringLiteral("-minütige Verbindung kostet:")
                                      : QStringLiteral("-minütige Verbindung kostet heute:"));
    else if (a == Ansicht::Einheitenlaengen)
        m_kostet->setText(cityWeekend ? QStringLiteral("Eine Tarifeinheit dauert in den einzelnen Tarifzeiten:")
                                      : QStringLiteral("Eine Tarifeinheit dauert heute in den einzelnen Tarifzeiten:"));
    else
        m_kostet->setText(cityWeekend ? QStringLiteral("Es gelten folgende Tarifzeiten im CityWeekend-Tarif:")
                                      : QStringLiteral("Heute gelten folgende Tarifzeiten:"));
    m_vorwahl->setText(liste.netzkennzahl);
    // In Austria a Friday afternoon is cheaper with AustriaDigital; the
    // menu says so (the bands stay those of a weekday).
    const bool freitag = m_grafik.texte().format().land == Land::Oesterreich && m_grafik.optionen().AustriaDigital &&
                         m_grafik.jetzt().date().dayOfWeek() == Qt::Friday;
    for (QAction* t : m_tagtypen->actions()) {
        // The day type of the shown list is marked, whichever day type was asked for.
        t->setChecked(t->data().toInt() == liste.tagtyp);
        if (t->data().toInt() == 1)
            t->setText(freitag ? QStringLiteral("&Werktag (Freitag mit Nachmittagsvergünstigung)")
                               : QStringLiteral("&Werktag"));
    }
    for (QAction* t : m_ansichten->actions())
        t->setChecked(t->data().toString() == reiterSchluessel(a));
}

void frmTarifgrafik::listeFuellen(const Bandliste& liste)
{
    m_liste->clear();
    QStringList kopf = {QStringLiteral("Uhrzeit"), QStringLiteral("Tarifzeit")};
    // A list with unit lengths drops the 1-minute column and adds a unit column.
    const QList<int> minuten =
        liste.mitEinheitenlaengen ? QList<int>{3, 5, 10, 30, 60} : QList<int>{1, 3, 5, 10, 30, 60};
    if (liste.mitEinheitenlaengen)
        kopf << QStringLiteral("Einheit");
    for (int m : minuten)
        kopf << QString::number(m) + QStringLiteral(" min");
    std::optional<Bandliste> vergleich;
    // Comparison columns appear only when the compared tariff's bands are found; otherwise the
    // list shows the main tariff alone.
    if (m_vergleich) {
        const Bandergebnis v = m_grafik.baenderVon(*m_vergleich);
        if (v.status == Bandstatus::Gefunden) {
            vergleich = v.liste;
            kopf << m_vergleich->ueberschrift() + QStringLiteral(" (") + QString::number(m_grafik.dauer()) +
                        QStringLiteral(" min)")
                 << QStringLiteral("Differenz");
        }
    }
    m_liste->setHeaderLabels(kopf);
    QList<QList<Geld>> kosten;
    for (int m : minuten)
        kosten.append(Tarifgrafik::kosten(liste, m));
    const QStringList vergleichszeilen =
        vergleich ? m_grafik.listenzeilen(liste, m_grafik.dauer(), &*vergleich) : QStringList();
    for (int i = 0; i < liste.baender.size(); ++i) {
        const Grafikband& b = liste.baender[i];
        QStringList spalten = {Tarifgrafiktexte::stunden(b), Tarifgrafiktexte::langname(b.name)};
        if (liste.mitEinheitenlaengen)
            spalten << m_grafik.texte().einheit(b.einheit);
        for (const QList<Geld>& k : kosten)
            spalten << m_grafik.texte().geld(k[i]);
        if (vergleich)
            spalten << vergleichszeilen[i].section(u'\t', 5, 6).split(u'\t');
        new QTreeWidgetItem(m_liste, spalten); // owned by the list
    }
    // The band in force now is selected.
    const int jetzt = m_grafik.aktuellesBand(liste);
    if (jetzt >= 0)
        m_liste->setCurrentItem(m_liste->topLevelItem(jetzt));
    m_liste->header()->resizeSections(QHeaderView::ResizeToContents);
}

void frmTarifgrafik::anzeigen()
{
    if (m_fuellt)
        return;
    const Bandergebnis e = m_grafik.baender();
    // A missing tariff clears both views. It is warned about once per key, after which the
    // selection opens from the event loop, unless nobody is present.
    if (e.status == Bandstatus::NichtEnthalten) {
        m_diagramm->leeren();
        m_liste->clear();
        // Said once per tariff, not on every redraw of the missing one.
        if (m_gemeldet == m_grafik.wahl().schluessel)
            return;
        m_gemeldet = m_grafik.wahl().schluessel;
        m_dialoge.warnung(Tarifgrafiktexte::nichtEnthalten(m_grafik.wahl().ueberschrift()), Titel);
        if (!m_dialoge.unbeaufsichtigt())
            QTimer::singleShot(0, this, [this] { auswahlOeffnen(false); });
        return;
    }
    if (e.status == Bandstatus::Lesefehler) {
        m_diagramm->leeren();
        m_dialoge.programmfehler(e.fehler, Titel);
        return;
    }
    // The tab is updated before ansicht() is read, since removing the Einheitenlängen tab can
    // change the current view.
    einheitenReiter(e.liste.mitEinheitenlaengen);
    texteSetzen(e.liste);
    // The minute of this drawing, which minutenPruefen compares against.
    m_minute = m_grafik.jetzt().toString(QStringLiteral("hh:mm"));
    const Ansicht a = ansicht();
    if (a == Ansicht::Tarifzeitenliste) {
        m_stapel->setCurrentWidget(m_liste);
        listeFuellen(e.liste);
        return;
    }
    m_stapel->setCurrentWidget(m_diagramm);
    bool ok = false;
    const int dauer = m_cmbDauer->currentText().toInt(&ok);
    // Only the cost view depends on the duration; outside 1 to 300 minutes it shows an empty
    // chart.
    if (a == Ansicht::Verbindungsgebuehren && (!ok || dauer < 1 || dauer > 300)) {
        m_diagramm->leeren();
        return;
    }
    std::optional<std::pair<Tarifwahl, Bandergebnis>> vergleich;
    if (m_vergleich) {
        const Bandergebnis v = m_grafik.baenderVon(*m_vergleich);
        // A compared tariff whose bands are not found is left out, and the chart shows the main
        // tariff alone.
        if (v.status == Bandstatus::Gefunden)
            vergleich = std::make_pair(*m_vergleich, v);
    }
    m_diagramm->setzen(m_grafik.diagramm(e, a == Ansicht::Einheitenlaengen, vergleich));
}

void frmTarifgrafik::dauerGeaendert(const QString& text)
{
    if (m_fuellt)
        return;
    bool ok = false;
    const int minuten = text.toInt(&ok);
    // An empty text, or a value below 1, clears the chart without a message.
    if (!ok || minuten < 1) {
        m_diagramm->leeren();
        return;
    }
    if (minuten > 300) {
        m_diagramm->leeren();
        m_dialoge.warnung(Tarifgrafiktexte::dauerZuLang(), Titel);
        // The reset to 3 waits until the current signal has returned. Setting the text runs
        // dauerGeaendert again, which saves 3 and redraws.
        QTimer::singleShot(0, this, [this] { m_cmbDauer->setEditText(QStringLiteral("3")); });
        return;
    }
    (void)m_grafik.dauerSpeichern(minuten);
    anzeigen();
}

void frmTarifgrafik::minutenPruefen()
{
    // The list has no time marker, and the chart is redrawn only when the minute changes.
    if (ansicht() == Ansicht::Tarifzeitenliste)
        return;
    if (m_grafik.jetzt().toString(QStringLiteral("hh:mm")) != m_minute)
        anzeigen();
}

void frmTarifgrafik::closeEvent(QCloseEvent* ereignis)
{
    (void)m_grafik.auswahlSpeichern();
    ereignis->accept();
}

void frmTarifgrafik::changeEvent(QEvent* ereignis)
{
    // While minimised, the title names the shown tariff.
    if (ereignis->type() == QEvent::WindowStateChange)
        setWindowTitle(isMinimized() ? m_grafik.wahl().ueberschrift() + QStringLiteral(" - ") + Titel : Titel);
    QMainWindow::changeEvent(ereignis);
}

void frmTarifgrafik::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_Escape) {
        // Escape goes through close(), so closeEvent still saves the selection.
        close();
        return;
    }
    QMainWindow::keyPressEvent(ereignis);
}

} // namespace tarimon::tarifgrafik
