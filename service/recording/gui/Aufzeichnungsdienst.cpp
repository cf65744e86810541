#include "service/recording/gui/Aufzeichnungsdienst.h"

#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlzustand.h"
#include "service/autodisconnect/Trenner.h"
#include "service/autodisconnect/gui/QtAutoTrennenAnzeige.h"
#include "service/budgets/DatenbankKategorien.h"
#include "service/core/Dienstende.h"
#include "service/database/Wiederherstellung.h"
#include "service/database/gui/frmRestore.h"
#include "service/detection/Verbindungsueberwachung.h"
#include "service/infobar/Infobar.h"
#include "service/infobar/gui/frmInfoBar.h"
#include "service/infobar/gui/frmOptionen.h"
#include "service/recording/Aufzeichnung.h"
#include "service/recording/Aufzeichnungsumgebung.h"
#include "service/recording/DatenbankAufzeichnungsdaten.h"
#include "service/recording/DatenbankVerbindungsspeicher.h"
#include "service/recording/QtAutostartprozesse.h"
#include "service/recording/gui/frmCounter.h"
#include "service/tariffs/InternettarifdatenDatenbank.h"
#include "service/tariffs/Providerbindung.h"
#include "service/tariffs/Providerliste.h"
#include "service/warnings/Warner.h"
#include "service/warnings/gui/QtWarnanzeige.h"

#include <QFileInfo>
#include <QPointer>

#include <cstdio>
#include <utility>

namespace tarimon {

// What one recording works with. It belongs to the counter window and goes
// with it: the window of the previous connection may still be on its way out
// (its record stored, its deletion pending) when the next one opens.
struct Aufzeichnungsdienst::Lauf {
    Lauf(const Prozesskontext& k, Einstellungen& einstellungen)
        : speicher(k.verbindungsdatenbank, k.datenbankkennwort), daten(k.verbindungsdatenbank, k.datenbankkennwort),
          kategorien(k.verbindungsdatenbank, k.datenbankkennwort),
          internettarife(k.programmordner + QStringLiteral("TRProvider.dat"), k.verbindungsdatenbank,
                         k.datenbankkennwort),
          bindung(einstellungen), providerpflege(internettarife, &bindung)
    {
    }

    DatenbankVerbindungsspeicher speicher;
    DatenbankAufzeichnungsdaten daten;
    DatenbankKategorien kategorien;
    tarife::InternettarifdatenDatenbank internettarife;
    QtAutostartprozesse prozesse;
    tarife::Providerbindung bindung;
    ~Lauf()
    {
        // The AutoTrennen window works on the Trenner's logic: it goes first;
        // so does the InfoBar's properties window, which works on the settings.
        autoTrennenAnzeige.reset();
        delete infobarOptionen.data();
    }

