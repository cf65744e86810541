// How Carrierwerk asks: a box of the Dialoge port, unless the answer file
// answers it. An answered box is written to stderr as the unattended boxes
// are ("Titel: Text" and "-> Antwort"), so a script's log shows every
// question and what answered it.
#pragma once

#include "common/hilfen/Antwortdatei.h"
#include "platform/ports/Dialoge.h"

#include <optional>

namespace tarimon::carrier {

class Rueckfragen {
public:
    explicit Rueckfragen(Dialoge& dialoge, std::optional<Antwortdatei> antworten = std::nullopt)
        : m_dialoge(dialoge), m_antworten(std::move(antworten))
    {
    }

    Dialoge& dialoge() { return m_dialoge; }
    // The answer of the file to `schluessel` ("Assistent.Euro"), if it gives one.
    std::optional<QString> antwort(const QString& schluessel) const;
    bool hatAntworten() const { return m_antworten.has_value(); }

    // A question with Ja/Nein or OK/Abbrechen: "Ja"/"Nein"/"OK"/"Abbrechen"
    // from the file under `schluessel`, else the box.
    Antwort frage(const QString& schluessel, const Meldung& meldung);
    // A folder from the file under `schluessel`, else the folder chooser.
    std::optional<QString> ordner(const QString& schluessel, const QString& titel, const QString& start);
    void hinweis(const QString& text, Meldungssymbol symbol = Meldungssymbol::Information,
                 const QString& titel = QString::fromUtf8(StandardTitel));

private:
    Dialoge& m_dialoge;
    std::optional<Antwortdatei> m_antworten;
};

} // namespace tarimon::carrier
