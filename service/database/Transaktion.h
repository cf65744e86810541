// A transaction on an open database that is rolled back unless it was
// committed: every early return of a multi-step change undoes the steps
// made so far.
#pragma once

#include "common/Ergebnis.h"
#include "common/datenbank/Datenbank.h"

namespace tarimon::datenbank {

class Transaktion {
public:
    explicit Transaktion(Datenbank& db) : m_db(db) {}
    ~Transaktion()
    {
        if (m_offen)
            // Nothing more can be done here: SQLite rolls back what is
            // still open when the file is closed.
            (void)m_db.transaktionVerwerfen();
    }
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;

    Erfolg beginnen()
    {
        auto e = m_db.transaktionBeginnen();
        m_offen = e.ok();
        return e;
    }
    Erfolg bestaetigen()
    {
        auto e = m_db.transaktionBestaetigen();
        if (e)
            m_offen = false;
        return e;
    }

private:
    Datenbank& m_db;
    bool m_offen = false;
};

} // namespace tarimon::datenbank
