// A user database in a temporary profile, with rows written the way TRApp
// writes them, for the tests of the login and the sign-up.
#pragma once

#include "common/datenbank/Datenbank.h"
#include "common/einstellungen/Einstellungen.h"
#include "common/einstellungen/Einstellungsspeicher.h"
#include "service/database/Benutzerdatenbank.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tarimon::test {

// Members are initialized in declaration order: profil, programmordner, datei, speicher,
// einstellungen. Every path is therefore derived from the temporary profile before it is used.
class Benutzerdatei : public ::testing::Test {
protected:
    // The program folder must exist before BuildUserDB writes "TRBenutzer.dat" into it.
    void SetUp() override
    {
        QDir().mkpath(programmordner);
        ASSERT_TRUE(datenbank::Benutzerdatenbank::BuildUserDB(datei, speicher).ok());
    }

    // Each helper opens its own writable connection, using the connection string derived from the
    // settings store.
    Datenbank oeffnen()
    {
        auto db =
            Datenbank::oeffnen(datei, Oeffnungsart::Schreiben, datenbank::Benutzerdatenbank::verbindung(speicher));
        EXPECT_TRUE(db.ok());
        return std::move(db.wert());
    }
    // A failure reports the database's error description in the assertion message.
    void ausfuehren(const QString& sql, const Parameter& parameter = {})
    {
        auto n = oeffnen().ausfuehren(sql, parameter);
        ASSERT_TRUE(n.ok()) << n.fehler().beschreibung.toStdString();
    }
    // An empty key makes the original name equal to the current name. An empty password or folder
    // is written as NULL rather than as an empty string.
    void benutzerAnlegen(const QString& name, const QString& kennwort = {}, const QString& ordner = {},
                         const QString& schluessel = {})
    {
        ausfuehren("INSERT INTO Benutzer (Benutzername, Ursprungsbenutzername, Kennwort, Datenordner) "
                   "VALUES (?, ?, ?, ?)",
                   {name, schluessel.isEmpty() ? name : schluessel, kennwort.isEmpty() ? Wert() : Wert(kennwort),
                    ordner.isEmpty() ? Wert() : Wert(ordner)});
    }
    // Writes one rights row for the given user.
    void recht(const QString& benutzer, const QString& name, const QString& wert)
    {
        ausfuehren("INSERT INTO Benutzerrechte (Benutzername, Rechtname, Rechtwert) VALUES (?, ?, ?)",
                   {benutzer, name, wert});
    }
    // Returns a null Wert when the query fails, after recording the failure.
    Wert wert(const QString& sql, const Parameter& parameter = {})
    {
        auto w = oeffnen().wert(sql, parameter);
        EXPECT_TRUE(w.ok());
        return w ? *w : Wert();
    }

    TemporaeresProfil profil;
    QString programmordner = profil.pfad("programm/");
    QString datei = programmordner + "TRBenutzer.dat";
    Einstellungsspeicher speicher{profil.pfad("einstellungen.db")};
    Einstellungen einstellungen{speicher, QString(),
                                Einstellungen::Umgebung{programmordner, QLocale(), Land::Deutschland}};
};

} // namespace tarimon::test
