/*
 * Builds the summary dialog as two tabs from the logic's prepared texts: connection figures, and
 * categories with a comment. Ticks in the category list go to the logic, and the list is rebuilt
 * from it; a one-minute timer asks the logic whether to close. Every way of closing passes through
 * done, which emits geschlossen once with comment, name, storage choice and active tab.
 * ohneBildschirmBestaetigen writes the same texts to stderr and accepts at once.
 */
#include "service/budgets/gui/Zusammenfassung.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon {

namespace {

// The label is always created, but its row is added only when caption and value are both
// non-empty, so an empty value hides the line.
QLabel* zeile(QFormLayout* form, const QString& beschriftung, const QString& wert, bool fett = false, bool rot = false)
{
    auto* l = new QLabel(wert);
    QFont schrift = l->font();
    schrift.setBold(fett);
    l->setFont(schrift);
    if (rot)
        l->setStyleSheet(QStringLiteral("color: #c00000;"));
    if (!beschriftung.isEmpty() && !wert.isEmpty())
        form->addRow(beschriftung, l);
    return l;
}

} // namespace

Zusammenfassung::Zusammenfassung(std::unique_ptr<Zusammenfassungslogik> logik,
                                 std::function<void()> kategorienBearbeiten, QWidget* eltern)
    : QDialog(eltern), m_logik(std::move(logik))
{
    setWindowTitle(QStringLiteral("Verbindungs-Zusammenfassung - Vantor Tarimon"));
    // The dialog is deleted once closed, taking the logic with it.
    setAttribute(Qt::WA_DeleteOnClose);

    tabs = new QTabWidget;
    tabs->addTab(verbindungsdaten(), QStringLiteral("Verbindungsdaten"));
    // This page must be built before the callback is wired below, because it creates
    // cmdKategorien.
    tabs->addTab(kategorienUndKommentar(), QStringLiteral("Kategorien und Kommentar"));
    if (m_logik->kategorienreiterZuerst())
        tabs->setCurrentIndex(1);
    // Any click on the tab bar, even on the current tab, ends the jump back to the figures in
    // eventFilter.
    connect(tabs, &QTabWidget::tabBarClicked, this, [this](int) { m_reiterSelbstGewaehlt = true; });

    chkSpeichern = new QCheckBox(QStringLiteral("Verbindung speichern"));
    // Storing is preselected; when the box is hidden it stays ticked, so the connection is stored.
    chkSpeichern->setChecked(true);
    chkSpeichern->setVisible(m_logik->speichernSichtbar());
    cmdOK = new QPushButton(m_logik->okBeschriftung());
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Opened on the categories tab, the way to "OK" leads over the figures
    // first, until the user picks a tab himself.
    cmdOK->installEventFilter(this);
    // Without a callback the button is shown but does nothing.
    if (cmdKategorien && kategorienBearbeiten)
        connect(cmdKategorien, &QPushButton::clicked, this, std::move(kategorienBearbeiten));

    auto* unten = new QHBoxLayout;
    unten->addWidget(chkSpeichern);
    unten->addStretch();
    unten->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(unten);

    tmrSchliessen = new QTimer(this);
    // Fires every minute; the logic counts the ticks and decides when the window closes.
    tmrSchliessen->setInterval(60 * 1000);
    connect(tmrSchliessen, &QTimer::timeout, this, [this] {
        if (m_logik->minuteVergangen())
            accept();
    });
    tmrSchliessen->start();
}

QWidget* Zusammenfassung::verbindungsdaten()
{
    const Zusammenfassungstexte& t = m_logik->texte();
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    lblUeberschrift = new QLabel(t.ueberschrift);
    lblUeberschrift->setWordWrap(true);
    layout->addWidget(lblUeberschrift);

    auto* form = new QFormLayout;
    // For an unnamed connection a line edit of at most 100 characters replaces the target label;
    // otherwise txtName stays null, which done checks.
    if (t.nameneingabe) {
        txtName = new QLineEdit;
        txtName->setMaxLength(100);
        form->addRow(QStringLiteral("Verbindungsziel:"), txtName);
    } else {
        lblZiel = zeile(form, QStringLiteral("Verbindungsziel:"), t.ziel);
    }
    lblDauer = zeile(form, QStringLiteral("Verbindungsdauer:"), t.dauer, t.dauerFett);
    zeile(form, t.providerBeschriftung, t.providerWert);
    zeile(form, t.einheitenBeschriftung, t.einheitenWert);
    lblKosten = zeile(form, t.kostenBeschriftung, t.kostenWert, t.kostenFett);
    // The total line is always bold.
    zeile(form, t.gesamtBeschriftung, t.gesamtWert, true);
    if (!t.sekundengenauHinweis.isEmpty())
        form->addRow(new QLabel(t.sekundengenauHinweis));
    zeile(form, QStringLiteral("Datenvolumen:"), t.datenvolumen, t.datenvolumenFett);
    zeile(form, QStringLiteral("Rundungsaufschlag:"), t.rundungsaufschlag);
    layout->addLayout(form);

    // The quota heading appears only when at least one quota value exists.
    if (!t.freiWert.isEmpty() || !t.monatsbudget.isEmpty() || !t.wochenbudget.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral("<b>Meine Kontingente</b>")));
        auto* kontingente = new QFormLayout;
        zeile(kontingente, t.freiBeschriftung, t.freiWert, false, t.freiRot);
        zeile(kontingente, QStringLiteral("Monatsbudget:"), t.monatsbudget, false, t.monatsbudgetRot);
        zeile(kontingente, QStringLiteral("Wochenbudget:"), t.wochenbudget, false, t.wochenbudgetRot);
        layout->addLayout(kontingente);
    }
    layout->addStretch();
    return seite;
}

