// The keep-alive echo for tests: nothing goes on the wire. Every address
// asked for is kept in order, valid or not. An address the real echo would
// refuse (not four decimal parts of 0 to 255) is refused here too; after
// scheitern() bereit() and every send fail with the given error, as on a
// machine that allows no ping socket.
#pragma once

#include "platform/ports/Echo.h"

#include <QStringList>

#include <optional>

namespace tarimon::test {

class FalschesEcho final : public Echo {
public:
    Erfolg bereit() override;
    Erfolg senden(const QString& adresse) override;

    void scheitern(Fehler fehler) { m_fehler = std::move(fehler); }
    void gelingen() { m_fehler.reset(); }
    const QStringList& adressen() const { return m_adressen; }

private:
    std::optional<Fehler> m_fehler;
    QStringList m_adressen;
};

} // namespace tarimon::test
