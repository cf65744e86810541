// One reminder window's logic (frmErinnerung): its texts, the action it
// offers and the user's answer. The window shows `ansicht()` and passes every
// click here; the answers go to the service's reminders (Erinnerungen),
// which write them and close the window.
//
//   shown --OK, ist erledigt. / action--> done (Erledigt = 1)
//     |---Verschieben auf: future time--> postponed (new Termin)
//     |---Verschieben auf: past time----> refused, stays open
//     `---log-off--------------------> closed, nothing written
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace tarimon::budgets {

// A row of Erinnerungen.
struct Erinnerungszeile {
    int TerminID = 0;
    std::optional<QDateTime> Termin; // nothing: an online reminder
    QString Erinnerungstext;
    QString Aktionstyp;
    QString Aktionswert;
};

// Why a reminder is shown.
enum class Erinnerungsanlass {
    Faellig,      // its time has come while the service runs
    Ueberfaellig, // its time passed while the service did not run
    Online,       // an online reminder at the start of an Internet connection
};

// What clicking the action line does.
struct Erinnerungsaktion {
    enum class Art { Keine, Adresse, Anruf, Programm };
    Art art = Art::Keine;
    QUrl adresse;     // http(s), mailto: or tel:
    QString programm; // a program or .desktop file
};

class Erinnerungen;

class Erinnerung {
public:
    struct Ansicht {
        QString titel;        // "Erinnerung!" or, when it could not come to the front, "Erinnerung! - Vantor Tarimon"
        QString ueberschrift; // "Erinnerung!" / "Überfälliger Termin!"
        bool kleineUeberschrift = false;
        QString zeit;
        QString text;
        QString aktion; // the action line; empty: none
        QString tooltip;
        bool programmsymbol = false;
        bool trennenSichtbar = false;
        bool okSichtbar = true;
        QString okText; // "OK" / "Verschieben"
        bool aktionAktiv = true;
        bool verschieben = false; // "Verschieben auf:" is chosen
    };

    Erinnerung(Erinnerungen& dienst, Erinnerungszeile zeile, Erinnerungsanlass anlass, const QDateTime& jetzt,
               bool aufzeichnungLaeuft);

    int lTerminID() const { return m_zeile.TerminID; }
    Erinnerungsanlass anlass() const { return m_anlass; }
    const Erinnerungszeile& zeile() const { return m_zeile; }
    const Ansicht& ansicht() const { return m_ansicht; }
    // The picker's preset: ten minutes from when the window opened.
    QDateTime vorschlag() const { return m_vorschlag; }
    Erinnerungsaktion aktion() const;
    // Whether the reminder's sound plays: not for an overdue one.
    bool tonSpielen() const { return m_anlass != Erinnerungsanlass::Ueberfaellig; }

    // "OK, ist erledigt." (false) or "Verschieben auf:" (true) chosen.
    void verschiebenWaehlen(bool verschieben);
    // The recording ended: "Trennen" gives way to "OK".
    void aufzeichnungEndet();
    void nichtImVordergrund() { m_ansicht.titel = QStringLiteral("Erinnerung! - Vantor Tarimon"); }

    // The user's answers. "OK": done, or postponed to `termin` when that
    // option is chosen; a message when refused (the window stays).
    std::optional<QString> ok(const QDateTime& termin);
    // The action line: carried out, then done.
    void aktionAusfuehren();
    // "Trennen": the counter window hangs up.
    void trennen();

private:
    void knoepfe();

    Erinnerungen& m_dienst;
    Erinnerungszeile m_zeile;
    Erinnerungsanlass m_anlass;
    QDateTime m_vorschlag;
    bool m_aufzeichnung;
    Ansicht m_ansicht;
};

} // namespace tarimon::budgets