    tarife::Providerliste providerpflege; // rollover of a billing period during the recording
    std::unique_ptr<QtWarnanzeige> warnanzeige;
    std::unique_ptr<Warner> warner;
    std::unique_ptr<QtAutoTrennenAnzeige> autoTrennenAnzeige;
    std::unique_ptr<Trenner> trenner;
    std::unique_ptr<frmInfoBar> infobarFenster;
    std::unique_ptr<Infobar> infobar;
    QPointer<frmOptionen> infobarOptionen; // one at a time
    std::unique_ptr<Aufzeichnungsumgebung> umgebung;
    std::unique_ptr<Aufzeichnung> logik;
};

Aufzeichnungsdienst::Aufzeichnungsdienst(Benutzereinstellungen& einstellungen, Dienststand& stand,
                                         Dienstanbindung& anbindung, GemeinsameBausteine bausteine,
                                         tarife::Tarifdienst& tarife, Waehlverbindungen* waehl, const Uhr& uhr,
                                         Dialoge& dialoge)
    : m_einstellungen(einstellungen), m_stand(stand), m_anbindung(anbindung), m_bausteine(bausteine), m_tarife(tarife),
      m_waehl(waehl), m_uhr(uhr), m_dialoge(dialoge)
{
}

Aufzeichnungsdienst::~Aufzeichnungsdienst() = default;

void Aufzeichnungsdienst::wiederherstellen(const QString& wiederherstellungsdatei)
{
    sicherungWiederherstellen(wiederherstellungsdatei, true);
}

std::optional<Verbindungshandle> Aufzeichnungsdienst::laufendeDfueVerbindung(const QString& verbindungsname)
{
    if (!m_waehl || verbindungsname.isEmpty())
        return std::nullopt;
    const auto verbindungen = m_waehl->verbindungen();
    if (!verbindungen)
        return std::nullopt; // dial-up networking cannot be asked: restored as a cut-off recording
    for (const Waehlverbindung& v : *verbindungen) {
        if (Verbindungsueberwachung::namensabbildung(v.eintrag).compare(verbindungsname, Qt::CaseInsensitive) != 0)
            continue;
        const auto zustand = m_waehl->verbindungszustand(v.handle);
        if (zustand && *zustand != waehlzustand::Getrennt)
            return v.handle;
    }
    return std::nullopt;
}

void Aufzeichnungsdienst::sicherungWiederherstellen(const QString& wiederherstellungsdatei, bool fortsetzenErlaubt)
{
    const Prozesskontext& k = m_stand.kontext;
    Wiederherstellungsdatei datei(QFileInfo(wiederherstellungsdatei).absolutePath() + u'/');
    const auto satz = datenbank::Wiederherstellung::laden(datei, m_dialoge);
    if (!satz)
        return;
    if (fortsetzenErlaubt) {
        if (const auto handle = laufendeDfueVerbindung(satz->verbindungsname)) {
            // Stored now, the connection would end up as two rows, the second
            // charged from a new first unit; the record stays until the
            // recording goes on.
            m_fortsetzung =
                Fortsetzung{satz->verbindungsname, *handle, satz->verbindungsbeginn, wiederherstellungsdatei};
            const QString zeile = QStringLiteral("Tarimon: Die Verbindung „%1“ besteht noch; ihre Aufzeichnung wird "
                                                 "ab %2 fortgesetzt.\n")
                                      .arg(satz->verbindungsname, satz->verbindungsbeginn.toString(Qt::ISODate));
            std::fputs(zeile.toUtf8().constData(), stderr);
            return;
        }
    }
    DatenbankVerbindungsspeicher speicher(k.verbindungsdatenbank, k.datenbankkennwort);
    DatenbankKategorien kategorien(k.verbindungsdatenbank, k.datenbankkennwort);
    tarife::InternettarifdatenDatenbank internettarife(k.programmordner + QStringLiteral("TRProvider.dat"),
                                                       k.verbindungsdatenbank, k.datenbankkennwort);
    Budgetbaustein& budgets = m_bausteine.budgets;
    datenbank::Wiederherstellung logik(
        {datei, speicher, m_einstellungen(), &kategorien, &internettarife, m_waehl, k.anzeigeformat(),
         [&budgets](Geld monat, Geld woche) { budgets.budgetverbrauchWiederhergestellt(monat, woche); }, &m_dialoge},
        *satz);
    datenbank::frmRestore::anzeigen(logik);
}

bool Aufzeichnungsdienst::aufzeichnungOeffnen(const Aufzeichnungsuebergabe& uebergabe, Verbindungskontext&)
{
    Prozesskontext& kontext = m_stand.kontext;
    tarife::Tarifdatenquelle* tarifdaten = m_tarife.tarifdaten();
    if (kontext.aufzeichnungAktiv || !tarifdaten)
        return false;
    Aufzeichnungsbeginn beginn{uebergabe.beginn, uebergabe.beginnMonotonMs, uebergabe.internettarif};
    if (const auto fortsetzung = std::exchange(m_fortsetzung, std::nullopt)) {
        if (m_stand.verbindung.waehlhandle == fortsetzung->handle) {
            beginn.beginn = fortsetzung->beginn;
            beginn.beginnMonotonMs = m_uhr.monotonMs() - fortsetzung->beginn.msecsTo(m_uhr.jetzt());
            beginn.vorlaufAbgezogen = true;
        } else {
            // Its connection went before the watcher took it over: the record
            // is restored as usual before the new recording writes its own.
            sicherungWiederherstellen(fortsetzung->datei, false);
        }
    }
    m_anbindung.aufzeichnungBeginnt(uebergabe.internettarif);
    // One line on the terminal per recording: a background program's only
    // trace of what it took over, and what the end-to-end tests watch for.
    const QString zeile = QStringLiteral("Tarimon: Aufzeichnung übergeben: Verbindung „%1“, Tarif „%2“, "
                                         "Internet-Tarif „%3“, Beginn %4\n")
                              .arg(m_stand.verbindung.verbindungsname, uebergabe.tarifschluessel,
                                   uebergabe.internettarif, beginn.beginn.toString(Qt::ISODate));
    std::fputs(zeile.toUtf8().constData(), stderr);
    std::fflush(stderr);
    // The tariff of the coming recording is the node selected in the tree.
    m_stand.zustand.tarif.Carrier = tarife::Tarifbaum::carrierVon(uebergabe.tarifschluessel);
    m_stand.zustand.tarif.Tarifzone = uebergabe.tarifzone;

    Einstellungen& einstellungen = m_einstellungen();
    auto lauf = std::make_shared<Lauf>(kontext, einstellungen);
    // "Trennen" in a warning window hangs up as the counter window's button does.
    // The desktop's notifications only when the user asked for them.
    const bool desktop = einstellungen.leseSchalter(Schluessel::DesktopNotifications).wertOder(false);
    // "Tarifgrafik" of the tariff-change notice opens the graph as the
    // counter window's button does.
    lauf->warnanzeige = std::make_unique<QtWarnanzeige>(
        m_dialoge.unbeaufsichtigt(), desktop ? &m_bausteine.desktopmeldungen : nullptr, [l = lauf.get()] {
            if (l->logik)
                l->logik->tarifgrafikStarten();
        });
    lauf->warner =
        std::make_unique<Warner>(*lauf->warnanzeige, m_bausteine.klang, kontext.anzeigeformat(), [l = lauf.get()] {
            if (l->logik)
                l->logik->trennen();
        });
    lauf->autoTrennenAnzeige = std::make_unique<QtAutoTrennenAnzeige>(m_dialoge);
    lauf->trenner = std::make_unique<Trenner>(m_bausteine.fensterwelt, m_bausteine.echo, m_bausteine.ausschalten,
                                              m_dialoge, einstellungen, *lauf->autoTrennenAnzeige);
    lauf->infobarFenster =
        std::make_unique<frmInfoBar>(m_bausteine.klang, kontext.programmordner + QStringLiteral("Flucht.wav"));
    lauf->infobar = std::make_unique<Infobar>(*lauf->infobarFenster, einstellungen, m_dialoge, kontext.anzeigeformat(),
                                              uebergabe.tarifzone);
    const Aufzeichnungsbausteine bausteine{m_bausteine.budgets, *lauf->warner,  *lauf->infobar,
                                           m_bausteine.online,  *lauf->trenner, m_bausteine.modem};
    lauf->umgebung = std::make_unique<Aufzeichnungsumgebung>(Aufzeichnungsumgebung{
        m_uhr, m_dialoge, einstellungen, kontext, m_stand.verbindung, m_stand.zustand, m_anbindung, bausteine,
        lauf->speicher, lauf->prozesse, *tarifdaten, kontext.anzeigeformat(), m_waehl, &lauf->internettarife,
        &lauf->providerpflege, &lauf->daten});
    lauf->umgebung->ohneBildschirm = m_dialoge.unbeaufsichtigt();
    lauf->umgebung->fensterwelt = &m_bausteine.fensterwelt;
    auto* fenster = new frmCounter(*lauf->umgebung, &lauf->kategorien);
    lauf->logik = std::make_unique<Aufzeichnung>(*lauf->umgebung, *fenster);
    fenster->logikAnschliessen(*lauf->logik);
    infobarAnschliessen(*lauf, *fenster);
    // The record is stored: the window goes on the next turn of the event
    // loop, and with it what the recording worked with (the logic after the
    // window, which it must not outlive as its view).
    QObject::connect(lauf->logik.get(), &Aufzeichnung::abgeschlossen, fenster, &QObject::deleteLater);
    QObject::connect(fenster, &QObject::destroyed, &m_verbindungen, [this, lauf] {
        if (m_lauf == lauf)
            m_lauf.reset();
    });
    m_lauf = lauf;
    lauf->logik->EinstellungenTreffen(beginn);
    return true;
}

void Aufzeichnungsdienst::infobarAnschliessen(Lauf& lauf, frmCounter& zaehler)
{
    // The InfoBar's buttons act as the counter window's own do.
    QPointer<frmCounter> fenster(&zaehler);
    Lauf* l = &lauf;
    frmInfoBar::Befehle befehle;
    befehle.meinTarimon = [l] { l->logik->meinTarimon(); };
    befehle.autoTrennen = [fenster] {
        if (fenster)
            fenster->tbAutoTrennen->trigger();
    };
    befehle.vorEinheitsende = [fenster](bool an) {
        if (fenster && fenster->tbVorEinheitsende->isChecked() != an)
            fenster->tbVorEinheitsende->trigger();
    };
    befehle.trennen = [fenster] {
        if (fenster)
            fenster->cmdTrennen->click();
    };
    befehle.ausgeblendet = [l, fenster] {
        l->logik->infobarGeschlossen();
        if (fenster)
            fenster->infobarZustandZeigen();
    };
    befehle.eigenschaften = [this, l] {
        if (l->infobarOptionen)
            return; // already open
        frmOptionen::Anbindung a{l->umgebung->einstellungen, m_dialoge,
                                 m_stand.zustand.rechte.darf(Recht::OptionenAnpassen)};
        a.waehrungssymbol = l->umgebung->format.waehrung.symbol;
        a.position = [l]() -> std::optional<QPoint> {
            if (!l->infobarFenster->isVisible())
                return std::nullopt;
            return l->infobarFenster->positionInTwips();
        };
        // Opened anew where it stands, with the settings just saved.
        a.neuOeffnen = [l] {
            if (!l->logik->infobarOffen())
                return;
            const QPoint wo = l->infobarFenster->pos();
            l->infobar->infobarSchliessen();
            l->infobar->infobarOeffnen();
            l->infobarFenster->move(wo);
            l->logik->UpdateTimerNow();
        };
        l->infobarOptionen = new frmOptionen(std::move(a));
        l->infobarOptionen->show();
    };
    lauf.infobarFenster->befehleSetzen(std::move(befehle));
}

void Aufzeichnungsdienst::kategorienBearbeitet()
{
    if (m_lauf)
        m_lauf->logik->kategorienBearbeitet();
}

void Aufzeichnungsdienst::verbindungTrennen()
{
    if (m_lauf && m_lauf->logik)
        m_lauf->logik->trennen();
}

bool Aufzeichnungsdienst::aufzeichnungsfensterOffen() const
{
    return m_lauf != nullptr;
}

void Aufzeichnungsdienst::isdnVerbindungBeendet()
{
    if (m_lauf && m_lauf->logik->zustand().art == Verbindungsart::Isdn)
        m_lauf->logik->ISDNDisconnected();
}

void Aufzeichnungsdienst::aufzeichnungBeiSitzungsende(bool fragenErlaubt)
{
    if (!m_lauf)
        return;
    Aufzeichnung& logik = *m_lauf->logik;
    if (!logik.laeuft()) {
        // Counted to its end, its summary still open: closed as its own
        // timer would close it, which stores the connection.
        logik.zusammenfassungBestaetigen();
        return;
    }
    const Verbindungskontext& v = m_stand.verbindung;
    const bool auflegen = Dienstende::trennenBeimAbmelden(m_dialoge, fragenErlaubt, v.waehlhandle != 0,
                                                          m_stand.zustand.rechte, v.verbindungsname);
    logik.windowsEndet(auflegen);
}

} // namespace tarimon
