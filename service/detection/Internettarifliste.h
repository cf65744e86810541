// The Internet tariff drop-down of the target dialogs: "(Keiner)" first, then
// tariff names; the chosen tariff and whether it includes the telephone
// charges (then the dialog's tariff tree is switched off and the target
// keeps an empty telephone tariff).
#pragma once

#include "service/detection/Erkennungsdaten.h"

#include <QStringList>

namespace tarimon {

class Internettarifliste {
public:
    static inline const QString Keiner = QStringLiteral("(Keiner)");

    explicit Internettarifliste(Erkennungsdaten& daten);

    // "(Keiner)" followed by the names, each once; the choice becomes
    // "(Keiner)" unless it is in the new list.
    void fuellen(const QStringList& namen);
    const QStringList& eintraege() const { return m_eintraege; }

    // Chooses an entry; a name that is not listed chooses "(Keiner)" and
    // gives false, as a drop-down that cannot be set to a value.
    bool waehlen(const QString& eintrag);
    const QString& auswahl() const { return m_auswahl; }
    // The chosen tariff as stored: empty for "(Keiner)".
    QString internettarif() const { return m_auswahl == Keiner ? QString() : m_auswahl; }
    // The chosen tariff includes the telephone charges. A database error
    // counts as no: the user can still choose a telephone tariff.
    bool enthaeltTelefongebuehren() const { return m_mitTelefon; }

private:
    Erkennungsdaten& m_daten;
    QStringList m_eintraege{Keiner};
    QString m_auswahl = Keiner;
    bool m_mitTelefon = false;
};

} // namespace tarimon
