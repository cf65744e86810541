// Dial-up networking on pppd: entries are files of the peers folder,
// connections are running pppd processes and their interface; a pppd that
// redials by itself ("persist") carries one connection after another.
// All folders, commands and interface queries come in through the constructor.
#pragma once

#include "platform/waehlverbindungen/Befehlsausfuehrer.h"
#include "platform/waehlverbindungen/Schnittstellenabfrage.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"

#include <memory>
#include <optional>

namespace tarimon {

class PppdWaehlverbindungen : public Waehlverbindungen {
public:
    // Where pppd and the kernel show what runs, and the programs that dial.
    // pppd writes its pid files to /var/run, which is /run on Debian.
    struct Orte {
        QString peers = QStringLiteral("/etc/ppp/peers");
        QString run = QStringLiteral("/run");
        QString sys = QStringLiteral("/sys");
        QString proc = QStringLiteral("/proc");
        QString pppd = QStringLiteral("/usr/sbin/pppd");
        QString pon = QStringLiteral("/usr/bin/pon");
    };

    PppdWaehlverbindungen(Orte orte, std::unique_ptr<Befehlsausfuehrer> befehle,
                          std::unique_ptr<Schnittstellenabfrage> schnittstellen);

    Ergebnis<std::vector<Waehlverbindung>> verbindungen() override;
    Ergebnis<long> verbindungszustand(Verbindungshandle handle) override;
    Erfolg auflegen(Verbindungshandle handle) override;
    Ergebnis<QStringList> eintraege() override;
    Ergebnis<Eintragseigenschaften> eintragseigenschaften(const QString& eintrag) override;
    Ergebnis<QString> ipAdresse(Verbindungshandle handle) override;
    Ergebnis<Verbindungsstatistik> statistik(Verbindungshandle handle) override;
    Erfolg waehlen(const QString& eintrag) override;
    Erfolg waehlenStandard() override;
    bool internetVerbunden() override;

private:
    // What pppd shows of one running pppd right now.
    struct Link {
        std::int64_t pid = 0;
        QString eintrag;
        QString schnittstelle; // empty while the modem is still dialling
    };

    // One pppd process as far as it has been seen, and the connection it
    // carries now. pppd removes its pid files when the line drops; with
    // "persist" it lives on and dials again, and what it dials next is
    // another connection with a handle of its own.
    struct Lauf {
        std::int64_t pid = 0;
        long long startzeit = 0; // tells a pppd from a later one with the same pid
        Verbindungshandle handle = 0;
        bool schnittstelleGesehen = false; // the connection `handle` has had its pid file
    };

    // Start time (clock ticks since boot) of a running pppd; nothing for any
    // other process, an ended one, or a pid that does not exist.
    std::optional<long long> pppdStartzeit(std::int64_t pid) const;
    Link link(std::int64_t pid) const;
    // Looks at the pppd of `lauf` again and moves it on to a new connection
    // when its line has dropped since.
    Link verfolgen(Lauf& lauf);
    // The link a handle stands for, while that very connection runs.
    std::optional<Link> verbindung(Verbindungshandle handle);
    std::optional<Schnittstellenstand> schnittstellenstand(const Link& link) const;
    Erfolg eintragPruefen(const QString& eintrag) const;
    // Why the program at `pfad`, which the dial needs, cannot be started;
    // success when nothing is known against it.
    Erfolg programmPruefen(const QString& pfad) const;
    Erfolg starten(const QString& programm, const QStringList& argumente, const QString& was);
    bool standardrouteVorhanden() const;

    Orte m_orte;
    std::unique_ptr<Befehlsausfuehrer> m_befehle;
    std::unique_ptr<Schnittstellenabfrage> m_schnittstellen;
    std::vector<Lauf> m_laeufe;
    Verbindungshandle m_naechsterHandle = 1;
};

} // namespace tarimon
