#include "service/core/Dienststart.h"

#include "common/einstellungen/Grundeinstellungen.h"
#include "platform/ports/Dialoge.h"
#include "platform/ports/Gebietsschema.h"
#include "platform/ports/Ordner.h"
#include "platform/ports/Plattformkennung.h"
#include "platform/ports/Programmstarter.h"
#include "platform/ports/Uhr.h"
#include "platform/waehlverbindungen/Waehlverbindungen.h"
#include "service/core/Klangdateien.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace tarimon {

namespace {

constexpr int Hauptversion = 7;
constexpr int Nebenversion = 0;
// A failing step is tried again at most this often; a hook that keeps
// failing must not hold the start-up in a loop.
constexpr int MaxWiederholungen = 3;

const QString TextUngueltigeEinstellungen =
    QStringLiteral("Die Registrierungs-Einstellungen für Vantor Tarimon sind ungültig!\n\n"
                   "Die Einstellungen werden jetzt automatisch auf die Standardwerte zurückgesetzt.\n"
                   "Ihre bisherigen Programmanpassungen (z. B. in den Optionen) gehen dadurch verloren.\n"
                   "Auch aktuelle Budgets müssen Sie neu anlegen.");

const QString TextUngueltigerTarif = QStringLiteral(
    "In Ihren Verbindungszielen ist ein ungültiger Tarif für die laufende Verbindung angegeben! Bitte öffnen "
    "Sie daher Ihre Verbindungsziele im Vantor Tarimon-Startfenster und weisen Sie dort der betroffenen "
    "Verbindung einen neuen, korrekten Tarif zu.\n"
    "Tritt auch hier ein Laufzeitfehler auf, dann entfernen Sie die betreffende Verbindung aus den "
    "Verbindungszielen, und legen Sie diese danach nochmals als neues Verbindungsziel an.");

const QString TextFremdesFormat = QStringLiteral(
    "Ihre Verbindungsdatenbank konnte nicht geöffnet werden, da sie ein anderes Format als eine gewöhnliche "
    "Verbindungsdatenbank hat.\n"
    "Möglicherweise ist Ihre Verbindungsdatenbank defekt. Dies könnte z.B. durch einen Systemabsturz "
    "verursacht worden sein.\n\n"
    "In vielen Fällen kann eine defekte Verbindungsdatenbank repariert werden. Daher wird Vantor Tarimon jetzt "
    "versuchen, die Verbindungsdatenbank zu reparieren.\n\n"
    "Klicken Sie auf OK, um den Reparaturversuch zu starten.");

const QString TextIsdnFrage =
    QStringLiteral("Damit Vantor Tarimon die Tarife der Deutschen Telekom richtig berechnen kann,\n"
                   "muss Vantor Tarimon bekannt sein, ob Sie ISDN nutzen oder nicht.\n\n"
                   "Haben Sie einen ISDN-Anschluss?");

QString mitSchraegstrich(QString pfad)
{
    if (!pfad.isEmpty() && !pfad.endsWith(u'/'))
        pfad += u'/';
    return pfad;
}

} // namespace

Dienststart::Dienststart(Dienstports ports, Dienstoberflaeche& oberflaeche, Prozesskontext& kontext,
                         Dienstzustand& zustand)
    : m_ports(ports), m_oberflaeche(oberflaeche), m_kontext(kontext), m_zustand(zustand)
{
}

Dienststart::Ergebnis Dienststart::ausfuehren(const Befehlszeile& zeile, const Bildschirmangaben& bildschirm,
                                              qint64 endpunktnummer)
{
    // A restart after a log-off starts from nothing, as a new service window did.
    m_kontext = Prozesskontext{};
    m_zustand = Dienstzustand{};
    m_keineDatenbank = false;
    m_einstellungenZurueckgesetzt = false;
    m_einstellungenBeiseitegelegt = false;
    m_datenordnerGespeichert = false;
    m_ersterStart = false;
    m_programmordnerGemeldet = false;
    m_ergebnisBeenden = false;
    m_manuellGestartet = false;
    int nummer = 1;
    int versuche = 0;
    while (nummer <= 32 && !m_ergebnisBeenden) {
        int naechster = nummer + 1;
        const Erfolg e = schritt(nummer, zeile, bildschirm, endpunktnummer, naechster);
        if (e) {
            nummer = naechster;
            versuche = 0;
            continue;
        }
        switch (fehlerBehandeln(e.fehler(), nummer)) {
        case Reaktion::Wiederholen:
            if (++versuche >= MaxWiederholungen) {
                versuche = 0;
                ++nummer;
            }
            break;
        case Reaktion::Ueberspringen:
            versuche = 0;
            ++nummer;
            break;
        case Reaktion::WeiterBei20:
            versuche = 0;
            nummer = 20;
            break;
        case Reaktion::Beenden:
            m_ergebnisBeenden = true;
            break;
        }
    }
    m_zustand.OnRun = false;
    return {m_ergebnisBeenden, m_manuellGestartet};
}

