// The InfoBar window: a small frameless bar with the cost, the duration, a
// sum and the rest of the unit (or of the free time or volume). It escapes
// from the mouse pointer unless Ctrl is held, unfolds its toolbar while the
// pointer rests on its bar, and is dragged by any of its fields.
//
//   folded ─pointer on the bar (400 ms)─► unfolded ─pointer left the window
//     ▲                                      │         (checked every 200 ms)
//     └──────────────────────────────────────┘
#pragma once

#include "platform/ports/Klang.h"
#include "service/infobar/Infobaranzeige.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <functional>

namespace tarimon {

class frmInfoBar final : public QWidget, public Infobaranzeige {
    Q_OBJECT
public:
    // What the toolbar's buttons do; set by the recording's window.
    struct Befehle {
        std::function<void()> eigenschaften;
        std::function<void()> meinTarimon;
        std::function<void()> autoTrennen;
        std::function<void(bool)> vorEinheitsende;
        std::function<void()> trennen;
        std::function<void()> ausgeblendet; // button 10: the bar closed itself
    };

    // `fluchtklang`: the sound of an animated escape.
    frmInfoBar(Klang& klang, QString fluchtklang, QWidget* eltern = nullptr);

    void befehleSetzen(Befehle befehle) { m_befehle = std::move(befehle); }

    // Infobaranzeige
    void oeffnen(const Infobareinstellungen& einstellungen) override;
    void anzeigen(const Infobarrahmen& rahmen, const Infobarfelder& felder) override;
    void balkenLeeren() override;
    void schliessen() override;

    // The screens changed: default position, middle and escape step anew.
    void RecalcScreenDimensions();
    // One escape from the mouse, as a pointer over the fields starts it.
    void fliehen();
    bool aufgeklappt() const { return m_aufgeklappt; }
    bool fliehtVorMaus() const { return m_fliehen; }
    // The current position in twips, as "Position speichern" keeps it.
    QPoint positionInTwips() const;

    QLabel* lblGeld = nullptr;
    QLabel* lblZeit = nullptr;
    QLabel* lblGeldSumme = nullptr;
    QLabel* lblSummenzeitraum = nullptr;
    QLabel* lblRestzeit = nullptr;
    QProgressBar* RestPr = nullptr;
    QToolBar* tlbInfoBar = nullptr;
    QAction* tbFestmachen = nullptr;
    QAction* tbEigenschaften = nullptr;
    QAction* tbMeinTarimon = nullptr;
    QAction* tbAutoTrennen = nullptr;
    QAction* tbVorEinheitsende = nullptr;
    QAction* tbTrennen = nullptr;
    QAction* tbAusblenden = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    void groesseSetzen();
    void aufklappen(bool auf);
    void aufklappTakt();
    bool ueberBalken(const QPoint& global) const;
    void fluchtSchritt();
    void balkenfarbe(Balkenfarbe farbe);
    QRect bildschirm() const;

    Klang& m_klang;
    QString m_fluchtklang;
    Befehle m_befehle;
    Infobareinstellungen m_e;
    Infobarrahmen m_rahmen;
    bool m_rahmenGesetzt = false;
    bool m_aufgeklappt = false;
    bool m_fliehen = true;
    QTimer m_aufklappTakt;
    // The escape under way: its target and the steps left.
    QTimer m_fluchtTakt;
    int m_fluchtZiel = 0;
    int m_fluchtSchritte = 0;
    int m_fluchtSchrittweite = 1;
};

} // namespace tarimon
