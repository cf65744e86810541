// The surroundings of the maintenance tool in a temporary profile: the shared
// data folder, the settings, the runtime folder with the service's lock,
// scripted boxes; connection databases that are sound, damaged, damaged
// beyond repair or foreign; a user database with users of their own folders.
#pragma once

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "maintenance/Dienstsperre.h"
#include "service/database/Benutzerdatenbank.h"
#include "tests/maintenance/Dateiinhalt.h"
#include "tests/support/TemporaeresProfil.h"
#include "tests/support/ports/SkriptDialoge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tarimon::notdienst::test {

class Notdienstfixture : public ::testing::Test {
public:
    Notdienstfixture() { QDir().mkpath(datenordner); }

    // A connection database of ours with `zeilen` rows in Verbindungen.
    void verbindungsdatenbank(const QString& pfad, int zeilen = 3)
    {
        QDir().mkpath(QFileInfo(pfad).path());
        auto db = Datenbank::erstellen(pfad);
        ASSERT_TRUE(db.ok()) << db.fehler().beschreibung.toStdString();
        Tabellendefinition t{QStringLiteral("Verbindungen"), {}, {}};
        t.mit(Felddefinition::vom(QStringLiteral("Nr"), Feldtyp::Long), Indexart::Primaer)
            .mit(Felddefinition::text(QStringLiteral("Verbindung"), 50));
        ASSERT_TRUE(db->tabelleAnlegen(t).ok());
        for (int i = 1; i <= zeilen; ++i)
            ASSERT_TRUE(db->ausfuehren(QStringLiteral("INSERT INTO Verbindungen (Nr, Verbindung) VALUES (?, ?)"),
                                       {i, QStringLiteral("Testnetz")})
                            .ok());
    }

    // Its header spoilt, as a crash in the middle of a write may leave it:
    // no program can open it, but every row can be saved.
    static void kopfVerderben(const QString& pfad)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(16, 'x'));
    }
    // Its first page gone: nothing says any more what the file held.
    static void ersteSeiteLoeschen(const QString& pfad)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(QByteArray(4096, '\0'));
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt) { Dateiinhalt::schreiben(pfad, inhalt); }
    static QByteArray inhalt(const QString& pfad) { return Dateiinhalt::lesen(pfad); }
    // Rows of Verbindungen; -1 when the file cannot be opened.
    static long long zeilen(const QString& pfad)
    {
        auto db = Datenbank::oeffnen(pfad, Oeffnungsart::NurLesen);
        if (!db)
            return -1;
        auto n = db->wert(QStringLiteral("SELECT Count(*) FROM Verbindungen"));
        return n ? static_cast<long long>(n->ganzzahl()) : -1;
    }

    // A user in the user database (made with the administrator when missing).
    void benutzer(const QString& name, const QString& ordner, const QString& kennwort = {})
    {
        if (!QFileInfo::exists(benutzerdatei)) {
            ASSERT_TRUE(datenbank::Benutzerdatenbank::BuildUserDB(benutzerdatei, speicher).ok());
        }
        auto db = Datenbank::oeffnen(benutzerdatei, Oeffnungsart::Schreiben,
                                     datenbank::Benutzerdatenbank::verbindung(speicher));
        ASSERT_TRUE(db.ok());
        ASSERT_TRUE(db->ausfuehren(QStringLiteral("INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, "
                                                  "Kennwort, Datenordner) VALUES (?, ?, ?, ?)"),
                                   {name, name, kennwort.isEmpty() ? Wert() : Wert(kennwort),
                                    ordner.isEmpty() ? Wert() : Wert(ordner)})
                        .ok());
    }

    QString admindatei() const { return datenordner + QStringLiteral("Tarimon530.mdb"); }

    tarimon::test::TemporaeresProfil profil;
    QString datenordner = profil.pfad("daten/");
    QString benutzerdatei = datenordner + QStringLiteral("TRBenutzer.dat");
    QString laufzeit = profil.pfad("laufzeit");
    Einstellungsspeicher speicher{profil.pfad("einstellungen.db")};
    Einstellungen einstellungen{speicher, QString(), {datenordner, QLocale(), Land::Deutschland}};
    tarimon::test::SkriptDialoge dialoge;
    Dienstsperre sperre{laufzeit};
};

} // namespace tarimon::notdienst::test
