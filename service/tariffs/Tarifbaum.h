// The tariff tree without widgets: carriers, their groups ("Inlandstarife",
// "Auslandstarife", "Mobiltarife", "Servicetarife") and zones, each node keyed
// by its path joined with "\" (a database carrier by its name alone). It is
// filled lazily: the international zones of Deutsche Telekom and the zones of
// database carriers are loaded when their node is expanded or selected. A
// view (TarifbaumAnsicht) mirrors it; dialogs choose a zone node as a tariff.
#pragma once

#include "common/Ergebnis.h"
#include "common/hilfen/Land.h"
#include "service/tariffs/Tarifdatenquelle.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace tarimon::tarife {

struct Tarifknoten {
    QString schluessel;
    QString text;
    int bild = 0; // 2 carrier, 3 domestic (DE), 4 international, 5 mobile, 6 service, 8 domestic (AT), 9 domestic (CH)
    Tarifknoten* eltern = nullptr;
    std::vector<std::unique_ptr<Tarifknoten>> kinder;
};

class Tarifbaum {
public:
    // What the tree shows of the built-in carrier (settings of section Options).
    struct Einstellungen {
        Land land = Land::Deutschland;
        bool HideTelecom = false;
        bool UserOwnsSelect530 = false;
        bool UserOwnsSelect5Plus = false;
    };

    // The dialogs whose tree must hold a tariff, not a carrier or group.
    enum class Dialog { VerbindungszielNeu, ModemVerbindungErkannt, IsdnZone, DfueVerbindungNeu };

    static inline const QString Platzhalter = QStringLiteral("*#+");

    Tarifbaum(Tarifdatenquelle& daten, Einstellungen einstellungen);

    // DoForeign false: the built-in carrier of the country (unless hidden) and
    // one expandable node per database carrier; the first node is selected.
    // DoForeign true: adds the international zones of Deutsche Telekom once.
    // A failure to read the carriers leaves the built-in carrier only and is
    // returned; EingabetabelleFehlt means the database still has the format
    // of version 4 (the caller converts it and fills again).
    Erfolg FillTarifTree(bool DoForeign);
    // Loads the groups and zones of a database carrier under its node, once.
    Erfolg FillCarrierTree(const QString& carrier);
    // Selects the node of a key, loading what is missing; a key that cannot be
    // found leaves the selection unchanged.
    void SelectInTarifTree(const QString& schluessel);
    // The expand handler of every tree.
    Erfolg aufklappen(const QString& schluessel);
    // Empties the tree, fills it again and selects the previously selected key.
    Erfolg neuAufbauen();
    // Takes effect at the next fill (a carrier shown again after HideTelecom
    // was cleared).
    void einstellungenSetzen(const Einstellungen& einstellungen) { m_einstellungen = einstellungen; }
    void leeren();

    bool auswaehlen(const QString& schluessel);
    const Tarifknoten* auswahl() const { return m_auswahl; }
    QString ausgewaehlterSchluessel() const { return m_auswahl ? m_auswahl->schluessel : QString(); }
    const Tarifknoten* knoten(const QString& schluessel) const { return m_index.value(schluessel); }
    const std::vector<std::unique_ptr<Tarifknoten>>& wurzeln() const { return m_wurzeln; }
    // Grows with every change of the nodes, so a view knows when to mirror.
    quint64 stand() const { return m_stand; }

    // A node without children is a tariff; carriers and groups are not.
    bool istTarif(const QString& schluessel) const;
    // Carrier: the key before the first "\"; zone: the key after the second.
    static QString carrierVon(const QString& schluessel);
    static QString zoneVon(const QString& schluessel);
    // Warning of a dialog whose tree holds a carrier or group on confirming.
    static QString keinTarifMeldung(Dialog dialog);
    // Message when reading the carriers failed for another reason than the
    // old database format.
    static QString fehlermeldungCarrierLesen(const Fehler& fehler);

private:
    Tarifknoten* hinzufuegen(Tarifknoten* eltern, const QString& schluessel, const QString& text, int bild);
    void entfernen(Tarifknoten* knoten);
    void eingebautenCarrierHinzufuegen();

    Tarifdatenquelle& m_daten;
    Einstellungen m_einstellungen;
    std::vector<std::unique_ptr<Tarifknoten>> m_wurzeln;
    QHash<QString, Tarifknoten*> m_index;
    const Tarifknoten* m_auswahl = nullptr;
    quint64 m_stand = 0;
};

} // namespace tarimon::tarife
