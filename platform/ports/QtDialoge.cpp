/*
 * Shows the port's messages, hints and folder choices through Qt, or, when nobody can answer,
 * writes them to stderr and answers at once. The helpers in the anonymous namespace translate the
 * port's enums into QMessageBox icons, standard buttons and German labels. zeige builds the box
 * from the button set and maps the clicked Qt button back to an Antwort through the same list.
 * eltern() picks the parent anew on each call.
 */
#include "platform/ports/QtDialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <vector>

namespace tarimon {

namespace {

QMessageBox::Icon zuIcon(Meldungssymbol symbol)
{
    switch (symbol) {
    case Meldungssymbol::Information:
        return QMessageBox::Information;
    case Meldungssymbol::Frage:
        return QMessageBox::Question;
    case Meldungssymbol::Warnung:
        return QMessageBox::Warning;
    case Meldungssymbol::Fehler:
        return QMessageBox::Critical;
    case Meldungssymbol::Keins:
        break;
    }
    return QMessageBox::NoIcon;
}

// The order matters: the first entry is the default whenever no usable vorgabe is given, so JaNein
// without a preset answers Ja.
std::vector<Antwort> knoepfeDer(Knoepfe knoepfe)
{
    switch (knoepfe) {
    case Knoepfe::Ok:
        return {Antwort::Ok};
    case Knoepfe::OkAbbrechen:
        return {Antwort::Ok, Antwort::Abbrechen};
    case Knoepfe::JaNein:
        return {Antwort::Ja, Antwort::Nein};
    case Knoepfe::JaNeinAbbrechen:
        return {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen};
    }
    // Reached only by a value outside the enum's cases, which gets a lone OK button.
    return {Antwort::Ok};
}

QMessageBox::StandardButton zuKnopf(Antwort antwort)
{
    switch (antwort) {
    case Antwort::Ok:
        return QMessageBox::Ok;
    case Antwort::Abbrechen:
        return QMessageBox::Cancel;
    case Antwort::Ja:
        return QMessageBox::Yes;
    case Antwort::Nein:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// These texts replace Qt's own button texts, so the buttons read German whatever locale Qt
// translates to.
QString beschriftung(Antwort antwort)
{
    switch (antwort) {
    case Antwort::Ok:
        return QStringLiteral("OK");
    case Antwort::Abbrechen:
        return QStringLiteral("Abbrechen");
    case Antwort::Ja:
        return QStringLiteral("Ja");
    case Antwort::Nein:
        return QStringLiteral("Nein");
    }
    return {};
}

} // namespace

QtDialoge::QtDialoge(QWidget* elternfenster, bool unbeaufsichtigt)
    : m_elternfenster(elternfenster), m_unbeaufsichtigt(unbeaufsichtigt)
{
}

QWidget* QtDialoge::eltern() const
{
    // QPointer turns null once the given parent is destroyed, so a deleted parent falls back to
    // whichever window is active at this moment; that may be null, and the box then has no parent.
    return m_elternfenster ? m_elternfenster.data() : QApplication::activeWindow();
}

Antwort QtDialoge::zeige(const Meldung& meldung)
{
    if (m_unbeaufsichtigt) {
        const std::vector<Antwort> antworten = knoepfeDer(meldung.knoepfe);
        // The same choice as the box's default button: the preset if gehoertZu accepts it for this
        // button set, else the first button. Printed as "Titel: Text", then "-> Ja".
        const Antwort a =
            meldung.vorgabe && gehoertZu(*meldung.vorgabe, meldung.knoepfe) ? *meldung.vorgabe : antworten.front();
        std::fprintf(stderr, "%s: %s\n-> %s\n", qPrintable(meldung.titel), qPrintable(meldung.text),
                     qPrintable(beschriftung(a)));
        return a;
    }
    QMessageBox box(zuIcon(meldung.symbol), meldung.titel, meldung.text, QMessageBox::NoButton, eltern());
    box.setTextFormat(Qt::PlainText);
    const std::vector<Antwort> antworten = knoepfeDer(meldung.knoepfe);
    for (const Antwort a : antworten)
        box.addButton(zuKnopf(a))->setText(beschriftung(a));
    const Antwort vorgabe =
        meldung.vorgabe && gehoertZu(*meldung.vorgabe, meldung.knoepfe) ? *meldung.vorgabe : antworten.front();
    box.setDefaultButton(zuKnopf(vorgabe));
    // Escape and the window's close button give the answer of a closed box.
    box.setEscapeButton(box.button(zuKnopf(antwortBeimSchliessen(meldung.knoepfe))));
    box.exec();

    QAbstractButton* geklickt = box.clickedButton();
    // Each Antwort maps to its own standard button, so comparing the clicked button with each
    // answer's button finds the answer; no match falls through to the answer of a closed box.
    for (const Antwort a : antworten) {
        if (geklickt && geklickt == box.button(zuKnopf(a)))
            return a;
    }
    return antwortBeimSchliessen(meldung.knoepfe);
}

bool QtDialoge::hinweisZeigen(const Meldung& meldung)
{
    if (m_unbeaufsichtigt) {
        // A modal box nobody can close would stop whatever waits behind it
        // (a live recording's count) for good.
        std::fprintf(stderr, "%s: %s\n", qPrintable(meldung.titel), qPrintable(meldung.text));
        return false;
    }
    // A hint always carries an icon: Keins is shown as Information.
    QMessageBox box(zuIcon(meldung.symbol == Meldungssymbol::Keins ? Meldungssymbol::Information : meldung.symbol),
                    meldung.titel, meldung.text, QMessageBox::Ok, eltern());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(beschriftung(Antwort::Ok));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QCheckBox* nichtMehr = nullptr;
    if (meldung.abwaehlbar) {
        // The box takes ownership of the check box and deletes it with itself, so it is read below
        // before the box goes out of scope.
        nichtMehr = new QCheckBox(QStringLiteral("Diesen Hinweis nicht mehr anzeigen"));
        box.setCheckBox(nichtMehr);
    }
    box.exec();
    // True only for a hint that offered the check box and had it ticked.
    return nichtMehr && nichtMehr->isChecked();
}

std::optional<QString> QtDialoge::ordnerWaehlen(const QString& titel, const QString& startordner)
{
    if (m_unbeaufsichtigt)
        return std::nullopt; // nobody to choose: as if cancelled
    // An empty result means the dialog was cancelled.
    const QString ordner = QFileDialog::getExistingDirectory(eltern(), titel, startordner);
    if (ordner.isEmpty())
        return std::nullopt;
    // Ends with "/" so a file name can be appended directly: "/home/a" becomes "/home/a/", while
    // "/" stays as it is.
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

} // namespace tarimon
