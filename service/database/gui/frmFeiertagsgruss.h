// The holiday greeting frmFeiertagsgruß: a small window on top of all others
// with the day's title, a flag or Christmas picture and two texts. It closes
// with "OK" or by itself after 90 seconds; closing with "Diesen Hinweis heute
// nicht mehr anzeigen" ticked keeps it away for the rest of the day.
#pragma once

#include "common/hilfen/Land.h"
#include "service/database/Feiertagsgruss.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tarimon {
class Einstellungen;
}

namespace tarimon::datenbank {

// Without Q_OBJECT: moc cannot spell the class name, and the window needs
// neither signals of its own nor slots beyond member functions.
class frmFeiertagsgruß : public QWidget {
public:
    frmFeiertagsgruß(const Grusstexte& texte, Einstellungen& einstellungen, const QDate& heute,
                     QWidget* eltern = nullptr);

    // Shows the greeting for `feiertag` unless the user turned today's off,
    // centred on the screen; the window deletes itself when closed. Returns
    // the service's new `IsFeiertag` where the greeting changes it.
    static std::optional<QString> anzeigen(Einstellungen& einstellungen, Land land, const QDate& heute,
                                           const QString& feiertag);

    // One tick of the closing timer; the second closes the window.
    void zeitTick();

    QLabel* lblTitel = nullptr;
    QLabel* imgBild = nullptr;
    QLabel* lblText1 = nullptr;
    QLabel* lblText2 = nullptr;
    QCheckBox* chkNichtMehrAnzeigen = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* tmrSchliessen = nullptr;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    Einstellungen& m_einstellungen;
    QDate m_heute;
    int m_ticks = 0;
};

} // namespace tarimon::datenbank
