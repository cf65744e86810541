// The tariff tree without widgets.
#include "service/tariffs/Tarifbaum.h"

#include "common/hilfen/Land.h"

#include <algorithm>

namespace tarimon::tarife {

namespace {

// Key and text of the built-in German carrier's root; SelectInTarifTree compares the carrier part
// of a key against it to tell when the international zones must be loaded.
const QString Telekom = QStringLiteral("Deutsche Telekom");
// Key of the built-in international group; FillTarifTree(true) looks it up to add the countries,
// and aufklappen treats this key alone as the trigger for that.
const QString Ausland = QStringLiteral("Deutsche Telekom\\Auslandstarife");

// Image numbers stored in each node's bild; a group and all its zones share the group's image.
constexpr int BildCarrier = 2;
constexpr int BildInlandDe = 3;
constexpr int BildAusland = 4;
constexpr int BildMobil = 5;
constexpr int BildService = 6;
constexpr int BildInlandAt = 8;
constexpr int BildInlandCh = 9;

// One group of the built-in carrier: its text, its image and its zone names in tree order.
struct Gruppe {
    const char16_t* name;
    int bild;
    std::vector<const char16_t*> zonen;
};

// The countries offered for international calls, in the order of the tree;
// "Österreich" is there from the start.
const char16_t* const Laender[] = {
    u"Schweiz",      u"Frankreich",    u"Großbritannien",
    u"Irland",       u"Italien",       u"Spanien",
    u"Portugal",     u"Griechenland",  u"Malta",
    u"Belgien",      u"Niederlande",   u"Luxemburg",
    u"Vatikanstadt", u"Monaco",        u"Liechtenstein",
    u"Dänemark",     u"Finnland",      u"Norwegen",
    u"Schweden",     u"Island",        u"Ungarn",
    u"Polen",        u"Tschechien",    u"Slowakei",
    u"Baltikum",     u"Weißrussland",  u"Ukraine",
    u"Rumänien",     u"Bulgarien",     u"Albanien",
    u"Jugoslawien",  u"Slowenien",     u"Kroatien",
    u"Türkei",       u"Zypern",        u"USA",
    u"Kanada",       u"Mexiko",        u"Dominikanische Republik",
    u"Australien",   u"Neuseeland",    u"Japan",
    u"Korea",        u"Hongkong",      u"China",
    u"Singapur",     u"Taiwan",        u"Malaysia",
    u"Philippinen",  u"Brasilien",     u"Argentinien",
    u"Chile",        u"Israel",        u"Ägypten",
    u"Iran",         u"Marokko",       u"Tunesien",
    u"Algerien",     u"Saudi Arabien", u"Vereinigte Arabische Emirate",
    u"Jordanien",    u"Syrien",        u"Libanon",
    u"Libyen",       u"Südafrika",     u"Restliche Welt",
};

QString text(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

Tarifbaum::Tarifbaum(Tarifdatenquelle& daten, Einstellungen einstellungen)
    : m_daten(daten), m_einstellungen(einstellungen)
{
}

// Returns the new node, owned through its parent's kinder (or the roots when eltern is null) and
// registered in m_index by key; nullptr when the key is taken.
Tarifknoten* Tarifbaum::hinzufuegen(Tarifknoten* eltern, const QString& schluessel, const QString& text, int bild)
{
    // Keys are unique, as in every tree view: a second node with a taken key
    // (a database carrier named like the built-in one) is left out.
    if (m_index.contains(schluessel))
        return nullptr;
    auto neu = std::make_unique<Tarifknoten>();
    neu->schluessel = schluessel;
    neu->text = text;
    neu->bild = bild;
    neu->eltern = eltern;
    Tarifknoten* k = neu.get();
    (eltern ? eltern->kinder : m_wurzeln).push_back(std::move(neu));
    m_index.insert(schluessel, k);
    // Every change of the nodes bumps m_stand, so a view comparing stand() knows it must mirror
    // again.
    ++m_stand;
    return k;
}

void Tarifbaum::entfernen(Tarifknoten* knoten)
{
    for (const auto& kind : knoten->kinder)
        entfernen(kind.get());
    m_index.remove(knoten->schluessel);
    // A selection left pointing at this node would dangle once the node is erased below.
    if (m_auswahl == knoten)
        m_auswahl = nullptr;
    // The node is found among its siblings by address; erasing its owning unique_ptr destroys it,
    // so knoten must not be used after this.
    auto& geschwister = knoten->eltern ? knoten->eltern->kinder : m_wurzeln;
    const auto it =
        std::find_if(geschwister.begin(), geschwister.end(), [&](const auto& p) { return p.get() == knoten; });
    if (it != geschwister.end())
        geschwister.erase(it);
    ++m_stand;
}

// Dropping the roots destroys every node; the index and selection are cleared with them so no raw
// pointer to a destroyed node stays behind.
void Tarifbaum::leeren()
{
    m_wurzeln.clear();
    m_index.clear();
    m_auswahl = nullptr;
    ++m_stand;
}

// Builds the built-in carrier of the configured country as root, groups and zones, with keys
// carrier\group\zone.
void Tarifbaum::eingebautenCarrierHinzufuegen()
{
    QString carrier;
    std::vector<Gruppe> gruppen;
    switch (m_einstellungen.land) {
    case Land::Oesterreich:
        carrier = QStringLiteral("PTA");
        gruppen = {{u"Inlandstarife", BildInlandAt, {u"Regionalzone", u"Österreichzone", u"Online"}},
                   {u"Mobiltarife", BildMobil, {u"Mobilfunk 1", u"Mobilfunk 2"}}};
        break;
    case Land::Schweiz:
        carrier = QStringLiteral("swisscom");
        gruppen = {{u"Inlandstarife", BildInlandCh, {u"Fixnet (Inland)"}},
                   {u"Servicetarife", BildService, {u"Internet"}}};
        break;
    default: {
        carrier = Telekom;
        std::vector<const char16_t*> inland = {u"City", u"Deutschland"};
        // Select 5/30 takes precedence when both options are set; either one adds its two zones
        // after City and Deutschland.
        if (m_einstellungen.UserOwnsSelect530)
            inland.insert(inland.end(), {u"City (Select 5/30)", u"Deutschland (Select 5/30)"});
        else if (m_einstellungen.UserOwnsSelect5Plus)
            inland.insert(inland.end(), {u"City (Select 5/10)", u"Deutschland (Select 5/10)"});
        // The international group starts with Österreich only; the other countries come from
        // Laender when the group is expanded or a zone in it is selected.
        gruppen = {{u"Inlandstarife", BildInlandDe, inland},
                   {u"Auslandstarife", BildAusland, {u"Österreich"}},
                   {u"Mobiltarife",
                    BildMobil,
                    {u"T-C-Netz", u"C-Mobilboxen", u"D1-Telekom", u"D2 privat", u"E-Plus", u"E2 Interkom"}},
                   {u"Servicetarife",
                    BildService,
                    {u"0800 freecall", u"01801", u"01802", u"01803", u"01804", u"01805", u"0190-1/2/3/5", u"0190-4/6",
                     u"0190-7/9", u"01908", u"01910"}}};
        break;
    }
    }
    // When a node with the carrier's key exists already (a fill without leeren), nothing of the
    // built-in carrier is added.
    Tarifknoten* wurzel = hinzufuegen(nullptr, carrier, carrier, BildCarrier);
    if (!wurzel)
        return;
    for (const auto& g : gruppen) {
        // Example: country Österreich gives the group key "PTA\Inlandstarife" and under it the
        // zone key "PTA\Inlandstarife\Regionalzone".
        const QString gruppenschluessel = carrier + u'\\' + text(g.name);
        Tarifknoten* gruppe = hinzufuegen(wurzel, gruppenschluessel, text(g.name), g.bild);
        for (const char16_t* zone : g.zonen)
            hinzufuegen(gruppe, gruppenschluessel + u'\\' + text(zone), text(zone), g.bild);
    }
}

Erfolg Tarifbaum::FillTarifTree(bool DoForeign)
{
    if (DoForeign) {
        // Österreich is the group's one child from the start, so more than one child means the
        // countries are in already and the call adds nothing; a missing group (carrier hidden or
        // not German) adds nothing either.
        Tarifknoten* ausland = m_index.value(Ausland);
        if (!ausland || ausland->kinder.size() > 1)
            return {};
        for (const char16_t* land : Laender)
            hinzufuegen(ausland, Ausland + u'\\' + text(land), text(land), BildAusland);
        return {};
    }

    if (!m_einstellungen.HideTelecom)
        eingebautenCarrierHinzufuegen();
    // Database carriers are added after the built-in one, so a database carrier named like the
    // built-in one is the node that is left out.
    const auto carrier = m_daten.carrierliste();
    Erfolg ergebnis;
    if (carrier.ok()) {
        for (const auto& c : *carrier) {
            // Example: Carriername "Net" with Netzkennzahl "01099" is shown as "Net  (01099)";
            // without a code, the name alone is shown.
            const QString anzeige = c.Netzkennzahl.isEmpty()
                                        ? c.Carriername
                                        : c.Carriername + QStringLiteral("  (") + c.Netzkennzahl + u')';
            // A database carrier's key is its name alone; the placeholder child, keyed
            // carrier\*#+, marks the node as expandable until its zones are loaded.
            Tarifknoten* k = hinzufuegen(nullptr, c.Carriername, anzeige, BildCarrier);
            if (k)
                hinzufuegen(k, c.Carriername + u'\\' + Platzhalter, Platzhalter, 0);
        }
    } else {
        ergebnis = carrier.fehler();
    }
    // Selects the first root: the built-in carrier if shown, otherwise the first database carrier
    // in name order; with no roots the selection is left unchanged.
    if (!m_wurzeln.empty())
        m_auswahl = m_wurzeln.front().get();
    return ergebnis;
}

// The zones are read before anything is changed, so a read failure leaves the placeholder in place
// and the carrier can still be expanded later.
Erfolg Tarifbaum::FillCarrierTree(const QString& carrier)
{
    const auto zonen = m_daten.tarifzonen(carrier);
    if (!zonen.ok())
        return zonen.fehler();
    // No placeholder means the zones were loaded before, or the carrier has no node at all; both
    // return success.
    Tarifknoten* platzhalter = m_index.value(carrier + u'\\' + Platzhalter);
    if (!platzhalter)
        return {}; // loaded before
    // The parent is taken before entfernen destroys the placeholder.
    Tarifknoten* wurzel = platzhalter->eltern;
    entfernen(platzhalter);

    // The domestic image follows the country setting, as for the built-in carrier.
    const int bildInland = m_einstellungen.land == Land::Oesterreich ? BildInlandAt
                           : m_einstellungen.land == Land::Schweiz   ? BildInlandCh
                                                                     : BildInlandDe;
    for (const auto& z : *zonen) {
        QString gruppe;
        int bild = 0;
        // Tariftyp below 10 is domestic, 10 international, 100 mobile and 200 service; for
        // example, 15 or 300 is skipped.
        if (z.Tariftyp < 10) {
            gruppe = QStringLiteral("Inlandstarife");
            bild = bildInland;
        } else if (z.Tariftyp == 10) {
            gruppe = QStringLiteral("Auslandstarife");
            bild = BildAusland;
        } else if (z.Tariftyp == 100) {
            gruppe = QStringLiteral("Mobiltarife");
            bild = BildMobil;
        } else if (z.Tariftyp == 200) {
            gruppe = QStringLiteral("Servicetarife");
            bild = BildService;
        } else {
            continue; // a zone of another type is not offered
        }
        const QString gruppenschluessel = carrier + u'\\' + gruppe;
        // A group is created with its first zone; tarifzonen orders by Tariftyp, so the groups
        // appear in the order domestic, international, mobile, service.
        Tarifknoten* g = m_index.value(gruppenschluessel);
        if (!g)
            g = hinzufuegen(wurzel, gruppenschluessel, gruppe, bild);
        // g is null when the group key was taken by another node; its zones are then dropped.
        if (g)
            hinzufuegen(g, gruppenschluessel + u'\\' + z.Tarifzone, z.Tarifzone, bild);
    }
    return {};
}

bool Tarifbaum::auswaehlen(const QString& schluessel)
{
    const Tarifknoten* k = m_index.value(schluessel);
    if (!k)
        return false;
    m_auswahl = k;
    return true;
}

void Tarifbaum::SelectInTarifTree(const QString& schluessel)
{
    // An empty key only loads the international zones and leaves the selection as it is.
    if (schluessel.isEmpty()) {
        // Adding the international zones reads no table and cannot fail.
        (void)FillTarifTree(true);
        return;
    }
    if (auswaehlen(schluessel))
        return;
    // A key without "\" is a carrier root; when the index lacks it, there is nothing to load and
    // the selection stays.
    const qsizetype trenner = schluessel.indexOf(u'\\');
    if (trenner < 0)
        return;
    const QString carrier = schluessel.left(trenner);
    // A built-in German key not found so far can only be an international zone, as everything else
    // is built eagerly, so the countries are added and the selection is tried again.
    if (carrier == Telekom) {
        // Adding the international zones reads no table and cannot fail.
        (void)FillTarifTree(true);
        auswaehlen(schluessel);
        return;
    }
    const Tarifknoten* wurzel = m_index.value(carrier);
    // A carrier whose zones cannot be read keeps its placeholder; its key is
    // then not found and the selection stays, as for any unknown key.
    if (wurzel && !wurzel->kinder.empty() && wurzel->kinder.front()->text == Platzhalter)
        (void)FillCarrierTree(carrier);
    auswaehlen(schluessel);
}

// Expanding the international group loads the countries; expanding a node whose first child is the
// placeholder loads that carrier; every other node needs nothing.
Erfolg Tarifbaum::aufklappen(const QString& schluessel)
{
    if (schluessel == Ausland)
        return FillTarifTree(true);
    const Tarifknoten* k = m_index.value(schluessel);
    if (k && !k->kinder.empty() && k->kinder.front()->text == Platzhalter)
        return FillCarrierTree(schluessel);
    return {};
}

Erfolg Tarifbaum::neuAufbauen()
{
    // The key is read before leeren, which clears the selection; reselecting it loads lazily
    // whatever part of the tree it lies in.
    const QString vorher = ausgewaehlterSchluessel();
    leeren();
    const Erfolg ergebnis = FillTarifTree(false);
    SelectInTarifTree(vorher);
    // Only the fill's result is returned; when the old key cannot be selected again, the first
    // root chosen by FillTarifTree stays selected.
    return ergebnis;
}

// Decided by children alone; for example, "Deutsche Telekom\Inlandstarife\City" has none and
// counts as a tariff, while a carrier still holding its placeholder does not.
bool Tarifbaum::istTarif(const QString& schluessel) const
{
    const Tarifknoten* k = m_index.value(schluessel);
    return k && k->kinder.empty();
}

// Example: "PTA\Mobiltarife\Mobilfunk 1" gives "PTA"; a key without "\" is returned whole.
QString Tarifbaum::carrierVon(const QString& schluessel)
{
    const qsizetype erster = schluessel.indexOf(u'\\');
    return erster < 0 ? schluessel : schluessel.left(erster);
}

// Example: "PTA\Mobiltarife\Mobilfunk 1" gives "Mobilfunk 1"; "PTA\Mobiltarife" has no second "\"
// and gives an empty string.
QString Tarifbaum::zoneVon(const QString& schluessel)
{
    const qsizetype erster = schluessel.indexOf(u'\\');
    const qsizetype zweiter = erster < 0 ? -1 : schluessel.indexOf(u'\\', erster + 1);
    return zweiter < 0 ? QString() : schluessel.mid(zweiter + 1);
}

QString Tarifbaum::keinTarifMeldung(Dialog dialog)
{
    switch (dialog) {
    case Dialog::VerbindungszielNeu:
        return QStringLiteral("Im Tarifbaum ist kein Tarif, sondern eine Telefongesellschaft oder eine\n"
                              "Tarifgruppierung (wie z. B. 'Auslandstarife') markiert! \n\n"
                              "Wechseln Sie durch Klick auf die Plus-Zeichen in eine tiefere Ebene im Tarifbaum,\n"
                              "und wählen Sie dort einen Tarif für das Verbindungsziel aus.");
    case Dialog::ModemVerbindungErkannt:
        return QStringLiteral("Im Tarifbaum ist kein Telefontarif, sondern eine Telefongesellschaft oder eine\n"
                              "Tarifgruppierung (wie z. B. 'Auslandstarife') markiert! \n\n"
                              "Wechseln Sie durch Klick auf die Plus-Zeichen in eine tiefere Ebene im Tarifbaum,\n"
                              "und wählen Sie dann einen Tarif für das Verbindungsziel aus.");
    case Dialog::IsdnZone:
        return QStringLiteral("Im Tarifbaum ist kein Tarif, sondern eine Telefongesellschaft\n"
                              "oder eine Tarifgruppierung markiert! \n\n"
                              "Wechseln Sie in eine tiefere Ebene im Tarifbaum, und wählen Sie\n"
                              "dort einen Tarif für die Verbindung aus.");
    case Dialog::DfueVerbindungNeu:
        return QStringLiteral("Im Tarifbaum für Telefontarife ist kein Telefontarif, sondern eine Telefongesellschaft\n"
                              "oder eine Tarifgruppierung markiert! \n\n"
                              "Wechseln Sie durch Klick auf die Plus-Zeichen in eine tiefere Ebene im Tarifbaum,\n"
                              "und wählen Sie dort einen Telefontarif für die Verbindung aus.");
    }
    // Reached only for a value outside the four dialogs; it yields an empty message.
    return QString();
}

QString Tarifbaum::fehlermeldungCarrierLesen(const Fehler& fehler)
{
    // The reader's own error description is put between the fixed lead-in and the notice about
    // falling back to the Telekom tariffs.
    return QStringLiteral("Es ist folgender Fehler beim Auslesen der Telefongesellschaften aufgetreten: \n") +
           fehler.beschreibung +
           QStringLiteral("\n\nDaher können jetzt nur die Tarife der Telekom in Vantor Tarimon verwendet werden.");
}

} // namespace tarimon::tarife
