// The download cost calculator "Downloadkosten-Rechner" of a tariff billed by
// volume: the size of a planned download, typed or set with the slider, and
// what it would cost at the tariff's price of a megabyte. One at a time,
// opened from the counter window; it keeps its place on the screen.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace tarimon {

class frmDownloadCalculator : public QDialog {
    Q_OBJECT
public:
    // `preisProMb`: the tariff's price of a volume unit (at most one MB).
    frmDownloadCalculator(Einstellungen& einstellungen, const tarife::Anzeigeformat& format, float preisProMb,
                          QWidget* eltern = nullptr);
    ~frmDownloadCalculator() override;

    // "Aktueller Tarif: <name>  (<price of a unit>)", or "(noch Freivolumen
    // übrig)" while no unit price is shown.
    void tarifzeileSetzen(const QString& tarif, const QString& volumenpreis);

    QLabel* lblTarif = nullptr;
    QLineEdit* txtGroesse = nullptr;
    QSlider* sldGroesse = nullptr;
    QLabel* lblKosten = nullptr;
    QPushButton* cmdSchliessen = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void berechnen();
    void platzieren();
    void platzSichern();

    Einstellungen& m_einstellungen;
    tarife::Anzeigeformat m_format;
    float m_preis;
};

} // namespace tarimon
