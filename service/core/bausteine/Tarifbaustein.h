// The service's tariff tree and the Internet tariffs' billing periods.
#pragma once

#include <QString>

namespace tarimon {

class Tarifbaustein {
public:
    virtual ~Tarifbaustein() = default;

    // Builds the tree for the user who is logged in now (at every start-up,
    // also after a log-off).
    virtual void tarifbaumFuellen() = 0;
    // The key of the node selected in the tree; empty without a tree.
    virtual QString gewaehlterTarif() const = 0;
    // Whether the tree has nodes: the restore request of a second instance
    // opens TRApp only then.
    virtual bool tarifbaumHatKnoten() const = 0;
    // "TELEFONTARIFE_AKTUALISIEREN": the carriers were changed.
    virtual void tarifbaumNeuAufbauen() = 0;
    // "KENNWORT_GEÄNDERT": the connection database is read with the
    // context's new connect string from now on.
    virtual void datenbankkennwortUebernehmen() = 0;
    // Rolls over the Internet tariffs whose billing period has ended (at
    // start and on a new date; not during a recording).
    virtual void providerlisteAktualisieren() = 0;
};

} // namespace tarimon
