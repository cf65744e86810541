// Sounds: QtKlang stays quiet about whatever it is given and keeps one effect
// per file; the counter's own sounds are short WAV files that Qt can play.
#include "platform/ports/QtKlang.h"

#include "tests/support/TemporaeresProfil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tarimon;
using tarimon::test::TemporaeresProfil;

namespace {

constexpr int Abtastrate = 22050;

void warten(int millisekunden)
{
    QEventLoop schleife;
    QTimer::singleShot(millisekunden, &schleife, &QEventLoop::quit);
    schleife.exec();
}

void anhaengen32(QByteArray& ziel, std::uint32_t wert)
{
    char roh[4];
    qToLittleEndian(wert, roh);
    ziel.append(roh, 4);
}

void anhaengen16(QByteArray& ziel, std::uint16_t wert)
{
    char roh[2];
    qToLittleEndian(wert, roh);
    ziel.append(roh, 2);
}

// A sine beep as a 16-bit mono PCM WAV file.
QByteArray piepWav(double frequenz, double sekunden)
{
    QByteArray proben;
    const int anzahl = static_cast<int>(sekunden * Abtastrate);
    for (int i = 0; i < anzahl; ++i)
        anhaengen16(proben, static_cast<std::uint16_t>(
                                static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * frequenz * i / Abtastrate))));
    QByteArray wav("RIFF");
    anhaengen32(wav, static_cast<std::uint32_t>(36 + proben.size()));
    wav.append("WAVEfmt ");
    anhaengen32(wav, 16);
    anhaengen16(wav, 1); // PCM
    anhaengen16(wav, 1); // mono
    anhaengen32(wav, Abtastrate);
    anhaengen32(wav, Abtastrate * 2);
    anhaengen16(wav, 2);
    anhaengen16(wav, 16);
    wav.append("data");
    anhaengen32(wav, static_cast<std::uint32_t>(proben.size()));
    return wav + proben;
}

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly)) << pfad.toStdString();
    datei.write(inhalt);
}

class QtKlangTest : public ::testing::Test {
protected:
    QtKlangTest()
    {
        schreiben(ton(), piepWav(880, 0.3));
        schreiben(kaputt(), QByteArray("RIFF\x10\0\0\0WAVE", 12) + "nichts davon ist Klang");
        QDir().mkpath(ordner());
    }

    QString ton() const { return m_profil.pfad("Ton.wav"); }
    QString kaputt() const { return m_profil.pfad("Kaputt.wav"); }
    QString ordner() const { return m_profil.pfad("Ordner.wav"); }
    QString fehlt() const { return m_profil.pfad("Fehlt.wav"); }

    TemporaeresProfil m_profil;
};

TEST_F(QtKlangTest, HaeltJeDateiEinenKlangUndUebergehtWasKeineDateiIst)
{
    // As if the machine had a sound card, so that the files are loaded even
    // where it has none; Qt then plays into nothing.
    QtKlang klang([] { return true; });
    const struct {
        QString datei;
        std::size_t geladen; // effects held once this file was played
    } faelle[] = {
        {fehlt(), 0},   {ordner(), 0},
        {ton(), 1},     {kaputt(), 2}, // loaded; Qt finds out in the background that it is no sound
        {QString(), 2},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        for (int i = 0; i < 20; ++i)
            klang.abspielen(fall.datei);
        EXPECT_EQ(klang.geladeneKlaenge(), fall.geladen);
    }
    // Loading, playing and failing happen in the event loop; played again
    // afterwards, the broken file is loaded anew, the good one kept.
    warten(500);
    klang.abspielen(ton());
    klang.abspielen(kaputt());
    EXPECT_EQ(klang.geladeneKlaenge(), 2u);
    warten(200);
}

TEST_F(QtKlangTest, OhneAudioausgabeBleibtEsStill)
{
    QtKlang klang([] { return false; });
    klang.abspielen(ton());
    klang.abspielen(ton());
    EXPECT_EQ(klang.geladeneKlaenge(), 0u);

    // The machine's own answer: on one without a sound card nothing is
    // loaded, and a missing file never counts.
    QtKlang system;
    system.abspielen(fehlt());
    EXPECT_EQ(system.geladeneKlaenge(), 0u);
    system.abspielen(ton());
    warten(200);
}

// The sounds the counter plays are ours, in data/klaenge/ (written by
// tools/klaenge/klaenge_erzeugen.py): short, distinct, and in a format Qt
// decodes without help.
TEST(Zaehlerklaenge, SindKurzeVerschiedeneWavDateienDieQtLaedt)
{
    const QStringList namen = {
        QStringLiteral("Gebuehrenwarnton.wav"), QStringLiteral("Zeitwarnton.wav"),
        QStringLiteral("Einheitenwarnton.wav"), QStringLiteral("Datenwarnung.wav"),
        QStringLiteral("Budgetwarnung.wav"),    QStringLiteral("Verbindung trennen.wav"),
    };
    std::set<QByteArray> klaenge;
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        const QString pfad = QStringLiteral(TARIMON_QUELLORDNER "/data/klaenge/") + name;
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
        const QByteArray inhalt = datei.readAll();
        ASSERT_GE(inhalt.size(), 44);
        EXPECT_EQ(inhalt.left(4), "RIFF");
        EXPECT_EQ(inhalt.mid(8, 8), "WAVEfmt ");
        const char* kopf = inhalt.constData();
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(kopf + 20), 1); // PCM
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(kopf + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<std::uint32_t>(kopf + 24), std::uint32_t{Abtastrate});
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(kopf + 34), 16);
        EXPECT_EQ(inhalt.mid(36, 4), "data");
        const std::uint32_t datenlaenge = qFromLittleEndian<std::uint32_t>(kopf + 40);
        EXPECT_EQ(datenlaenge, static_cast<std::uint32_t>(inhalt.size() - 44));
        const double sekunden = datenlaenge / 2.0 / Abtastrate;
        EXPECT_GE(sekunden, 0.2);
        EXPECT_LE(sekunden, 0.8);
        EXPECT_TRUE(klaenge.insert(inhalt.mid(44)).second) << "klingt wie ein anderer";

        QSoundEffect effekt;
        effekt.setSource(QUrl::fromLocalFile(pfad));
        QElapsedTimer uhr;
        uhr.start();
        while (effekt.status() != QSoundEffect::Ready && effekt.status() != QSoundEffect::Error &&
               uhr.elapsed() < 10'000)
            warten(20);
        EXPECT_EQ(effekt.status(), QSoundEffect::Ready);
    }
}

} // namespace
