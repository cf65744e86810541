/*
 * Builds the history window and keeps its views in step. The date bar chooses a period,
 * zeitraumLaden puts it into the date fields and the model, and aktualisieren then reads the
 * total, the group sums and the chart sums for the period the model holds. m_wirdGesetzt is raised
 * while code sets the period combo box or the date fields, so their change signals do not start a
 * second load. Comments and categories are written to the database first and copied into the model
 * only on success. Menu commands that would open a dialog write to standard error instead when no
 * one is watching.
 */
#include "history/gui/frmVerlauf.h"

#include "history/gui/Kostendiagramm.h"
#include "history/gui/Verlaufsdruck.h"
#include "history/gui/frmKategorien.h"
#include "history/gui/frmKategorienZuordnen.h"
#include "service/budgets/DatenbankKategorien.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon::verlauf {

namespace {

const QString Titel = QStringLiteral("Verbindungsverlauf");

// cmbSummen gets one entry per element in this order, and summenZeigen and summenNach map a combo
// index to a grouping through this list, so the two must stay in the same order.
const QList<std::pair<QString, Gruppierung>> Summenarten{
    {QStringLiteral("nach Verbindungsziel"), Gruppierung::Ziel}, {QStringLiteral("nach Tarifzone"), Gruppierung::Tarif},
    {QStringLiteral("nach Kategorie"), Gruppierung::Kategorie},  {QStringLiteral("pro Tag"), Gruppierung::Tag},
    {QStringLiteral("pro Woche"), Gruppierung::Woche},           {QStringLiteral("pro Monat"), Gruppierung::Monat}};

// Writes "title: text" as one line to standard error.
void ohneBildschirm(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(Titel), qPrintable(text));
}

} // namespace

