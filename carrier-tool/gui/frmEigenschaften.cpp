/*
 * Edits one carrier's tariff data in a tabbed dialog that has two roles. As the properties editor
 * it shows Allgemein, Tarifzonen, Tarifzeiten and Erweitert with an OK button; as two wizard steps
 * it shows only Tarifzonen and Tarifzeiten between Zurück and Weiter. Each zone, band, holiday and
 * copy change is written to Carrierbestand at once and the lists are reloaded from it, so m_zonen
 * and m_baender mirror the stored rows, row for row with the lists on screen. Only the Allgemein
 * fields wait for OK, and every message and question goes through Rueckfragen, the questions under
 * fixed keys.
 */
#include "carrier-tool/gui/frmEigenschaften.h"

#include "carrier-tool/Pruefungen.h"
#include "carrier-tool/Tarifexport.h"
#include "common/hilfen/Geldtext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarimon::carrier {

namespace {

// Double quote placed around names in message texts.
const QChar Q = u'"';

struct Typ {
    const char16_t* name;
    int wert;
};
// Zone types as shown and as stored in Tariftyp; this order is also the order of the type list in
// the zone dialog.
constexpr Typ Typen[] = {{u"Ortstarif", 1},      {u"Regionaltarif", 2}, {u"Ferntarif", 3},
                         {u"Auslandstarif", 10}, {u"Mobiltarif", 100},  {u"Servicetarif", 200}};

// Unknown values show as their number: 10 gives "Auslandstarif", but 7 gives "7".
QString typname(int wert)
{
    for (const Typ& t : Typen) {
        if (t.wert == wert)
            return QString::fromUtf16(t.name);
    }
    return QString::number(wert);
}

// The amount column: two decimals where they say all, else three or four.
QString betragstext(Geld g)
{
    // For example, 0.12 gives "0,12 €". 0.129 rounds to 0.13 at two places but stays 0.129 at
    // three, so it gives "€ 0,129", and 0.1234 needs all four decimals. The currency sign moves to
    // the front for the longer forms.
    if (g.gerundet(2) == g.gerundet(3))
        return festkommatext(g, 2, QStringLiteral(",")) + QStringLiteral(" €");
    if (g.gerundet(3) == g.gerundet(4))
        return QStringLiteral("€ ") + festkommatext(g, 3, QStringLiteral(","));
    return QStringLiteral("€ ") + festkommatext(g, 4, QStringLiteral(","));
}

QString einheitstext(float sekunden)
{
    // Exactly 60 seconds reads "Minute"; any other unit shows its count, so 30 gives "30 sek".
    return sekunden == 60.0f ? QStringLiteral("Minute") : QString::number(sekunden) + QStringLiteral(" sek");
}

class QtUrloeffner final : public Urloeffner {
public:
    // Hands the address to the desktop through QDesktopServices; oeffnen uses it when the
    // environment supplies no opener.
    bool oeffnen(const QUrl& adresse) override { return QDesktopServices::openUrl(adresse); }
};

} // namespace

