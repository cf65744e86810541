/*
 * Shows the wizard's current page and passes every button press to Assistent, which holds the
 * state. Three stacked sheets serve the six pages: a text label, the carrier list with its search
 * button, and the name field. After each action nachAktion accepts the dialog once Assistent
 * reports beendet, or else zeigen redraws from Assistent's state. Leaving through Abbrechen,
 * Escape or the window frame needs Assistent::abbrechen to agree, unless the page is Fertig.
 */
#include "carrier-tool/gui/frmAssistent.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarimon::carrier {

namespace {
// Indices into m_seiten; they hold only because the constructor adds the three sheets in this same
// order.
enum Blatt { BlattText, BlattAuswahl, BlattName };
}

frmAssistent::frmAssistent(Assistent& assistent, QWidget* eltern) : QDialog(eltern), m_assistent(assistent)
{
    setWindowTitle(Assistent::Titel);
    auto* layout = new QVBoxLayout(this);
    m_ueberschrift = new QLabel;
    QFont f = m_ueberschrift->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_ueberschrift->setFont(f);
    layout->addWidget(m_ueberschrift);

    m_seiten = new QStackedWidget;
    m_text = new QLabel;
    m_text->setWordWrap(true);
    // Page texts are shown as they are and are never read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_seiten->addWidget(m_text);

    auto* auswahl = new QWidget;
    auto* al = new QVBoxLayout(auswahl);
    al->addWidget(new QLabel(QStringLiteral("Wählen Sie die Telefongesellschaft aus, deren Tarife Sie in Vantor "
                                            "Tarimon einrichten möchten:")));
    cmbCarrier = new QTreeWidget;
    cmbCarrier->setHeaderLabels({QStringLiteral("Telefongesellschaft"), QStringLiteral("Netzkennzahl")});
    cmbCarrier->setRootIsDecorated(false);
    cmbCarrier->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    al->addWidget(cmbCarrier);
    auto* durchsuchen = new QPushButton(QStringLiteral("Computer durchsuchen..."));
    al->addWidget(durchsuchen, 0, Qt::AlignRight);
    m_seiten->addWidget(auswahl);

    auto* name = new QWidget;
    auto* nl = new QVBoxLayout(name);
    nl->addWidget(new QLabel(QStringLiteral("Bezeichnung der Telefongesellschaft:")));
    txtName = new QLineEdit;
    txtName->setMaxLength(50);
    nl->addWidget(txtName);
    nl->addStretch();
    m_seiten->addWidget(name);
    layout->addWidget(m_seiten, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    cmdZurueck = new QPushButton(QStringLiteral("< Zurück"));
    cmdWeiter = new QPushButton(QStringLiteral("Weiter >"));
    cmdAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    cmdWeiter->setDefault(true);
    knoepfe->addWidget(cmdZurueck);
    knoepfe->addWidget(cmdWeiter);
    knoepfe->addWidget(cmdAbbrechen);
    layout->addLayout(knoepfe);
    resize(560, 400);

    // A single click only records the choice and enables Weiter, without a redraw; a double click
    // chooses and moves on at once.
    connect(cmbCarrier, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        m_assistent.waehlen(item->text(0));
        cmdWeiter->setEnabled(true);
    });
    connect(cmbCarrier, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        m_assistent.waehlen(item->text(0));
        m_assistent.weiter();
        nachAktion();
    });
    connect(durchsuchen, &QPushButton::clicked, this, [this] {
        m_assistent.durchsuchen();
        nachAktion();
    });
    connect(cmdWeiter, &QPushButton::clicked, this, [this] {
        // The typed name reaches Assistent only on Weiter from the Name page; Zurück leaves it
        // unsent.
        if (m_assistent.seite() == Assistent::Seite::Name)
            m_assistent.nameSetzen(txtName->text());
        m_assistent.weiter();
        nachAktion();
    });
    connect(cmdZurueck, &QPushButton::clicked, this, [this] {
        m_assistent.zurueck();
        nachAktion();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &frmAssistent::reject);
    // The first page is drawn only after every widget exists and every signal is connected.
    zeigen();
}