frmVerlauf::frmVerlauf(const Verlaufsdatenbank& db, Verlaufstexte texte, int abrechnungstag, const QDate& heute,
                       Dialoge& dialoge, QWidget* eltern)
    : QMainWindow(eltern), m_db(db), m_texte(texte), m_abrechnungstag(abrechnungstag), m_dialoge(dialoge),
      m_modell(db, texte)
{
    setWindowTitle(Titel + QStringLiteral(" - Vantor Tarimon"));
    auto* mitte = new QWidget;
    auto* layout = new QVBoxLayout(mitte);

    auto* leiste = new QHBoxLayout;
    cmbZeitraum = new QComboBox;
    // art() casts the current index straight to Zeitraumart, so these entries must keep the order
    // of that enum.
    cmbZeitraum->addItems({QStringLiteral("Tag"), QStringLiteral("Woche"), QStringLiteral("Monat"),
                           QStringLiteral("Abrechnungszeitraum"), QStringLiteral("Zeitraum")});
    auto* cmdZurueck = new QPushButton(QStringLiteral("◀"));
    auto* cmdVor = new QPushButton(QStringLiteral("▶"));
    auto* cmdHeute = new QPushButton(QStringLiteral("Heute"));
    cmdZurueck->setToolTip(QStringLiteral("Vorheriger Zeitraum"));
    cmdVor->setToolTip(QStringLiteral("Nächster Zeitraum"));
    dtpVon = new QDateEdit;
    dtpBis = new QDateEdit;
    for (QDateEdit* d : {dtpVon, dtpBis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    leiste->addWidget(new QLabel(QStringLiteral("Zeitraum:")));
    leiste->addWidget(cmbZeitraum);
    leiste->addWidget(cmdZurueck);
    leiste->addWidget(dtpVon);
    leiste->addWidget(new QLabel(QStringLiteral("bis")));
    leiste->addWidget(dtpBis);
    leiste->addWidget(cmdVor);
    leiste->addWidget(cmdHeute);
    leiste->addStretch();
    layout->addLayout(leiste);

    tabAnsicht = new QTabWidget;
    tblVerbindungen = new QTableView;
    tblVerbindungen->setModel(&m_modell);
    tblVerbindungen->setSortingEnabled(true);
    tblVerbindungen->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    tblVerbindungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblVerbindungen->setSelectionMode(QAbstractItemView::SingleSelection);
    tblVerbindungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblVerbindungen->setContextMenuPolicy(Qt::ActionsContextMenu);
    tblVerbindungen->verticalHeader()->hide();
    tblVerbindungen->setWordWrap(false);
    tabAnsicht->addTab(tblVerbindungen, QStringLiteral("Verbindungen"));

    auto* summenSeite = new QWidget;
    auto* summenLayout = new QVBoxLayout(summenSeite);
    cmbSummen = new QComboBox;
    for (const auto& [name, art] : Summenarten)
        cmbSummen->addItem(QStringLiteral("Summen ") + name);
    tblSummen = new QTableWidget;
    tblSummen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblSummen->verticalHeader()->hide();
    summenLayout->addWidget(cmbSummen, 0, Qt::AlignLeft);
    summenLayout->addWidget(tblSummen);
    tabAnsicht->addTab(summenSeite, QStringLiteral("Summen"));

    auto* diagrammSeite = new QWidget;
    auto* diagrammLayout = new QVBoxLayout(diagrammSeite);
    cmbDiagramm = new QComboBox;
    cmbDiagramm->addItems({QStringLiteral("Kosten pro Tag"), QStringLiteral("Kosten pro Monat")});
    picDiagramm = new Kostendiagramm(texte);
    diagrammLayout->addWidget(cmbDiagramm, 0, Qt::AlignLeft);
    diagrammLayout->addWidget(picDiagramm, 1);
    tabAnsicht->addTab(diagrammSeite, QStringLiteral("Diagramm"));
    layout->addWidget(tabAnsicht, 1);

    lblSumme = new QLabel;
    statusBar()->addWidget(lblSumme, 1);
    setCentralWidget(mitte);
    menuesAnlegen();
    resize(980, 560);

    // Choosing another kind of period keeps the day in the from field. For example, switching from
    // Monat to Woche loads the week that holds the first day of the month shown.
    connect(cmbZeitraum, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_wirdGesetzt)
            zeitraumWaehlen(art(), dtpVon->date());
    });
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { blaettern(-1); });
    connect(cmdVor, &QPushButton::clicked, this, [this] { blaettern(1); });
    connect(cmdHeute, &QPushButton::clicked, this, [this, heute] { zeitraumWaehlen(art(), heute); });
    const auto datumGeaendert = [this] {
        if (m_wirdGesetzt)
            return;
        // A date typed in moves a fixed period there; a free range takes both dates.
        if (art() == Zeitraumart::Frei)
            freienZeitraumWaehlen(dtpVon->date(), std::max(dtpVon->date(), dtpBis->date()));
        else
            zeitraumWaehlen(art(), sender() == dtpBis ? dtpBis->date() : dtpVon->date());
    };
    connect(dtpVon, &QDateEdit::dateChanged, this, datumGeaendert);
    connect(dtpBis, &QDateEdit::dateChanged, this, datumGeaendert);
    connect(cmbSummen, &QComboBox::currentIndexChanged, this, [this] { summenZeigen(); });
    connect(cmbDiagramm, &QComboBox::currentIndexChanged, this, [this] { diagrammZeigen(); });

    // Sets Monat without firing the combo box handler, which would load a month around the date
    // field's default date; the real first load follows with `heute`.
    m_wirdGesetzt = true;
    cmbZeitraum->setCurrentIndex(static_cast<int>(Zeitraumart::Monat));
    m_wirdGesetzt = false;
    zeitraumWaehlen(Zeitraumart::Monat, heute);
}

void frmVerlauf::menuesAnlegen()
{
    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->addAction(QStringLiteral("&Exportieren..."), QKeySequence(QStringLiteral("Ctrl+E")), this,
                     &frmVerlauf::mnuExportieren_Click);
    datei->addAction(QStringLiteral("&Drucken..."), QKeySequence::Print, this, &frmVerlauf::mnuDrucken_Click);
    datei->addSeparator();
    datei->addAction(QStringLiteral("&Schließen"), QKeySequence(QStringLiteral("Ctrl+Q")), this, &QWidget::close);

    QMenu* bearbeiten = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    QAction* kommentar =
        bearbeiten->addAction(QStringLiteral("&Kommentar ändern..."), this, &frmVerlauf::mnuKommentar_Click);
    QAction* zuordnen = bearbeiten->addAction(QStringLiteral("Kategorien &zuordnen..."), this,
                                              &frmVerlauf::mnuKategorienZuordnen_Click);
    bearbeiten->addSeparator();
    bearbeiten->addAction(QStringLiteral("Kategorien &verwalten..."), this, &frmVerlauf::mnuKategorienVerwalten_Click);
    // With ActionsContextMenu these two actions form the table's right-click menu; a double-click
    // also opens the comment.
    tblVerbindungen->addActions({kommentar, zuordnen});
    connect(tblVerbindungen, &QTableView::doubleClicked, this, &frmVerlauf::mnuKommentar_Click);
}