frmEigenschaften::frmEigenschaften(Editorumgebung& umgebung, QString carrier, bool assistent, QWidget* eltern)
    : QDialog(eltern), m_u(umgebung), m_carrier(std::move(carrier)), m_assistent(assistent)
{
    setWindowTitle(assistent ? Assistent::Titel : QStringLiteral("Eigenschaften von ") + m_carrier);
    auto* layout = new QVBoxLayout(this);
    m_seiten = new QTabWidget;
    layout->addWidget(m_seiten, 1);

    // ---- Allgemein ----
    auto* allgemein = new QWidget;
    auto* fl = new QFormLayout(allgemein);
    txtNetzkennzahl = new QLineEdit;
    txtNetzkennzahl->setMaxLength(10);
    txtBeschreibung = new QPlainTextEdit;
    txtServicetelefon = new QLineEdit;
    txtServicetelefon->setMaxLength(30);
    txtEMail = new QLineEdit;
    txtEMail->setMaxLength(50);
    txtWebseite = new QLineEdit;
    txtWebseite->setMaxLength(255);
    lblTarifstand = new QLabel;
    // Builds a row of a stretching field and a button, and hands the button out through the
    // pointer. The three button pointers below are null only until their addRow calls have run,
    // and they are connected later.
    const auto mitKnopf = [](QLineEdit* feld, const QString& text, QPushButton** knopf) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(feld, 1);
        *knopf = new QPushButton(text);
        h->addWidget(*knopf);
        return w;
    };
    QPushButton* cmdWaehlen = nullptr;
    QPushButton* cmdSenden = nullptr;
    QPushButton* cmdWechseln = nullptr;
    fl->addRow(QStringLiteral("Netzkennzahl:"), txtNetzkennzahl);
    fl->addRow(QStringLiteral("Notizen:"), txtBeschreibung);
    fl->addRow(QStringLiteral("Servicetelefon:"), mitKnopf(txtServicetelefon, QStringLiteral("Wählen"), &cmdWaehlen));
    fl->addRow(QStringLiteral("E-Mail:"), mitKnopf(txtEMail, QStringLiteral("Senden..."), &cmdSenden));
    fl->addRow(QStringLiteral("Webseite:"), mitKnopf(txtWebseite, QStringLiteral("Wechseln zu"), &cmdWechseln));
    fl->addRow(lblTarifstand);
    // The Allgemein widgets are built in the wizard too but never shown, so laden and exportieren
    // can use them in either role. Without this tab, the wizard's Tarifzonen is index 0 and
    // Tarifzeiten index 1, which weiterGedrueckt and zurueckGedrueckt rely on.
    if (!assistent)
        m_seiten->addTab(allgemein, QStringLiteral("Allgemein"));

    // ---- Tarifzonen ----
    auto* zonen = new QWidget;
    auto* zl = new QVBoxLayout(zonen);
    if (assistent)
        zl->addWidget(new QLabel(QStringLiteral("Tarifzonen angeben")));
    lstZonen = new QTreeWidget;
    lstZonen->setHeaderLabels({QStringLiteral("Tarifzone"), QStringLiteral("Typ"), QStringLiteral("Abrechnungsart")});
    lstZonen->setRootIsDecorated(false);
    lstZonen->setContextMenuPolicy(Qt::CustomContextMenu);
    zl->addWidget(lstZonen, 1);
    auto* zk = new QHBoxLayout;
    auto* cmdZoneNeu = new QPushButton(QStringLiteral("Hinzufügen..."));
    auto* cmdZoneBearbeiten = new QPushButton(QStringLiteral("Bearbeiten..."));
    auto* cmdZoneEntfernen = new QPushButton(QStringLiteral("Entfernen"));
    zk->addStretch();
    zk->addWidget(cmdZoneNeu);
    zk->addWidget(cmdZoneBearbeiten);
    zk->addWidget(cmdZoneEntfernen);
    zl->addLayout(zk);
    m_seiten->addTab(zonen, QStringLiteral("Tarifzonen"));

    // ---- Tarifzeiten ----
    auto* zeiten = new QWidget;
    auto* tl = new QVBoxLayout(zeiten);
    if (assistent)
        tl->addWidget(new QLabel(QStringLiteral("Wählen Sie eine Tarifzone aus, und geben Sie dann unten ihre "
                                                "Tarifzeiten an:")));
    cmbZone = new QComboBox;
    tl->addWidget(cmbZone);
    // Tab 0 is Werktage, 1 Wochenenden and 2 Feiertage. Tab 2 has no bands of its own and shows
    // the holiday rule instead, and tagart maps it to Werktage.
    tabTage = new QTabBar;
    tabTage->addTab(QStringLiteral("Werktage"));
    tabTage->addTab(QStringLiteral("Wochenenden"));
    tabTage->addTab(QStringLiteral("Feiertage"));
    tl->addWidget(tabTage);
    // Page 0 holds the band list with its buttons and page 1 the holiday checkbox; baenderZeigen
    // switches between them.
    m_tagSeiten = new QStackedWidget;
    auto* baender = new QWidget;
    auto* bl = new QVBoxLayout(baender);
    bl->setContentsMargins(0, 0, 0, 0);
    lstBaender = new QTreeWidget;
    lstBaender->setHeaderLabels({QStringLiteral("Tarifzeit"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                                 QStringLiteral("Gebühren"), QStringLiteral("pro")});
    lstBaender->setRootIsDecorated(false);
    lstBaender->setContextMenuPolicy(Qt::CustomContextMenu);
    bl->addWidget(lstBaender, 1);
    auto* bk = new QHBoxLayout;
    auto* cmdBandNeu = new QPushButton(QStringLiteral("Hinzufügen..."));
    auto* cmdBandBearbeiten = new QPushButton(QStringLiteral("Bearbeiten..."));
    auto* cmdBandEntfernen = new QPushButton(QStringLiteral("Entfernen"));
    auto* cmdKopieren = new QPushButton(QStringLiteral("Kopieren nach..."));
    bk->addWidget(cmdKopieren);
    bk->addStretch();
    bk->addWidget(cmdBandNeu);
    bk->addWidget(cmdBandBearbeiten);
    bk->addWidget(cmdBandEntfernen);
    bl->addLayout(bk);
    m_tagSeiten->addWidget(baender);
    chkFeiertage = new QCheckBox;
    auto* feiertage = new QWidget;
    auto* ftl = new QVBoxLayout(feiertage);
    chkFeiertage->setStyleSheet(QStringLiteral("QCheckBox { }"));
    ftl->addWidget(chkFeiertage);
    ftl->addStretch();
    m_tagSeiten->addWidget(feiertage);
    tl->addWidget(m_tagSeiten, 1);
    m_seiten->addTab(zeiten, QStringLiteral("Tarifzeiten"));

    // ---- Erweitert ----
    if (!assistent) {
        auto* erweitert = new QWidget;
        auto* el = new QVBoxLayout(erweitert);
        el->addWidget(new QLabel(QStringLiteral("Die Tarife dieser Telefongesellschaft als Tarifdatei speichern, z. B. "
                                                "um sie an andere Benutzer weiterzugeben:")));
        auto* exp = new QPushButton(QStringLiteral("Exportieren..."));
        el->addWidget(exp, 0, Qt::AlignLeft);
        el->addStretch();
        m_seiten->addTab(erweitert, QStringLiteral("Erweitert"));
        connect(exp, &QPushButton::clicked, this, &frmEigenschaften::exportieren);
    }

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    cmdZurueck = new QPushButton(QStringLiteral("< Zurück"));
    cmdOk = new QPushButton(assistent ? QStringLiteral("Weiter >") : QStringLiteral("OK"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    cmdOk->setDefault(true);
    cmdZurueck->setVisible(assistent);
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdOk);
    knoepfe->addWidget(cmdAbbrechen);
    layout->addLayout(knoepfe);
    resize(600, 480);

    connect(cmdZoneNeu, &QPushButton::clicked, this, [this] { zoneBearbeiten(true); });
    connect(cmdZoneBearbeiten, &QPushButton::clicked, this, [this] { zoneBearbeiten(false); });
    connect(lstZonen, &QTreeWidget::itemDoubleClicked, this, [this] { zoneBearbeiten(false); });
    connect(cmdZoneEntfernen, &QPushButton::clicked, this, &frmEigenschaften::zoneEntfernen);
    connect(cmdBandNeu, &QPushButton::clicked, this, [this] { bandBearbeiten(true); });
    connect(cmdBandBearbeiten, &QPushButton::clicked, this, [this] { bandBearbeiten(false); });
    connect(lstBaender, &QTreeWidget::itemDoubleClicked, this, [this] { bandBearbeiten(false); });
    connect(cmdBandEntfernen, &QPushButton::clicked, this, &frmEigenschaften::bandEntfernen);
    connect(cmdKopieren, &QPushButton::clicked, this, &frmEigenschaften::kopieren);
    // Adds a right-click menu to a list; it opens only over an item, and its two actions run the
    // same code as the buttons. The menu lives on the stack, and exec blocks until it closes.
    const auto kontextmenue = [this](QTreeWidget* liste, std::function<void()> bearbeiten,
                                     std::function<void()> entfernen) {
        connect(liste, &QTreeWidget::customContextMenuRequested, this, [=, this](const QPoint& pos) {
            if (!liste->itemAt(pos))
                return;
            QMenu menue(this);
            connect(menue.addAction(QStringLiteral("Bearbeiten...")), &QAction::triggered, this, bearbeiten);
            connect(menue.addAction(QStringLiteral("Entfernen")), &QAction::triggered, this, entfernen);
            menue.exec(liste->viewport()->mapToGlobal(pos));
        });
    };
    kontextmenue(
        lstZonen, [this] { zoneBearbeiten(false); }, [this] { zoneEntfernen(); });
    kontextmenue(
        lstBaender, [this] { bandBearbeiten(false); }, [this] { bandEntfernen(); });
    // Choosing another zone or day tab reloads the bands shown; zonenZeigen blocks this signal
    // while refilling and then calls baenderZeigen itself.
    connect(cmbZone, &QComboBox::currentIndexChanged, this, [this] { baenderZeigen(); });
    connect(tabTage, &QTabBar::currentChanged, this, [this] { baenderZeigen(); });
    // The local zone copy changes only after the write has succeeded, so the holiday tab shows the
    // stored rule when it is drawn again.
    connect(chkFeiertage, &QCheckBox::clicked, this, [this](bool an) {
        // Written at once, as every change of the editor.
        if (fehler(m_u.bestand.feiertagsregelSetzen(m_carrier, gewaehlteZone(), an), QStringLiteral("Tarifzone")))
            return;
        for (Tarifzone& z : m_zonen) {
            if (z.name == gewaehlteZone())
                z.FeiertageWieWochenenden = an ? 1 : 0;
        }
    });
    // Each contact button first checks its text with the Urladresse rules; a text that does not
    // pass and an opener that fails both end in the same warning.
    connect(cmdWaehlen, &QPushButton::clicked, this, [this] {
        oeffnen(telefonadresse(txtServicetelefon->text()),
                QStringLiteral("Es konnte keine Verbindung zum Servicetelefon der Telefongesellschaft hergestellt "
                               "werden!"));
    });
    connect(cmdSenden, &QPushButton::clicked, this, [this] {
        oeffnen(mailadresse(txtEMail->text()), QStringLiteral("Die E-Mail-Adresse kann nicht geöffnet werden."));
    });
    connect(cmdWechseln, &QPushButton::clicked, this, [this] {
        oeffnen(webadresse(txtWebseite->text()), QStringLiteral("Die Webseite kann nicht geöffnet werden."));
    });
    // The same button means OK in the editor and Weiter in the wizard.
    connect(cmdOk, &QPushButton::clicked, this, [this] { m_assistent ? weiterGedrueckt() : okGedrueckt(); });
    connect(cmdZurueck, &QPushButton::clicked, this, &frmEigenschaften::zurueckGedrueckt);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmEigenschaften::reject);
    // Filled last, once every widget and connection exists.
    laden();
}

