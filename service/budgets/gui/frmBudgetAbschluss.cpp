/*
 * Shows the budget wizard as a four-page dialog, or runs it without a window. frmBudgetAbschluss
 * only mirrors Budgetabschluss: zeigen copies the current Ansicht into labels and controls, and
 * weiter writes the user's choices back into the logic's public fields, calls its weiter and then
 * either warns or redraws. QtBudgetfenster chooses between the dialog and an unattended run, which
 * takes preset answers under "Budgetabschluss." keys and prints each page to stderr until the
 * wizard closes. It also turns a used-up notice into one warning text.
 */
#include "service/budgets/gui/frmBudgetAbschluss.h"

#include "platform/ports/Dialoge.h"

#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon::budgets {

namespace {

// Wrapping label for the longer texts.
QLabel* textzeile(QWidget* eltern)
{
    auto* l = new QLabel(eltern);
    l->setWordWrap(true);
    return l;
}

// "15.12." -> day and month.
std::pair<QString, QString> tagUndMonat(const QString& text)
{
    // Empty parts are dropped and missing ones become empty strings: "15.12." -> "15", "12"; "15"
    // -> "15", ""; parts after the second are ignored.
    const QStringList teile = text.split(u'.', Qt::SkipEmptyParts);
    return {teile.value(0), teile.value(1)};
}

} // namespace

