// The category list ("Kategorien verwalten"): add a category with an
// optional description, change a description, delete a category. Each
// change is written at once; the connections keep the names they carry.
#pragma once

#include "history/Verlaufsdatenbank.h"
#include "platform/ports/Dialoge.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace tarimon::verlauf {

class frmKategorien : public QDialog {
    Q_OBJECT
public:
    frmKategorien(const Verlaufsdatenbank& db, Dialoge& dialoge, QWidget* eltern = nullptr);

    // What the buttons do, also for scripts and tests; false (after a box)
    // when the database refused.
    bool anlegen(const QString& name, const QString& beschreibung);
    bool beschreibungSpeichern();
    bool loeschen();
    QStringList namen() const;

    QListWidget* lstKategorien = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtBeschreibung = nullptr;

private:
    void neuLaden(const QString& auswahl = {});
    void auswahlZeigen();
    bool gelungen(const Erfolg& e);

    const Verlaufsdatenbank& m_db;
    Dialoge& m_dialoge;
    QList<Kategoriezeile> m_zeilen;
};

} // namespace tarimon::verlauf