Erfolg Dienststart::schritt(int nummer, const Befehlszeile& zeile, const Bildschirmangaben& bildschirm,
                            qint64 endpunktnummer, int& naechster)
{
    const QDate heute = m_ports.uhr.jetzt().date();
    switch (nummer) {
    case 1: {
        m_kontext.programmordner = mitSchraegstrich(m_ports.ordner.datenordner());
        m_einstellungen = std::make_unique<Einstellungen>(
            m_ports.speicher, QString(),
            Einstellungen::Umgebung{m_kontext.programmordner, QLocale(), Land::Deutschland});
        // Before the first setting is read or written.
        if (!beschaedigteEinstellungenBeiseitelegen()) {
            m_ergebnisBeenden = true;
            return {};
        }
        if (auto e = m_ports.ordner.anlegen(m_kontext.programmordner); !e)
            return e;
        klangdateien::bereitstellen(m_ports.ordner.installationsordner() + QStringLiteral("klaenge/"),
                                    m_kontext.programmordner);
        m_kontext.benutzerdatenbank = m_kontext.programmordner + QStringLiteral("TRBenutzer.dat");
        m_kontext.tempordner = mitSchraegstrich(m_ports.ordner.zustandsordner());
        // best effort: the recovery record makes its folder itself each time
        // it is written, and the path is only a hint for the other programs.
        (void)m_ports.ordner.anlegen(m_kontext.tempordner);
        (void)m_einstellungen->schreibeText(Schluessel::AppPath, m_kontext.programmordner);
        return {};
    }
    case 2:
        m_kontext.land = m_ports.gebiet.land();
        m_kontext.waehrungssymbol = m_ports.gebiet.waehrungssymbol();
        m_kontext.waehrung = m_ports.gebiet.waehrungsformat();
        m_zustand.tarif.land = m_kontext.land;
        return {};
    case 3:
        m_kontext.kleineSchriften = bildschirm.kleineSchriften;
        m_kontext.bildschirmBreite = bildschirm.breiteTwips;
        m_kontext.bildschirmHoehe = bildschirm.hoeheTwips;
        return {};
    case 4:
        m_kontext.ntFamilie = Plattformkennung::ntFamilie;
        m_kontext.betriebssystemCode = Plattformkennung::betriebssystemCode;
        return {};
    case 5:
    case 6:
    case 19:
        return {}; // message hook and icon list belong to the window; 19 only joins the two paths
    case 7:
        m_zustand.OnRun = true;
        return {};
    case 8: {
        const auto anmeldung = m_ports.bausteine.benutzer.anmelden(zeile);
        if (anmeldung && anmeldung->beenden) {
            m_ergebnisBeenden = true;
            return {};
        }
        if (anmeldung) {
            if (anmeldung->angemeldet) {
                m_kontext.benutzerschluessel = anmeldung->benutzerschluessel;
                m_kontext.benutzername = anmeldung->benutzername;
                m_kontext.datenordner = mitSchraegstrich(anmeldung->datenordner);
                m_kontext.datenbankkennwort = anmeldung->datenbankkennwort;
                m_oberflaeche.abmeldeMenueeintrag(m_kontext.benutzername + QStringLiteral(" abmelden..."), true);
                m_zustand.rechte = anmeldung->rechte;
                m_oberflaeche.beendenMenueeintragZeigen(m_zustand.rechte.darf(Recht::Beenden));
            } else {
                m_zustand.rechte = Rechte::alle();
                // The administrator's password protects his connection database too.
                m_kontext.datenbankkennwort = anmeldung->datenbankkennwort;
                m_zustand.dAdminAnmeldung = m_ports.uhr.jetzt();
                m_oberflaeche.abmeldeMenueeintrag(QStringLiteral("Abmelden..."), true);
            }
        }
        if (m_kontext.datenordner.isEmpty()) {
            m_datenordnerGespeichert = m_einstellungen->gespeichert(Schluessel::DatabaseFolder).has_value();
            m_kontext.datenordner = mitSchraegstrich(m_einstellungen->leseText(Schluessel::DatabaseFolder));
            if (m_kontext.datenordner.isEmpty())
                m_kontext.datenordner = m_kontext.programmordner;
        }
        return {};
    }
    case 9: {
        einstellungenFuerBenutzer();
        if (auto e = ordnerPruefen(); !e)
            return e;
        m_kontext.verbindungsdatenbank = m_kontext.datenordner + QStringLiteral("Tarimon530.mdb");
        const auto tipps = m_einstellungen->leseSchalter(Schluessel::ShowTips);
        if (!tipps)
            return tipps.fehler();
        m_kontext.tippsZeigen = *tipps;
        m_kontext.waehrungsstellen =
            m_einstellungen->leseWaehrungsstellen().value_or(m_ports.gebiet.waehrungsstellen());
        return {};
    }
    case 10:
        m_kontext.tahomaVorhanden = bildschirm.tahomaVorhanden;
        return {};
    case 11: {
        // The installer leaves this marker when it replaced the shared files;
        // the holiday list then comes from the new program.
        const QString marke = m_kontext.programmordner + QStringLiteral("SetPerm.dat");
        if (QFile::exists(marke)) {
            m_ports.bausteine.datenbank.feiertagslisteNeuAufbauen(m_kontext.verbindungsdatenbank);
            QFile::remove(marke);
        }
        return {};
    }
    case 12:
        if (m_einstellungen->leseText(Schluessel::Version).isEmpty()) {
            // Nobody ran Tarimon for this user before, so no connection
            // database can have gone missing: it is built without a question,
            // unless the settings say where one was or were damaged.
            m_ersterStart = !m_einstellungenBeiseitegelegt && !m_datenordnerGespeichert;
            grundeinstellungen();
            naechster = 20;
        }
        return {};
    case 13: {
        const QString version = m_einstellungen->leseText(Schluessel::Version);
        if (version < QStringLiteral("5.30")) {
            if (auto e = m_ports.bausteine.datenbank.alteVersionUpgraden(version); !e) {
                m_ergebnisBeenden = true; // the user cancelled the upgrade
                return {};
            }
        }
        return {};
    }
    case 14:
        if (m_kontext.land == Land::Oesterreich) {
            const auto modell = m_einstellungen->leseZahl(Schluessel::Tarifmodel);
            const auto digital = m_einstellungen->leseSchalter(Schluessel::AustriaDigital);
            if (!modell)
                return modell.fehler();
            if (!digital)
                return digital.fehler();
            m_zustand.tarif.Tarifmodel = static_cast<int>(*modell);
            m_zustand.tarif.ATDigital = *digital;
        }
        return {};
    case 15:
        return {}; // the restore waits until the database has its format
    case 16: {
        auto& t = m_zustand.tarif;
        struct Option {
            Schluessel s;
            bool* ziel;
        };
        const Option optionen[] = {{Schluessel::UserHasISDN, &t.UserHasISDN},
                                   {Schluessel::UserOwnsSelect5plus, &t.UserOwnsSelect510},
                                   {Schluessel::UserOwnsSelect5_30, &t.UserOwnsSelect530},
                                   {Schluessel::UserOwnsTISDNxxl, &t.UserOwnsTISDNxxl},
                                   {Schluessel::UserOwnsAktivPlus, &t.UserOwnsAktivPlus},
                                   {Schluessel::UserOwnsTNet100, &t.UserOwnsTNet100}};
        for (const auto& o : optionen) {
            const auto wert = m_einstellungen->leseSchalter(o.s);
            if (!wert)
                return wert.fehler();
            *o.ziel = *wert;
        }
        if (const auto typ = m_einstellungen->leseZahl(Schluessel::UserOwnsTISDNxxlType))
            t.UserOwnsTISDNxxlType = static_cast<int>(*typ);
        return {};
    }
    case 17:
        m_ports.bausteine.budgets.budgetsLesen();
        return {};
    case 18:
        if (zeile.budgetsAktualisieren || heute.day() % 6 == 0)
            m_ports.bausteine.budgets.budgetsAktualisieren();
        return {};
    case 20:
        m_ports.bausteine.erinnerungen.erinnerungenAktualisieren();
        m_oberflaeche.erinnerungstimerStarten();
        return {};
    case 21: {
        const auto stand = m_ports.bausteine.datenbank.datenbankformatPruefen(m_kontext);
        if (!stand)
            return stand.fehler();
        if (!stand->weiter) {
            m_ergebnisBeenden = true;
            return {};
        }
        m_ports.bausteine.online.bewertungsterminSetzen(stand->naechsteProviderBewertung);
        // Only a database in the current format takes a restored row.
        wiederherstellungAnbieten();
        return {};
    }
    case 22:
        if (heute.day() % 6 == 0 && !m_keineDatenbank)
            (void)m_ports.bausteine.datenbank.datenbankKomprimieren(m_kontext); // a failed compaction changes nothing
        return {};
    case 23: {
        const auto ras = m_einstellungen->leseSchalter(Schluessel::CheckRAS);
        if (!ras)
            return ras.fehler();
        const auto modem = m_einstellungen->leseSchalter(Schluessel::CheckModem);
        if (!modem)
            return modem.fehler();
        m_kontext.dfueUeberwachen = *ras;
        // Unlike the NT family of old, the carrier line can be read here
        // without port access, so modem watching follows its setting.
        m_kontext.modemUeberwachen = *modem && Plattformkennung::modemUeberwachungMoeglich;
        const auto isdn = m_einstellungen->leseZahl(Schluessel::CheckISDNCAPI);
        const int vorher = isdn ? static_cast<int>(*isdn) : 99;
        m_kontext.isdnUeberwachen = vorher;
        if (vorher == 99 || vorher == 1) {
            // best effort: a value that cannot be written makes the next start
            // probe the monitor again
            m_kontext.isdnUeberwachen = m_ports.bausteine.erkennung.isdnMonitorStarten(vorher);
            if (m_kontext.isdnUeberwachen != vorher)
                (void)m_einstellungen->schreibeZahl(Schluessel::CheckISDNCAPI, m_kontext.isdnUeberwachen);
        }
        return {};
    }
    case 24: {
        const auto dialer = m_einstellungen->leseSchalter(Schluessel::DialerWarning);
        m_zustand.fDialerÜberwachen = dialer.wertOder(true);
        return {};
    }
    case 25:
        if (m_kontext.modemUeberwachen)
            m_kontext.modemStatusport =
                m_ports.bausteine.modem.modemStatusport(m_einstellungen->leseText(Schluessel::ModemPort));
        else
            m_oberflaeche.modemMenueeintragZeigen(false);
        return {};
    case 26: {
        const auto feiertag =
            m_keineDatenbank ? std::nullopt : m_ports.bausteine.datenbank.feiertagAm(m_kontext, heute);
        if (feiertag) {
            m_zustand.tarif.IsFeiertag = *feiertag;
            m_zustand.tarif.tagtarif = 3;
            if (m_einstellungen->leseSchalter(Schluessel::ShowNotifications).wertOder(true) &&
                m_einstellungen->leseSchalter(Schluessel::ShowHolidayNotification).wertOder(true))
                if (const auto neu = m_ports.bausteine.datenbank.feiertagsgrussZeigen(m_kontext, *feiertag, heute))
                    m_zustand.tarif.IsFeiertag = *neu;
        } else {
            m_zustand.tarif.IsFeiertag.clear();
            m_zustand.tarif.tagtarif = heute.dayOfWeek() >= Qt::Saturday ? 2 : 1;
        }
        return {};
    }
    case 27:
        m_ports.bausteine.tarife.tarifbaumFuellen();
        m_ports.bausteine.erkennung.erkennungAufbauen();
        m_ports.bausteine.tarife.providerlisteAktualisieren();
        m_ports.bausteine.erkennung.telefonbuchAuslesen();
        return {};
    case 28: {
        m_zustand.OnRun = false;
        m_tagespruefung = std::make_unique<Tagespruefung>(m_kontext.land, [this](const QDate& tag) {
            return m_keineDatenbank ? std::nullopt : m_ports.bausteine.datenbank.feiertagAm(m_kontext, tag);
        });
        Tagesart art{m_zustand.tarif.tagtarif, m_zustand.tarif.IsFeiertag};
        m_tagespruefung->beimStartPruefen(heute, art);
        m_zustand.tarif.tagtarif = art.tagtarif;
        m_zustand.tarif.IsFeiertag = art.IsFeiertag;
        m_oberflaeche.tagestimerSetzen(true);
        return {};
    }
    case 29:
        m_oberflaeche.ueberwachungStarten();
        return {};
    case 30:
        if (!zeile.startRasEintrag.isEmpty()) {
            if (const auto meldung = waehlenOderMeldung(m_ports.waehl, zeile.startRasEintrag))
                m_ports.dialoge.fehlermeldung(*meldung);
            naechster = 32; // dialled by hand: automatic dialling is not armed for this run
        } else if (!zeile.startManZiel.isEmpty()) {
            m_ports.bausteine.erkennung.manuelleVerbindungStarten(zeile.startManZiel);
            m_manuellGestartet = true;
            naechster = 33;
        }
        return {};
    case 31: {
        m_zustand.fAutoDial = m_einstellungen->leseSchalter(Schluessel::AutoConnect).wertOder(false);
        m_zustand.lAutoDialTimerInterval =
            static_cast<long>(m_einstellungen->leseZahl(Schluessel::AutoConnect5SecondsIntervals).wertOder(120));
        if (m_zustand.fAutoDial) {
            m_oberflaeche.autoWaehlTimerSetzen(true);
            m_oberflaeche.autoVerbindenMenueeintragHaken(true);
        }
        return {};
    }
    case 32:
        if (!zeile.ohneAnwendungsfenster &&
            m_einstellungen->leseSchalter(Schluessel::OpenMyTarimonAtStartUp).wertOder(true))
            m_ports.starter.starten(QStringLiteral("TRApp"),
                                    {QStringLiteral("/Usr"), m_kontext.benutzerschluessel, QStringLiteral("/hWnd"),
                                     QString::number(endpunktnummer)});
        return {};
    default:
        return {};
    }
}

