// The restore dialog frmRestore: modal, on top of all windows, without a close
// box. It shows the state of its logic (question, category list, finished or
// not stored) and hands every button, tick of its timer and way of closing to
// it; the logic decides what is written and deleted.
#pragma once

#include "service/database/Wiederherstellung.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace tarimon::datenbank {

class frmRestore : public QDialog {
public:
    explicit frmRestore(Wiederherstellung& logik, QWidget* eltern = nullptr);

    // Shows the dialog modally until it closes. Without a screen (the
    // offscreen platform) nobody can answer: the default button is pressed
    // until the record is stored or refused, the texts go to stderr, as
    // every message box does there, and the default button closes it
    // ("Behalten" keeps a refused record).
    static void anzeigen(Wiederherstellung& logik);

    QLabel* imgSymbol = nullptr;
    QLabel* imgFertig = nullptr;
    QLabel* lblUeberschrift = nullptr;
    QListWidget* lstKategorien = nullptr;
    QPushButton* cmdWiederherstellen = nullptr; // "Wiederherstellen" / "Speichern" / "Schließen" / "Behalten"
    QPushButton* cmdIgnorieren = nullptr;       // "Ignorieren" / "Abbrechen" / "Verwerfen"
    QTimer* tmrAutomatisch = nullptr;
    // The paragraphs under the heading, as shown now.
    QStringList texte() const;

    // Escape, the window manager's close, the end of the session.
    void done(int ergebnis) override;

private:
    void aktualisieren();
    void weiter();

    Wiederherstellung& m_logik;
    QVBoxLayout* m_texte = nullptr;
    QList<QLabel*> m_textzeilen;
    bool m_fuelltListe = false;
};

} // namespace tarimon::datenbank
