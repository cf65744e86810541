#include "service/core/Autostart.h"
#include "service/core/TaeglicheSicherung.h"
#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TaeglicheSicherung, FaelligkeitUndDateiname)
{
    const QDate heute(2004, 3, 7);
    struct Fall {
        Sicherungsauftrag a;
        bool faellig;
    };
    const Fall faelle[] = {
        {{true, "01-01-1998", "/s", ""}, true},
        {{true, "03-07-2004", "/s", ""}, false}, // already made today
        {{false, "01-01-1998", "/s", ""}, false},
        {{true, "01-01-1998", "", ""}, false}, // no folder set
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TaeglicheSicherung::faellig(f.a, heute), f.faellig);
    EXPECT_EQ(TaeglicheSicherung::datumstext(heute), "03-07-2004");
    EXPECT_EQ(TaeglicheSicherung::zieldatei({true, "", "/sich", ""}),
              "/sich/Automatische Sicherung von Tarimon530.mdb");
    EXPECT_EQ(TaeglicheSicherung::zieldatei({true, "", "/sich/", "Anna"}),
              "/sich/Automatische Sicherung von Annas Tarimon530.mdb");
}

TEST(TaeglicheSicherung, KopieErsetztDieAlteNurWennSieVollstaendigIst)
{
    test::TemporaeresProfil profil;
    const QString db = profil.pfad("Tarimon530.mdb");
    QDir().mkpath(profil.pfad("sicherung"));
    const QString ziel = profil.pfad("sicherung/Automatische Sicherung von Tarimon530.mdb");
    schreibe(db, QByteArray(3 << 20, 'n'));
    schreibe(ziel, "alt");

    ASSERT_TRUE(TaeglicheSicherung::kopieren(db, ziel).ok());
    EXPECT_EQ(lies(ziel), QByteArray(3 << 20, 'n'));

    // A missing database leaves the last backup as it was.
    schreibe(ziel, "alt");
    EXPECT_FALSE(TaeglicheSicherung::kopieren(profil.pfad("fehlt.mdb"), ziel).ok());
    EXPECT_EQ(lies(ziel), "alt");
}

TEST(TaeglicheSicherung, SchreibgeschuetzterOrdnerLaesstDieAlteSicherungStehen)
{
    test::TemporaeresProfil profil;
    const QString db = profil.pfad("Tarimon530.mdb");
    QDir().mkpath(profil.pfad("sicherung"));
    const QString ziel = profil.pfad("sicherung/Automatische Sicherung von Tarimon530.mdb");
    schreibe(db, "neu");
    schreibe(ziel, "alt");
    QFile::setPermissions(profil.pfad("sicherung"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(profil.pfad("sicherung/probe")).open(QIODevice::WriteOnly)) {
        GTEST_SKIP() << "running as a user that ignores folder permissions";
    }
    EXPECT_FALSE(TaeglicheSicherung::kopieren(db, ziel).ok());
    EXPECT_EQ(lies(ziel), "alt");
    QFile::setPermissions(profil.pfad("sicherung"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(Autostart, EintragWirdEinmalAngelegtUndAlteNamenZaehlen)
{
    test::TemporaeresProfil profil;
    const QString ordner = profil.pfad("config/autostart");
    Autostart autostart(ordner);
    EXPECT_FALSE(autostart.vorhanden());
    ASSERT_TRUE(autostart.anlegen("/opt/mein \"tarimon\"/Tarimon", "/opt/mein tarimon/").ok());
    EXPECT_TRUE(autostart.vorhanden());
    const QString inhalt = QString::fromUtf8(lies(ordner + "/tarimon-2004.desktop"));
    EXPECT_TRUE(inhalt.contains("Exec=\"/opt/mein \\\"tarimon\\\"/Tarimon\"\n")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains("Path=/opt/mein tarimon/\n"));

    test::TemporaeresProfil anderes;
    const QString alt = anderes.pfad("config/autostart");
    QDir().mkpath(alt);
    schreibe(alt + "/tarimon-2000.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(Autostart(alt).vorhanden());
}
