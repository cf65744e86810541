// The connection targets of the logged-in user in {U}"Phonebook": four lists
// of names (every name followed by "*#+"), and per name a tariff key, an
// Internet-tariff key and a few extra keys. Saving writes the keys of one
// target and its list in one transaction, so a target is stored whole or not
// at all, and a list that cannot be read is never overwritten.
#pragma once

#include "common/Ergebnis.h"
#include "service/detection/Verbindungsziel.h"

#include <QStringList>

namespace tarimon {

class Einstellungen;

class Verbindungsziele {
public:
    // Tariff of a dial-up entry or ISDN number that was never asked for.
    static inline const QString Unbekannt = QStringLiteral("XLEERX");
    // Tariff of a target whose connections are left alone.
    static inline const QString NichtAufzeichnen = QStringLiteral("Don't record");
    static constexpr int MaximaleManuelleZiele = 30;
    // Name fields of manual and ISDN targets accept no more.
    static constexpr int MaximaleNamenslaenge = 30;

    explicit Verbindungsziele(Einstellungen& einstellungen);

    // The names of one kind in their stored order.
    QStringList namen(Zielart art) const;
    // The stored tariff; "XLEERX" for a dial-up entry or ISDN number that was
    // never stored, empty for the other kinds. An error only when the store
    // cannot be read, so that a locked store is never taken for "unknown".
    Ergebnis<QString> tarif(Zielart art, const QString& name) const;
    QString internettarif(Zielart art, const QString& name) const;
    // All keys of one target; tarif as above.
    Ergebnis<Verbindungsziel> lesen(Zielart art, const QString& name) const;

    // Stores the target and adds its name to the list of its kind unless it is
    // there already (names compare without regard to case, as the keys do).
    // Dial-up and manual lists stay sorted by character code, ISDN and modem
    // lists keep the order of creation.
    Erfolg speichern(const Verbindungsziel& ziel);

    // A name that can be stored: not empty and without the list terminator
    // "*#+", which would split it into two names. The error text is German.
    static Erfolg pruefeName(const QString& name);

    // One-time conversions of older installations, over the targets of all
    // four kinds: the renamed national tariffs ("...\CityCall" becomes
    // "...\City", "...\RegioCall" and "...\GermanCall" become
    // "...\Deutschland"), and an Internet tariff that was renamed.
    Erfolg tarifpfadeUmstellen();
    Erfolg internettarifUmbenennen(const QString& alt, const QString& neu);
    // A telephone tariff whose key changed (a carrier's zone renamed or given
    // another type): every target that stored the old key gets the new one.
    Erfolg tarifschluesselUmbenennen(const QString& alt, const QString& neu);

private:
    Ergebnis<QStringList> listeLesen(Zielart art) const;
    Erfolg werteErsetzen(bool tarifschluessel, const QList<QPair<QString, QString>>& ersetzungen);

    Einstellungen& m_einstellungen;
};

} // namespace tarimon
