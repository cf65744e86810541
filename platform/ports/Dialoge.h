// Message boxes and the folder chooser, the only way logic asks the user
// something: a box has a text, a caption, a set of buttons, an icon and a
// default button, and the answer is the button chosen. The toolkit version
// shows real boxes; tests answer from a script and see every box's text.
#pragma once

#include "common/Fehler.h"

#include <QString>

#include <optional>

namespace tarimon {

enum class Knoepfe { Ok, OkAbbrechen, JaNein, JaNeinAbbrechen };
enum class Antwort { Ok, Abbrechen, Ja, Nein };
enum class Meldungssymbol { Keins, Information, Frage, Warnung, Fehler };

inline constexpr const char* StandardTitel = "Vantor Tarimon";

struct Meldung {
    QString text; // line breaks as "\n"
    QString titel = QString::fromUtf8(StandardTitel);
    Knoepfe knoepfe = Knoepfe::Ok;
    Meldungssymbol symbol = Meldungssymbol::Keins;
    // The button that Enter chooses; none means the first button.
    std::optional<Antwort> vorgabe;
    // A hint (only "OK") that offers "Diesen Hinweis nicht mehr anzeigen".
    bool abwaehlbar = false;

    bool operator==(const Meldung&) const = default;
};

// Whether `antwort` is one of the buttons of `knoepfe`.
bool gehoertZu(Antwort antwort, Knoepfe knoepfe);
// The answer of a box closed without a button (Escape, window close):
// Abbrechen where there is such a button, else Nein, else Ok.
Antwort antwortBeimSchliessen(Knoepfe knoepfe);

class Dialoge {
public:
    virtual ~Dialoge() = default;

    // Shows the box modally and returns the chosen button.
    virtual Antwort zeige(const Meldung& meldung) = 0;
    // Shows a hint with only "OK" modally and on top of other windows; true
    // when the user ticked "Diesen Hinweis nicht mehr anzeigen" (offered only
    // when the hint is `abwaehlbar`). Nobody to see it: it is written to the
    // terminal and nothing is ticked.
    virtual bool hinweisZeigen(const Meldung& meldung) = 0;
    // Nobody can see or answer a box (no screen): windows that are not boxes
    // print their texts and take their defaults too.
    virtual bool unbeaufsichtigt() const { return false; }
    // Lets the user choose a folder; the chosen folder ends in "/", nothing
    // when the user cancels.
    virtual std::optional<QString> ordnerWaehlen(const QString& titel, const QString& startordner) = 0;

    // The usual forms. The caption defaults to "Vantor Tarimon".
    Antwort frage(const QString& text, Antwort vorgabe = Antwort::Ja, Meldungssymbol symbol = Meldungssymbol::Frage,
                  const QString& titel = QString::fromUtf8(StandardTitel));
    Antwort okAbbrechen(const QString& text, Meldungssymbol symbol = Meldungssymbol::Keins,
                        Antwort vorgabe = Antwort::Ok, const QString& titel = QString::fromUtf8(StandardTitel));
    void hinweis(const QString& text, Meldungssymbol symbol = Meldungssymbol::Keins,
                 const QString& titel = QString::fromUtf8(StandardTitel));
    void fehlermeldung(const QString& text, const QString& titel = QString::fromUtf8(StandardTitel));
    void warnung(const QString& text, const QString& titel = QString::fromUtf8(StandardTitel));
    void information(const QString& text, const QString& titel = QString::fromUtf8(StandardTitel));
    // The generic box for an error without a special reaction.
    void programmfehler(const Fehler& fehler, const QString& titel = QString::fromUtf8(StandardTitel));
};

} // namespace tarimon
