// Answers for the first-contact dialogs from the answer file.
#include "service/detection/Antwortdatei.h"

#include "service/detection/DfueZielAssistent.h"

#include <QStringList>

#include <cstdio>

namespace tarimon {

namespace {

// Prefix of every answer key; feld below builds keys such as "DfueZiel.Tarif".
const QString DfueZiel = QStringLiteral("DfueZiel");

bool ja(const QString& wert)
{
    // Only "Ja", in any case, counts as yes; "Nein", an empty value or a typo all count as no.
    return wert.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0;
}

} // namespace

Antwortfenster::Antwortfenster(Antwortdatei antworten, Erkennungsfenster& bildschirm)
    : m_antworten(std::move(antworten)), m_bildschirm(bildschirm)
{
}

// True only when weiter() reports Schliessen; every other exit leaves the wizard on the page it
// reached.
bool Antwortfenster::dfueZielBeantworten(const Antwortdatei& antworten, DfueZielAssistent& assistent)
{
    const auto feld = [&](const char* name) { return antworten.antwort(DfueZiel + u'.' + QLatin1String(name)); };
    // Every page is left with "Weiter >"; a page that keeps the wizard where
    // it is (a tariff missing) ends the answering, and so does a long walk.
    for (int schritt = 0; schritt < 8; ++schritt) {
        // Remembered so a page that did not move after weiter() can be noticed.
        const DfueZielAssistent::Seite seite = assistent.seite();
        switch (seite) {
        case DfueZielAssistent::Seite::Warnung:
            // Only "Trennen" disconnects; a missing or other answer leaves the page with "Weiter
            // >".
            if (feld("Mehrwertnummer").value_or(QString()).compare(QStringLiteral("Trennen"), Qt::CaseInsensitive) == 0)
                return assistent.trennen();
            break;
        case DfueZielAssistent::Seite::Start:
            // Without an answer the entry is recorded, as if "Ja" had been given.
            assistent.aufzeichnenWaehlen(ja(feld("Aufzeichnen").value_or(QStringLiteral("Ja"))));
            break;
        case DfueZielAssistent::Seite::Tarif: {
            // A missing key leaves the wizard's own choice; an empty value chooses the "none"
            // entry.
            if (const auto internettarif = feld("Internettarif")) {
                const QString eintrag = internettarif->isEmpty() ? Internettarifliste::Keiner : *internettarif;
                // When the name is not among the listed tariffs and more can be shown, the longer
                // list is opened and the name tried again.
                if (!assistent.tarifwahl().internettarife().waehlen(eintrag) && assistent.mehrTarifeMoeglich()) {
                    assistent.mehrInternettarifeAuflisten();
                    // checked just below by the tariff it left chosen
                    (void)assistent.tarifwahl().internettarife().waehlen(eintrag);
                }
                // Success is judged by the entry actually chosen, compared without regard to case;
                // a mismatch leaves the wizard on the tariff page.
                if (assistent.tarifwahl().internettarife().auswahl().compare(eintrag, Qt::CaseInsensitive) != 0)
                    return false;
            }
            // The telephone tariff is only set when the tree is shown, and its key must then match
            // exactly.
            if (const auto tarif = feld("Tarif"); tarif && assistent.baumSichtbar()) {
                // Loads a database carrier's tariffs first, as opening its node does.
                assistent.tarifwahl().baum().SelectInTarifTree(*tarif);
                if (assistent.tarifwahl().baum().ausgewaehlterSchluessel() != *tarif)
                    return false;
            }
            break;
        }
        case DfueZielAssistent::Seite::Zusammenfassung:
        case DfueZielAssistent::Seite::NichtAufzeichnen:
            break;
        }
        if (assistent.weiter() == DfueZielAssistent::Schritt::Schliessen)
            return true;
        if (assistent.seite() == seite)
            return false;
    }
    // Eight steps without the wizard closing end the answering as a failure.
    return false;
}

void Antwortfenster::dfueZielErfragen(DfueZielAssistent& assistent, const std::function<void()>& waehrenddessen)
{
    // Without answers for this dialog it goes straight to the screen; with answers that fail, a
    // line goes to stderr first and the screen dialog continues from the page the answers reached.
    if (m_antworten.hatAntwortenFuer(DfueZiel)) {
        if (dfueZielBeantworten(m_antworten, assistent))
            return;
        const QString zeile =
            QStringLiteral("Tarimon: Die Antwortdatei passt nicht zur Verbindung „%1“; der Dialog wird gezeigt.\n")
                .arg(assistent.name());
        // The message is written as UTF-8.
        std::fputs(zeile.toUtf8().constData(), stderr);
    }
    m_bildschirm.dfueZielErfragen(assistent, waehrenddessen);
}

} // namespace tarimon
