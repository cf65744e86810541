/*
 * Answers scripted message boxes and folder choices. antworte and waehleOrdner queue steps in two
 * first-in-first-out deques, and zeige and ordnerWaehlen take the front step and record what was
 * shown. Leftover steps are reported by the destructor. Failures use ADD_FAILURE, so the test
 * keeps running and the code under test still gets an answer.
 */
#include "tests/support/ports/SkriptDialoge.h"

#include <gtest/gtest.h>

namespace tarimon::test {

const char* name(Antwort antwort)
{
    switch (antwort) {
    case Antwort::Ok:
        return "Ok";
    case Antwort::Abbrechen:
        return "Abbrechen";
    case Antwort::Ja:
        return "Ja";
    case Antwort::Nein:
        return "Nein";
    }
    // Reached only for a value that matches no enumerator.
    return "?";
}

const char* name(Knoepfe knoepfe)
{
    switch (knoepfe) {
    case Knoepfe::Ok:
        return "Ok";
    case Knoepfe::OkAbbrechen:
        return "OkAbbrechen";
    case Knoepfe::JaNein:
        return "JaNein";
    case Knoepfe::JaNeinAbbrechen:
        return "JaNeinAbbrechen";
    }
    return "?";
}

const char* name(Meldungssymbol symbol)
{
    switch (symbol) {
    case Meldungssymbol::Keins:
        return "Keins";
    case Meldungssymbol::Information:
        return "Information";
    case Meldungssymbol::Frage:
        return "Frage";
    case Meldungssymbol::Warnung:
        return "Warnung";
    case Meldungssymbol::Fehler:
        return "Fehler";
    }
    return "?";
}

namespace {

std::string beschreibung(const Meldung& m)
{
    return "[" + m.titel.toStdString() + ", " + name(m.knoepfe) + ", " + name(m.symbol) + "] \"" +
           m.text.toStdString() + "\"";
}

} // namespace

SkriptDialoge::~SkriptDialoge()
{
    // Each unused answer step is reported on its own with its answer and text part; leftover
    // folder steps are only counted.
    for (const Schritt& s : m_antworten)
        ADD_FAILURE() << "SkriptDialoge: erwartetes Meldungsfenster kam nicht (Antwort " << name(s.antwort)
                      << (s.textteil.isEmpty() ? std::string() : ", Text mit \"" + s.textteil.toStdString() + "\"")
                      << ")";
    if (!m_ordner.empty())
        ADD_FAILURE() << "SkriptDialoge: " << m_ordner.size() << " erwartete Ordnerauswahl(en) kamen nicht";
}

SkriptDialoge& SkriptDialoge::antworte(Antwort antwort, const QString& textteil)
{
    m_antworten.push_back({antwort, textteil});
    return *this;
}

SkriptDialoge& SkriptDialoge::waehleOrdner(std::optional<QString> ordner)
{
    m_ordner.push_back({ordner.has_value(), ordner.value_or(QString())});
    return *this;
}

Antwort SkriptDialoge::zeige(const Meldung& meldung)
{
    m_meldungen.push_back(meldung);
    if (m_antworten.empty()) {
        ADD_FAILURE() << "SkriptDialoge: unerwartetes Meldungsfenster " << beschreibung(meldung);
        // With no step left, the box is still answered with antwortBeimSchliessen for its buttons,
        // so the code under test goes on.
        return antwortBeimSchliessen(meldung.knoepfe);
    }
    const Schritt schritt = m_antworten.front();
    m_antworten.pop_front();
    // A text mismatch fails the test, but the step's answer is still used; an empty text part
    // matches any box.
    if (!schritt.textteil.isEmpty() && !meldung.text.contains(schritt.textteil))
        ADD_FAILURE() << "SkriptDialoge: erwartet war ein Meldungsfenster mit \"" << schritt.textteil.toStdString()
                      << "\", gekommen ist " << beschreibung(meldung);
    // An answer that gehoertZu rejects for these buttons is replaced by the close answer; the step
    // is consumed either way.
    if (!gehoertZu(schritt.antwort, meldung.knoepfe)) {
        ADD_FAILURE() << "SkriptDialoge: Antwort " << name(schritt.antwort) << " passt nicht zu den Knöpfen von "
                      << beschreibung(meldung);
        return antwortBeimSchliessen(meldung.knoepfe);
    }
    return schritt.antwort;
}

bool SkriptDialoge::hinweisZeigen(const Meldung& meldung)
{
    m_hinweise.push_back(meldung);
    if (beimHinweis)
        beimHinweis(meldung);
    // The opt-out is ticked only when the hint offers it and the test asked for it.
    return meldung.abwaehlbar && hinweiseAbwaehlen;
}

std::optional<QString> SkriptDialoge::ordnerWaehlen(const QString& titel, const QString&)
{
    m_ordnerTitel.push_back(titel);
    // The title is recorded first, so an unexpected choice still shows in ordnerTitel; it fails
    // the test and answers like a cancel.
    if (m_ordner.empty()) {
        ADD_FAILURE() << "SkriptDialoge: unerwartete Ordnerauswahl \"" << titel.toStdString() << "\"";
        return std::nullopt;
    }
    const Ordnerwahl wahl = m_ordner.front();
    m_ordner.pop_front();
    if (!wahl.gewaehlt)
        return std::nullopt;
    return wahl.ordner;
}

} // namespace tarimon::test
