// The users subsystem of the service.
#include "service/users/Benutzerverwaltung.h"

#include "platform/ports/Dialoge.h"
#include "platform/ports/Uhr.h"
#include "service/core/Benutzereinstellungen.h"
#include "service/core/Prozesskontext.h"
#include "service/database/Benutzerdatenbank.h"

#include <QFileInfo>
#include <QScopedValueRollback>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace tarimon::benutzer {

namespace {

// Reports a non-fatal error on standard error with the program name as a prefix, and the caller
// carries on.
void melden(const QString& text)
{
    std::fprintf(stderr, "Tarimon: %s\n", qPrintable(text));
}

} // namespace

Benutzerverwaltung::Benutzerverwaltung(Umgebung umgebung) : m_umgebung(std::move(umgebung))
{
}

// Returns nullopt when no login is needed, an Anmeldung with beenden set when the service must
// end, and otherwise the chosen user's login.
std::optional<Anmeldung> Benutzerverwaltung::anmelden(const Befehlszeile& zeile)
{
    // A log-off asks once; the login after it is the one that asks.
    const bool dontAutolog = std::exchange(m_dontAutolog, false);
    const QString datei = m_umgebung.kontext.benutzerdatenbank;
    const Einstellungen& einstellungen = m_umgebung.einstellungen();
    if (!QFileInfo::exists(datei)) {
        // Without the file there is nobody but the administrator, and he has
        // no password: the service runs without a login either way.
        if (auto e = datenbank::Benutzerdatenbank::BuildUserDB(datei, einstellungen.speicher()); !e)
            melden(e.fehler().beschreibung);
        // No login is returned whether or not the file could be built; a build error is only
        // printed.
        return std::nullopt;
    }
    Benutzerkonten konten(datei, einstellungen);
    // A file that cannot be read must not let anyone in without his
    // password: the service ends with the reason.
    const auto fehlschlag = [this](const Fehler& f) {
        m_umgebung.dialoge.programmfehler(f);
        Anmeldung ende;
        ende.beenden = true;
        return std::optional<Anmeldung>(ende);
    };
    const auto zeilen = konten.benutzer();
    if (!zeilen)
        return fehlschlag(zeilen.fehler());
    // This first list always includes the new-user entry and is used only to find the
    // administrator; eintraege always adds him, so admin is never the end iterator.
    auto eintraege = Anmeldelogik::eintraege(*zeilen, true);
    const auto admin = std::find_if(eintraege.cbegin(), eintraege.cend(), [](const Anmeldeeintrag& e) {
        return e.art == Anmeldeeintrag::Art::Administrator;
    });
    // With at most one row and a blank administrator password there is nothing to protect, so no
    // login takes place.
    if (zeilen->size() <= 1 && admin->kennwort.trimmed().isEmpty())
        return std::nullopt;

    const auto optionen = konten.optionen();
    if (!optionen)
        return fehlschlag(optionen.fehler());
    const auto dontQuit = konten.jemandDarfNichtBeenden();
    if (!dontQuit)
        return fehlschlag(dontQuit.fehler());
    // The real list honours the new-user option; the first list above is not used past this point.
    Anmeldelogik logik(Anmeldelogik::eintraege(*zeilen, optionen->neuerBenutzerZulassen), *dontQuit,
                       m_umgebung.dialoge);

    const QString& system = m_umgebung.systembenutzer;
    // After a log-off the automatic login is skipped once, so the dialog is shown.
    if (!dontAutolog) {
        if (const auto name = Anmeldelogik::automatischerName(zeile, optionen->autoAnmelden, system)) {
            // Only a password-less entry is chosen automatically and confirmed with an empty
            // password; otherwise the window or the unattended exit follows.
            if (const int wahl = logik.automatischeWahl(*name); wahl >= 0)
                logik.bestaetigen(wahl, QString());
        }
    }
    if (!logik.gewaehlt()) {
        if (m_umgebung.dialoge.unbeaufsichtigt()) {
            // Nobody is there to choose a user or type a password.
            QString liste;
            for (const auto& e : logik.eintraege())
                liste += u"\n  "_s + e.text;
            std::fprintf(stderr,
                         "Anmeldung bei Vantor Tarimon:%s\nNiemand ist angemeldet; Vantor Tarimon wird beendet.\n",
                         qPrintable(liste));
            Anmeldung ende;
            ende.beenden = true;
            return ende;
        }
        // A factory the window may call for the sign-up; its references to konten, zeilen and
        // optionen stay valid only while fenster.anmelden runs. A template that cannot be read is
        // reported and yields null.
        const Anmeldefenster::Neuanmeldungen neuanmeldung = [this, &konten, &zeilen,
                                                             &optionen]() -> std::unique_ptr<Neuanmeldung> {
            const auto vorlage = konten.vorlage();
            if (!vorlage) {
                m_umgebung.dialoge.programmfehler(vorlage.fehler());
                return nullptr;
            }
            return std::make_unique<Neuanmeldung>(
                Neuanmeldung::Umgebung{konten, m_umgebung.dialoge, m_umgebung.uhr, m_umgebung.datenbankBauen}, *zeilen,
                *vorlage, *optionen);
        };
        // m_fensterOffen is true only while the window runs, and reverts on every exit from this
        // block.
        const QScopedValueRollback offen(m_fensterOffen, true);
        // A window that reports failure, or one that closes without a chosen user, ends the
        // service.
        if (!m_umgebung.fenster.anmelden(logik, system, neuanmeldung) || !logik.gewaehlt()) {
            Anmeldung ende;
            ende.beenden = true;
            return ende;
        }
    }
    return ergebnis(konten, *logik.gewaehlt());
}

std::optional<Anmeldung> Benutzerverwaltung::ergebnis(Benutzerkonten& konten, const Gewaehlt& wer)
{
    Anmeldung a;
    a.datenbankkennwort = wer.verbindung;
    if (wer.administrator)
        return a; // his folder and settings are the shared ones
    a.angemeldet = true;
    a.benutzerschluessel = wer.schluessel;
    a.benutzername = wer.name;
    a.datenordner = wer.datenordner;
    a.datenbankkennwort = wer.verbindung;
    // Failing to record the login time is only printed; the login still goes ahead.
    if (auto e = konten.anmeldezeitSchreiben(wer.name, m_umgebung.uhr.jetzt()); !e)
        melden(e.fehler().beschreibung);
    auto rechte = konten.rechte(wer.name);
    if (!rechte) {
        // Rights that cannot be read are not granted beyond what a user
        // without rows gets.
        melden(rechte.fehler().beschreibung);
        // Unreadable rights fall back to the set Rechte::ohne gives for NichtSpeichern and
        // Beenden, the two services rights whose missing row means denial.
        a.rechte = Rechte::ohne({Recht::NichtSpeichern, Recht::Beenden});
    } else {
        a.rechte = *rechte;
    }
    return a;
}

// Records the log-off time for the user named in the process context, in that context's user file;
// a failure is only printed.
void Benutzerverwaltung::abmeldezeitSchreiben(const Prozesskontext& kontext)
{
    Benutzerkonten konten(kontext.benutzerdatenbank, m_umgebung.einstellungen());
    if (auto e = konten.abmeldezeitSchreiben(kontext.benutzername, m_umgebung.uhr.jetzt()); !e)
        melden(e.fehler().beschreibung);
}

} // namespace tarimon::benutzer
