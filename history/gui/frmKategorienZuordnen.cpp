/*
 * Builds the tick list for assigning categories to one connection. Kategorienauswahl supplies the
 * known categories in order, and each is ticked when the connection's category text contains it.
 * The names the connection carries start in `uebrig`; each list entry removes its case-insensitive
 * match, and what is left is appended already ticked. angekreuzte then reads the ticks back in row
 * order, so the list categories come before the leftover names.
 */
#include "history/gui/frmKategorienZuordnen.h"

#include "service/budgets/Kategorienauswahl.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon::verlauf {

frmKategorienZuordnen::frmKategorienZuordnen(Kategorienquelle& quelle, const Verbindungseintrag& verbindung,
                                             QWidget* eltern)
    : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Kategorien zuordnen - Vantor Tarimon"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Ordnen Sie der Verbindung beliebige Kategorien zu:")));
    lstKategorien = new QListWidget;
    layout->addWidget(lstKategorien);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Kategorienauswahl auswahl;
    auswahl.laden(&quelle, verbindung.Verbindung, false);
    QStringList uebrig = verbindung.kategorienliste();
    for (const Kategorienauswahl::Eintrag& e : auswahl.eintraege()) {
        // Ticks the entry when the connection's stored category text contains this name.
        const bool traegt = Kategorienauswahl::enthaelt(verbindung.Kategorien, e.name);
        auto* eintrag = new QListWidgetItem(e.name, lstKategorien);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(traegt ? Qt::Checked : Qt::Unchecked);
        // Removes every case-insensitive match, so a carried name spelled in another case is not
        // listed twice.
        uebrig.removeIf([&](const QString& n) { return n.compare(e.name, Qt::CaseInsensitive) == 0; });
    }
    for (const QString& n : uebrig) {
        auto* eintrag = new QListWidgetItem(n, lstKategorien);
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Checked);
    }
}

// The names come back in row order: the known categories first, then the carried names that are no
// longer on the list.
QStringList frmKategorienZuordnen::angekreuzte() const
{
    QStringList namen;
    for (int i = 0; i < lstKategorien->count(); ++i) {
        if (lstKategorien->item(i)->checkState() == Qt::Checked)
            namen << lstKategorien->item(i)->text();
    }
    return namen;
}

// Compares the exact text, so the case must match; each row with that text has its tick flipped.
void frmKategorienZuordnen::umschalten(const QString& name)
{
    for (int i = 0; i < lstKategorien->count(); ++i) {
        QListWidgetItem* e = lstKategorien->item(i);
        if (e->text() == name)
            e->setCheckState(e->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

} // namespace tarimon::verlauf