bool Dienststart::tagespruefen(const QDate& heute)
{
    Tagesart art{m_zustand.tarif.tagtarif, m_zustand.tarif.IsFeiertag};
    if (!m_tagespruefung || !m_tagespruefung->pruefen(heute, m_zustand.OnRun, art))
        return false;
    m_zustand.tarif.tagtarif = art.tagtarif;
    m_zustand.tarif.IsFeiertag = art.IsFeiertag;
    // A budget period that ended overnight is closed now, whether or not
    // anyone looks at the service.
    m_ports.bausteine.budgets.budgetperiodenAbschliessen(heute);
    // A billing date that came overnight: its base fee is booked and the free
    // allowances refilled before the day's first connection is counted.
    m_ports.bausteine.tarife.providerlisteAktualisieren();
    return true;
}

bool Dienststart::beschaedigteEinstellungenBeiseitelegen()
{
    // A damaged settings file would read as defaults everywhere, fail every
    // write, and its error (3343, a damaged file) would reach the error
    // handler below as if the connection database were damaged. It is put
    // aside, never deleted, and the start goes on as a first start.
    const Erfolg geprueft = m_ports.speicher.pruefen();
    if (geprueft.ok() || geprueft.fehlernummer() != fehlernr::UnbekanntesFormat)
        return true;
    const QString text =
        geprueft.fehler().beschreibung +
        QStringLiteral("\n\nVantor Tarimon legt sie unter „%1“ beiseite (sie wird nicht gelöscht) und startet mit den "
                       "Standardeinstellungen wie beim ersten Start. Ihre bisherigen Programmanpassungen (z. B. in "
                       "den Optionen) gehen dadurch verloren; auch aktuelle Budgets müssen Sie neu anlegen. Ihre "
                       "Verbindungsdatenbank bleibt unverändert.\n\n"
                       "Möchten Sie mit den Standardeinstellungen fortfahren? Mit „Nein“ wird Vantor Tarimon "
                       "beendet, ohne etwas zu verändern.")
            .arg(m_ports.speicher.aufbewahrungspfad());
    if (m_ports.dialoge.frage(text, Antwort::Ja, Meldungssymbol::Warnung) != Antwort::Ja)
        return false;
    const auto aufbewahrt = m_ports.speicher.beiseitelegen();
    if (!aufbewahrt) {
        m_ports.dialoge.fehlermeldung(QStringLiteral("Die beschädigte Einstellungsdatei konnte nicht beiseitegelegt "
                                                     "werden:\n") +
                                      aufbewahrt.fehler().beschreibung +
                                      QStringLiteral("\n\nVantor Tarimon wird beendet."));
        return false;
    }
    m_einstellungenBeiseitegelegt = true;
    return true;
}