Zeitraumart frmVerlauf::art() const
{
    return static_cast<Zeitraumart>(cmbZeitraum->currentIndex());
}

void frmVerlauf::zeitraumWaehlen(Zeitraumart art, const QDate& tag)
{
    // The combo box is changed only when needed, and then under m_wirdGesetzt, so its handler does
    // not reload the period with the old from date.
    if (cmbZeitraum->currentIndex() != static_cast<int>(art)) {
        m_wirdGesetzt = true;
        cmbZeitraum->setCurrentIndex(static_cast<int>(art));
        m_wirdGesetzt = false;
    }
    if (art == Zeitraumart::Frei)
        freienZeitraumWaehlen(tag, std::max(tag, dtpBis->date()));
    else
        zeitraumLaden(Zeitraum::um(art, tag, m_abrechnungstag));
}

void frmVerlauf::freienZeitraumWaehlen(const QDate& von, const QDate& bis)
{
    if (cmbZeitraum->currentIndex() != static_cast<int>(Zeitraumart::Frei)) {
        m_wirdGesetzt = true;
        cmbZeitraum->setCurrentIndex(static_cast<int>(Zeitraumart::Frei));
        m_wirdGesetzt = false;
    }
    zeitraumLaden({von, bis});
}

void frmVerlauf::blaettern(int schritte)
{
    // Shifts the model's current period by `schritte` periods of the selected kind; -1 and 1 come
    // from the arrow buttons.
    zeitraumLaden(zeitraum().verschoben(art(), schritte, m_abrechnungstag));
}

void frmVerlauf::zeitraumLaden(const Zeitraum& z)
{
    // An invalid period is dropped before any widget or the model changes.
    if (!z.gueltig())
        return;
    // The date fields are set under m_wirdGesetzt so their dateChanged handler does not load the
    // period a second time. The end field can be edited only for a free range.
    m_wirdGesetzt = true;
    dtpVon->setDate(z.von);
    dtpBis->setDate(z.bis);
    dtpBis->setEnabled(art() == Zeitraumart::Frei);
    m_wirdGesetzt = false;
    // The period is read again only after the model has taken it, because zeitraum() returns the
    // model's period.
    if (!gelungen(m_modell.laden(z)))
        return;
    tblVerbindungen->resizeColumnsToContents();
    aktualisieren();
}

void frmVerlauf::aktualisieren()
{
    // Nothing is read while the model holds no valid period.
    if (!m_modell.zeitraum().gueltig())
        return;
    const auto summe = m_db.summe(zeitraum());
    if (!gelungen(summe.ok() ? Erfolg() : Erfolg(summe.fehler())))
        return;
    lblSumme->setText(zeitraum().text() + QStringLiteral(": ") + m_texte.summenzeile(*summe));
    summenZeigen();
    diagrammZeigen();
}

void frmVerlauf::summenNach(Gruppierung gruppierung)
{
    // Only the index is set here; summenZeigen is called afterwards as well, so the sums are read
    // again even when the index was already selected and no change signal fired.
    for (qsizetype i = 0; i < Summenarten.size(); ++i) {
        if (Summenarten.at(i).second == gruppierung)
            cmbSummen->setCurrentIndex(static_cast<int>(i));
    }
    summenZeigen();
}

