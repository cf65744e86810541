// The Euro conversion window of the toolkit: shows frmEuroKonvertierung
// modally until the conversion is done or cancelled.
#pragma once

#include "service/database/Eurofenster.h"

class QWidget;

namespace tarimon::datenbank {

class QtEurofenster final : public Eurofenster {
public:
    explicit QtEurofenster(QWidget* eltern = nullptr) : m_eltern(eltern) {}
    void zeigen(EuroKonvertierung& logik) override;

private:
    QWidget* m_eltern;
};

} // namespace tarimon::datenbank