void Dienststart::wiederherstellungAnbieten()
{
    const QFileInfo datei(m_kontext.tempordner + QStringLiteral("TRRestore.tmp"));
    if (!datei.exists())
        return;
    if (datei.size() > 0)
        m_ports.bausteine.aufzeichnung.wiederherstellen(datei.absoluteFilePath());
    else
        QFile::remove(datei.absoluteFilePath());
}

void Dienststart::einstellungenFuerBenutzer()
{
    // Each user records into a state folder of his own, so that a recording
    // cut off is restored into his connection database and not into that of
    // whoever logs in next. The key names the folder only in escaped form:
    // it comes from the user database and must not lead out of the folder.
    // The administrator and the single user keep the state folder itself.
    if (!m_kontext.benutzerschluessel.isEmpty()) {
        const QString name = QString::fromLatin1(
            QUrl::toPercentEncoding(m_kontext.benutzerschluessel, QByteArray(), QByteArrayLiteral(".")));
        m_kontext.tempordner =
            mitSchraegstrich(m_ports.ordner.zustandsordner()) + QStringLiteral("Benutzer/") + name + u'/';
        // best effort: the recovery record makes its folder itself each time
        // it is written.
        (void)m_ports.ordner.anlegen(m_kontext.tempordner);
    }
    m_kontext.benutzerpraefix = Einstellungen::benutzerpraefix(m_kontext.benutzerschluessel);
    m_einstellungen =
        std::make_unique<Einstellungen>(m_ports.speicher, m_kontext.benutzerschluessel,
                                        Einstellungen::Umgebung{m_kontext.programmordner, QLocale(), m_kontext.land});
}

