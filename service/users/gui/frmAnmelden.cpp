// The login dialog.
#include "service/users/gui/frmAnmelden.h"

#include "service/users/gui/frmBenutzerEigenschaften.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tarimon::benutzer {

namespace {

// Icons come from the desktop theme; the new-user entry falls back to a generic "add" icon.
QIcon bild(Anmeldeeintrag::Art art)
{
    switch (art) {
    case Anmeldeeintrag::Art::NeuerBenutzer:
        return QIcon::fromTheme(QStringLiteral("list-add-user"), QIcon::fromTheme(QStringLiteral("list-add")));
    case Anmeldeeintrag::Art::Administrator:
        return QIcon::fromTheme(QStringLiteral("system-users"));
    case Anmeldeeintrag::Art::Benutzer:
        break;
    }
    return QIcon::fromTheme(QStringLiteral("user-identity"));
}

} // namespace

frmAnmelden::frmAnmelden(Anmeldelogik& logik, QString systembenutzer, Anmeldefenster::Neuanmeldungen neuanmeldung,
                         QWidget* eltern)
    : QDialog(eltern), m_logik(logik), m_systembenutzer(std::move(systembenutzer)),
      m_neuanmeldung(std::move(neuanmeldung))
{
    setWindowTitle(QStringLiteral("Bei Vantor Tarimon anmelden"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* hinweis =
        new QLabel(QStringLiteral("Wählen Sie Ihren Namen aus der Liste und geben Sie Ihr Kennwort an."), this);
    hinweis->setWordWrap(true);
    lvwBenutzer = new QListWidget(this);
    // Rows are added in the order of eintraege(), so a row index is also an index into the logic's
    // entries. bestaetigen relies on this.
    for (const auto& e : m_logik.eintraege())
        lvwBenutzer->addItem(new QListWidgetItem(bild(e.art), e.text));
    txtKennwort = new QLineEdit(this);
    txtKennwort->setEchoMode(QLineEdit::Password);
    // Input is limited to 50 characters.
    txtKennwort->setMaxLength(50);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    // OK stays disabled until a row is current, as switched by currentRowChanged below. For this
    // reason currentRow() is never -1 when OK is clicked.
    cmdOK->setEnabled(false);
    cmdBeenden = new QPushButton(QStringLiteral("Beenden"), this);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(hinweis);
    spalte->addWidget(lvwBenutzer, 1);
    spalte->addWidget(new QLabel(QStringLiteral("Kennwort:"), this));
    spalte->addWidget(txtKennwort);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdBeenden);
    spalte->addLayout(knoepfe);

    connect(lvwBenutzer, &QListWidget::currentRowChanged, this, [this](int zeile) { cmdOK->setEnabled(zeile >= 0); });
    connect(lvwBenutzer, &QListWidget::itemDoubleClicked, this, [this] { bestaetigen(); });
    connect(lvwBenutzer, &QListWidget::itemClicked, this, [this](QListWidgetItem* eintrag) {
        // Choosing the new-user entry needs no password, so the focus stays in the list.
        if (eintrag->text() != Anmeldelogik::NeuerBenutzerText)
            txtKennwort->setFocus();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmAnmelden::bestaetigen);
    connect(cmdBeenden, &QPushButton::clicked, this, [this] {
        // The dialog closes only when the logic allows ending.
        if (m_logik.beendenErlaubt(false))
            QDialog::reject();
    });
}

void frmAnmelden::bestaetigen()
{
    // The logic decides the outcome. The dialog only acts on the returned step.
    switch (m_logik.bestaetigen(lvwBenutzer->currentRow(), txtKennwort->text())) {
    case Anmeldelogik::Schritt::Angemeldet:
        accept();
        return;
    case Anmeldelogik::Schritt::NeuerBenutzer:
        neuerBenutzer();
        return;
    case Anmeldelogik::Schritt::Bleiben:
        // A refused password is selected so that it can be typed over at once.
        txtKennwort->setFocus();
        txtKennwort->selectAll();
        return;
    }
}

void frmAnmelden::neuerBenutzer()
{
    // An empty factory, or one that returns nothing, leaves the login as it was.
    const auto anmeldung = m_neuanmeldung ? m_neuanmeldung() : nullptr;
    if (!anmeldung)
        return;
    frmBenutzerEigenschaften eigenschaften(*anmeldung, this);
    eigenschaften.exec();
    // A result exists only after the sign-up's OK went through. Cancelling the properties dialog
    // therefore keeps the login open.
    if (const auto& neu = anmeldung->ergebnis()) {
        m_logik.neuerBenutzerAngemeldet(neu->name, neu->datenordner, neu->verbindung);
        accept();
    }
}

void frmAnmelden::reject()
{
    // Escape is the "Beenden" button.
    if (m_logik.beendenErlaubt(false))
        QDialog::reject();
}

void frmAnmelden::closeEvent(QCloseEvent* ereignis)
{
    // The close box asks as "Beenden" does; a close for any other reason
    // (the session ends) is let through.
    if (ereignis->spontaneous() && !m_logik.beendenErlaubt(true)) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
    // The base QDialog::reject is called directly so that the override does not ask the logic a
    // second time.
    QDialog::reject();
}

void frmAnmelden::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // std::exchange clears the flag and returns its old value, so the preselection happens only on
    // the first show.
    if (!std::exchange(m_erstesZeigen, false))
        return;
    // The entry of the system user comes preselected.
    if (const int zeile = m_logik.vorauswahl(m_systembenutzer); zeile >= 0) {
        // A result below zero means there is no entry to preselect; the list then stays without a
        // current row.
        lvwBenutzer->setCurrentRow(zeile);
        lvwBenutzer->scrollToItem(lvwBenutzer->item(zeile));
        txtKennwort->setFocus();
    }
    raise();
    activateWindow();
}

bool QtAnmeldefenster::anmelden(Anmeldelogik& logik, const QString& systembenutzer, const Neuanmeldungen& neuanmeldung)
{
    frmAnmelden fenster(logik, systembenutzer, neuanmeldung);
    // m_offen points to this dialog while exec runs. It is reset to its previous value when
    // anmelden returns, so nachVorn acts only on an open login.
    const QScopedValueRollback offen(m_offen, &fenster);
    return fenster.exec() == QDialog::Accepted;
}

bool QtAnmeldefenster::nachVorn()
{
    if (!m_offen)
        return false;
    // The sign-up's dialog, when open, stays in front of the login.
    QWidget* vorn = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_offen;
    vorn->show();
    vorn->raise();
    vorn->activateWindow();
    return true;
}

} // namespace tarimon::benutzer
