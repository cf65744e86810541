// A Textsenke for tests: keeps every text in order; the test decides whether
// the counter service is still there.
#pragma once

#include "capi-monitor/Textsenke.h"

#include <QStringList>

namespace tarimon::capi::test {

class AufzeichnendeSenke final : public Textsenke {
public:
    QStringList texte;
    bool dienstVorhanden = true;

    void senden(const QString& text) override { texte << text; }
    bool vorhanden() override { return dienstVorhanden; }
};

} // namespace tarimon::capi::test