frmBudgetAbschluss::frmBudgetAbschluss(Budgetabschluss& logik, Dialoge& dialoge, QWidget* eltern)
    : QDialog(eltern), m_logik(logik), m_dialoge(dialoge)
{
    setObjectName(QStringLiteral("frmBudgetAbschluss"));
    setWindowTitle(QStringLiteral("Vantor Tarimon - Budget-Assistent"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* v = new QVBoxLayout(this);
    lblUeberschrift = new QLabel(this);
    QFont f = lblUeberschrift->font();
    f.setBold(true);
    // Headline at 1.4 times the base size.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblUeberschrift->setFont(f);
    v->addWidget(lblUeberschrift);
    m_seiten = new QStackedWidget(this);
    v->addWidget(m_seiten);

    // The result.
    auto* ergebnis = new QWidget;
    auto* g = new QGridLayout(ergebnis);
    lblEinleitung = textzeile(ergebnis);
    lblZeitraum = textzeile(ergebnis);
    lblBudget = new QLabel(ergebnis);
    lblGebuehren = new QLabel(ergebnis);
    lblAbschluss = new QLabel(ergebnis);
    lblUrteil = textzeile(ergebnis);
    g->addWidget(lblEinleitung, 0, 0, 1, 2);
    g->addWidget(lblZeitraum, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Veranschlagtes Budget:")), 2, 0);
    g->addWidget(lblBudget, 2, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Tatsächliche Gebühren:")), 3, 0);
    g->addWidget(lblGebuehren, 3, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Abschluss:")), 4, 0);
    g->addWidget(lblAbschluss, 4, 1, Qt::AlignRight);
    g->addWidget(lblUrteil, 5, 0, 1, 2);
    // The order in which pages are added must match indices 0 to 3 used in zeigen.
    m_seiten->addWidget(ergebnis);

    // The offer.
    auto* angebot = new QWidget;
    auto* va = new QVBoxLayout(angebot);
    lblFrage = textzeile(angebot);
    optErneut = new QRadioButton(angebot);
    optNeu = new QRadioButton(angebot);
    txtBetrag = new QLineEdit(angebot);
    optKeins = new QRadioButton(angebot);
    auto* hinweis = textzeile(angebot);
    // The object name lets zeigen find this label, which no member holds.
    hinweis->setObjectName(QStringLiteral("lblAngebotHinweis"));
    va->addWidget(lblFrage);
    va->addWidget(optErneut);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(optNeu);
    zeile->addWidget(txtBetrag);
    va->addLayout(zeile);
    va->addWidget(optKeins);
    va->addWidget(hinweis);
    m_seiten->addWidget(angebot);
    // Typing an amount selects the new-amount option; textEdited fires only on user edits, so
    // filling the field in zeigen leaves the choice alone.
    connect(txtBetrag, &QLineEdit::textEdited, this, [this] { optNeu->setChecked(true); });

    // The month's period.
    auto* zeitraum = new QWidget;
    auto* gz = new QGridLayout(zeitraum);
    lblZeitraumFrage = textzeile(zeitraum);
    optKalendermonat = new QRadioButton(zeitraum);
    optAbrechnung = new QRadioButton(zeitraum);
    txtTagBeginn = new QLineEdit(zeitraum);
    txtMonatBeginn = new QLineEdit(zeitraum);
    txtTagEnde = new QLineEdit(zeitraum);
    txtMonatEnde = new QLineEdit(zeitraum);
    for (QLineEdit* t : {txtTagBeginn, txtMonatBeginn, txtTagEnde, txtMonatEnde}) {
        // Day and month take at most two characters.
        t->setMaxLength(2);
        t->setMaximumWidth(40);
        // Editing any date field selects the billing period.
        connect(t, &QLineEdit::textEdited, this, [this] { optAbrechnung->setChecked(true); });
    }
    gz->addWidget(lblZeitraumFrage, 0, 0, 1, 5);
    gz->addWidget(optKalendermonat, 1, 0, 1, 5);
    gz->addWidget(optAbrechnung, 2, 0, 1, 5);
    gz->addWidget(new QLabel(QStringLiteral("vom")), 3, 0);
    gz->addWidget(txtTagBeginn, 3, 1);
    gz->addWidget(txtMonatBeginn, 3, 2);
    gz->addWidget(new QLabel(QStringLiteral("bis")), 3, 3);
    auto* ende = new QHBoxLayout;
    ende->addWidget(txtTagEnde);
    ende->addWidget(txtMonatEnde);
    gz->addLayout(ende, 3, 4);
    m_seiten->addWidget(zeitraum);

    // The new budget.
    auto* fertig = new QWidget;
    auto* vf = new QVBoxLayout(fertig);
    lblFertig = textzeile(fertig);
    lblPrognose = textzeile(fertig);
    vf->addWidget(lblFertig);
    vf->addWidget(lblPrognose);
    m_seiten->addWidget(fertig);

    cmdWeiter = new QPushButton(this);
    cmdWeiter->setDefault(true);
    v->addWidget(cmdWeiter, 0, Qt::AlignRight);
    connect(cmdWeiter, &QPushButton::clicked, this, &frmBudgetAbschluss::weiter);
    // The first page is drawn from the logic's starting view.
    zeigen();
}

void frmBudgetAbschluss::zeigen()
{
    const Budgetabschluss::Ansicht& a = m_logik.ansicht();
    using S = Budgetabschluss::Seite;
    lblUeberschrift->setText(a.ueberschrift);
    lblEinleitung->setText(a.einleitung);
    lblZeitraum->setText(a.zeitraum);
    lblBudget->setText(a.budget);
    lblGebuehren->setText(a.gebuehren);
    lblAbschluss->setText(a.abschluss);
    // Red when the budget was overrun, the style cleared otherwise.
    lblAbschluss->setStyleSheet(a.abschlussRot ? QStringLiteral("color: #c00000;") : QString());
    lblUrteil->setText(a.urteil);
    lblFrage->setText(a.frage);
    optErneut->setText(a.wahlErneut);
    optNeu->setText(a.wahlNeu);
    optKeins->setText(a.wahlKeins);
    if (auto* h = findChild<QLabel*>(QStringLiteral("lblAngebotHinweis")))
        h->setText(a.angebotHinweis);
    lblZeitraumFrage->setText(a.zeitraumFrage);
    optKalendermonat->setText(a.wahlKalendermonat);
    optAbrechnung->setText(a.wahlAbrechnung);
    lblFertig->setText(a.fertig);
    lblPrognose->setText(a.prognose);
    // The prognosis line disappears when empty.
    lblPrognose->setVisible(!a.prognose.isEmpty());
    cmdWeiter->setText(a.knopf);
    switch (a.seite) {
    case S::Abschluss:
        m_seiten->setCurrentIndex(0);
        break;
    case S::Angebot:
        m_seiten->setCurrentIndex(1);
        // The radio buttons and amount are restored from the logic each time this page is shown.
        optErneut->setChecked(m_logik.wahl == Budgetabschluss::Wahl::Erneut);
        optNeu->setChecked(m_logik.wahl == Budgetabschluss::Wahl::NeuerBetrag);
        optKeins->setChecked(m_logik.wahl == Budgetabschluss::Wahl::Keins);
        txtBetrag->setText(m_logik.neuerBetrag);
        break;
    case S::Zeitraum:
        m_seiten->setCurrentIndex(2);
        optAbrechnung->setChecked(m_logik.abrechnungszeitraum);
        optKalendermonat->setChecked(!m_logik.abrechnungszeitraum);
        txtTagBeginn->setText(m_logik.angabe.tagBeginn);
        txtMonatBeginn->setText(m_logik.angabe.monatBeginn);
        txtTagEnde->setText(m_logik.angabe.tagEnde);
        txtMonatEnde->setText(m_logik.angabe.monatEnde);
        break;
    case S::Fertig:
        m_seiten->setCurrentIndex(3);
        break;
    case S::Geschlossen:
        // Closing the wizard ends exec in abschlussZeigen.
        accept();
        break;
    }
}

void frmBudgetAbschluss::weiter()
{
    using S = Budgetabschluss::Seite;
    // The page is read before the logic's weiter, which may move it on.
    const S seite = m_logik.ansicht().seite;
    if (seite == S::Angebot) {
        // With no option checked the choice counts as Erneut.
        m_logik.wahl = optNeu->isChecked()     ? Budgetabschluss::Wahl::NeuerBetrag
                       : optKeins->isChecked() ? Budgetabschluss::Wahl::Keins
                                               : Budgetabschluss::Wahl::Erneut;
        m_logik.neuerBetrag = txtBetrag->text();
    } else if (seite == S::Zeitraum) {
        m_logik.abrechnungszeitraum = optAbrechnung->isChecked();
        m_logik.angabe = {txtTagBeginn->text(), txtMonatBeginn->text(), txtTagEnde->text(), txtMonatEnde->text()};
    }
    // A returned message means the input was refused: the user is warned, focus goes to the amount
    // or the first day field, and the page is not redrawn, so the typed values stay.
    if (const auto meldung = m_logik.weiter()) {
        m_dialoge.warnung(*meldung);
        (seite == S::Angebot ? txtBetrag : txtTagBeginn)->setFocus();
        return;
    }
    zeigen();
}

QtBudgetfenster::QtBudgetfenster(Dialoge& dialoge) : m_dialoge(dialoge)
{
}

// Text of one page for stderr; removeAll drops empty strings so unset lines leave no blank lines,
// and a closed wizard gives an empty text.
QString QtBudgetfenster::text(const Budgetabschluss::Ansicht& a)
{
    using S = Budgetabschluss::Seite;
    QStringList z;
    switch (a.seite) {
    case S::Abschluss:
        z << a.ueberschrift << a.einleitung << a.zeitraum << QStringLiteral("Veranschlagtes Budget: ") + a.budget
          << QStringLiteral("Tatsächliche Gebühren: ") + a.gebuehren << QStringLiteral("Abschluss: ") + a.abschluss
          << a.urteil;
        break;
    case S::Angebot:
        z << a.frage << a.wahlErneut << a.wahlNeu << a.wahlKeins << a.angebotHinweis;
        break;
    case S::Zeitraum:
        z << a.zeitraumFrage << a.wahlKalendermonat << a.wahlAbrechnung;
        break;
    case S::Fertig:
        z << a.fertig;
        if (!a.prognose.isEmpty())
            z << a.prognose;
        break;
    case S::Geschlossen:
        break;
    }
    z.removeAll(QString());
    return z.join(u'\n');
}

void QtBudgetfenster::unbeaufsichtigt(Budgetabschluss& assistent)
{
    // Without an answer source every lookup yields nullopt and the wizard keeps its preset values.
    const auto antwort = [this](const char* feld) {
        return m_antworten ? m_antworten->antwort(QStringLiteral("Budgetabschluss.") + QString::fromUtf8(feld))
                           : std::nullopt;
    };
    if (const auto wahl = antwort("Wahl")) {
        // Trimmed and case-insensitive; any value other than "neu" or "keins" means Erneut.
        const QString w = wahl->trimmed().toLower();
        assistent.wahl = w == QStringLiteral("neu")     ? Budgetabschluss::Wahl::NeuerBetrag
                         : w == QStringLiteral("keins") ? Budgetabschluss::Wahl::Keins
                                                        : Budgetabschluss::Wahl::Erneut;
    }
    if (const auto betrag = antwort("Betrag"))
        assistent.neuerBetrag = *betrag;
    if (const auto zeitraum = antwort("Zeitraum"))
        assistent.abrechnungszeitraum = zeitraum->trimmed().toLower() == QStringLiteral("abrechnungszeitraum");
    if (const auto beginn = antwort("Beginn"))
        std::tie(assistent.angabe.tagBeginn, assistent.angabe.monatBeginn) = tagUndMonat(*beginn);
    if (const auto ende = antwort("Ende"))
        std::tie(assistent.angabe.tagEnde, assistent.angabe.monatEnde) = tagUndMonat(*ende);

    // Each round prints the page and the caption of the button it then presses by calling weiter.
    while (!assistent.geschlossen()) {
        const QString seite = text(assistent.ansicht());
        std::fprintf(stderr, "Vantor Tarimon - Budget-Assistent: %s\n-> %s\n", qPrintable(seite),
                     qPrintable(assistent.ansicht().knopf));
        if (const auto meldung = assistent.weiter()) {
            // Nobody can correct the input: the budget is not renewed.
            std::fprintf(stderr, "Vantor Tarimon - Budget-Assistent: %s\n", qPrintable(*meldung));
            return;
        }
    }
}

void QtBudgetfenster::abschlussZeigen(Budgetabschluss& assistent)
{
    // Runs unattended when the dialog service says so or Qt renders offscreen.
    if (m_dialoge.unbeaufsichtigt() || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        unbeaufsichtigt(assistent);
        return;
    }
    // Modal on the stack: exec returns when zeigen accepts on Geschlossen or the user closes the
    // window.
    frmBudgetAbschluss fenster(assistent, m_dialoge);
    fenster.adjustSize();
    fenster.exec();
}

void QtBudgetfenster::aufgebrauchtZeigen(const Aufgebrauchthinweis& h)
{
    // The overrun is recognised from the notice text, which picks the caption for the difference.
    const bool ueberschritten = h.text.contains(QStringLiteral("überschritten!"));
    m_dialoge.hinweis(h.ueberschrift + QStringLiteral("\n\n") + h.text + QStringLiteral("\n\n") + h.zeitraum +
                          QStringLiteral(":\nBudget: ") + h.budget + QStringLiteral("\nVerbraucht: ") + h.verbrauch +
                          (ueberschritten ? QStringLiteral("\nÜberschritten um: ") : QStringLiteral("\nÜbrig: ")) +
                          h.differenz,
                      Meldungssymbol::Warnung);
}

} // namespace tarimon::budgets
