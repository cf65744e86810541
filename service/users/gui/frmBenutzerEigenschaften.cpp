// The properties of a new user in the sign-up.
#include "service/users/gui/frmBenutzerEigenschaften.h"

#include "service/users/gui/frmBenutzerKennwort.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tarimon::benutzer {

namespace {
// The folder button shows the first text while no folder is chosen and the second once one is.
const QString OrdnerFestlegen = QStringLiteral("Jetzt festlegen...");
const QString OrdnerAendern = QStringLiteral("Ordner ändern...");
} // namespace

frmBenutzerEigenschaften::frmBenutzerEigenschaften(Neuanmeldung& logik, QWidget* eltern)
    : QDialog(eltern), m_logik(logik)
{
    setWindowTitle(Neuanmeldung::Titel);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    tabEigenschaften = new QTabWidget(this);

    auto* allgemein = new QWidget(tabEigenschaften);
    txtName = new QLineEdit(allgemein);
    txtName->setMaxLength(Neuanmeldung::NamenLaenge);
    txtNotizen = new QPlainTextEdit(allgemein);
    lvwRechte = new QListWidget(allgemein);
    // One checkable row per right, checked as the template says. The flags leave the rows enabled
    // but not user-checkable.
    for (int i = 0; i < Rechteanzahl; ++i) {
        auto* eintrag = new QListWidgetItem(QString::fromUtf8(Rechteliste[i].listentext), lvwRechte);
        eintrag->setFlags(Qt::ItemIsEnabled); // the template's, not to be changed here
        eintrag->setCheckState(m_logik.vorlage()[i] ? Qt::Checked : Qt::Unchecked);
    }
    auto* form = new QFormLayout(allgemein);
    form->addRow(QStringLiteral("Ihr Name:"), txtName);
    form->addRow(QStringLiteral("Notizen:"), txtNotizen);
    form->addRow(QStringLiteral("Rechte:"), lvwRechte);
    tabEigenschaften->addTab(allgemein, QStringLiteral("Allgemein"));

    auto* kennwort = new QWidget(tabEigenschaften);
    txtKennwort = new QLineEdit(kennwort);
    txtKennwort->setEchoMode(QLineEdit::Password);
    txtKennwort->setMaxLength(Neuanmeldung::KennwortLaenge);
    auto* hinweis = new QLabel(Neuanmeldung::Kennworthinweis, kennwort);
    hinweis->setWordWrap(true);
    auto* ordnerTitel = new QLabel(QStringLiteral("Speicherordner Ihrer Vantor Tarimon-Daten"), kennwort);
    lblOrdner = new QLabel(Neuanmeldung::OrdnerUnbestimmt, kennwort);
    lblOrdner->setWordWrap(true);
    cmdOrdner = new QPushButton(OrdnerFestlegen, kennwort);
    auto* spalte2 = new QVBoxLayout(kennwort);
    spalte2->addWidget(new QLabel(QStringLiteral("Kennwort:"), kennwort));
    spalte2->addWidget(txtKennwort);
    spalte2->addWidget(hinweis);
    spalte2->addWidget(ordnerTitel);
    spalte2->addWidget(lblOrdner);
    spalte2->addWidget(cmdOrdner, 0, Qt::AlignLeft);
    spalte2->addStretch(1);
    // With a base folder every user's folder is made there: nothing to choose.
    const bool basis = m_logik.basisordnerVerwenden();
    // With a base folder, the folder controls are hidden and the tab title leaves out the folder.
    ordnerTitel->setVisible(!basis);
    lblOrdner->setVisible(!basis);
    cmdOrdner->setVisible(!basis);
    tabEigenschaften->addTab(kennwort,
                             basis ? QStringLiteral("Kennwort") : QStringLiteral("Kennwort und Speicherordner"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(abbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(tabEigenschaften);
    spalte->addLayout(knoepfe);

    // Focus changes in both boxes are watched by eventFilter below.
    txtName->installEventFilter(this);
    txtKennwort->installEventFilter(this);
    // Enter in the password box moves the focus to OK. Leaving the box that way triggers the
    // confirmation.
    connect(txtKennwort, &QLineEdit::returnPressed, this, [this] { cmdOK->setFocus(); });
    connect(cmdOrdner, &QPushButton::clicked, this, [this] {
        m_logik.ordnerWaehlen();
        // The label and button text are refreshed, whether a folder was chosen or the chooser was
        // cancelled.
        ordnerZeigen();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmBenutzerEigenschaften::bestaetigen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void frmBenutzerEigenschaften::ordnerZeigen()
{
    const bool gewaehlt = !m_logik.ordner().isEmpty();
    lblOrdner->setText(gewaehlt ? m_logik.ordner() : Neuanmeldung::OrdnerUnbestimmt);
    cmdOrdner->setText(gewaehlt ? OrdnerAendern : OrdnerFestlegen);
}

void frmBenutzerEigenschaften::bestaetigen()
{
    // The flag is set only while the logic's bestaetigen runs and is reset on every return. Queued
    // name checks that run during that time stay silent, since OK reports name errors itself.
    const QScopedValueRollback imOk(m_imOk, true);
    const auto schritt = m_logik.bestaetigen(txtName->text(), txtNotizen->toPlainText(), txtKennwort->text());
    switch (schritt) {
    case Neuanmeldung::Schritt::Fertig:
        accept();
        return;
    case Neuanmeldung::Schritt::NameAendern:
        tabEigenschaften->setCurrentIndex(0);
        txtName->setFocus();
        txtName->selectAll();
        return;
    case Neuanmeldung::Schritt::KennwortAngeben:
        tabEigenschaften->setCurrentIndex(1);
        txtKennwort->setFocus();
        return;
    case Neuanmeldung::Schritt::OrdnerAendern:
        // The folder may have changed, because bestaetigen can open the chooser itself.
        ordnerZeigen();
        tabEigenschaften->setCurrentIndex(1);
        cmdOrdner->setFocus();
        return;
    }
}

void frmBenutzerEigenschaften::nameVerlassen()
{
    // OK checks the name itself; a name already said to be wrong is not
    // said again until it changes.
    if (m_imOk || !isVisible() || txtName->text() == m_gemeldeterName)
        return;
    if (!m_logik.namePruefen(txtName->text())) {
        // The reported name is remembered so that the next focus change with the same text stays
        // silent.
        m_gemeldeterName = txtName->text();
        tabEigenschaften->setCurrentIndex(0);
        txtName->setFocus();
        txtName->selectAll();
    }
}

void frmBenutzerEigenschaften::kennwortVerlassen()
{
    // Enter presses OK again once the password box has lost the focus.
    cmdOK->setDefault(true);
    const QString jetzt = txtKennwort->text();
    // An empty password, or one unchanged since the box got the focus, needs no confirmation.
    if (jetzt.trimmed().isEmpty() || jetzt == m_kennwortVorher)
        return;
    frmBenutzerKennwort bestaetigung(m_logik, jetzt, this);
    if (bestaetigung.exec() == QDialog::Accepted) {
        m_kennwortVorher = jetzt;
        return;
    }
    // On cancel the box gets back the text it had when it got the focus.
    txtKennwort->setText(m_kennwortVorher);
    m_logik.kennwortZurueckgenommen();
}

bool frmBenutzerEigenschaften::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == txtKennwort && ereignis->type() == QEvent::FocusIn) {
        // The text at focus-in is what a cancelled confirmation restores.
        m_kennwortVorher = txtKennwort->text();
        // Enter in the box moves on to OK instead of pressing it.
        cmdOK->setDefault(false);
    } else if (objekt == txtKennwort && ereignis->type() == QEvent::FocusOut) {
        // Later: a dialog must not open inside the focus change.
        QMetaObject::invokeMethod(this, &frmBenutzerEigenschaften::kennwortVerlassen, Qt::QueuedConnection);
    } else if (objekt == txtName && ereignis->type() == QEvent::FocusOut) {
        QMetaObject::invokeMethod(this, &frmBenutzerEigenschaften::nameVerlassen, Qt::QueuedConnection);
    }
    // The events are only observed, never consumed: the base filter's answer is returned.
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace tarimon::benutzer
