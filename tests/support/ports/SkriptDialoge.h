// Message boxes for tests: every box is recorded with its exact text,
// caption, buttons, icon and default button, and answered from the script
// the test wrote beforehand. A box the script did not expect, an answer that
// is not one of the box's buttons, or a script entry left unused at the end
// fails the running test with the box's text.
#pragma once

#include "platform/ports/Dialoge.h"

#include <deque>
#include <functional>
#include <vector>

namespace tarimon::test {

class SkriptDialoge final : public Dialoge {
public:
    SkriptDialoge() = default;
    ~SkriptDialoge() override;
    SkriptDialoge(const SkriptDialoge&) = delete;
    SkriptDialoge& operator=(const SkriptDialoge&) = delete;

    // The next box is answered with `antwort`; with `textteil`, the box's
    // text must contain it (to check that the expected box came).
    SkriptDialoge& antworte(Antwort antwort, const QString& textteil = {});
    // The next folder choice gives `ordner` (nothing: the user cancels).
    SkriptDialoge& waehleOrdner(std::optional<QString> ordner);

    Antwort zeige(const Meldung& meldung) override;
    // Hints have only "OK" and need no script step; they are kept apart
    // from the boxes that ask.
    bool hinweisZeigen(const Meldung& meldung) override;
    std::optional<QString> ordnerWaehlen(const QString& titel, const QString& startordner) override;

    const std::vector<Meldung>& meldungen() const { return m_meldungen; }
    const std::vector<Meldung>& hinweise() const { return m_hinweise; }
    // Whether a hint that offers it gets "Diesen Hinweis nicht mehr anzeigen" ticked.
    bool hinweiseAbwaehlen = false;
    // Runs while a hint stands open (the test may let time pass there).
    std::function<void(const Meldung&)> beimHinweis;
    const std::vector<QString>& ordnerTitel() const { return m_ordnerTitel; }
    // Whether script entries are still waiting.
    bool offen() const { return !m_antworten.empty() || !m_ordner.empty(); }

private:
    struct Schritt {
        Antwort antwort;
        QString textteil;
    };
    std::deque<Schritt> m_antworten;
    struct Ordnerwahl {
        bool gewaehlt;
        QString ordner;
    };
    std::deque<Ordnerwahl> m_ordner;
    std::vector<Meldung> m_meldungen;
    std::vector<Meldung> m_hinweise;
    std::vector<QString> m_ordnerTitel;
};

// Readable names for failure messages.
const char* name(Antwort antwort);
const char* name(Knoepfe knoepfe);
const char* name(Meldungssymbol symbol);

} // namespace tarimon::test