Erfolg Dienststart::ordnerPruefen()
{
    if (QFileInfo(m_kontext.datenordner).isDir())
        return {};
    if (m_kontext.datenordner == m_kontext.programmordner)
        return m_ports.ordner.anlegen(m_kontext.datenordner);
    return Fehler{fehlernr::PfadNichtGefunden, m_kontext.datenordner};
}

void Dienststart::grundeinstellungen()
{
    Erststartangaben angaben;
    angaben.heute = m_ports.uhr.jetzt().date();
    angaben.hauptversion = Hauptversion;
    angaben.nebenversion = Nebenversion;
    // Dialling works wherever a dial-up backend is configured.
    angaben.waehlnetzVorhanden = m_ports.waehl != nullptr;
    if (m_kontext.land == Land::Deutschland) {
        const Antwort a = m_ports.dialoge.frage(TextIsdnFrage, Antwort::Nein);
        angaben.hatIsdn = a == Antwort::Ja;
        m_zustand.tarif.UserHasISDN = a == Antwort::Ja;
    }
    // All or none: should the store refuse them, the next start is a first
    // start again.
    (void)schreibeGrundeinstellungen(*m_einstellungen, angaben);
    m_zustand.tarif.Tarifzone = QStringLiteral("1");
    if (m_kontext.land == Land::Oesterreich) {
        m_zustand.tarif.Tarifmodel = 2;
        m_zustand.tarif.ATDigital = true;
    }
}

