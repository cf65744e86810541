// What the InfoBar shows and where it stands, as pure functions: the texts of
// its fields and its rest bar after a tick, its size by the fields shown, its
// position on the screens, and where it escapes to from the mouse. Sizes and
// positions are in twips as they are stored (15 twips to a pixel at 96 dpi).
#pragma once

#include "service/infobar/Infobareinstellungen.h"
#include "service/recording/Aufzeichnungszustand.h"
#include "service/tariffs/Anzeigeformat.h"
#include "service/tariffs/Tarifzustand.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tarimon {

// Twips and the pixels of a 96-dpi screen.
inline constexpr int TwipsJePixel = 15;
inline int alsPixel(int twips)
{
    return twips / TwipsJePixel;
}
inline int alsTwips(int pixel)
{
    return pixel * TwipsJePixel;
}

enum class Balkenfarbe {
    Markierung, // the highlight colour: all is well
    Schatten,   // the button-shadow colour: free time running
    Warnung,    // little is left
};

struct Restbalken {
    int skala = 1;
    int wert = 0; // 0: the bar is empty
    Balkenfarbe farbe = Balkenfarbe::Markierung;

    bool operator==(const Restbalken&) const = default;
};

// Fixed for one opening of the bar.
struct Infobarrahmen {
    bool restVerborgen = false;         // callback connection, or a free-call zone
    bool trennknoepfeVerborgen = false; // ISDN and modem: no AutoTrennen, no "Vor Einheitsende trennen"

    bool operator==(const Infobarrahmen&) const = default;
};

struct Infobarfelder {
    QString geld;
    bool geldKlein = false; // the data volume of a flat rate, in small type
    QString zeit;
    QString summe;
    QString zeitraum; // "Heute", "Woche", "Monat"
    QString rest;
    Restbalken balken;
    bool autoTrennen = false; // the toolbar's buttons mirror the counter window
    bool vorEinheitsende = false;

    bool operator==(const Infobarfelder&) const = default;
};

class Infobarberechnung {
public:
    // Zones whose calls cost nothing per unit: no rest field.
    static const QString GratisZonen;
    // The scale given to the bar of a callback connection, which counts no
    // unit of its own.
    static constexpr int RueckrufSkala = 987654;

    // At opening: what stays for as long as the bar is open.
    static Infobarrahmen rahmen(const Infobareinstellungen& e, const Aufzeichnungszustand& z,
                                const tarife::Tarifzustand& s, const QString& tarifzone);
    // After a tick. `einheitenwarnungSek`: from this many seconds left the
    // unit bar turns to the warning colour.
    static Infobarfelder felder(const Infobareinstellungen& e, const Aufzeichnungszustand& z,
                                const tarife::Tarifzustand& s, const tarife::Anzeigeformat& format,
                                int einheitenwarnungSek);

    // Width and height in twips by the fields shown; `aufgeklappt`: with the
    // toolbar unfolded.
    static QSize groesse(bool summe, bool rest, bool aufgeklappt);
    // Where the bar opens, in pixels: the saved position when it lies on a
    // screen, else the default at the top right of the first screen.
    // `bildschirme`: the screens' usable areas, the first the primary one.
    static QPoint startposition(const Infobareinstellungen& e, QSize pixel, const QList<QRect>& bildschirme);
    // The default left edge: 200 twips from the right edge of the screen.
    static int standardLinks(const QRect& bildschirm, int breite);
    // Where the bar escapes to from the mouse (the left edge in pixels): from
    // the left half to the default position, else to 200 twips from the left.
    static int fluchtziel(int links, int breite, const QRect& bildschirm);
};

} // namespace tarimon
