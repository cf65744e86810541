#include "service/modem/gui/frmModemVerbErkannt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tarimon {

frmModemVerbErkannt::frmModemVerbErkannt(bool unbeaufsichtigt) : m_unbeaufsichtigt(unbeaufsichtigt)
{
}

Modemzielentscheidung frmModemVerbErkannt::voreinstellung(const QStringList& ziele, const QString& tarifschluessel)
{
    Modemzielentscheidung e;
    if (!ziele.isEmpty()) {
        e.art = Modemzielentscheidung::Art::Voreinstellung;
        e.ziel = ziele.first();
    } else {
        e.art = Modemzielentscheidung::Art::Einstellungen;
        e.tarifschluessel = tarifschluessel;
    }
    return e;
}

Modemzielentscheidung frmModemVerbErkannt::fragen(const QStringList& ziele, const QString& tarifschluessel)
{
    const QString titel = QString::fromUtf8(Titel);
    const QString hilfe = QString::fromUtf8(Hilfetext);
    const QString mitZiel = QStringLiteral("Verbindung aufzeichnen mit den Voreinstellungen für:");
    const QString mitTarif = QStringLiteral("Verbindung aufzeichnen mit folgenden Einstellungen:");
    const QString nicht = QStringLiteral("Verbindung nicht aufzeichnen, da eingehender Anruf");
    if (m_unbeaufsichtigt) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(titel), qPrintable(hilfe));
        return voreinstellung(ziele, tarifschluessel);
    }

    QDialog fenster;
    fenster.setWindowTitle(titel);
    fenster.setWindowFlags(fenster.windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&fenster);
    auto* text = new QLabel(hilfe);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* knopfZiel = new QRadioButton(mitZiel);
    auto* zielliste = new QComboBox;
    zielliste->addItems(ziele);
    zielliste->setMaxVisibleItems(17);
    auto* knopfTarif = new QRadioButton(mitTarif);
    auto* tarif = new QLabel(tarifschluessel.isEmpty() ? QStringLiteral("(kein Tarif gewählt)") : tarifschluessel);
    auto* knopfNicht = new QRadioButton(nicht);
    auto* gruppe = new QButtonGroup(&fenster);
    gruppe->addButton(knopfZiel);
    gruppe->addButton(knopfTarif);
    gruppe->addButton(knopfNicht);
    layout->addWidget(knopfZiel);
    layout->addWidget(zielliste);
    layout->addWidget(knopfTarif);
    layout->addWidget(tarif);
    layout->addWidget(knopfNicht);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &fenster, &QDialog::accept);

    // Only the controls of the chosen option are enabled.
    const auto umschalten = [&] { zielliste->setEnabled(knopfZiel->isChecked()); };
    QObject::connect(gruppe, &QButtonGroup::buttonToggled, &fenster, umschalten);
    knopfZiel->setEnabled(!ziele.isEmpty());
    (ziele.isEmpty() ? knopfTarif : knopfZiel)->setChecked(true);
    umschalten();

    QTimer::singleShot(SchliessenNachMs, &fenster, &QDialog::accept);
    fenster.exec();

    Modemzielentscheidung e;
    if (knopfZiel->isChecked()) {
        e.art = Modemzielentscheidung::Art::Voreinstellung;
        e.ziel = zielliste->currentText();
    } else if (knopfTarif->isChecked()) {
        e.art = Modemzielentscheidung::Art::Einstellungen;
        e.tarifschluessel = tarifschluessel;
    }
    return e;
}

} // namespace tarimon
