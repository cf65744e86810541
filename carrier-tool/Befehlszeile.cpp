/*
 * Turns the program's arguments into a Befehlszeile. The arguments are joined into one trimmed
 * line, and the "/Usr" and "/hWnd" switches are found as whole words. The text before "/Usr"
 * chooses between the wizard and the properties of a carrier, the text between the two switches is
 * the user, and the rest is read as the caller's number. A line that fits neither form gives
 * nothing, and keinModulaufruf builds the message shown for that case.
 */
#include "carrier-tool/Befehlszeile.h"

namespace tarimon::carrier {

namespace {

// The position of a switch as a word of its own ("/Usr" but not "/Usrx"),
// without regard to case; -1 when absent.
qsizetype schalter(const QString& zeile, const QString& name, qsizetype ab = 0)
{
    // A match that is part of a longer word does not end the search, so in "/Usrx /Usr" the second
    // one is found. A match counts only where a blank or the edge of the line lies on both sides
    // of it.
    for (qsizetype pos = zeile.indexOf(name, ab, Qt::CaseInsensitive); pos >= 0;
         pos = zeile.indexOf(name, pos + 1, Qt::CaseInsensitive)) {
        const qsizetype ende = pos + name.size();
        const bool anfangFrei = pos == 0 || zeile[pos - 1] == u' ';
        const bool endeFrei = ende == zeile.size() || zeile[ende] == u' ';
        if (anfangFrei && endeFrei)
            return pos;
    }
    return -1;
}

} // namespace

std::optional<Befehlszeile> Befehlszeile::lesen(const QStringList& argumente)
{
    const QString zeile = argumente.join(u' ').trimmed();
    if (zeile.isEmpty())
        return std::nullopt;
    const QString usr = QStringLiteral("/Usr");
    const QString hwnd = QStringLiteral("/hWnd");
    const qsizetype posUsr = schalter(zeile, usr);
    // "/hWnd" is searched only from "/Usr" on, so a line with "/hWnd" before "/Usr" is refused.
    const qsizetype posHwnd = schalter(zeile, hwnd, posUsr < 0 ? 0 : posUsr);
    if (posUsr < 0 || posHwnd < 0)
        return std::nullopt;

    Befehlszeile b;
    const QString anfang = zeile.left(posUsr).trimmed();
    // "/New" must be the whole text before "/Usr", and the size check refuses "/New x". "/Prop"
    // needs only to stand first as a word of its own.
    if (schalter(anfang, QStringLiteral("/New")) == 0 && anfang.size() == 4) {
        b.art = Art::Assistent;
    } else if (schalter(anfang, QStringLiteral("/Prop")) == 0) {
        b.art = Art::Eigenschaften;
        // Everything between "/Prop " and " /Usr", inner blanks included.
        b.carrier = anfang.mid(5).trimmed();
        if (b.carrier.isEmpty())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    b.benutzer = zeile.mid(posUsr + usr.size(), posHwnd - posUsr - usr.size()).trimmed();
    bool zahl = false;
    // A value that is not a number, such as "/hWnd abc", also ends up as 0.
    b.hWnd = zeile.mid(posHwnd + hwnd.size()).trimmed().toLongLong(&zahl);
    if (!zahl)
        b.hWnd = 0; // "/hWnd" alone: nobody to tell but the service
    return b;
}

Meldung keinModulaufruf()
{
    Meldung m;
    m.text = QStringLiteral("Dieses Programm ist ein Modul von Vantor Tarimon\nund kann nicht selbständig ausgeführt "
                            "werden!");
    m.titel = QStringLiteral("Carrierwerk");
    m.symbol = Meldungssymbol::Information;
    return m;
}

} // namespace tarimon::carrier
