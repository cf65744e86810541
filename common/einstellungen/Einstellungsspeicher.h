// The settings store shared by all programs: application "Tarimon" -> section
// -> key -> text, kept in one SQLite file. Section and key names compare without
// regard to case (Unicode case folding); every write touches one key, so two
// programs writing different keys at once never lose each other's values.
#pragma once

#include "common/Ergebnis.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

namespace tarimon {

class Einstellungsspeicher {
public:
    // The only application the programs keep settings under.
    static constexpr const char* Anwendung = "Tarimon";
    static constexpr std::chrono::milliseconds StandardWartezeit{2000};

    struct Eintrag {
        QString abschnitt;
        QString schluessel;
        QString wert;
        bool operator==(const Eintrag&) const = default;
    };
    struct Wertpaar {
        QString schluessel; // as first written
        QString wert;
        bool operator==(const Wertpaar&) const = default;
    };

    // Nothing is opened here: every operation opens the file, works and closes
    // it, so a file replaced or deleted by another program is simply seen anew.
    // `wartezeit` is how long an operation waits for another program's lock.
    explicit Einstellungsspeicher(QString dateipfad, std::chrono::milliseconds wartezeit = StandardWartezeit);

    // $TARIMON_CONFIG, else $XDG_CONFIG_HOME/tarimon/einstellungen.db, else
    // ~/.config/tarimon/einstellungen.db.
    static QString standardpfad(const QProcessEnvironment& umgebung);

    const QString& dateipfad() const { return m_dateipfad; }

    // The stored text, nothing when the key (or the whole file) does not exist,
    // or the error of a locked, unreadable or damaged file.
    Ergebnis<std::optional<QString>> wert(const QString& abschnitt, const QString& schluessel) const;
    // The stored text, else `vorgabe`; a file that cannot be read counts as empty.
    QString lesen(const QString& abschnitt, const QString& schluessel, const QString& vorgabe = {}) const;

    // Creates the file (0600) and its folder (0700) when missing. A failing
    // write leaves every stored value as it was.
    Erfolg schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert);
    // Several keys in one transaction: all are written or none.
    Erfolg schreiben(const QList<Eintrag>& eintraege);
    Erfolg loeschen(const QString& abschnitt, const QString& schluessel);
    Erfolg loescheAbschnitt(const QString& abschnitt);
    Erfolg loescheAnwendung();
    // Deletes every key of the application but the (section, key) pairs of
    // `behalten`, in one statement: either all go or none.
    Erfolg loescheAnwendungAusser(const QList<std::pair<QString, QString>>& behalten);

    // Key/value pairs of one section in the order the keys were first written.
    Ergebnis<QList<Wertpaar>> liste(const QString& abschnitt) const;

    // Whether the file can serve as the store: a missing or new one can. A
    // damaged file fails with fehlernr::UnbekanntesFormat, which only
    // beiseitelegen() cures; a locked one with DateiGesperrt.
    Erfolg pruefen() const;
    // Where beiseitelegen() would keep the file now: "<file>.beschaedigt", or
    // "<file>.beschaedigt-2", "-3", ... when an earlier kept copy is there.
    QString aufbewahrungspfad() const;
    // Moves the file with its -wal and -shm files to aufbewahrungspfad(),
    // never over an earlier kept copy, so that the next write starts a new
    // store; returns the new name.
    Ergebnis<QString> beiseitelegen();

private:
    QString m_dateipfad;
    std::chrono::milliseconds m_wartezeit;
};

} // namespace tarimon