frmEigenschaften::~frmEigenschaften() = default;

// Returns 2 without showing anything when laden got no carrier row, which leaves
// m_zeile.Carriername empty. Otherwise it returns 0 once the dialog closes, whether by OK or by
// Abbrechen.
int frmEigenschaften::eigenschaftenAusfuehren()
{
    if (m_zeile.Carriername.isEmpty())
        return 2;
    exec();
    return 0;
}

// The result is the m_ende that weiterGedrueckt, zurueckGedrueckt or reject set before the dialog
// closed.
Editorende frmEigenschaften::assistentAusfuehren()
{
    exec();
    return m_ende;
}

void frmEigenschaften::laden()
{
    auto t = m_u.bestand.tarife(m_carrier);
    // On failure the fields stay empty, m_zeile is not assigned, and the error number is shown
    // with the text.
    if (!t) {
        m_u.fragen.hinweis(QStringLiteral("Es ist folgender Fehler aufgetreten:\n") + t.fehler().beschreibung +
                               QStringLiteral("   (Fehlernummer: ") + QString::number(t.fehler().nummer) + u')',
                           Meldungssymbol::Fehler, QStringLiteral("Carrierwerk"));
        return;
    }
    m_zeile = t->carrier;
    txtNetzkennzahl->setText(m_zeile.Netzkennzahl);
    txtBeschreibung->setPlainText(m_zeile.Beschreibung);
    txtServicetelefon->setText(m_zeile.Servicetelefon);
    txtEMail->setText(m_zeile.EMail);
    txtWebseite->setText(m_zeile.Webseite);
    lblTarifstand->setText(QStringLiteral("Tarifstand:  ") +
                           QLocale(QLocale::German).toString(m_zeile.Tarifstand, QStringLiteral("d. MMMM yyyy")));
    zonenZeigen();
}

