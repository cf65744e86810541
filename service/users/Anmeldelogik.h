// The login dialog's logic: its list of entries, the automatic login from
// the command line or the login option, the password check with its
// messages and the guard on "Beenden". It knows no window; the dialog
// frmAnmelden shows its entries and hands every input to it.
#pragma once

#include "service/core/Befehlszeile.h"
#include "service/database/Benutzerverzeichnis.h"

#include <QList>
#include <QString>

#include <optional>

namespace tarimon {
class Dialoge;
}

namespace tarimon::benutzer {

struct Anmeldeeintrag {
    enum class Art { NeuerBenutzer, Administrator, Benutzer };
    Art art = Art::Benutzer;
    QString text; // the user's current name
    QString kennwort;
    QString datenordner;
    QString schluessel; // `Ursprungsbenutzername`
};

// Who logged in.
struct Gewaehlt {
    bool administrator = false;
    QString schluessel;
    QString name;
    QString datenordner;
    QString verbindung; // ";pwd=" and the stored password, or empty
};

class Anmeldelogik {
public:
    static const QString NeuerBenutzerText; // "(Als neuer Benutzer anmelden)"

    // The list: the new-user entry (unless hidden), "Administrator" with the
    // administrator row's password, then every other user in name order.
    static QList<Anmeldeeintrag> eintraege(const QList<datenbank::Benutzerzeile>& zeilen, bool neuerBenutzerZulassen);
    // The name to log in automatically, when the command line or the login
    // option asks for it and the log-off did not say to ask: the system's
    // user name for "/AutoAnmelden" and the option, else the name after
    // "/Benutzer" ("Administrator" when none follows).
    static std::optional<QString> automatischerName(const Befehlszeile& zeile, bool autoAnmeldenOption,
                                                    const QString& systembenutzer);
    // Passwords are compared trimmed and without regard to case; no stored
    // password lets anyone in.
    static bool kennwortPasst(const QString& gespeichert, const QString& eingabe);

    // `dontQuit`: some user may not quit, so only a login of the
    // administrator lets the service end from here.
    Anmeldelogik(QList<Anmeldeeintrag> eintraege, bool dontQuit, Dialoge& dialoge);

    const QList<Anmeldeeintrag>& eintraege() const { return m_eintraege; }
    bool dontQuit() const { return m_dontQuit; }

    // The first entry whose text equals `name` without regard to case and
    // that has no password; -1 when there is none.
    int automatischeWahl(const QString& name) const;
    // The entry whose text equals the system's user name exactly; -1 when none.
    int vorauswahl(const QString& systembenutzer) const;

    enum class Schritt { Bleiben, NeuerBenutzer, Angemeldet };
    // OK on entry `index` with the typed password. A wrong or missing
    // password is said and the dialog stays; the new-user entry asks for the
    // sign-up.
    Schritt bestaetigen(int index, const QString& eingabe);
    // The sign-up made this user; he is logged in with the password he chose.
    void neuerBenutzerAngemeldet(const QString& name, const QString& datenordner, const QString& verbindung);
    const std::optional<Gewaehlt>& gewaehlt() const { return m_gewaehlt; }

    // "Beenden" or the close box (`schliessfeld`): false, with the reason
    // said, while some user may not quit.
    bool beendenErlaubt(bool schliessfeld);

private:
    QList<Anmeldeeintrag> m_eintraege;
    bool m_dontQuit;
    Dialoge& m_dialoge;
    std::optional<Gewaehlt> m_gewaehlt;
};

} // namespace tarimon::benutzer
