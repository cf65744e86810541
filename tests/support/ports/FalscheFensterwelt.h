// The desktop's windows for tests, as a script: the test opens, closes,
// minimises and activates windows, sets their titles and full screen, as the user and
// the window manager would; the logic sees them through Fensterwelt. Every
// attention request is kept. verfuegbar can be switched off (Wayland); the
// windows then cannot be seen at all, as with KeineFensterwelt.
#pragma once

#include "platform/ports/Fensterwelt.h"

#include <map>
#include <vector>

namespace tarimon::test {

enum class Fensterart {
    Fremd,   // another program's window
    Dialog,  // another program's dialog
    Eigen,   // one of ours
    Desktop, // the desktop or a panel (dock)
};

struct Aufmerksamkeitsruf {
    Fensterkennung fenster = 0;
    bool an = false;

    bool operator==(const Aufmerksamkeitsruf&) const = default;
};

class FalscheFensterwelt final : public Fensterwelt {
public:
    // A new window; it is not active until aktivieren().
    Fensterkennung oeffnen(const QString& titel, Fensterart art = Fensterart::Fremd);
    // The window is gone; was it active, none is.
    void schliessen(Fensterkennung fenster);
    // The window stays, but loses the focus; aktivieren() restores it.
    void minimieren(Fensterkennung fenster);
    // Nothing: no window is active (the user clicked on the desktop).
    void aktivieren(std::optional<Fensterkennung> fenster);
    void setzeTitel(Fensterkennung fenster, const QString& titel);
    void setzeVollbild(Fensterkennung fenster, bool an);
    void setzeVerfuegbar(bool verfuegbar) { m_verfuegbar = verfuegbar; }

    bool minimiert(Fensterkennung fenster) const;
    const std::vector<Aufmerksamkeitsruf>& aufmerksamkeitsrufe() const { return m_rufe; }

    bool verfuegbar() const override { return m_verfuegbar; }
    std::optional<Fensterkennung> aktivesFenster() override;
    QString titel(Fensterkennung fenster) override;
    bool existiert(Fensterkennung fenster) override;
    bool eigenesOderDesktop(Fensterkennung fenster) override;
    void aufmerksamkeit(Fensterkennung fenster, bool an) override;
    bool titelSetzen(Fensterkennung fenster, const QString& titel) override;
    bool istDialog(Fensterkennung fenster) override;
    bool vollbild(Fensterkennung fenster) override;

private:
    struct Fenster {
        QString titel;
        Fensterart art = Fensterart::Fremd;
        bool minimiert = false;
        bool vollbild = false;
    };
    // A window of the script; a test that names an unknown one fails.
    Fenster* gesucht(Fensterkennung fenster, const char* wozu);
    const Fenster* sichtbar(Fensterkennung fenster) const;

    std::map<Fensterkennung, Fenster> m_fenster;
    std::optional<Fensterkennung> m_aktiv;
    Fensterkennung m_naechste = 0x1c00001; // shaped like X11 ids, never 0
    bool m_verfuegbar = true;
    std::vector<Aufmerksamkeitsruf> m_rufe;
};

} // namespace tarimon::test