void frmEigenschaften::zonenZeigen(const QString& auswahl)
{
    // A failed load shows an empty list without a message.
    auto t = m_u.bestand.tarife(m_carrier);
    m_zonen = t ? t->zonen : std::vector<Tarifzone>{};
    lstZonen->clear();
    // Read before the combo is cleared: an explicit auswahl wins, otherwise the zone chosen so far
    // stays chosen. A name that is no longer present falls back to the first zone.
    const QString vorher = auswahl.isEmpty() ? gewaehlteZone() : auswahl;
    // Blocks currentIndexChanged while refilling, so baenderZeigen runs once at the end instead of
    // once per added zone.
    const QSignalBlocker sperre(cmbZone);
    cmbZone->clear();
    for (const Tarifzone& z : m_zonen) {
        auto* item = new QTreeWidgetItem(
            {z.name, typname(z.Tariftyp),
             z.Abrechnungsart == 1 ? QStringLiteral("Sekundengenau") : QStringLiteral("Taktbezogen")});
        lstZonen->addTopLevelItem(item);
        cmbZone->addItem(z.name);
    }
    const int i = cmbZone->findText(vorher);
    cmbZone->setCurrentIndex(i >= 0 ? i : 0);
    if (lstZonen->topLevelItemCount() > 0)
        lstZonen->setCurrentItem(lstZonen->topLevelItem(std::max(i, 0)));
    baenderZeigen();
}

QString frmEigenschaften::gewaehlteZone() const
{
    return cmbZone->currentText();
}

Tagart frmEigenschaften::tagart() const
{
    return tabTage->currentIndex() == 1 ? Tagart::Wochenenden : Tagart::Werktage;
}

