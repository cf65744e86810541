// The file "TRRestore.tmp" in the state folder of the user who records, which
// holds the recovery record of the running connection. A write never leaves a
// half record behind: the record goes to a temporary name, reaches the disk,
// and is then renamed over the old one (and the rename is made durable), so
// after a crash the file holds either the previous record or the new one.
#pragma once

#include "common/Ergebnis.h"
#include "service/recording/Wiederherstellungssatz.h"

#include <QString>

#include <optional>

namespace tarimon {

class Wiederherstellungsdatei {
public:
    static constexpr const char* Dateiname = "TRRestore.tmp";
    // Where a damaged record is kept for a look by hand, out of the way of
    // the next recording and of the next start.
    static constexpr const char* Beschaedigtname = "TRRestore.beschaedigt";

    // `zustandsordner` ends in "/"; it is created (0700) on the first write.
    explicit Wiederherstellungsdatei(QString zustandsordner);

    QString pfad() const { return m_pfad; }

    // Replaces the file with the record (mode 0600). On failure the previous
    // record stays as it was.
    Erfolg schreiben(const Wiederherstellungssatz& satz);
    // Nothing when there is no file or an empty one; an error for a damaged one.
    Ergebnis<std::optional<Wiederherstellungssatz>> lesen() const;
    bool vorhanden() const;
    // A missing file is no error.
    Erfolg loeschen();
    // Moves a record that is damaged or was thrown away to Beschaedigtname,
    // or "-2", "-3", ... beside records kept there before; returns that path.
    Ergebnis<QString> beschaedigteAufbewahren();

private:
    QString m_ordner;
    QString m_pfad;
};

} // namespace tarimon
