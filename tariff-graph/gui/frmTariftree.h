// The tariff selector: a borderless window below the tariff caption with the
// tariff tree - the built-in carrier of the country with the graph's own
// zones, the carriers of the connection database (loaded when opened), then
// the Internet tariffs of the country as nodes of their own ("PROVIDER" +
// name when a carrier has that name). A click on a tariff chooses it; the
// right button offers the other commands.
#pragma once

#include "common/hilfen/Land.h"
#include "platform/ports/Dialoge.h"
#include "service/tariffs/Tarifbaum.h"
#include "tariff-graph/Tarifgrafikdaten.h"

#include <QHash>
#include <QTreeWidget>

#include <memory>

namespace tarimon::tarifgrafik {

class frmTariftree : public QWidget {
    Q_OBJECT
public:
    static constexpr int SchluesselRolle = Qt::UserRole;
    static constexpr int ProviderRolle = Qt::UserRole + 1;

    frmTariftree(tarife::Tarifdatenquelle& tabellen, Tarifgrafikdaten& daten, Land land, QString benutzer,
                 Dialoge& dialoge, QWidget* eltern = nullptr);

    // Fills the tree anew, selects the node of `schluessel` and shows the
    // selector at `stelle` (global coordinates).
    void oeffnen(const QString& schluessel, const QPoint& stelle);
    QTreeWidget* baum() const { return m_baum; }
    QTreeWidgetItem* eintrag(const QString& schluessel) const { return m_eintraege.value(schluessel); }

signals:
    void gewaehlt(const QString& schluessel);
    void inNeuemFenster(const QString& schluessel);
    void zuFavoriten(const QString& schluessel);
    void eigenschaften(const QString& schluessel, bool internettarif);

private:
    void fuellen();
    void spiegeln(const tarife::Tarifknoten& knoten, QTreeWidgetItem* eltern);
    QTreeWidgetItem* dazu(QTreeWidgetItem* eltern, const QString& schluessel, const QString& text, const QIcon& bild,
                          bool provider = false);
    void aufgeklappt(QTreeWidgetItem* eintrag);
    void angeklickt(QTreeWidgetItem* eintrag);
    void kontextmenue(const QPoint& stelle);
    void markieren(const QString& schluessel);

    tarife::Tarifdatenquelle& m_tabellen;
    Tarifgrafikdaten& m_daten;
    Land m_land;
    QString m_benutzer;
    Dialoge& m_dialoge;
    QTreeWidget* m_baum;
    std::unique_ptr<tarife::Tarifbaum> m_modell;
    QHash<QString, QTreeWidgetItem*> m_eintraege;
    QString m_aktuell;
};

} // namespace tarimon::tarifgrafik