int frmEigenschaften::gewaehltesBand() const
{
    const auto* item = lstBaender->currentItem();
    // indexOfTopLevelItem takes a non-const item. The index equals the row in m_baender, or -1
    // when nothing is selected.
    return item ? lstBaender->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

void frmEigenschaften::baenderZeigen()
{
    const QString zone = gewaehlteZone();
    // The holiday rule comes from m_zonen, not from the database.
    if (tabTage->currentIndex() == 2) {
        m_tagSeiten->setCurrentIndex(1);
        chkFeiertage->setText(QStringLiteral("Bei ") + m_carrier + QStringLiteral(" gelten in der Tarifzone ") + Q +
                              zone + Q +
                              QStringLiteral(" an Feiertagen nicht die Werktagstarife, sondern die Wochenendtarife"));
        for (const Tarifzone& z : m_zonen) {
            if (z.name == zone)
                chkFeiertage->setChecked(z.FeiertageWieWochenenden != 0);
        }
        return;
    }
    m_tagSeiten->setCurrentIndex(0);
    // m_baender is replaced with the stored bands of this zone and day type, in the order they are
    // listed; a failed load leaves both empty.
    lstBaender->clear();
    auto b = m_u.bestand.baender(m_carrier, zone, tagart());
    m_baender = b ? *b : std::vector<Tarifband>{};
    for (const Tarifband& band : m_baender) {
        lstBaender->addTopLevelItem(new QTreeWidgetItem(
            {band.Tarifzeit.isEmpty() ? QStringLiteral("(unbenannt)") : band.Tarifzeit,
             QString::number(band.Beginn) + QStringLiteral(" Uhr"), QString::number(band.Ende) + QStringLiteral(" Uhr"),
             betragstext(band.Gebuehren), einheitstext(band.Zeiteinheit)}));
    }
}

// Returns true after showing the error, so callers write "if (fehler(...)) return;" and go on only
// after a successful save.
bool frmEigenschaften::fehler(const Erfolg& e, const QString& was)
{
    if (e)
        return false;
    m_u.fragen.hinweis(QStringLiteral("Es ist folgender Fehler beim Speichern der ") + was +
                           QStringLiteral(" aufgetreten:\n") + Q + e.fehler().beschreibung + Q +
                           QStringLiteral("  Fehlernummer: ") + QString::number(e.fehler().nummer) +
                           QStringLiteral("\n\nBitte überprüfen Sie Ihre Eingaben auf Gültigkeit.\nWenden Sie sich bei "
                                          "anhaltenden Problemen an den Programmautor."),
                       Meldungssymbol::Fehler, windowTitle());
    return true;
}

void frmEigenschaften::geaendert()
{
    // The wizard never notifies, and the callback is optional.
    if (!m_assistent && m_u.benachrichtigen)
        m_u.benachrichtigen();
}

void frmEigenschaften::zoneBearbeiten(bool neu)
{
    const auto* item = lstZonen->currentItem();
    if (!neu && !item)
        return;
    // A new zone starts from a default Tarifzone; an edited one is found by its list row, which
    // matches its place in m_zonen.
    const int index = neu ? -1 : lstZonen->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    const Tarifzone vorher = index >= 0 ? m_zonen[static_cast<std::size_t>(index)] : Tarifzone{};

    QDialog d(this);
    d.setWindowTitle(neu ? QStringLiteral("Neue ") + m_carrier + QStringLiteral("-Tarifzone hinzufügen")
                         : m_carrier + QStringLiteral("-Tarifzone bearbeiten"));
    auto* fl = new QFormLayout(&d);
    auto* name = new QLineEdit(vorher.name);
    name->setMaxLength(50);
    auto* typ = new QComboBox;
    for (const Typ& t : Typen)
        typ->addItem(QString::fromUtf16(t.name), t.wert);
    // A new zone or an unknown type falls back to the first type, Ortstarif, because findData then
    // gives -1.
    typ->setCurrentIndex(std::max(0, typ->findData(vorher.Tariftyp)));
    auto* takt = new QRadioButton(QStringLiteral("Taktbezogen (nach Tarifeinheiten)"));
    auto* sek = new QRadioButton(QStringLiteral("Sekundengenau"));
    (vorher.Abrechnungsart == 1 ? sek : takt)->setChecked(true);
    // A value of zero or less is shown as an empty field.
    auto* ab = new QLineEdit(vorher.BeginnSekundenGenau > 0 ? QString::number(vorher.BeginnSekundenGenau) : QString());
    auto* schritte =
        new QLineEdit(vorher.SchritteSekundenGenau > 0 ? QString::number(vorher.SchritteSekundenGenau) : QString());
    // The base fee is optional and shown with four decimals.
    auto* grund = new QLineEdit(vorher.Verbindungsgrundgebuehr
                                    ? festkommatext(*vorher.Verbindungsgrundgebuehr, 4, QStringLiteral(","))
                                    : QString());
    auto* cbc = new QCheckBox(QStringLiteral("Call-by-Call"));
    auto* pre = new QCheckBox(QStringLiteral("Preselection"));
    auto* direkt = new QCheckBox(QStringLiteral("Direct Access"));
    cbc->setChecked(vorher.CallByCall != 0);
    pre->setChecked(vorher.Preselection != 0);
    direkt->setChecked(vorher.DirectAccess != 0);
    fl->addRow(QStringLiteral("Bezeichnung:"), name);
    fl->addRow(QStringLiteral("Typ:"), typ);
    fl->addRow(takt);
    fl->addRow(sek);
    fl->addRow(QStringLiteral("ab der ... Sekunde:"), ab);
    fl->addRow(QStringLiteral("in ... Sekunden-Schritten:"), schritte);
    fl->addRow(QStringLiteral("Grundgebühr:"), grund);
    fl->addRow(QStringLiteral("Erreichbar über:"), cbc);
    fl->addRow(QString(), pre);
    fl->addRow(QString(), direkt);
    auto* kb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    kb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    fl->addRow(kb);
    connect(kb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    connect(kb, &QDialogButtonBox::accepted, &d, [&] {
        QStringList andere;
        // Collects the names of the other zones for the duplicate check. When editing, the zone's
        // own old name is left out, so keeping that name is allowed.
        for (const Tarifzone& z : m_zonen) {
            if (neu || z.name != vorher.name)
                andere << z.name;
        }
        // FeiertageWieWochenenden is not part of this dialog and is passed on unchanged.
        const Zoneneingabe e{name->text(),        typ->currentData().toInt(),
                             sek->isChecked(),    ab->text(),
                             schritte->text(),    grund->text(),
                             cbc->isChecked(),    pre->isChecked(),
                             direkt->isChecked(), vorher.FeiertageWieWochenenden};
        auto zone = zonePruefen(e, m_carrier, andere);
        if (!zone) {
            // A failed check is shown only as information and keeps the dialog open for
            // correction.
            m_u.fragen.hinweis(zone.fehler().beschreibung, Meldungssymbol::Information, d.windowTitle());
            return;
        }
        // The old name, empty for a new zone, tells the store which row to replace;
        // schluesselwechsel is passed through from the environment.
        if (fehler(m_u.bestand.zoneSpeichern(m_carrier, neu ? QString() : vorher.name, *zone, m_u.schluesselwechsel),
                   QStringLiteral("Tarifzone")))
            return;
        d.accept();
        // A new zone is selected by its name. After an edit, the combo keeps the zone chosen
        // before and the list row moves to the first zone.
        zonenZeigen(neu ? zone->name : QString());
        if (!neu && lstZonen->topLevelItemCount() > 0)
            lstZonen->setCurrentItem(lstZonen->topLevelItem(0));
        geaendert();
    });
    d.exec();
}

void frmEigenschaften::zoneEntfernen()
{
    const auto* item = lstZonen->currentItem();
    if (!item)
        return;
    const QString zone = item->text(0);
    // Only the editor keeps at least one zone. The wizard may go down to none, and weiterGedrueckt
    // then refuses to move on.
    if (!m_assistent && m_zonen.size() == 1) {
        m_u.fragen.hinweis(QStringLiteral("Die Tarifzone ") + Q + zone + Q +
                               QStringLiteral(" kann nicht entfernt werden, da sie die einzige momentan vorhandene "
                                              "Tarifzone ist. Für jede Telefongesellschaft muss mindestens eine "
                                              "Tarifzone vorhanden sein."),
                           Meldungssymbol::Information, windowTitle());
        return;
    }
    Meldung m;
    m.text = QStringLiteral("Sie beabsichtigen, die Tarifzone '") + zone + QStringLiteral("' aus der ") + m_carrier +
             QStringLiteral("-Tarifdefinition zu entfernen.\n\nDadurch werden auch alle Tarifzeiten dieser Tarifzone "
                            "gelöscht!");
    m.titel = windowTitle();
    m.knoepfe = Knoepfe::OkAbbrechen;
    m.symbol = Meldungssymbol::Warnung;
    // Only Ok removes the zone, and the zone's bands go with it.
    if (m_u.fragen.frage(QStringLiteral("Eigenschaften.ZoneEntfernen"), m) != Antwort::Ok)
        return;
    if (fehler(m_u.bestand.zoneEntfernen(m_carrier, zone), QStringLiteral("Tarifzone")))
        return;
    // The removed name is gone from the combo, so the selection falls back to the first zone.
    zonenZeigen();
    geaendert();
}

void frmEigenschaften::bandBearbeiten(bool neu)
{
    const QString zone = gewaehlteZone();
    // Nothing happens without a zone; an edit also needs a selected band.
    if (zone.isEmpty())
        return;
    const int index = neu ? -1 : gewaehltesBand();
    if (!neu && index < 0)
        return;
    const Tarifband vorher = index >= 0 ? m_baender[static_cast<std::size_t>(index)] : Tarifband{};
    const Tagart art = tagart();

    QDialog d(this);
    d.setWindowTitle(neu ? QStringLiteral("Neue Tarifzeit für Tarifzone '") + zone + QStringLiteral("' hinzufügen")
                         : QStringLiteral("Tarifzeit für Tarifzone '") + zone + QStringLiteral("' bearbeiten"));
    auto* fl = new QFormLayout(&d);
    fl->addRow(new QLabel(art == Tagart::Werktage ? QStringLiteral("Tarifzeit an Werktagen")
                                                  : QStringLiteral("Tarifzeit an Wochenenden")));
    auto* name = new QComboBox;
    name->setEditable(true);
    // Offers every distinct non-empty band name of this day type across all of the carrier's
    // zones, from a fresh load; a failed load offers none.
    if (auto alle = m_u.bestand.tarife(m_carrier)) {
        QStringList namen;
        for (const Tarifband& b : art == Tagart::Werktage ? alle->werktage : alle->wochenenden) {
            if (!b.Tarifzeit.isEmpty() && !namen.contains(b.Tarifzeit))
                namen << b.Tarifzeit;
        }
        name->addItems(namen);
    }
    name->setCurrentText(vorher.Tarifzeit);
    auto* ganz = new QCheckBox(QStringLiteral("Ganztags"));
    auto* beginn = new QLineEdit(neu ? QString() : QString::number(vorher.Beginn));
    auto* ende = new QLineEdit(neu ? QString() : QString::number(vorher.Ende));
    // Ganztags is preset only for an existing band that runs from 0 to 24.
    ganz->setChecked(!neu && vorher.Beginn == 0 && vorher.Ende == 24);
    auto* proMinute = new QRadioButton(QStringLiteral("pro Minute"));
    auto* proSek = new QRadioButton(QStringLiteral("pro"));
    auto* sekunden =
        new QLineEdit(neu || vorher.Zeiteinheit == 60.0f ? QString() : QString::number(vorher.Zeiteinheit));
    (neu || vorher.Zeiteinheit == 60.0f ? proMinute : proSek)->setChecked(true);
    // The amount is edited in the small unit, so 0.0139 shows as "1,39" with Cent or Rp, which
    // index 1 selects.
    auto* betrag = new QLineEdit(neu ? QString() : festkommatext(vorher.Gebuehren * 100, 2, QStringLiteral(",")));
    auto* waehrung = new QComboBox;
    // Index 0 is the main unit and index 1 the small unit, with Swiss names for Land::Schweiz;
    // betragPruefen reads index 1 as the small unit.
    waehrung->addItems({m_u.land == Land::Schweiz ? QStringLiteral("sFr.") : QStringLiteral("€"),
                        m_u.land == Land::Schweiz ? QStringLiteral("Rp") : QStringLiteral("Cent")});
    waehrung->setCurrentIndex(1);
    fl->addRow(QStringLiteral("Bezeichnung:"), name);
    fl->addRow(ganz);
    fl->addRow(QStringLiteral("Beginn (Uhr):"), beginn);
    fl->addRow(QStringLiteral("Ende (Uhr):"), ende);
    fl->addRow(proMinute);
    auto* sekZeile = new QWidget;
    auto* sh = new QHBoxLayout(sekZeile);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->addWidget(proSek);
    sh->addWidget(sekunden);
    sh->addWidget(new QLabel(QStringLiteral("Sekunden")));
    fl->addRow(sekZeile);
    auto* betragZeile = new QWidget;
    auto* bh = new QHBoxLayout(betragZeile);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->addWidget(betrag);
    bh->addWidget(waehrung);
    fl->addRow(QStringLiteral("Gebühren:"), betragZeile);
    auto* kb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    kb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    fl->addRow(kb);
    const auto ganzUmschalten = [=] {
        beginn->setEnabled(!ganz->isChecked());
        ende->setEnabled(!ganz->isChecked());
    };
    connect(ganz, &QCheckBox::toggled, &d, ganzUmschalten);
    // Run once so the fields start in the state the checkbox shows.
    ganzUmschalten();
    // Leaving the name with the amount empty fills in the amount of a band
    // of that name in the same zone and day type.
    connect(name->lineEdit(), &QLineEdit::editingFinished, &d, [&, betrag, waehrung] {
        if (!betrag->text().trimmed().isEmpty())
            return;
        // Only bands of the current zone and day type are searched, and the first band of that
        // name wins. For example, a band "Abend" at 0.02 fills in "2,00" and selects the small
        // unit to match.
        for (const Tarifband& b : m_baender) {
            if (!b.Tarifzeit.isEmpty() && b.Tarifzeit == name->currentText()) {
                betrag->setText(festkommatext(b.Gebuehren * 100, 2, QStringLiteral(",")));
                waehrung->setCurrentIndex(1);
                return;
            }
        }
    });
    connect(kb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Checks run in this order: hours, name, time unit, amount, amount limit, overlap. Each
    // failure shows its text and returns before accept, so the dialog stays open with the input
    // kept.
    connect(kb, &QDialogButtonBox::accepted, &d, [&] {
        const auto zeige = [&](const QString& text) {
            m_u.fragen.hinweis(text, Meldungssymbol::Information, d.windowTitle());
        };
        const auto stunden = ganz->isChecked() ? Ergebnis<std::pair<int, int>>(ganztags())
                                               : stundenPruefen(beginn->text(), ende->text());
        if (!stunden)
            return zeige(stunden.fehler().beschreibung);
        const QString bandname = name->currentText().trimmed();
        // m_nameGefragt is set before the answer, so the empty-name question comes at most once
        // per frmEigenschaften window, whatever was answered.
        if (bandname.isEmpty() && !m_nameGefragt) {
            Meldung m;
            m.text = QStringLiteral("Sie haben keine Bezeichnung für die Tarifzeit angegeben! Es wird empfohlen, eine "
                                    "Bezeichnung für die Tarifzeit festzulegen (z. B. ") +
                     Q + QStringLiteral("Abendtarif") + Q +
                     QStringLiteral("), um die Tarifzeiten besser voneinander unterscheiden zu können.\n\nMöchten Sie "
                                    "fortsetzen, ohne eine Bezeichnung für die Tarifzeit zu vergeben?");
            m.titel = d.windowTitle();
            m.knoepfe = Knoepfe::JaNein;
            m.symbol = Meldungssymbol::Frage;
            m_nameGefragt = true;
            if (m_u.fragen.frage(QStringLiteral("Eigenschaften.OhneBezeichnung"), m) != Antwort::Ja)
                return;
        }
        const auto einheit = einheitPruefen(proMinute->isChecked(), sekunden->text());
        if (!einheit)
            return zeige(einheit.fehler().beschreibung);
        const auto gebuehr = betragPruefen(betrag->text(), waehrung->currentIndex() == 1, m_carrier);
        if (!gebuehr)
            return zeige(gebuehr.fehler().beschreibung);
        // There are three outcomes: Abgelehnt refuses the amount, Frage needs a Ja to go on, and
        // any other lets it pass.
        const Betragsgrenze grenze = betragsgrenze(*gebuehr, *einheit, m_u.land);
        if (grenze.art == Betragsgrenze::Art::Abgelehnt)
            return zeige(grenze.text);
        if (grenze.art == Betragsgrenze::Art::Frage) {
            Meldung m;
            m.text = grenze.text;
            m.titel = d.windowTitle();
            m.knoepfe = Knoepfe::JaNein;
            m.symbol = Meldungssymbol::Frage;
            if (m_u.fragen.frage(QStringLiteral("Eigenschaften.HoherBetrag"), m) != Antwort::Ja)
                return;
        }
        // The edited band is left out by its row, so it is not found to overlap with itself.
        std::vector<Tarifband> andere;
        for (int i = 0; i < static_cast<int>(m_baender.size()); ++i) {
            if (i != index)
                andere.push_back(m_baender[static_cast<std::size_t>(i)]);
        }
        if (ueberschneidet(stunden->first, stunden->second, andere))
            return zeige(ueberschneidungText(m_carrier, zone));
        const Tarifband band{bandname, zone, stunden->first, stunden->second, *gebuehr, *einheit};
        // The stored band is found by its old Beginn within the zone and day type; nullopt adds a
        // new band.
        if (fehler(
                m_u.bestand.bandSpeichern(m_carrier, art, neu ? std::nullopt : std::optional<int>(vorher.Beginn), band),
                QStringLiteral("Tarifzeit")))
            return;
        d.accept();
        // Reloading keeps m_baender in row order with the list, which the next edit or removal
        // relies on.
        baenderZeigen();
        geaendert();
    });
    d.exec();
}

void frmEigenschaften::bandEntfernen()
{
    const int index = gewaehltesBand();
    if (index < 0)
        return;
    // The reference into m_baender is used only before baenderZeigen replaces that vector.
    const Tarifband& b = m_baender[static_cast<std::size_t>(index)];
    Meldung m;
    m.text = QStringLiteral("Sie beabsichtigen, die Tarifzeit von %1 Uhr bis %2 Uhr\naus der Tarifdefinition für die "
                            "Tarifzone ")
                 .arg(b.Beginn)
                 .arg(b.Ende) +
             Q + b.Tarifzone + Q + QStringLiteral(" zu entfernen.");
    m.titel = windowTitle();
    m.knoepfe = Knoepfe::OkAbbrechen;
    m.symbol = Meldungssymbol::Warnung;
    if (m_u.fragen.frage(QStringLiteral("Eigenschaften.TarifzeitEntfernen"), m) != Antwort::Ok)
        return;
    // The band is identified to the store by zone, day type and Beginn.
    if (fehler(m_u.bestand.bandEntfernen(m_carrier, b.Tarifzone, tagart(), b.Beginn), QStringLiteral("Tarifzeit")))
        return;
    baenderZeigen();
    geaendert();
}

void frmEigenschaften::kopieren()
{
    const QString quelle = gewaehlteZone();
    // Copying needs a source zone and at least one other zone to copy into.
    if (quelle.isEmpty() || m_zonen.size() < 2)
        return;
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Tarifzeiten kopieren"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Kopieren aller Tarifzeiten der Tarifzone ") + Q + quelle + Q +
                            QStringLiteral(" in folgende Tarifzone:")));
    auto* ziel = new QComboBox;
    for (const Tarifzone& z : m_zonen) {
        if (z.name != quelle)
            ziel->addItem(z.name);
    }
    l->addWidget(ziel);
    auto* kb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    kb->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    l->addWidget(kb);
    connect(kb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(kb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Anything but OK leaves the data untouched.
    if (d.exec() != QDialog::Accepted)
        return;
    const QString zielzone = ziel->currentText();
    if (fehler(m_u.bestand.kopieren(m_carrier, quelle, zielzone), QStringLiteral("Tarifzeiten")))
        return;
    // The target zone becomes the selection, so its copied bands show at once.
    zonenZeigen(zielzone);
    m_u.fragen.hinweis(QStringLiteral("Alle Tarifzeiten der Tarifzone ") + Q + quelle + Q +
                           QStringLiteral(" wurden in die Tarifzone ") + Q + zielzone + Q + QStringLiteral(" kopiert."),
                       Meldungssymbol::Information, windowTitle());
    geaendert();
}

void frmEigenschaften::okGedrueckt()
{
    // Looks only at the zone and day tab now shown, and never on the holiday tab. Ja switches to
    // Tarifzeiten and opens a new band instead of closing; Nein saves anyway.
    if (tabTage->currentIndex() != 2 && !gewaehlteZone().isEmpty() && m_baender.empty()) {
        Meldung m;
        m.text = QStringLiteral("Sie haben noch keinerlei Tarifzeiten für die ausgewählte Tarifzone angegeben!\nSie "
                                "sollten unbedingt Tarifzeiten für die Tarifzone ") +
                 gewaehlteZone() +
                 QStringLiteral(" festlegen, ehe Sie fortfahren, da Vantor Tarimon sonst keine Telefongebühren für "
                                "diese Tarifzone berechnen kann.\n\nMöchten Sie jetzt Tarifzeiten für die gewählte "
                                "Tarifzone festlegen?");
        m.titel = windowTitle();
        m.knoepfe = Knoepfe::JaNein;
        m.symbol = Meldungssymbol::Frage;
        if (m_u.fragen.frage(QStringLiteral("Eigenschaften.TarifzeitenFestlegen"), m) == Antwort::Ja) {
            // In the editor the tabs are Allgemein, Tarifzonen, Tarifzeiten and Erweitert, so
            // count() - 2 is Tarifzeiten.
            m_seiten->setCurrentIndex(m_seiten->count() - 2);
            bandBearbeiten(true);
            return;
        }
    }
    // Only the Allgemein fields are saved here, as typed and untrimmed, on top of the loaded row;
    // zones and bands were written already.
    Carrierzeile z = m_zeile;
    z.Netzkennzahl = txtNetzkennzahl->text();
    z.Beschreibung = txtBeschreibung->toPlainText();
    z.Servicetelefon = txtServicetelefon->text();
    z.EMail = txtEMail->text();
    z.Webseite = txtWebseite->text();
    if (fehler(m_u.bestand.allgemeinSpeichern(z), QStringLiteral("Telefongesellschaft")))
        return;
    accept();
}

void frmEigenschaften::weiterGedrueckt()
{
    // Tab 0 is Tarifzonen in the wizard. Moving on needs at least one zone, and on Tarifzeiten the
    // button becomes "Fertig stellen".
    if (m_seiten->currentIndex() == 0) {
        if (m_zonen.empty()) {
            m_u.fragen.hinweis(QStringLiteral("Sie müssen mindestens eine Tarifzone für die Telefongesellschaft "
                                              "angeben!\nWenn ") +
                                   m_carrier +
                                   QStringLiteral(" keine Tarifzonen verwendet, dann legen Sie trotzdem eine Tarifzone "
                                                  "mit der Bezeichnung ") +
                                   Q + QStringLiteral("Standard") + Q +
                                   QStringLiteral(" an. Vantor Tarimon kann sonst keine Telefongebühren ermitteln.\n"
                                                  "Klicken Sie jetzt auf ") +
                                   Q + QStringLiteral("Hinzufügen") + Q +
                                   QStringLiteral(", um eine Tarifzone anzulegen."),
                               Meldungssymbol::Information, windowTitle());
            return;
        }
        m_seiten->setCurrentIndex(1);
        cmdOk->setText(QStringLiteral("Fertig stellen"));
        return;
    }
    // From Tarifzeiten, the wizard step is done.
    m_ende = Editorende::Fertig;
    accept();
}

void frmEigenschaften::zurueckGedrueckt()
{
    // From Tarifzeiten the dialog goes back to Tarifzonen and restores the button text. From
    // Tarifzonen the step ends with Zurueck, asking first only when zones were already entered.
    if (m_seiten->currentIndex() == 1) {
        m_seiten->setCurrentIndex(0);
        cmdOk->setText(QStringLiteral("Weiter >"));
        return;
    }
    if (!m_zonen.empty()) {
        Meldung m;
        m.text = QStringLiteral("Wenn Sie jetzt zurückgehen, gehen alle bisher für ") + m_carrier +
                 QStringLiteral(" angegebenen Tarifzonen und Tarifzeiten verloren!\n\nMöchten Sie wirklich einen "
                                "Schritt im Assistenten zurückgehen?");
        m.titel = windowTitle();
        m.knoepfe = Knoepfe::JaNein;
        m.symbol = Meldungssymbol::Frage;
        if (m_u.fragen.frage(QStringLiteral("Eigenschaften.Zurueck"), m) != Antwort::Ja)
            return;
    }
    // The wizard removes the carrier with all it got so far.
    m_ende = Editorende::Zurueck;
    accept();
}

void frmEigenschaften::reject()
{
    // In the wizard, cancelling before Fertig needs a Ja, with Nein preset, and then records
    // Abgebrochen. In the editor the dialog simply closes and drops only unsaved Allgemein edits,
    // since everything else was written already.
    if (m_assistent && m_ende != Editorende::Fertig) {
        Meldung m;
        m.text = QStringLiteral("Das Hinzufügen der Telefontarife ist noch nicht abgeschlossen! Wenn Sie jetzt "
                                "abbrechen, können Sie die Tarife der Telefongesellschaft nicht in Vantor Tarimon "
                                "nutzen.\n\nMöchten Sie die dennoch abbrechen?");
        m.titel = windowTitle();
        m.knoepfe = Knoepfe::JaNein;
        m.symbol = Meldungssymbol::Frage;
        m.vorgabe = Antwort::Nein;
        if (m_u.fragen.frage(QStringLiteral("Assistent.Abbrechen"), m) != Antwort::Ja)
            return;
        m_ende = Editorende::Abgebrochen;
    }
    QDialog::reject();
}

void frmEigenschaften::exportieren()
{
    // The export uses the contact fields as typed on Allgemein, even before OK; the notes field is
    // not read.
    Carrierzeile z = m_zeile;
    z.Netzkennzahl = txtNetzkennzahl->text();
    z.Servicetelefon = txtServicetelefon->text();
    z.EMail = txtEMail->text();
    z.Webseite = txtWebseite->text();
    // Passes today's date for Tarifstand and an empty ersetzer for the real rename. The result is
    // ignored because exportieren reports every outcome itself.
    Exportumgebung xu{m_u.bestand, m_u.fragen, QDate::currentDate(), m_u.desktop, {}};
    (void)carrier::exportieren(xu, z);
}

void frmEigenschaften::oeffnen(const std::optional<QUrl>& adresse, const QString& fehlertext)
{
    QtUrloeffner desktop;
    // An opener from the environment wins; otherwise the local QtUrloeffner on the stack is used.
    Urloeffner& oeffner = m_u.urloeffner ? *m_u.urloeffner : desktop;
    if (!adresse || !oeffner.oeffnen(*adresse))
        m_u.fragen.hinweis(fehlertext, Meldungssymbol::Warnung, windowTitle());
}

} // namespace tarimon::carrier
