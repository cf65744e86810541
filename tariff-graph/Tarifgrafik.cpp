// One tariff graph without widgets.
#include "tariff-graph/Tarifgrafik.h"

#include "tariff-graph/Grafikkosten.h"

#include <algorithm>

namespace tarimon::tarifgrafik {

Tarifgrafik::Tarifgrafik(Einstellungen& einstellungen, Tarifgrafikdaten& daten, const Uhr& uhr, Dialoge& dialoge,
                         Tarifgrafiktexte texte)
    : m_einstellungen(einstellungen), m_daten(daten), m_uhr(uhr), m_dialoge(dialoge), m_texte(std::move(texte))
{
}

void Tarifgrafik::tarifWaehlen(const QString& schluessel)
{
    // An empty key falls back to TarifinfoSelected, the value auswahlSpeichern writes, so the
    // tariff shown last is selected again.
    const QString s = schluessel.isEmpty() ? m_einstellungen.leseText(Schluessel::TarifinfoSelected) : schluessel;
    m_wahl = Tarifwahl::aus(s);
}

int Tarifgrafik::tagtyp()
{
    // A day type chosen with tagtypWaehlen (1 to 3) overrides the date; 0 or any other value falls
    // through to the computed type.
    if (m_tagtypGewaehlt >= 1 && m_tagtypGewaehlt <= 3)
        return m_tagtypGewaehlt;
    const QDate heute = m_uhr.jetzt().date();
    // The holiday table is read only when the date has changed since the last call. Repeated calls
    // on one day return the cached m_tagtyp, so the missing-calendar warning appears at most once
    // per date; after midnight the table is read again.
    if (m_tagtypDatum != heute) {
        const Tagtypergebnis t = m_daten.tagtyp(heute);
        m_tagtyp = t.tagtyp;
        m_tagtypDatum = heute;
        if (t.kalenderFehlt)
            m_dialoge.warnung(Tarifgrafiktexte::kalenderFehlt(), QStringLiteral("Tarifgrafik"));
    }
    return m_tagtyp;
}

int Tarifgrafik::dauer() const
{
    // A length set by dauerFestlegen takes precedence over the stored setting.
    if (m_dauer)
        return *m_dauer;
    const auto n = m_einstellungen.leseZahl(Schluessel::TarifinfoDuration);
    // A missing, negative or over-300 value yields 5 minutes; 0 passes through. For example, a
    // stored 400 gives 5.
    if (!n || *n < 0 || *n > 300)
        return 5;
    return static_cast<int>(*n);
}

Erfolg Tarifgrafik::dauerSpeichern(int minuten)
{
    // Clearing the run-only length makes later dauer() calls read the value written here.
    m_dauer.reset();
    return m_einstellungen.schreibeZahl(Schluessel::TarifinfoDuration, minuten);
}

Tarifoptionen Tarifgrafik::optionen() const
{
    Tarifoptionen o;
    o.UserOwnsAktivPlus = m_einstellungen.leseSchalter(Schluessel::UserOwnsAktivPlus).wertOder(false);
    o.UserHasISDN = m_einstellungen.leseSchalter(Schluessel::UserHasISDN).wertOder(false);
    o.AustriaDigital = m_einstellungen.leseSchalter(Schluessel::AustriaDigital).wertOder(true);
    // A variant chosen with tarifmodellWaehlen wins over the stored Tarifmodel; without either,
    // the variant is 2.
    o.Tarifmodel =
        m_tarifmodel ? *m_tarifmodel : static_cast<int>(m_einstellungen.leseZahl(Schluessel::Tarifmodel).wertOder(2));
    return o;
}

Bandergebnis Tarifgrafik::baender()
{
    return baenderVon(m_wahl);
}

Bandergebnis Tarifgrafik::baenderVon(const Tarifwahl& wahl)
{
    // tagtyp() may read the holiday table and show a warning, which is why this method is not
    // const.
    const int t = tagtyp();
    return m_daten.baender(wahl, t, m_uhr.jetzt().date(), optionen());
}

QList<Geld> Tarifgrafik::kosten(const Bandliste& liste, int minuten)
{
    QList<Geld> k;
    for (const Grafikband& b : liste.baender)
        k.append(kostenFuer(b, static_cast<std::int64_t>(minuten) * 60, liste.grundgebuehr));
    return k;
}

Diagrammdaten Tarifgrafik::diagramm(const Bandergebnis& ergebnis, bool einheitenlaengen,
                                    const std::optional<std::pair<Tarifwahl, Bandergebnis>>& vergleich) const
{
    Diagrammdaten d;
    // Unit lengths are drawn only when the caller asks for them and the band list supports them.
    d.einheitenlaengen = einheitenlaengen && ergebnis.liste.mitEinheitenlaengen;
    d.tarif.name = m_wahl.ueberschrift();
    d.tarif.liste = ergebnis.liste;
    d.tarif.kosten = kosten(ergebnis.liste, dauer());
    if (vergleich) {
        Diagrammtarif v;
        v.name = vergleich->first.ueberschrift();
        v.liste = vergleich->second.liste;
        // The comparison is priced for the same length as the main tariff, so both columns of
        // costs match.
        v.kosten = kosten(v.liste, dauer());
        d.vergleich = v;
    }
    d.jetzt = m_uhr.jetzt().time();
    return d;
}

QStringList Tarifgrafik::listenzeilen(const Bandliste& liste, int minuten, const Bandliste* vergleich) const
{
    const QList<Geld> k = kosten(liste, minuten);
    // kv stays empty without a comparison and is indexed only inside the vergleich branch.
    const QList<Geld> kv = vergleich ? kosten(*vergleich, minuten) : QList<Geld>();
    QStringList zeilen;
    for (qsizetype i = 0; i < liste.baender.size(); ++i) {
        const Grafikband& b = liste.baender[i];
        // The unit price is shown with 4 decimal places. k[i] is the cost of the whole connection
        // for `minuten`.
        QString z = Tarifgrafiktexte::stunden(b) + u'\t' + Tarifgrafiktexte::langname(b.name) + u'\t' +
                    m_texte.einheit(b.einheit) + u'\t' + m_texte.geld(Geld::ausDouble(alsDezimal(b.preis)), false, 4) +
                    u'\t' + m_texte.geld(k[i]);
        if (vergleich) {
            // The other tariff over the band's hours: one cost, or the range
            // when it changes its band inside this one.
            std::optional<Geld> tiefst;
            std::optional<Geld> hoechst;
            // Each hour of the band is looked up in the other tariff. A band with beginn 8 and
            // stunden 10 checks hours 8 to 17 and collects the lowest and highest cost found.
            for (int stunde = b.beginn; stunde < b.beginn + b.stunden; ++stunde) {
                const int j = bandZurStunde(*vergleich, stunde);
                // Hours the other tariff has no band for are skipped. If no hour matches, both
                // columns show "-".
                if (j < 0)
                    continue;
                tiefst = tiefst ? std::min(*tiefst, kv[j]) : kv[j];
                hoechst = hoechst ? std::max(*hoechst, kv[j]) : kv[j];
            }
            const auto spanne = [&](Geld von, Geld bis) {
                return von == bis ? m_texte.geld(von) : m_texte.geld(von) + QStringLiteral(" bis ") + m_texte.geld(bis);
            };
            // hoechst is set whenever tiefst is. The difference is the other cost minus this one.
            // For example, if the other tariff costs 0.10 to 0.20 and this band 0.15, the
            // difference reads -0.05 bis 0.05.
            if (tiefst)
                z += u'\t' + spanne(*tiefst, *hoechst) + u'\t' + spanne(*tiefst - k[i], *hoechst - k[i]);
            else
                z += QStringLiteral("\t-\t-");
        }
        zeilen.append(z);
    }
    return zeilen;
}

int Tarifgrafik::aktuellesBand(const Bandliste& liste) const
{
    const int stunde = m_uhr.jetzt().time().hour();
    int band = -1;
    // The last index in list order whose start is at or before the hour wins. With bands starting
    // at 0, 8 and 18, at 10 o'clock the result is 1. It is -1 for an empty list or an hour before
    // every band.
    for (qsizetype i = 0; i < liste.baender.size(); ++i)
        if (liste.baender[i].beginn <= stunde)
            band = static_cast<int>(i);
    return band;
}

Favoriten Tarifgrafik::favoriten() const
{
    return Favoriten(m_einstellungen.leseListe(Schluessel::TarifinfoFavorites));
}

Erfolg Tarifgrafik::favoritenSpeichern(const Favoriten& f)
{
    return m_einstellungen.schreibeListe(Schluessel::TarifinfoFavorites, f.eintraege());
}

Erfolg Tarifgrafik::auswahlSpeichern()
{
    return m_einstellungen.schreibeText(Schluessel::TarifinfoSelected, m_wahl.schluessel);
}

} // namespace tarimon::tarifgrafik