void frmAssistent::nachAktion()
{
    if (m_assistent.beendet()) {
        accept();
        return;
    }
    zeigen();
}

void frmAssistent::listeZeigen()
{
    // The list is rebuilt on each visit to the page, and the earlier choice is selected again by
    // comparing names with auswahl(). Entries marked nichtAufgefuehrt get a different icon.
    cmbCarrier->clear();
    for (const auto& e : m_assistent.eintraege()) {
        auto* item = new QTreeWidgetItem({e.name, e.netzkennzahl});
        item->setIcon(
            0, style()->standardIcon(e.nichtAufgefuehrt ? QStyle::SP_FileDialogNewFolder : QStyle::SP_DriveNetIcon));
        cmbCarrier->addTopLevelItem(item);
        if (e.name == m_assistent.auswahl())
            cmbCarrier->setCurrentItem(item);
    }
}

void frmAssistent::zeigen()
{
    using S = Assistent::Seite;
    const S seite = m_assistent.seite();
    // On Fertig only Weiter stays, with the text Assistent gives it, so the last step can only end
    // the wizard.
    cmdZurueck->setVisible(seite != S::Fertig);
    cmdZurueck->setEnabled(m_assistent.zurueckMoeglich());
    cmdAbbrechen->setVisible(seite != S::Fertig);
    cmdWeiter->setText(m_assistent.weiterText());
    // Weiter is enabled on every page, including the list before any carrier is clicked.
    cmdWeiter->setEnabled(true);
    switch (seite) {
    case S::Willkommen:
        m_ueberschrift->setText(QStringLiteral("Willkommen"));
        m_text->setText(QStringLiteral("Mit diesem Assistenten fügen Sie Vantor Tarimon die Telefontarife einer "
                                       "weiteren Telefongesellschaft hinzu: aus einer Tarifdatei oder von Hand.\n\n"
                                       "Klicken Sie auf \"Weiter\", um fortzufahren."));
        m_seiten->setCurrentIndex(BlattText);
        break;
    case S::Auswahl:
        m_ueberschrift->setText(QStringLiteral("Telefongesellschaft auswählen"));
        listeZeigen();
        m_seiten->setCurrentIndex(BlattAuswahl);
        break;
    case S::Bereit:
        m_ueberschrift->setText(QStringLiteral("Bereit zum Hinzufügen"));
        m_text->setText(m_assistent.seitentext());
        m_seiten->setCurrentIndex(BlattText);
        break;
    case S::Fertig:
        m_ueberschrift->setText(QStringLiteral("Telefontarife hinzugefügt"));
        m_text->setText(m_assistent.seitentext());
        m_seiten->setCurrentIndex(BlattText);
        break;
    case S::Name:
        m_ueberschrift->setText(QStringLiteral("Neue Telefongesellschaft"));
        txtName->setText(m_assistent.name());
        // The name is preselected so that typing replaces it.
        txtName->selectAll();
        txtName->setFocus();
        m_seiten->setCurrentIndex(BlattName);
        break;
    case S::Erklaerung:
        m_ueberschrift->setText(QStringLiteral("Tarifzonen und Tarifzeiten"));
        m_text->setText(m_assistent.seitentext());
        m_seiten->setCurrentIndex(BlattText);
        break;
    }
}

void frmAssistent::reject()
{
    // Escape also ends here, since QDialog routes it to reject; outside Fertig the dialog stays
    // open when abbrechen returns false.
    if (m_assistent.seite() == Assistent::Seite::Fertig || m_assistent.abbrechen())
        QDialog::reject();
}

void frmAssistent::closeEvent(QCloseEvent* ereignis)
{
    // A finished wizard (beendet) may always close; otherwise closing through the window frame
    // needs the same agreement as Abbrechen.
    if (m_assistent.seite() == Assistent::Seite::Fertig || m_assistent.beendet() || m_assistent.abbrechen())
        ereignis->accept();
    else
        ereignis->ignore();
}

} // namespace tarimon::carrier
