// The logic of the summary window Zusammenfassung: its texts, the category
// list with its ticks, the caption of its OK button ("Beenden" when closing
// it ends the service), whether the connection may be left unstored, the
// tab it opens on, and the four-minute self-close. Closing it hands the
// user's inputs to the recording, which stores the connection.
#pragma once

#include "common/einstellungen/Einstellungen.h"
#include "service/budgets/Kategorienauswahl.h"
#include "service/budgets/Kategorienquelle.h"
#include "service/budgets/Zusammenfassungstexte.h"
#include "service/recording/Zusammenfassungsdaten.h"
#include "service/tariffs/Anzeigeformat.h"

#include <QString>

namespace tarimon {

class Zusammenfassungslogik {
public:
    static constexpr int SchliessenNachMinuten = 4;
    static const QString OhneKategorien;

    struct Rahmen {
        bool beendenModus = false;     // "Beenden" instead of "OK"
        bool speichernWaehlbar = true; // false: a logged-in user without the right not to store
    };

    Zusammenfassungslogik(const Zusammenfassungsdaten& daten, const Einstellungen& einstellungen,
                          Kategorienquelle* kategorien, const tarife::Anzeigeformat& format, Rahmen rahmen);

    const Zusammenfassungsdaten& daten() const { return m_daten; }
    const Zusammenfassungstexte& texte() const { return m_texte; }
    Kategorienauswahl& kategorien() { return m_kategorien; }
    const Kategorienauswahl& kategorien() const { return m_kategorien; }
    // KategorienlisteAktualisieren (TRApp reports edited categories).
    void KategorienlisteAktualisieren();

    QString okBeschriftung() const;
    bool speichernSichtbar() const { return m_rahmen.speichernWaehlbar; }
    // The window opens on "Kategorien und Kommentar".
    bool kategorienreiterZuerst() const { return m_kategorienreiterZuerst; }
    // Without categories: the text in place of the list and the button "Jetzt definieren...".
    QString kategorienButton() const;

    // One minute passed while the window stood open; true when it closes now.
    bool minuteVergangen();

    // What the user leaves behind when the window closes.
    Zusammenfassungseingaben eingaben(const QString& kommentar, const QString& name, bool speichern,
                                      bool kategorienreiterAktiv) const;

private:
    Zusammenfassungsdaten m_daten;
    Zusammenfassungstexte m_texte;
    Kategorienquelle* m_quelle;
    Kategorienauswahl m_kategorien;
    Rahmen m_rahmen;
    bool m_kategorienreiterZuerst = false;
    int m_minuten = 0;
};

} // namespace tarimon
