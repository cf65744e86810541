// The command line of the counter service. The switches are found anywhere in
// the whole command line (argv joined with blanks); the two that carry a name
// expect the line to start with the switch, one blank, the name and "*#+".
#pragma once

#include <QString>
#include <QStringList>

namespace tarimon {

struct Befehlszeile {
    QString ganzeZeile;                 // argv[1..] joined with single blanks
    QString startRasEintrag;            // "/StartRas <Name>*#+": dial this entry after start-up
    QString startManZiel;               // "/StartMan <Name>*#+": start this manual target after start-up
    bool ohneAnwendungsfenster = false; // "/UEW"
    bool budgetsAktualisieren = false;  // "/BudgetsAktualisieren" (any case)
    bool benutzerAngegeben = false;     // "/Benutzer [<Name>]" (any case)
    QString benutzer;                   // the name after "/Benutzer ", up to the next switch; may be empty
    bool autoAnmelden = false;          // "/AutoAnmelden" (any case)
    bool autoBeenden = false;           // "/AutoBeenden"

    static Befehlszeile auswerten(const QStringList& argumente);
};

} // namespace tarimon
