// The tariff selector.
#include "tariff-graph/gui/frmTariftree.h"

#include "tariff-graph/Tarifgrafiktexte.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace tarimon::tarifgrafik {

namespace {

// The carrier part of a node key is compared with this name in spiegeln. Only that carrier's
// top-level groups get the fixed zone lists below.
const QString Telekom = QStringLiteral("Deutsche Telekom");

// The zones the graph offers in the groups of Deutsche Telekom; the
// international zones are those of the tree.
QStringList selektorzonen(const QString& gruppe)
{
    // Only three group texts have a fixed list. Any other text returns an empty list, and spiegeln
    // then mirrors the node's own children instead.
    if (gruppe == QStringLiteral("Inlandstarife"))
        return {QStringLiteral("City"),
                QStringLiteral("Deutschland"),
                QStringLiteral("City (AktivPlus, xxl, T-Net 100, T-ISDN 100)"),
                QStringLiteral("Deutschland (AktivPlus, xxl, T-Net 100, T-ISDN 100)"),
                QStringLiteral("City (Select 5/10)"),
                QStringLiteral("Deutschland (Select 5/10)"),
                QStringLiteral("City (Select 5/30)"),
                QStringLiteral("Deutschland (Select 5/30)")};
    if (gruppe == QStringLiteral("Mobiltarife"))
        return {QStringLiteral("T-C-Netz"),  QStringLiteral("C-Mobilboxen"), QStringLiteral("D1-Telekom"),
                QStringLiteral("D2 privat"), QStringLiteral("E-Plus"),       QStringLiteral("E2 Interkom")};
    if (gruppe == QStringLiteral("Servicetarife"))
        return {QStringLiteral("01801"),        QStringLiteral("01803"),    QStringLiteral("01805"),
                QStringLiteral("0190-1/2/3/5"), QStringLiteral("0190-4/6"), QStringLiteral("0190-7/9"),
                QStringLiteral("01908"),        QStringLiteral("01910")};
    return {};
}

// Turns a node's picture number into a standard style icon. Only 2, 4, 5 and 6 have icons of their
// own; every other number, including 0 or a negative one, gets the computer icon.
QIcon bildFuer(int nummer)
{
    QStyle* s = QApplication::style();
    switch (nummer) {
    case 2:
        return s->standardIcon(QStyle::SP_DirIcon);
    case 4:
        return s->standardIcon(QStyle::SP_DriveNetIcon);
    case 5:
        return s->standardIcon(QStyle::SP_DriveCDIcon);
    case 6:
        return s->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return s->standardIcon(QStyle::SP_ComputerIcon);
    }
}

} // namespace

// Qt::Popup makes the selector a pop-up window. Both the click and the activation signal lead to
// angeklickt, so a mouse click and the keyboard both choose an entry. The tree stays empty until
// oeffnen calls fuellen.
frmTariftree::frmTariftree(tarife::Tarifdatenquelle& tabellen, Tarifgrafikdaten& daten, Land land, QString benutzer,
                           Dialoge& dialoge, QWidget* eltern)
    : QWidget(eltern, Qt::Popup), m_tabellen(tabellen), m_daten(daten), m_land(land), m_benutzer(std::move(benutzer)),
      m_dialoge(dialoge), m_baum(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmTariftree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_baum);
    m_baum->setHeaderHidden(true);
    m_baum->setContextMenuPolicy(Qt::CustomContextMenu);
    resize(360, 420);
    connect(m_baum, &QTreeWidget::itemExpanded, this, &frmTariftree::aufgeklappt);
    connect(m_baum, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* e, int) { angeklickt(e); });
    connect(m_baum, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* e, int) { angeklickt(e); });
    connect(m_baum, &QTreeWidget::customContextMenuRequested, this, &frmTariftree::kontextmenue);
}