void frmVerlauf::summenZeigen()
{
    // max(0, …) turns the index -1 of an unselected combo box into the first grouping.
    const auto& [name, gruppierung] = Summenarten.at(std::max(0, cmbSummen->currentIndex()));
    const auto gruppen = m_db.summen(zeitraum(), gruppierung);
    if (!gelungen(gruppen.ok() ? Erfolg() : Erfolg(gruppen.fehler())))
        return;
    const auto summe = m_db.summe(zeitraum());
    // Uses the same column heads as the CSV sums, so the window and the file show the same
    // columns.
    const QStringList kopf = Csvschreiber::summenkopf(QString());
    tblSummen->clear();
    tblSummen->setColumnCount(static_cast<int>(kopf.size()));
    tblSummen->setHorizontalHeaderLabels(kopf);
    // One row per group plus a final row for the period's total.
    tblSummen->setRowCount(static_cast<int>(gruppen->size()) + 1);
    const auto zeile = [this](int z, const QString& titel, const Summe& s) {
        const QStringList felder = m_texte.summenzellen(titel, s);
        for (int sp = 0; sp < felder.size(); ++sp) {
            auto* zelle = new QTableWidgetItem(felder.at(sp));
            // Column 0 holds the group name; every other column is a figure and is right-aligned.
            if (sp > 0)
                zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblSummen->setItem(z, sp, zelle);
        }
    };
    int z = 0;
    for (const Gruppensumme& g : *gruppen)
        zeile(z++, g.name, g.summe);
    // If the total cannot be read, the last row shows an empty Summe and no box appears, because
    // the group sums above were already read.
    zeile(z, QStringLiteral("Summe"), summe.ok() ? *summe : Summe{});
    QFont fett = tblSummen->font();
    fett.setBold(true);
    // Makes the total row bold; this needs summenzellen to fill every column of the header.
    for (int sp = 0; sp < tblSummen->columnCount(); ++sp)
        tblSummen->item(z, sp)->setFont(fett);
    tblSummen->resizeColumnsToContents();
}

void frmVerlauf::diagrammNach(bool tage)
{
    // Index 0 is "Kosten pro Tag" and index 1 is "Kosten pro Monat". The explicit diagrammZeigen
    // that follows also redraws when the index did not change.
    cmbDiagramm->setCurrentIndex(tage ? 0 : 1);
    diagrammZeigen();
}

void frmVerlauf::diagrammZeigen()
{
    const bool tage = cmbDiagramm->currentIndex() == 0;
    // The chart's bars come from the same day or month grouping that the sums tab offers.
    const auto summen = m_db.summen(zeitraum(), tage ? Gruppierung::Tag : Gruppierung::Monat);
    if (!gelungen(summen.ok() ? Erfolg() : Erfolg(summen.fehler())))
        return;
    picDiagramm->zeigen(zeitraum(), tage, *summen);
}

bool frmVerlauf::gelungen(const Erfolg& e)
{
    if (!e)
        m_dialoge.fehlermeldung(e.fehler().beschreibung, Titel);
    return e.ok();
}

int frmVerlauf::gewaehlteZeile() const
{
    const QModelIndex i = tblVerbindungen->currentIndex();
    // Returns -1 when no row is current, which every caller treats as nothing to do.
    return i.isValid() ? i.row() : -1;
}

bool frmVerlauf::exportieren(const QString& pfad, Zahlenformat format)
{
    // Writes in the model's sort order, so the file lists the rows as the table shows them. The
    // returned count is not used, only its error.
    const auto anzahl = csvDateiSchreiben(m_db, zeitraum(), m_modell.sortierung(), format, pfad);
    return gelungen(anzahl.ok() ? Erfolg() : Erfolg(anzahl.fehler()));
}

bool frmVerlauf::kommentarSetzen(int zeile, const QString& kommentar)
{
    // A row outside the model is refused without a box.
    if (zeile < 0 || zeile >= m_modell.rowCount())
        return false;
    Verbindungseintrag e = m_modell.eintrag(zeile);
    // The database row is found by the entry's beginnzahl. The model row is replaced only after
    // the write succeeded, so the table never shows an unsaved comment.
    if (!gelungen(m_db.kommentarSetzen(e.beginnzahl, kommentar)))
        return false;
    e.Kommentar = kommentar;
    m_modell.eintragErsetzen(zeile, e);
    return true;
}

bool frmVerlauf::kategorienSetzen(int zeile, const QStringList& namen)
{
    if (zeile < 0 || zeile >= m_modell.rowCount())
        return false;
    Verbindungseintrag e = m_modell.eintrag(zeile);
    if (!gelungen(m_db.kategorienSetzen(e.beginnzahl, namen)))
        return false;
    // The model keeps the categories as one text joined with ", ".
    e.Kategorien = namen.join(QStringLiteral(", "));
    m_modell.eintragErsetzen(zeile, e);
    // Only the sums are refreshed, because the chosen grouping may be by category.
    summenZeigen();
    return true;
}

