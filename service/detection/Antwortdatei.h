// Answers for the first-contact dialogs from the answer file (its format in
// common/hilfen/Antwortdatei.h), for when nobody sits at the screen when a
// new dial-up entry comes up:
//
//   DfueZiel.Aufzeichnen=Ja                 (or Nein: do not record the entry)
//   DfueZiel.Internettarif=Surfnet          (optional; "(Keiner)" or empty: none)
//   DfueZiel.Tarif=PTA\Inlandstarife\Online (telephone tariff key of the tree)
//   DfueZiel.Mehrwertnummer=Weiter          (or Trennen, for 0190/0900 numbers)
//
// A dialog with no answers in the file is shown as usual; so is one whose
// answers do not fit (a tariff that does not exist), after a line on stderr.
#pragma once

#include "common/hilfen/Antwortdatei.h"
#include "service/detection/Erkennungsfenster.h"

#include <QString>

namespace tarimon {

// The detection windows, with the first-contact wizard of a dial-up entry
// answered from the file when it has answers for it; everything else is
// left to the windows on screen.
class Antwortfenster : public Erkennungsfenster {
public:
    Antwortfenster(Antwortdatei antworten, Erkennungsfenster& bildschirm);

    void dfueZielErfragen(DfueZielAssistent& assistent, const std::function<void()>& waehrenddessen) override;
    void isdnZielErfragen(IsdnZielAbfrage& abfrage) override { m_bildschirm.isdnZielErfragen(abfrage); }
    void manuellesZielErfragen(ManuellesZiel& dialog) override { m_bildschirm.manuellesZielErfragen(dialog); }
    void verbindungshinweisZeigen(const Verbindungshinweis& hinweis) override
    {
        m_bildschirm.verbindungshinweisZeigen(hinweis);
    }
    void verbindungshinweisSchliessen() override { m_bildschirm.verbindungshinweisSchliessen(); }

    // Drives the wizard with the answers; false when they did not bring it
    // to a close (the wizard stays where it got to).
    static bool dfueZielBeantworten(const Antwortdatei& antworten, DfueZielAssistent& assistent);

private:
    Antwortdatei m_antworten;
    Erkennungsfenster& m_bildschirm;
};

} // namespace tarimon
