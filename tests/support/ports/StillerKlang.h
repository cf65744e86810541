// Sounds for tests: nothing is heard; every file asked for is kept in order,
// so a test sees which warning sounded and how often.
#pragma once

#include "platform/ports/Klang.h"

#include <QStringList>

namespace tarimon::test {

class StillerKlang final : public Klang {
public:
    void abspielen(const QString& datei) override { m_gespielt.append(datei); }

    const QStringList& gespielt() const { return m_gespielt; }
    void vergessen() { m_gespielt.clear(); }

private:
    QStringList m_gespielt;
};

} // namespace tarimon::test
