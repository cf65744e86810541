// "Erweiterte InfoBar-Optionen": escaping, its animation, opening for a
// window in full screen, topmost and transparency. Works on a copy of the
// properties window's values; OK hands them back.
#pragma once

#include "service/infobar/Infobareinstellungen.h"

#include <QCheckBox>
#include <QDialog>
#include <QSlider>

namespace tarimon {

class frmOptionenInfoBarVerhalten final : public QDialog {
    Q_OBJECT
public:
    explicit frmOptionenInfoBarVerhalten(const Infobareinstellungen& werte, QWidget* eltern = nullptr);

    // The values as the boxes show them (taken over only after OK).
    Infobareinstellungen werte() const;

    QCheckBox* chkFliehen = nullptr;
    QCheckBox* chkAnimieren = nullptr;
    QCheckBox* chkVollbild = nullptr;
    QCheckBox* chkVordergrund = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QSlider* sldTransparenz = nullptr;

private:
    Infobareinstellungen m_werte;
};

} // namespace tarimon
