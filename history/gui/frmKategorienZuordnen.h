// "Kategorien zuordnen": the categories of the list with a tick for each one
// the connection carries; names the connection carries that are no longer in
// the list stay ticked at the end, so that saving never drops them unasked.
#pragma once

#include "history/Verlaufsdaten.h"
#include "service/budgets/Kategorienquelle.h"

#include <QDialog>

class QListWidget;

namespace tarimon::verlauf {

class frmKategorienZuordnen : public QDialog {
    Q_OBJECT
public:
    frmKategorienZuordnen(Kategorienquelle& quelle, const Verbindungseintrag& verbindung, QWidget* eltern = nullptr);

    // The ticked names in list order.
    QStringList angekreuzte() const;
    void umschalten(const QString& name);

    QListWidget* lstKategorien = nullptr;
};

} // namespace tarimon::verlauf