void frmVerlauf::mnuExportieren_Click()
{
    if (m_dialoge.unbeaufsichtigt()) {
        ohneBildschirm(QStringLiteral("Exportieren ist ohne Bildschirm nicht möglich; "
                                      "tarimon-bericht --csv schreibt dieselben Zeilen."));
        return;
    }
    QString filter;
    const QString deutsch = QStringLiteral("CSV, deutsches Zahlenformat (*.csv)");
    const QString einfach = QStringLiteral("CSV, einfaches Zahlenformat (*.csv)");
    // The suggested file name holds the period's first and last day in ISO format.
    const QString pfad = QFileDialog::getSaveFileName(
        this, QStringLiteral("Verbindungen exportieren"),
        QStringLiteral("Verbindungen %1 bis %2.csv")
            .arg(zeitraum().von.toString(Qt::ISODate), zeitraum().bis.toString(Qt::ISODate)),
        deutsch + QStringLiteral(";;") + einfach, &filter);
    if (pfad.isEmpty())
        return;
    (void)exportieren(pfad, filter == einfach ? Zahlenformat::Einfach : Zahlenformat::Deutsch);
}

void frmVerlauf::mnuDrucken_Click()
{
    if (m_dialoge.unbeaufsichtigt()) {
        ohneBildschirm(QStringLiteral("Drucken ist ohne Bildschirm nicht möglich."));
        return;
    }
    QPrinter drucker;
    QPrintDialog dialog(&drucker, this);
    dialog.setWindowTitle(QStringLiteral("Verbindungsverlauf drucken"));
    // A cancelled print dialog prints nothing; the printer chosen in the dialog is passed to
    // drucken.
    if (dialog.exec() != QDialog::Accepted)
        return;
    (void)gelungen(drucken(drucker, m_db, zeitraum(), m_modell.sortierung(), m_texte));
}

void frmVerlauf::mnuKommentar_Click()
{
    const int zeile = gewaehlteZeile();
    if (zeile < 0)
        return;
    const Verbindungseintrag& e = m_modell.eintrag(zeile);
    // When no one is watching, the current comment is printed and nothing is changed.
    if (m_dialoge.unbeaufsichtigt()) {
        ohneBildschirm(QStringLiteral("Kommentar zur Verbindung vom %1: %2")
                           .arg(zeittext(e.Beginn, Zahlenformat::Deutsch), e.Kommentar));
        return;
    }
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(
        this, QStringLiteral("Kommentar"),
        QStringLiteral("Kommentar zur Verbindung vom %1:").arg(zeittext(e.Beginn, Zahlenformat::Deutsch)), e.Kommentar,
        &ok);
    // On Cancel, ok stays false and the comment is kept.
    if (ok)
        (void)kommentarSetzen(zeile, text);
}

void frmVerlauf::mnuKategorienZuordnen_Click()
{
    const int zeile = gewaehlteZeile();
    if (zeile < 0)
        return;
    // The category list is read through a second source built on the same path, connection and
    // options as the history database.
    DatenbankKategorien quelle(m_db.pfad(), m_db.verbindung(), m_db.optionen());
    // The dialog is built even when no one is watching, so its ticked names can be printed.
    frmKategorienZuordnen dialog(quelle, m_modell.eintrag(zeile), this);
    if (m_dialoge.unbeaufsichtigt()) {
        ohneBildschirm(QStringLiteral("Kategorien der Verbindung: %1").arg(dialog.angekreuzte().join(u',')));
        return;
    }
    if (dialog.exec() == QDialog::Accepted)
        (void)kategorienSetzen(zeile, dialog.angekreuzte());
}

void frmVerlauf::mnuKategorienVerwalten_Click()
{
    frmKategorien dialog(m_db, m_dialoge, this);
    if (m_dialoge.unbeaufsichtigt()) {
        ohneBildschirm(QStringLiteral("Kategorien: %1").arg(dialog.namen().join(QStringLiteral(", "))));
        return;
    }
    dialog.exec();
    // The category list may have changed while the dialog was open, so the sums are read again.
    summenZeigen();
}

} // namespace tarimon::verlauf
