// The command line of Tarifblick: "<tariff key> /Benutzer <user>", both parts
// optional, and for scripts the switches --export <file.png|file.svg>,
// --liste, --ansicht V|E|T, --dauer N and --tagtyp 1|2|3, which draw or list
// without a window (--ansicht chooses the window's first view, or the chart
// of an export: V costs, E unit lengths). The other words are joined with blanks before the key
// and the user are taken apart, since keys and names contain blanks.
#pragma once

#include "common/Ergebnis.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tarimon::tarifgrafik {

enum class Ansicht { Verbindungsgebuehren, Einheitenlaengen, Tarifzeitenliste };

struct Tarifblickbefehl {
    QString tarifschluessel; // empty: the last tariff shown
    QString benutzer;        // empty: the administrator or single-user operation
    QString exportdatei;
    bool liste = false;
    Ansicht ansicht = Ansicht::Verbindungsgebuehren;
    std::optional<int> dauer;  // minutes, 1 to 300
    std::optional<int> tagtyp; // 1 to 3

    bool ohneFenster() const { return liste || !exportdatei.isEmpty(); }

    // Fails with a German description on a switch without its value or with
    // a value out of range.
    static Ergebnis<Tarifblickbefehl> lesen(const QStringList& argumente);
    // Key and user from the joined words: the user is the text after
    // "/Benutzer" and the one character after it, the key the text before
    // the character in front of "/Benutzer".
    static void schluesselUndBenutzer(const QString& zeile, QString& schluessel, QString& benutzer);
    static QString aufruf();
};

} // namespace tarimon::tarifgrafik
