/*
 * Reads and writes the InfoBar settings through Einstellungen. lesen starts from the struct's
 * defaults and replaces each field with its stored value where one can be read, forcing numbers
 * into their valid ranges. schreiben writes every field except the position and returns the first
 * failure. positionSchreiben writes the position on its own.
 */
#include "service/infobar/Infobareinstellungen.h"

#include <algorithm>

namespace tarimon {

namespace {

using K = Schluessel;

Erfolg wort(Einstellungen& e, Schluessel k, bool an)
{
    // Writes the switch as the word "True" or "False" rather than as a number.
    return e.schreibeText(k, an ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace

Infobareinstellungen Infobareinstellungen::lesen(const Einstellungen& e)
{
    Infobareinstellungen i;
    const auto schalter = [&e](Schluessel k, bool vorgabe) { return e.leseSchalter(k).wertOder(vorgabe); };
    // Each default passed in is the struct's own initial value, so a missing key leaves the field
    // as declared.
    i.summeAnzeigen = schalter(K::ShowSumField, i.summeAnzeigen);
    const auto zeitraum = e.leseZahl(K::SumFieldPeriod).wertOder(1);
    // A value outside 1..4 falls back to 1: for example, 0 or 7 both give 1 (today).
    i.summenzeitraum = zeitraum >= 1 && zeitraum <= 4 ? static_cast<int>(zeitraum) : 1;
    i.restAnzeigen = schalter(K::ShowRestField, i.restAnzeigen);
    i.restFreizeit = schalter(K::ShowFreeTimeInRestField, i.restFreizeit);
    i.symbolleisteImmer = schalter(K::ToolbarAlwaysVisible, i.symbolleisteImmer);
    i.posLinks = static_cast<int>(e.leseZahl(K::PosLeft).wertOder(0));
    // PosTop stays empty when it cannot be read, so "no stored top" differs from 0; PosLeft falls
    // back to 0.
    if (const auto oben = e.leseZahl(K::PosTop); oben.ok())
        i.posOben = static_cast<int>(*oben);
    i.immerVorn = schalter(K::AlwaysOnTop, i.immerVorn);
    i.fliehen = schalter(K::EscapeFromMouse, i.fliehen);
    i.fluchtAnimieren = schalter(K::AnimateEscape, i.fluchtAnimieren);
    i.zeitInMinuten = schalter(K::ShowTimeInMinutes, i.zeitInMinuten);
    i.beiVollbild = schalter(K::AutoshowIfIEFullscreen, i.beiVollbild);
    i.transparent = schalter(K::ShowTransparent, i.transparent);
    // Clamped to 0..255: for example, 300 gives 255 and -5 gives 0.
    i.deckkraft =
        static_cast<int>(std::clamp<std::int64_t>(e.leseZahl(K::ShowTransparentOpacity).wertOder(200), 0, 255));
    i.beimStart = schalter(K::ShowInfoBarOnStart, i.beimStart);
    return i;
}

Erfolg Infobareinstellungen::schreiben(Einstellungen& e) const
{
    // Every write in the list runs while the list is built, before the loop checks any result. The
    // loop then returns the first failure in list order, and the writes after it have already been
    // made.
    for (const Erfolg& schritt : {
             wort(e, K::ShowTimeInMinutes, zeitInMinuten),
             e.schreibeZahl(K::ShowSumField, summeAnzeigen ? 1 : 0),
             e.schreibeZahl(K::SumFieldPeriod, summenzeitraum),
             e.schreibeZahl(K::ShowRestField, restAnzeigen ? 1 : 0),
             e.schreibeZahl(K::ShowFreeTimeInRestField, restFreizeit ? 1 : 0),
             e.schreibeZahl(K::ToolbarAlwaysVisible, symbolleisteImmer ? 1 : 0),
             wort(e, K::EscapeFromMouse, fliehen),
             wort(e, K::AnimateEscape, fluchtAnimieren),
             wort(e, K::AutoshowIfIEFullscreen, beiVollbild),
             wort(e, K::AlwaysOnTop, immerVorn),
             e.schreibeZahl(K::ShowTransparent, transparent ? 1 : 0),
             e.schreibeZahl(K::ShowTransparentOpacity, deckkraft),
             e.schreibeSchalter(K::ShowInfoBarOnStart, beimStart),
         }) {
        if (!schritt)
            return schritt;
    }
    // A default Erfolg is returned when no step failed.
    return {};
}

Erfolg Infobareinstellungen::positionSchreiben(Einstellungen& e, int links, int oben)
{
    // PosTop is written only when PosLeft was written.
    if (const Erfolg l = e.schreibeZahl(K::PosLeft, links); !l)
        return l;
    return e.schreibeZahl(K::PosTop, oben);
}

} // namespace tarimon
