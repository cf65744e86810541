/*
 * Builds the common message box forms on top of the single virtual zeige and decides which answers
 * belong to a button set. Each short form fills a Meldung and hands it on. The hint forms pass no
 * default button and discard the answer.
 */
#include "platform/ports/Dialoge.h"

#include "common/hilfen/Fehlertext.h"

namespace tarimon {

bool gehoertZu(Antwort antwort, Knoepfe knoepfe)
{
    switch (knoepfe) {
    case Knoepfe::Ok:
        return antwort == Antwort::Ok;
    case Knoepfe::OkAbbrechen:
        return antwort == Antwort::Ok || antwort == Antwort::Abbrechen;
    case Knoepfe::JaNein:
        return antwort == Antwort::Ja || antwort == Antwort::Nein;
    case Knoepfe::JaNeinAbbrechen:
        // This set contains every answer except Ok.
        return antwort != Antwort::Ok;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

Antwort antwortBeimSchliessen(Knoepfe knoepfe)
{
    // The order sets the preference: OkAbbrechen and JaNeinAbbrechen close as Abbrechen, JaNein
    // closes as Nein, and Ok closes as Ok.
    if (gehoertZu(Antwort::Abbrechen, knoepfe))
        return Antwort::Abbrechen;
    if (gehoertZu(Antwort::Nein, knoepfe))
        return Antwort::Nein;
    return Antwort::Ok;
}

Antwort Dialoge::frage(const QString& text, Antwort vorgabe, Meldungssymbol symbol, const QString& titel)
{
    return zeige(Meldung{text, titel, Knoepfe::JaNein, symbol, vorgabe});
}

Antwort Dialoge::okAbbrechen(const QString& text, Meldungssymbol symbol, Antwort vorgabe, const QString& titel)
{
    return zeige(Meldung{text, titel, Knoepfe::OkAbbrechen, symbol, vorgabe});
}

void Dialoge::hinweis(const QString& text, Meldungssymbol symbol, const QString& titel)
{
    zeige(Meldung{text, titel, Knoepfe::Ok, symbol, std::nullopt});
}

void Dialoge::fehlermeldung(const QString& text, const QString& titel)
{
    hinweis(text, Meldungssymbol::Fehler, titel);
}

void Dialoge::warnung(const QString& text, const QString& titel)
{
    hinweis(text, Meldungssymbol::Warnung, titel);
}

void Dialoge::information(const QString& text, const QString& titel)
{
    hinweis(text, Meldungssymbol::Information, titel);
}

void Dialoge::programmfehler(const Fehler& fehler, const QString& titel)
{
    // The error is turned into text by programmfehlerText and shown with the error icon.
    hinweis(programmfehlerText(fehler), Meldungssymbol::Fehler, titel);
}

} // namespace tarimon
