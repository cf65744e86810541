// Recording outgoing ISDN calls from the monitor's status texts.
#include "service/detection/IsdnAnrufe.h"

#include "platform/ports/Uhr.h"
#include "service/detection/Aufzeichnungsstart.h"
#include "service/detection/Dienstfenster.h"
#include "service/detection/Erkennung.h"
#include "service/detection/Isdnfenster.h"
#include "service/detection/Uebergabe.h"

#include <QScopedValueRollback>

namespace tarimon {

namespace {

// The watcher timer's idle interval, when it runs again after the dialog.
constexpr int IntervallLeerlauf = 1000;
// "1:> besetzt," is 12 characters; the local number follows.
constexpr qsizetype AnfangOrtsnummer = 12;

} // namespace

IsdnAnrufe::IsdnAnrufe(Erkennung& erkennung, Isdnfenster& fenster, Dialerpruefung dialerpruefung)
    : m_erkennung(erkennung), m_umgebung(erkennung.umgebung()), m_fenster(fenster),
      m_dialerpruefung(std::move(dialerpruefung))
{
}

bool IsdnAnrufe::leitungEinsFrei(const QString& text)
{
    return text.startsWith(QLatin1String("1:,,,0"));
}

bool IsdnAnrufe::abgehendVerbunden(const QString& text)
{
    return text.startsWith(QLatin1String("1:> besetzt,"));
}

QString IsdnAnrufe::gewaehlteNummer(const QString& text)
{
    const qsizetype komma = text.indexOf(u',', AnfangOrtsnummer);
    if (komma < 0)
        return {};
    const qsizetype ende = text.indexOf(u',', komma + 1);
    if (ende < 0)
        return {}; // a cut-off line: no number to go by
    return text.mid(komma + 1, ende - komma - 1);
}

QString IsdnAnrufe::hilfetext(const QString& nummer)
{
    return QStringLiteral("Vantor Tarimon hat mit seiner ISDN-CAPI-Überwachung eine neue ISDN-Verbindung oder ein "
                          "Telefonat mit der Rufnummer %1 erkannt. Geben Sie jetzt ein Verbindungsziel und den Tarif "
                          "dafür an, wenn Sie die Verbindung mit Vantor Tarimon aufzeichnen möchten. Vantor Tarimon "
                          "merkt sich Ihre Angaben für zukünftige Verbindungen.")
        .arg(nummer);
}

void IsdnAnrufe::textEmpfangen(const QString& text)
{
    if (m_dialerpruefung)
        m_dialerpruefung(text);
    // The monitor closing while a call is recorded: nobody could report the
    // end of that call any more, so it ends now.
    if (leitungEinsFrei(text) || (text == QLatin1String("TRCapi exit") && m_umgebung.verbindung.isdnverbindung))
        leitungFrei();
    else if (abgehendVerbunden(text))
        anrufVerbunden(text);
    // Ringing, incoming and held calls, line 2 and further controllers:
    // nothing to record.
}

void IsdnAnrufe::leitungFrei()
{
    m_anrufBeendet = true;
    Verbindungskontext& v = m_umgebung.verbindung;
    if (!v.isdnverbindung)
        return;
    if (m_umgebung.zustand.ISDNZonenAngabeNow) {
        // The dialog is still open: after it, nothing is opened.
        v.isdnverbindung = false;
        return;
    }
    if (m_umgebung.kontext.aufzeichnungAktiv)
        m_umgebung.aufzeichnung.isdnVerbindungBeendet();
    else
        v.isdnverbindung = false;
}

bool IsdnAnrufe::vonDfueBeansprucht()
{
    const Uhr& uhr = m_umgebung.uhr;
    const std::int64_t beginn = uhr.monotonMs();
    std::int64_t naechsterTick = beginn;
    while (uhr.monotonMs() - beginn <= DfueAnspruchMs && !m_anrufBeendet) {
        m_fenster.kurzWarten();
        // The watcher looks at the dial-up connections every 100 ms, not at
        // every short wait: each look lists the connections anew.
        if (uhr.monotonMs() >= naechsterTick) {
            naechsterTick = uhr.monotonMs() + AnspruchTaktMs;
            m_erkennung.ueberwachungsTick();
        }
        // A tick that handed the connection over has already let go of it.
        if (m_erkennung.ueberwachung().dfueVerbindungVorhanden() || m_umgebung.verbindung.waehlhandle != 0 ||
            m_umgebung.kontext.aufzeichnungAktiv)
            return true;
    }
    return false;
}

void IsdnAnrufe::anrufVerbunden(const QString& text)
{
    Erkennungsumgebung& u = m_umgebung;
    Verbindungskontext& v = u.verbindung;
    if (m_anrufInArbeit || u.kontext.aufzeichnungAktiv || u.zustand.ISDNZonenAngabeNow || u.zustand.RASZonenAngabeNow)
        return;
    const QScopedValueRollback<bool> inArbeit(m_anrufInArbeit, true);
    m_anrufBeendet = false;

    // A data call made through dial-up networking is counted as a dial-up
    // connection: the watcher gets a second to see it.
    const bool dfue = u.kontext.dfueUeberwachen;
    if (dfue && vonDfueBeansprucht())
        return;
    if (m_anrufBeendet)
        return; // the call ended while the watcher had its second
    // The call began before this moment by about the time waited; taken now,
    // before a dialog, so the user's time in the dialog is counted too.
    const std::int64_t vorlauf = dfue ? VorlaufMitDfueMs : 0;
    const QDateTime beginn = u.uhr.jetzt().addMSecs(-vorlauf);
    const std::int64_t beginnMonoton = u.uhr.monotonMs() - vorlauf;

    const QString nummer = gewaehlteNummer(text);
    u.zustand.sISDNConnRufNr = nummer;
    if (nummer.trimmed().isEmpty())
        return;
    const auto ziel = m_erkennung.ziele().lesen(Zielart::IsdnNummer, nummer);
    if (!ziel)
        return; // the store cannot be read: a known number is never taken for an unknown one
    if (ziel->tarif == Verbindungsziele::NichtAufzeichnen)
        return;

    v.modemverbindung = false;
    v.isdnverbindung = true;
    QString internettarif = ziel->internettarif;
    if (ziel->tarif == Verbindungsziele::Unbekannt) {
        v.verbindungsname = nummer;
        u.fenster.pruefungAnhalten();
        internettarif = m_erkennung.isdnZielErfragen(nummer, hilfetext(nummer)).internettarif;
        // Never recorded, cancelled, or line 1 became free meanwhile.
        if (!v.isdnverbindung) {
            u.fenster.pruefintervallSetzen(IntervallLeerlauf);
            return;
        }
    } else {
        // it tells the user itself; the call is recorded with the selection
        // as it was
        if (!ziel->tarif.isEmpty())
            (void)uebergabe::tarifWaehlen(u, ziel->tarif);
        v.verbindungsname = ziel->isdnZielname;
    }
    if (!uebergabe::oeffnen(u, internettarif, beginn, beginnMonoton))
        v.isdnverbindung = false; // another recording runs; this call is not its business
}

} // namespace tarimon
