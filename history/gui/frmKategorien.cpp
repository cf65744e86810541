/*
 * Runs the category list dialog over the database's category rows. neuLaden reads all rows into
 * m_zeilen and rebuilds the list widget from them, so list row i and m_zeilen[i] always describe
 * the same category. Each button writes one change to the database at once and then reloads,
 * selecting the row it changed. Every database result passes through gelungen, which shows the
 * error in a box and tells the caller whether to go on.
 */
#include "history/gui/frmKategorien.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarimon::verlauf {

frmKategorien::frmKategorien(const Verlaufsdatenbank& db, Dialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), m_db(db), m_dialoge(dialoge)
{
    setWindowTitle(QStringLiteral("Kategorien - Vantor Tarimon"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kategorien, die Sie Verbindungen zuordnen können:")));
    lstKategorien = new QListWidget;
    layout->addWidget(lstKategorien);
    layout->addWidget(new QLabel(QStringLiteral("Beschreibung:")));
    txtBeschreibung = new QPlainTextEdit;
    txtBeschreibung->setMaximumHeight(80);
    layout->addWidget(txtBeschreibung);
    auto* knoepfe = new QHBoxLayout;
    auto* cmdSpeichern = new QPushButton(QStringLiteral("Beschreibung speichern"));
    auto* cmdLoeschen = new QPushButton(QStringLiteral("Löschen"));
    knoepfe->addWidget(cmdSpeichern);
    knoepfe->addWidget(cmdLoeschen);
    knoepfe->addStretch();
    layout->addLayout(knoepfe);
    auto* neu = new QHBoxLayout;
    txtName = new QLineEdit;
    txtName->setMaxLength(50);
    txtName->setPlaceholderText(QStringLiteral("Name der neuen Kategorie"));
    auto* cmdNeu = new QPushButton(QStringLiteral("Hinzufügen"));
    neu->addWidget(txtName);
    neu->addWidget(cmdNeu);
    layout->addLayout(neu);
    auto* schliessen = new QDialogButtonBox(QDialogButtonBox::Close);
    schliessen->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    layout->addWidget(schliessen);

    // The single Close button reports rejected, which is mapped to accept, so closing the dialog
    // always ends with Accepted.
    connect(schliessen, &QDialogButtonBox::rejected, this, &QDialog::accept);
    connect(lstKategorien, &QListWidget::currentRowChanged, this, [this] { auswahlZeigen(); });
    // The name field is cleared only after the database took the name, so a refused name stays
    // there to be corrected.
    connect(cmdNeu, &QPushButton::clicked, this, [this] {
        if (anlegen(txtName->text(), QString()))
            txtName->clear();
    });
    // Return in the name field counts as a click on the add button.
    connect(txtName, &QLineEdit::returnPressed, cmdNeu, &QPushButton::click);
    connect(cmdSpeichern, &QPushButton::clicked, this, [this] { (void)beschreibungSpeichern(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { (void)loeschen(); });
    neuLaden();
}

bool frmKategorien::gelungen(const Erfolg& e)
{
    if (!e)
        m_dialoge.fehlermeldung(e.fehler().beschreibung, windowTitle());
    return e.ok();
}

// On a read error the box is shown and the old list stays as it was. The row whose name matches
// `auswahl`, ignoring case, becomes the current row.
void frmKategorien::neuLaden(const QString& auswahl)
{
    const auto zeilen = m_db.kategorien();
    if (!gelungen(zeilen.ok() ? Erfolg() : Erfolg(zeilen.fehler())))
        return;
    m_zeilen = *zeilen;
    lstKategorien->clear();
    for (const Kategoriezeile& z : m_zeilen) {
        lstKategorien->addItem(z.Kategorie);
        if (z.Kategorie.compare(auswahl, Qt::CaseInsensitive) == 0)
            lstKategorien->setCurrentRow(lstKategorien->count() - 1);
    }
    auswahlZeigen();
}

void frmKategorien::auswahlZeigen()
{
    const int zeile = lstKategorien->currentRow();
    // currentRow is -1 when nothing is selected, and the range check also covers a list and
    // m_zeilen that do not match; in both cases the description field is emptied.
    txtBeschreibung->setPlainText(zeile >= 0 && zeile < m_zeilen.size() ? m_zeilen.at(zeile).Beschreibung : QString());
}

QStringList frmKategorien::namen() const
{
    QStringList n;
    for (const Kategoriezeile& z : m_zeilen)
        n << z.Kategorie;
    return n;
}

bool frmKategorien::anlegen(const QString& name, const QString& beschreibung)
{
    if (!gelungen(m_db.kategorieAnlegen(name, beschreibung)))
        return false;
    // Reloads with the trimmed name, so the new category is selected even when the typed name had
    // spaces around it.
    neuLaden(name.trimmed());
    return true;
}

bool frmKategorien::beschreibungSpeichern()
{
    const int zeile = lstKategorien->currentRow();
    if (zeile < 0 || zeile >= m_zeilen.size())
        return false;
    const QString name = m_zeilen.at(zeile).Kategorie;
    if (!gelungen(m_db.kategorieBeschreiben(name, txtBeschreibung->toPlainText())))
        return false;
    // Reloads so that the list shows the description as stored, with the same row selected again.
    neuLaden(name);
    return true;
}

bool frmKategorien::loeschen()
{
    const int zeile = lstKategorien->currentRow();
    if (zeile < 0 || zeile >= m_zeilen.size())
        return false;
    const QString name = m_zeilen.at(zeile).Kategorie;
    // The question defaults to No, and only an explicit Yes deletes the category.
    if (m_dialoge.frage(QStringLiteral("Soll die Kategorie „%1“ gelöscht werden? Verbindungen, denen sie "
                                       "zugeordnet ist, behalten den Namen.")
                            .arg(name),
                        Antwort::Nein, Meldungssymbol::Frage, windowTitle()) != Antwort::Ja)
        return false;
    if (!gelungen(m_db.kategorieLoeschen(name)))
        return false;
    // After a delete the list is reloaded with no category to select.
    neuLaden();
    return true;
}

} // namespace tarimon::verlauf
