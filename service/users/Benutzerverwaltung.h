// The users subsystem as the service reaches it: the login at start-up (the
// user database built when missing, the login shown when more than one user
// exists or the administrator has a password, or done at once from the
// command line or the login option), the rights and the login time of the
// user logged in, his log-off time, and the log-off's "ask next time".
#pragma once

#include "service/core/bausteine/Benutzerbaustein.h"
#include "service/users/Anmeldelogik.h"
#include "service/users/Neuanmeldung.h"

#include <functional>
#include <memory>

namespace tarimon {
class Benutzereinstellungen;
class Dialoge;
class Uhr;
} // namespace tarimon

namespace tarimon::benutzer {

// The login dialog. It returns when a user is logged in (the logic holds
// who) or with false when the service is to end.
class Anmeldefenster {
public:
    virtual ~Anmeldefenster() = default;
    using Neuanmeldungen = std::function<std::unique_ptr<Neuanmeldung>()>;
    virtual bool anmelden(Anmeldelogik& logik, const QString& systembenutzer, const Neuanmeldungen& neuanmeldung) = 0;
    // Brings the open dialog forward; false when none is open.
    virtual bool nachVorn() = 0;
};

class Benutzerverwaltung final : public Benutzerbaustein {
public:
    struct Umgebung {
        Benutzereinstellungen& einstellungen; // the shared settings while nobody is logged in
        const Prozesskontext& kontext;        // the user database's path
        Dialoge& dialoge;
        const Uhr& uhr;
        Anmeldefenster& fenster;
        std::function<bool(const QString&)> datenbankBauen; // see Neuanmeldung::Umgebung
        QString systembenutzer;
    };

    explicit Benutzerverwaltung(Umgebung umgebung);

    std::optional<Anmeldung> anmelden(const Befehlszeile& zeile) override;
    void abmeldezeitSchreiben(const Prozesskontext& kontext) override;
    void naechsteAnmeldungFragen() override { m_dontAutolog = true; }
    bool anmeldungNachVorn() override { return m_fensterOffen && m_umgebung.fenster.nachVorn(); }

private:
    std::optional<Anmeldung> ergebnis(Benutzerkonten& konten, const Gewaehlt& wer);

    Umgebung m_umgebung;
    bool m_dontAutolog = false;
    bool m_fensterOffen = false;
};

} // namespace tarimon::benutzer