Dienststart::Reaktion Dienststart::fehlerBehandeln(const Fehler& fehler, int schritt)
{
    switch (fehler.nummer) {
    case fehlernr::TypUnvertraeglich:
        if (m_einstellungenZurueckgesetzt)
            break; // a second reset cannot cure it: report it as what it is
        m_einstellungenZurueckgesetzt = true;
        m_ports.dialoge.fehlermeldung(TextUngueltigeEinstellungen);
        grundeinstellungen();
        return Reaktion::WeiterBei20;
    case fehlernr::DatenbankNichtGefunden:
        if (m_ports.bausteine.datenbank.datenbankNeuAnlegen(m_kontext, !m_ersterStart))
            return Reaktion::Wiederholen;
        m_keineDatenbank = true;
        return Reaktion::Ueberspringen;
    case fehlernr::PfadNichtGefunden: {
        if (!QFileInfo(m_kontext.programmordner).isDir()) {
            // A folder that cannot be made is named once; trying the step
            // again could only fail the same way.
            if (const Erfolg angelegt = m_ports.ordner.anlegen(m_kontext.programmordner); !angelegt) {
                if (!std::exchange(m_programmordnerGemeldet, true))
                    m_ports.dialoge.fehlermeldung(angelegt.fehler().beschreibung);
                return Reaktion::Ueberspringen;
            }
            // best effort: the path is only a hint for the other programs
            (void)m_einstellungen->schreibeText(Schluessel::AppPathBenutzer, m_kontext.programmordner);
            return Reaktion::Wiederholen;
        }
        // The data folder is gone (a removed disk, an unmounted share):
        // without it nothing can be recorded, so say so and offer a way out
        // instead of running on half started.
        const QString ordner = m_kontext.datenordner.isEmpty() ? fehler.beschreibung : m_kontext.datenordner;
        const Antwort a = m_ports.dialoge.okAbbrechen(
            QStringLiteral("Der Datenordner \"%1\" ist nicht erreichbar.\n\n"
                           "Ohne ihn kann Vantor Tarimon keine Verbindungen aufzeichnen. Klicken Sie auf OK, um "
                           "einen anderen Datenordner zu wählen, oder auf Abbrechen, um Vantor Tarimon zu beenden.")
                .arg(ordner),
            Meldungssymbol::Warnung);
        if (a == Antwort::Ok) {
            if (const auto neu =
                    m_ports.dialoge.ordnerWaehlen(QStringLiteral("Datenordner wählen"), m_kontext.programmordner)) {
                m_kontext.datenordner = mitSchraegstrich(*neu);
                // best effort: a folder that is not remembered is asked for
                // again at the next start
                if (m_kontext.benutzerschluessel.isEmpty())
                    (void)m_einstellungen->schreibeText(Schluessel::DatabaseFolder, m_kontext.datenordner);
                return Reaktion::Wiederholen;
            }
        }
        return Reaktion::Beenden;
    }
    case fehlernr::EingabetabelleFehlt:
        if (fehler.beschreibung.contains(QStringLiteral("'Provider'"))) {
            if (m_ports.bausteine.datenbank.altesFormatUebernehmen(m_kontext).ok() &&
                m_ports.bausteine.datenbank.alteVersionUpgraden(QStringLiteral("Upgrade from Version 3.x")).ok())
                return Reaktion::Wiederholen;
            return Reaktion::Ueberspringen;
        }
        break;
    case fehlernr::ElementNichtGefunden:
        m_ports.dialoge.fehlermeldung(TextUngueltigerTarif);
        return Reaktion::Ueberspringen;
    case fehlernr::UnbekanntesFormat:
        if (m_ports.dialoge.okAbbrechen(TextFremdesFormat, Meldungssymbol::Warnung) == Antwort::Ok) {
            m_ports.starter.starten(QStringLiteral("Notdienst"), {QStringLiteral("/RepairDBs")});
            return Reaktion::Beenden;
        }
        m_keineDatenbank = true;
        return Reaktion::Ueberspringen;
    default:
        break;
    }
    // not a result: the generic box names the error, not the step
    (void)schritt;
    m_ports.dialoge.programmfehler(fehler);
    return Reaktion::Ueberspringen;
}

} // namespace tarimon
