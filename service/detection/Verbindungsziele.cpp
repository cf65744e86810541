// The connection targets in the settings store.
#include "service/detection/Verbindungsziele.h"

#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Wertkodierung.h"
#include "service/tariffs/QuickSort.h"

#include <algorithm>

namespace tarimon {

namespace {

// The keys of one kind: the name list, the prefixes of the per-name tariff and Internet tariff
// keys, and whether the list is kept sorted.
struct Schluesselsatz {
    Schluessel liste;
    Schluessel tarif;
    Schluessel internettarif;
    bool sortiert;
};

// Dial-up entries and manual targets keep a sorted list; ISDN numbers and modem targets keep the
// order they were added in. `Manuell` leaves the switch and takes the final return, as does any
// value outside the enum.
Schluesselsatz schluesselFuer(Zielart art)
{
    switch (art) {
    case Zielart::DfueEintrag:
        return {Schluessel::RASConnections, Schluessel::RASConnection_, Schluessel::RASProvider_, true};
    case Zielart::IsdnNummer:
        return {Schluessel::ISDN2Connections, Schluessel::ISDN2Connection_, Schluessel::ISDN2Provider_, false};
    case Zielart::Modemziel:
        return {Schluessel::ModemConnections, Schluessel::ModemConnection_, Schluessel::ModemProvider_, false};
    case Zielart::Manuell:
        break;
    }
    return {Schluessel::ManualConnections, Schluessel::ManualConnection_, Schluessel::ManualProvider_, true};
}

// The order in which `werteErsetzen` gathers the key prefixes.
constexpr Zielart AlleArten[] = {Zielart::DfueEintrag, Zielart::IsdnNummer, Zielart::Modemziel, Zielart::Manuell};

} // namespace

Verbindungsziele::Verbindungsziele(Einstellungen& einstellungen) : m_einstellungen(einstellungen)
{
}

// `speichern` runs this before anything is read or written.
Erfolg Verbindungsziele::pruefeName(const QString& name)
{
    if (name.isEmpty())
        return Fehler{fehlernr::UngueltigesArgument,
                      QStringLiteral("Der Name des Verbindungsziels darf nicht leer sein.")};
    if (name.contains(QString::fromLatin1(wertkodierung::Listenende)))
        return Fehler{fehlernr::UngueltigesArgument,
                      QStringLiteral("Der Name „%1“ enthält die Zeichenfolge „*#+“. Vantor Tarimon trennt damit die "
                                     "Namen in der Liste der Verbindungsziele und kann ein Verbindungsziel mit diesem "
                                     "Namen daher nicht speichern.")
                          .arg(name)};
    return {};
}

// A store error is passed up. A missing value is decoded as an empty text.
Ergebnis<QStringList> Verbindungsziele::listeLesen(Zielart art) const
{
    const Schluessel liste = schluesselFuer(art).liste;
    const auto text = m_einstellungen.speicher().wert(m_einstellungen.abschnitt(Abschnitt::Phonebook),
                                                      m_einstellungen.schluesselname(liste));
    if (!text)
        return text.fehler();
    return wertkodierung::listeAusText(text->value_or(QString()));
}

// A read error and an empty list cannot be told apart here.
QStringList Verbindungsziele::namen(Zielart art) const
{
    return listeLesen(art).wertOder({});
}

// Unlike `internettarif`, a store error is returned rather than swallowed. The dial-up watcher
// relies on that to retry instead of treating the entry as unknown.
Ergebnis<QString> Verbindungsziele::tarif(Zielart art, const QString& name) const
{
    const Einstellungen::Angabe angabe(schluesselFuer(art).tarif, name);
    const auto text = m_einstellungen.speicher().wert(m_einstellungen.abschnitt(Abschnitt::Phonebook),
                                                      m_einstellungen.schluesselname(angabe));
    if (!text)
        return text.fehler();
    // The table gives "XLEERX" for dial-up entries and ISDN numbers, nothing
    // for the others.
    return text->value_or(m_einstellungen.vorgabe(angabe.schluessel));
}

QString Verbindungsziele::internettarif(Zielart art, const QString& name) const
{
    return m_einstellungen.leseText(Einstellungen::Angabe(schluesselFuer(art).internettarif, name));
}

// Only a failed tariff read fails the whole read; the other fields come from helpers without an
// error path.
Ergebnis<Verbindungsziel> Verbindungsziele::lesen(Zielart art, const QString& name) const
{
    auto t = tarif(art, name);
    if (!t)
        return t.fehler();
    Verbindungsziel ziel;
    ziel.art = art;
    ziel.name = name;
    ziel.tarif = *t;
    ziel.internettarif = internettarif(art, name);
    if (art == Zielart::IsdnNummer)
        ziel.isdnZielname = m_einstellungen.leseText(Einstellungen::Angabe(Schluessel::ISDN2Target_, name));
    if (art == Zielart::DfueEintrag) {
        const Einstellungen::Angabe vorlauf(Schluessel::RASHandshakeTime_, name);
        // A stored but unreadable number leaves `vorlaufzeit` unset, while a stored but unreadable
        // switch gives `immerOnline` false.
        if (m_einstellungen.gespeichert(vorlauf)) {
            if (const auto zahl = m_einstellungen.leseZahl(vorlauf))
                ziel.vorlaufzeit = static_cast<int>(*zahl);
        }
        const Einstellungen::Angabe online(Schluessel::RASAlwaysStayOnline_, name);
        if (m_einstellungen.gespeichert(online))
            ziel.immerOnline = m_einstellungen.leseSchalter(online).wertOder(false);
    }
    return ziel;
}

// A name already in the list, compared without case, is not added again. Its values are still
// written under the keys of the spelling given here.
Erfolg Verbindungsziele::speichern(const Verbindungsziel& ziel)
{
    if (auto e = pruefeName(ziel.name); !e)
        return e;
    const Schluesselsatz s = schluesselFuer(ziel.art);
    // A list that cannot be read is left alone rather than replaced by a
    // list holding only the new name.
    auto namen = listeLesen(ziel.art);
    if (!namen)
        return namen.fehler();
    if (!namen->contains(ziel.name, Qt::CaseInsensitive)) {
        namen->append(ziel.name);
        // The whole list is sorted from index 0 to size-1; after the append it holds at least one
        // name.
        if (s.sortiert)
            tarife::QuickSort(*namen, 0, namen->size() - 1);
    }
    const auto listentext = wertkodierung::listeText(*namen);
    // Encoding the list can fail too; nothing is written then.
    if (!listentext)
        return listentext.fehler();

    const QString abschnitt = m_einstellungen.abschnitt(Abschnitt::Phonebook);
    auto eintrag = [&](const Einstellungen::Angabe& angabe, const QString& wert) {
        return Einstellungsspeicher::Eintrag{abschnitt, m_einstellungen.schluesselname(angabe), wert};
    };
    // All values go to the store in a single `schreiben` call, with the name list added last.
    // Optional fields are written only when set, so an unset one leaves any value stored before in
    // place.
    QList<Einstellungsspeicher::Eintrag> eintraege;
    eintraege << eintrag({s.tarif, ziel.name}, ziel.tarif) << eintrag({s.internettarif, ziel.name}, ziel.internettarif);
    if (ziel.art == Zielart::IsdnNummer)
        eintraege << eintrag({Schluessel::ISDN2Target_, ziel.name}, ziel.isdnZielname);
    if (ziel.art == Zielart::DfueEintrag && ziel.vorlaufzeit)
        eintraege << eintrag({Schluessel::RASHandshakeTime_, ziel.name}, wertkodierung::zahlText(*ziel.vorlaufzeit));
    if (ziel.art == Zielart::DfueEintrag && ziel.immerOnline)
        eintraege << eintrag({Schluessel::RASAlwaysStayOnline_, ziel.name},
                             wertkodierung::schalterText(*ziel.immerOnline));
    eintraege << eintrag(s.liste, *listentext);
    return m_einstellungen.speicher().schreiben(eintraege);
}

// This collects the tariff or Internet tariff key prefixes of all four kinds. It then reads every
// pair of the section, not just listed names, and rewrites each value under a matching prefix,
// matched without case, that equals an old value exactly.
Erfolg Verbindungsziele::werteErsetzen(bool tarifschluessel, const QList<QPair<QString, QString>>& ersetzungen)
{
    QStringList anfaenge;
    for (Zielart art : AlleArten) {
        const Schluesselsatz s = schluesselFuer(art);
        anfaenge << m_einstellungen.schluesselname(tarifschluessel ? s.tarif : s.internettarif);
    }
    // Every stored target, also one whose name went missing from its list.
    const auto paare = m_einstellungen.liste(Abschnitt::Phonebook);
    if (!paare)
        return paare.fehler();
    const QString abschnitt = m_einstellungen.abschnitt(Abschnitt::Phonebook);
    QList<Einstellungsspeicher::Eintrag> eintraege;
    for (const auto& paar : *paare) {
        const bool passt = std::any_of(anfaenge.begin(), anfaenge.end(), [&](const QString& anfang) {
            return paar.schluessel.startsWith(anfang, Qt::CaseInsensitive);
        });
        if (!passt)
            continue;
        // The first matching replacement wins, so the order of `ersetzungen` matters when old
        // values repeat.
        for (const auto& [alt, neu] : ersetzungen) {
            if (paar.wert == alt) {
                eintraege << Einstellungsspeicher::Eintrag{abschnitt, paar.schluessel, neu};
                break;
            }
        }
    }
    // With nothing to replace, nothing is written and success is returned.
    if (eintraege.isEmpty())
        return {};
    return m_einstellungen.speicher().schreiben(eintraege);
}

Erfolg Verbindungsziele::tarifpfadeUmstellen()
{
    const QString inland = QStringLiteral("Deutsche Telekom\\Inlandstarife\\");
    // Two old paths map to the same new "Deutschland" path; values already on the new paths match
    // no old one and stay as they are.
    return werteErsetzen(true, {{inland + QStringLiteral("CityCall"), inland + QStringLiteral("City")},
                                {inland + QStringLiteral("RegioCall"), inland + QStringLiteral("Deutschland")},
                                {inland + QStringLiteral("GermanCall"), inland + QStringLiteral("Deutschland")}});
}

Erfolg Verbindungsziele::internettarifUmbenennen(const QString& alt, const QString& neu)
{
    // Replaces Internet tariff values only; tariff paths with the same text stay untouched.
    return werteErsetzen(false, {{alt, neu}});
}

Erfolg Verbindungsziele::tarifschluesselUmbenennen(const QString& alt, const QString& neu)
{
    // The same replacement on the telephone tariff values of all four kinds.
    return werteErsetzen(true, {{alt, neu}});
}

} // namespace tarimon