// Adds an entry under eltern, or at the top level when eltern is null. It stores the key and the
// provider flag in the item's roles and registers the item in m_eintraege. A null return tells
// callers to stop there.
QTreeWidgetItem* frmTariftree::dazu(QTreeWidgetItem* eltern, const QString& schluessel, const QString& text,
                                    const QIcon& bild, bool provider)
{
    // A key that is taken already (a carrier named like another) is skipped.
    if (m_eintraege.contains(schluessel))
        return nullptr;
    auto* e = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(m_baum);
    e->setText(0, text);
    e->setIcon(0, bild);
    e->setData(0, SchluesselRolle, schluessel);
    e->setData(0, ProviderRolle, provider);
    m_eintraege.insert(schluessel, e);
    return e;
}

void frmTariftree::spiegeln(const tarife::Tarifknoten& knoten, QTreeWidgetItem* eltern)
{
    // If dazu refuses a duplicate key, the node's whole subtree is skipped.
    QTreeWidgetItem* e = dazu(eltern, knoten.schluessel, knoten.text, bildFuer(knoten.bild));
    if (!e)
        return;
    // True only for a direct child of a root (it has a parent, the parent has none) of that
    // carrier, and only for Land::Deutschland. For example, the group "Mobiltarife" then gets six
    // leaves keyed as the group key, a backslash and the zone, instead of the model's children.
    const bool eingebaut = tarife::Tarifbaum::carrierVon(knoten.schluessel) == Telekom && knoten.eltern &&
                           !knoten.eltern->eltern && m_land == Land::Deutschland;
    const QStringList eigene = eingebaut ? selektorzonen(knoten.text) : QStringList();
    if (!eigene.isEmpty()) {
        for (const QString& zone : eigene)
            dazu(e, knoten.schluessel + u'\\' + zone, zone, bildFuer(knoten.bild));
        return;
    }
    for (const auto& kind : knoten.kinder)
        spiegeln(*kind, e);
}

// The tree is rebuilt from scratch each time the selector opens. The old items, the key map and
// the model are all replaced.
void frmTariftree::fuellen()
{
    m_baum->clear();
    m_eintraege.clear();
    // The built-in carrier of the country is always offered here.
    m_modell = std::make_unique<tarife::Tarifbaum>(m_tabellen, tarife::Tarifbaum::Einstellungen{m_land});
    // FillTarifTree runs twice, with false and then true. Only the first result is checked and
    // reported; a failure still shows whatever was read.
    const Erfolg gelesen = m_modell->FillTarifTree(false);
    (void)m_modell->FillTarifTree(true);
    if (!gelesen)
        m_dialoge.fehlermeldung(Tarifgrafiktexte::carrierLesefehler(gelesen.fehler().beschreibung),
                                QStringLiteral("Tarifgrafik"));
    for (const auto& wurzel : m_modell->wurzeln())
        spiegeln(*wurzel, nullptr);

    // An empty result means no provider entries are added, but the tree built so far stays.
    const auto provider = m_daten.providerliste(m_land);
    if (!provider)
        return;
    // With an empty user name the mark is "+++Administrator+++", otherwise "+++" + name + "+++".
    // Providers whose KennzeichnungBenutzernamen contain the mark get the apply icon.
    const QString marke =
        QStringLiteral("+++") + (m_benutzer.isEmpty() ? QStringLiteral("Administrator") : m_benutzer) + "+++";
    QStyle* s = QApplication::style();
    for (const Providereintrag& p : *provider) {
        const bool markiert = p.KennzeichnungBenutzernamen.contains(marke);
        const QIcon bild = s->standardIcon(markiert ? QStyle::SP_DialogApplyButton : QStyle::SP_DriveNetIcon);
        // A provider named like a tree key gets the ProviderVorsatz prefix, so both entries stay.
        // markieren looks the prefixed key up for this reason.
        const QString schluessel =
            m_eintraege.contains(p.Providername) ? Tarifwahl::ProviderVorsatz + p.Providername : p.Providername;
        dazu(nullptr, schluessel, p.Providername, bild, true);
    }
}

