// The sign-up of a new user from the login: the name check, the password
// confirmation, the choice of the data folder and the creation of the user.
// A user is created whole or not at all: his connection database has its
// password before his rows are written, and the rows go in one
// transaction. The properties dialog shows its state and hands it every input.
#pragma once

#include "service/users/Benutzerkonten.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tarimon {
class Dialoge;
class Uhr;
} // namespace tarimon

namespace tarimon::benutzer {

class Neuanmeldung {
public:
    static const QString Titel;            // "Als neuer Benutzer bei Vantor Tarimon anmelden"
    static const QString OrdnerUnbestimmt; // "(Noch nicht festgelegt)"
    static const QString Kennworthinweis;  // the explanation beside the password
    static const QString Bestaetigungstext;
    static const QString Ordnertitel;
    static constexpr int NamenLaenge = 50;
    static constexpr int KennwortLaenge = 14;

    struct Umgebung {
        Benutzerkonten& konten;
        Dialoge& dialoge;
        const Uhr& uhr;
        // Builds a new connection database at the path (budgets of the
        // current settings kept); false when it failed (it said why).
        std::function<bool(const QString&)> datenbankBauen;
    };

    Neuanmeldung(Umgebung umgebung, QList<datenbank::Benutzerzeile> vorhandene, Rechtevorlage vorlage,
                 Anmeldeoptionen optionen);

    // With a base folder every user gets his folder there; no folder to choose.
    bool basisordnerVerwenden() const { return !m_optionen.basisordner.isEmpty(); }
    const Rechtevorlage& vorlage() const { return m_vorlage; }

    // Why `name` cannot be a new user's name; nothing when it can. Names are
    // compared without regard to case, as the keys of the file and the
    // settings sections are; a name becomes a folder name, so it must not
    // leave the base folder.
    std::optional<QString> namensfehler(const QString& name) const;
    // The name box was left: warns when the name cannot be used.
    bool namePruefen(const QString& name);

    // The password confirmation's OK: warns when the two differ (in more
    // than case).
    bool kennwortBestaetigen(const QString& kennwort, const QString& bestaetigung);
    // The confirmation was cancelled: the password is back as it was.
    void kennwortZurueckgenommen();

    // The folder button: the chooser until a folder without a connection
    // database is chosen or the user cancels (the previous folder stays).
    void ordnerWaehlen();
    // The chosen folder, with "/"; empty while none is chosen.
    const QString& ordner() const { return m_ordner; }

    enum class Schritt {
        Fertig,          // the user exists; the dialog closes
        NameAendern,     // first tab, name selected
        KennwortAngeben, // second tab, password box
        OrdnerAendern,   // second tab, folder button
    };
    Schritt bestaetigen(const QString& name, const QString& notizen, const QString& kennwort);

    struct Ergebnis {
        QString name;
        QString datenordner;
        QString verbindung; // ";pwd=" and the password, or empty
    };
    // The user just created; nothing until OK went through.
    const std::optional<Ergebnis>& ergebnis() const { return m_ergebnis; }

private:
    Schritt datenbankVorbereiten(const QString& ordner, const QString& kennwort, bool& gebaut);

    Umgebung m_umgebung;
    QList<datenbank::Benutzerzeile> m_vorhandene;
    Rechtevorlage m_vorlage;
    Anmeldeoptionen m_optionen;
    QString m_ordner;
    std::optional<Ergebnis> m_ergebnis;
};

} // namespace tarimon::benutzer