QWidget* Zusammenfassung::kategorienUndKommentar()
{
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    layout->addWidget(new QLabel(QStringLiteral("Ordnen Sie der Verbindung beliebige Kategorien zu:")));
    lstKategorien = new QListWidget;
    lblKeineKategorien = new QLabel(Zusammenfassungslogik::OhneKategorien);
    lblKeineKategorien->setWordWrap(true);
    cmdKategorien = new QPushButton;
    layout->addWidget(lstKategorien);
    layout->addWidget(lblKeineKategorien);
    layout->addWidget(cmdKategorien, 0, Qt::AlignRight);
    // A click toggles the entry by its row, which matches the logic's entry order because
    // listeFuellen adds rows in that order; the list is then rebuilt from the logic and the
    // selection cleared so only the tick shows.
    connect(lstKategorien, &QListWidget::itemClicked, this, [this](QListWidgetItem* eintrag) {
        m_logik->kategorien().umschalten(lstKategorien->row(eintrag));
        listeFuellen();
        lstKategorien->clearSelection();
    });
    listeFuellen();

    layout->addWidget(new QLabel(QStringLiteral("Sie können einen Kommentar zur Verbindung angeben:")));
    txtKommentar = new QTextEdit;
    txtKommentar->setAcceptRichText(false);
    txtKommentar->setPlainText(m_logik->daten().kommentar);
    layout->addWidget(txtKommentar);
    return seite;
}

void Zusammenfassung::listeFuellen()
{
    const Kategorienauswahl& k = m_logik->kategorien();
    // Clearing and refilling keeps row indices aligned with eintraege(), which the click handler
    // relies on.
    lstKategorien->clear();
    for (const auto& e : k.eintraege()) {
        auto* eintrag = new QListWidgetItem(e.name, lstKategorien);
        eintrag->setCheckState(e.angekreuzt ? Qt::Checked : Qt::Unchecked);
    }
    // Either the list or the no-categories text is shown, never both.
    lstKategorien->setVisible(!k.leer());
    lblKeineKategorien->setVisible(k.leer());
    cmdKategorien->setText(m_logik->kategorienButton());
}

void Zusammenfassung::KategorienlisteAktualisieren()
{
    // The logic reloads first so the rebuilt list shows the edited categories.
    m_logik->KategorienlisteAktualisieren();
    listeFuellen();
}

void Zusammenfassung::ohneBildschirmBestaetigen()
{
    const Zusammenfassungstexte& t = m_logik->texte();
    // Plain-text form of the figures, title and headline first; lines with an empty caption or
    // value are skipped as in the window.
    QString text = windowTitle() + u'\n' + t.ueberschrift + u'\n';
    const auto zeile = [&text](const QString& beschriftung, const QString& wert) {
        if (!beschriftung.isEmpty() && !wert.isEmpty())
            text += beschriftung + u' ' + wert + u'\n';
    };
    zeile(QStringLiteral("Verbindungsziel:"), t.ziel);
    zeile(QStringLiteral("Verbindungsdauer:"), t.dauer);
    zeile(t.providerBeschriftung, t.providerWert);
    zeile(t.einheitenBeschriftung, t.einheitenWert);
    zeile(t.kostenBeschriftung, t.kostenWert);
    zeile(t.gesamtBeschriftung, t.gesamtWert);
    zeile(QStringLiteral("Datenvolumen:"), t.datenvolumen);
    zeile(QStringLiteral("Rundungsaufschlag:"), t.rundungsaufschlag);
    zeile(t.freiBeschriftung, t.freiWert);
    zeile(QStringLiteral("Monatsbudget:"), t.monatsbudget);
    zeile(QStringLiteral("Wochenbudget:"), t.wochenbudget);
    // The button caption ends the text, showing whether confirming ends the service.
    text += QStringLiteral("-> ") + cmdOK->text() + u'\n';
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // accept runs through done, so geschlossen carries the default inputs.
    accept();
}

bool Zusammenfassung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // While the window opened on the categories tab and the user has not picked a tab, pointing at
    // OK switches to the figures so they are seen before confirming.
    if (objekt == cmdOK && ereignis->type() == QEvent::Enter && m_logik->kategorienreiterZuerst() &&
        !m_reiterSelbstGewaehlt)
        tabs->setCurrentIndex(0);
    return QDialog::eventFilter(objekt, ereignis);
}

void Zusammenfassung::done(int ergebnis)
{
    // OK, the timer and the program can all reach done; only the first call stops the timer, hides
    // the window and emits the inputs.
    if (!m_geschlossen) {
        m_geschlossen = true;
        tmrSchliessen->stop();
        hide();
        // The categories tab counts as active when it is index 1.
        emit geschlossen(m_logik->eingaben(txtKommentar->toPlainText(), txtName ? txtName->text() : QString(),
                                           chkSpeichern->isChecked(), tabs->currentIndex() == 1));
    }
    QDialog::done(ergebnis);
}

} // namespace tarimon