void frmTariftree::aufgeklappt(QTreeWidgetItem* eintrag)
{
    // Loading is lazy. Work is done only while the single child is the placeholder, so a later
    // expansion, or a second call, does nothing. After a failed load the placeholder stays and the
    // next expansion tries again.
    if (eintrag->childCount() != 1 || eintrag->child(0)->text(0) != tarife::Tarifbaum::Platzhalter)
        return;
    const QString schluessel = eintrag->data(0, SchluesselRolle).toString();
    const Erfolg geladen = m_modell->aufklappen(schluessel);
    if (!geladen) {
        m_dialoge.fehlermeldung(geladen.fehler().beschreibung, QStringLiteral("Tarifgrafik"));
        return;
    }
    // The placeholder goes; the zones of the carrier take its place.
    QTreeWidgetItem* platzhalter = eintrag->takeChild(0);
    // The placeholder's key must leave m_eintraege too. Otherwise the map would keep a pointer to
    // the deleted item.
    m_eintraege.remove(platzhalter->data(0, SchluesselRolle).toString());
    delete platzhalter;
    if (const tarife::Tarifknoten* k = m_modell->knoten(schluessel))
        for (const auto& kind : k->kinder)
            spiegeln(*kind, eintrag);
}

void frmTariftree::markieren(const QString& schluessel)
{
    // A key that names an item with children, such as a carrier, is looked up once more with the
    // provider prefix. If a provider entry of that name exists it is selected; otherwise the
    // carrier item stays.
    QTreeWidgetItem* e = m_eintraege.value(schluessel);
    if (e && e->childCount() > 0)
        e = m_eintraege.value(Tarifwahl::ProviderVorsatz + schluessel, e);
    if (!e) {
        // A zone of a carrier whose zones are not loaded yet.
        const QString carrier = tarife::Tarifbaum::carrierVon(schluessel);
        // setExpanded may already trigger aufgeklappt through itemExpanded. The direct call makes
        // sure the zones exist before the second lookup.
        if (QTreeWidgetItem* c = m_eintraege.value(carrier)) {
            c->setExpanded(true);
            aufgeklappt(c);
        }
        e = m_eintraege.value(schluessel);
    }
    if (e) {
        m_baum->setCurrentItem(e);
        m_baum->scrollToItem(e);
    }
}

void frmTariftree::oeffnen(const QString& schluessel, const QPoint& stelle)
{
    // The order matters. m_aktuell is set first so angeklickt ignores the tariff already shown,
    // and fuellen must run before markieren because markieren searches m_eintraege.
    m_aktuell = schluessel;
    fuellen();
    markieren(schluessel);
    move(stelle);
    show();
    m_baum->setFocus();
}

void frmTariftree::angeklickt(QTreeWidgetItem* eintrag)
{
    // Only leaves can be chosen; groups and carriers just open.
    if (!eintrag || eintrag->childCount() > 0)
        return;
    const QString schluessel = eintrag->data(0, SchluesselRolle).toString();
    if (schluessel == m_aktuell || eintrag->text(0) == tarife::Tarifbaum::Platzhalter)
        return;
    // The pop-up hides before gewaehlt is emitted, so the receiver works with the selector closed.
    hide();
    emit gewaehlt(schluessel);
}

void frmTariftree::kontextmenue(const QPoint& stelle)
{
    QTreeWidgetItem* e = m_baum->itemAt(stelle);
    if (!e)
        return;
    const QString schluessel = e->data(0, SchluesselRolle).toString();
    const bool provider = e->data(0, ProviderRolle).toBool();
    QMenu menue(this);
    // Only leaves get the actions for showing, opening a new window and adding a favourite. Every
    // item, groups included, gets Eigenschaften with its provider flag.
    if (e->childCount() == 0) {
        QAction* anzeigen = menue.addAction(QStringLiteral("Anzeigen"), this, [this, e] { angeklickt(e); });
        menue.setDefaultAction(anzeigen);
        menue.addAction(QStringLiteral("In neuem Fenster anzeigen"), this,
                        [this, schluessel] { emit inNeuemFenster(schluessel); });
        menue.addAction(QStringLiteral("Zu Favoriten hinzufügen"), this,
                        [this, schluessel] { emit zuFavoriten(schluessel); });
    }
    menue.addAction(QStringLiteral("Eigenschaften"), this,
                    [this, schluessel, provider] { emit eigenschaften(schluessel, provider); });
    menue.exec(m_baum->viewport()->mapToGlobal(stelle));
}

} // namespace tarimon::tarifgrafik
