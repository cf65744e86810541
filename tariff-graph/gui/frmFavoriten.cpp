// "Favoriten verwalten".
#include "tariff-graph/gui/frmFavoriten.h"

#include "tariff-graph/Favoriten.h"
#include "tariff-graph/Tarifgrafiktexte.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarimon::tarifgrafik {

// All child widgets get the dialog as their parent and are created in the initialiser list, so the
// constructor body can configure them right away.
frmFavoriten::frmFavoriten(QStringList eintraege, Dialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), m_eintraege(std::move(eintraege)), m_dialoge(dialoge), m_liste(new QListWidget(this)),
      m_hoch(new QToolButton(this)), m_runter(new QToolButton(this)),
      m_trennlinie(new QPushButton(QStringLiteral("&Trennlinie einfügen"), this)),
      m_entfernen(new QPushButton(QStringLiteral("&Entfernen"), this))
{
    setObjectName(QStringLiteral("frmFavoriten"));
    setWindowTitle(QStringLiteral("Favoriten verwalten"));
    m_hoch->setArrowType(Qt::UpArrow);
    m_hoch->setToolTip(QStringLiteral("Nach oben"));
    // Alt+Up and Alt+Down move an entry without leaving the list.
    m_hoch->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    m_runter->setArrowType(Qt::DownArrow);
    m_runter->setToolTip(QStringLiteral("Nach unten"));
    m_runter->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch();
    pfeile->addWidget(m_hoch);
    pfeile->addWidget(m_runter);
    pfeile->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(m_liste, 1);
    oben->addLayout(pfeile);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_trennlinie);
    unten->addWidget(m_entfernen);
    unten->addStretch();
    unten->addWidget(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(unten);
    resize(460, 360);

    connect(m_hoch, &QToolButton::clicked, this, &frmFavoriten::hoch);
    connect(m_runter, &QToolButton::clicked, this, &frmFavoriten::runter);
    connect(m_trennlinie, &QPushButton::clicked, this, &frmFavoriten::trennlinie);
    connect(m_entfernen, &QPushButton::clicked, this, &frmFavoriten::entfernen);
    // At the start the first entry is selected, or nothing when the list is empty.
    zeigen(m_eintraege.isEmpty() ? -1 : 0);
}

void frmFavoriten::zeigen(int auswahl)
{
    // The list widget is rebuilt from m_eintraege on every change. m_eintraege alone holds the
    // order that eintraege() hands back; a row outside the list selects nothing.
    m_liste->clear();
    for (const QString& e : m_eintraege)
        m_liste->addItem(Favoriten::listentext(e));
    if (auswahl >= 0 && auswahl < m_liste->count())
        m_liste->setCurrentRow(auswahl);
    // Moving and inserting separators need at least two entries, while removing needs one.
    const bool mehrere = m_eintraege.size() >= 2;
    m_hoch->setEnabled(mehrere);
    m_runter->setEnabled(mehrere);
    m_trennlinie->setEnabled(mehrere);
    m_entfernen->setEnabled(!m_eintraege.isEmpty());
}

void frmFavoriten::hoch()
{
    const int i = m_liste->currentRow();
    // The first row, and the case of no selection (-1), leave the order unchanged.
    if (i <= 0)
        return;
    m_eintraege.move(i, i - 1);
    // The moved entry stays selected, so repeated clicks keep moving the same entry.
    zeigen(i - 1);
}

void frmFavoriten::runter()
{
    const int i = m_liste->currentRow();
    if (i < 0 || i + 1 >= m_eintraege.size())
        return;
    m_eintraege.move(i, i + 1);
    zeigen(i + 1);
}

void frmFavoriten::trennlinie()
{
    const int i = m_liste->currentRow();
    bool voll = false;
    // Favoriten::trennlinieEinfuegen decides whether a separator may go at row i. On success row i
    // + 1 is selected; on failure a warning appears only when the call reports the list as full.
    if (Favoriten::trennlinieEinfuegen(m_eintraege, i, &voll)) {
        zeigen(i + 1);
        return;
    }
    if (voll)
        m_dialoge.warnung(Tarifgrafiktexte::zuVieleFavoritenMitTrennlinien(), QStringLiteral("Favoriten verwalten"));
}

void frmFavoriten::entfernen()
{
    const int i = m_liste->currentRow();
    if (i < 0)
        return;
    m_eintraege.removeAt(i);
    // The entry that moved into the removed row is selected, or the new last one. With 3 entries,
    // removing index 2 selects 1; removing the only entry selects -1, which is nothing.
    zeigen(i < m_eintraege.size() ? i : i - 1);
}

} // namespace tarimon::tarifgrafik
