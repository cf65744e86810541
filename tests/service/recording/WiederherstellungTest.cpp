// The recovery record: its exact byte layout, the round trip through the one
// codec, and the file that must never hold half a record.
#include "service/recording/Wiederherstellungsdatei.h"
#include "service/recording/Wiederherstellungssatz.h"

#include "tests/support/TemporaeresProfil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>

using namespace tarimon;

namespace {

// Fills every field of a record with a value that shows its encoding: non-ASCII letters, a
// negative amount, byte counts above 32 bits and texts shorter than their fields.
Wiederherstellungssatz beispiel()
{
    Wiederherstellungssatz s;
    s.verbindungsbeginn = QDateTime(QDate(2003, 8, 21), QTime(12, 0));
    s.geschrieben = QDateTime(QDate(2003, 8, 21), QTime(12, 30, 15));
    s.sTarifverlauf = QStringLiteral("Mondschein, Nacht");
    s.Tarifzone = QStringLiteral("City");
    s.verbindungsname = QStringLiteral("Büro-Einwahl");
    s.provName = QStringLiteral("Surf & Spar");
    s.Carrier = QStringLiteral("Deutsche Telekom");
    s.gesamt = Geld::ausZehntausendsteln(12345);
    s.ProvGebühren = Geld::ausZehntausendsteln(-7);
    s.ProvFreiminutenRest = 3540;
    s.monatsbudgetVerbrauch = Geld::ausGanzen(17);
    s.wochenbudgetVerbrauch = Geld::ausZehntausendsteln(45000);
    s.einheiten = 31;
    s.datenGesendet = Geld::ausGanzen(5000000000LL);
    s.datenEmpfangen = Geld::ausGanzen(123456);
    s.cGesamtTrafficAbrechnungszeitraumBytes = Geld::ausGanzen(9876543210LL);
    s.kommentar = QStringLiteral("Überweisung € erledigt");
    s.sIPAdresse = QStringLiteral("192.0.2.17");
    return s;
}

// Reads eight little-endian bytes at offset an and reinterprets them bit for bit as a double, so
// it checks the exact stored bits rather than a converted integer.
double doubleBei(const QByteArray& d, qsizetype an)
{
    const auto bits = qFromLittleEndian<std::uint64_t>(d.constData() + an);
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Reads a little-endian 64-bit integer at offset an; the buffer must hold eight bytes from there,
// and nothing here checks that.
std::int64_t int64Bei(const QByteArray& d, qsizetype an)
{
    return qFromLittleEndian<std::int64_t>(d.constData() + an);
}

std::int32_t int32Bei(const QByteArray& d, qsizetype an)
{
    return qFromLittleEndian<std::int32_t>(d.constData() + an);
}

} // namespace

// The offsets below give the whole layout: two dates of 8 bytes each, text fields of 200, 100,
// 255, 100 and 100 bytes from 16 to 771, eleven numbers to 835, then 255 bytes of comment and 20
// of IP address, 1110 bytes in all.
TEST(Wiederherstellungssatz, LegtJedesFeldAnSeineStelle)
{
    const QByteArray d = beispiel().kodieren();
    // 1110 bytes of record plus a 4-byte mark and an 8-byte check value give 1122.
    ASSERT_EQ(d.size(), 1110 + 12);
    // 21.08.2003 is day 37854; 12:30:15 is 45015 s of 86400.
    EXPECT_DOUBLE_EQ(doubleBei(d, 0), 37854.5);
    // The time of day is the fraction of a day: 45015 / 86400 is about 0.521, and 12:00 in the
    // line above is exactly 0.5.
    EXPECT_DOUBLE_EQ(doubleBei(d, 8), 37854.0 + 45015.0 / 86400.0);
    EXPECT_EQ(d.mid(16, 17), QByteArray("Mondschein, Nacht"));
    // A text shorter than its field is padded with blanks to the full width, here 183 blanks after
    // 17 letters in a 200-byte field.
    EXPECT_EQ(d.mid(16 + 17, 200 - 17), QByteArray(183, ' '));
    EXPECT_EQ(d.mid(216, 5), QByteArray("City "));
    // ü is written as the single byte 0xFC, so one letter takes one byte and the field offsets
    // stay fixed whatever the text.
    EXPECT_EQ(d.mid(316, 13), QByteArray("B\xFCro-Einwahl "));
    EXPECT_EQ(d.mid(571, 12), QByteArray("Surf & Spar "));
    EXPECT_EQ(d.mid(671, 17), QByteArray("Deutsche Telekom "));
    // Money is stored as a count of ten-thousandths: ausZehntausendsteln(12345) stays 12345, and
    // ausGanzen(17) in the line for offset 791 becomes 170000.
    EXPECT_EQ(int64Bei(d, 771), 12345);
    EXPECT_EQ(int64Bei(d, 779), -7);
    EXPECT_EQ(int32Bei(d, 787), 3540);
    EXPECT_EQ(int64Bei(d, 791), 170000);
    EXPECT_EQ(int64Bei(d, 799), 45000);
    EXPECT_EQ(int32Bei(d, 807), 31);
    // Byte counts also go through Geld, so 5000000000 bytes are stored as 50000000000000, which
    // needs the 64-bit field.
    EXPECT_EQ(int64Bei(d, 811), 50000000000000LL);
    EXPECT_EQ(int64Bei(d, 819), 1234560000LL);
    EXPECT_EQ(int64Bei(d, 827), 98765432100000LL);
    // The literal is split so that the hex escape \xDC cannot swallow the following 'b'; € comes
    // out as the single byte 0x80.
    EXPECT_EQ(d.mid(835, 23), QByteArray("\xDC"
                                         "berweisung \x80 erledigt "));
    EXPECT_EQ(d.mid(1090, 20), QByteArray("192.0.2.17          "));
    // Behind the record: the mark and the check value of its 1110 bytes.
    EXPECT_EQ(d.mid(1110, 4), QByteArray("TRPZ"));
    // The check value is the first 8 bytes of the SHA-256 of the 1110 record bytes, without the
    // mark.
    EXPECT_EQ(d.mid(1114, 8), QCryptographicHash::hash(d.left(1110), QCryptographicHash::Sha256).left(8));
}

// Texts too long for their field are cut to its width and never spill into the next field.
TEST(Wiederherstellungssatz, SchneidetLangeTexteAufIhreBreite)
{
    Wiederherstellungssatz s = beispiel();
    s.verbindungsname = QString(300, u'n');
    s.kommentar = QString(254, u'k') + QStringLiteral("XYZ");
    // This address has 25 characters; only the first 20 fit, which cuts it inside the address.
    s.sIPAdresse = QStringLiteral("2001:db8:0:0:0:0:2:1:ffff");
    const QByteArray d = s.kodieren();
    ASSERT_EQ(d.size(), Wiederherstellungssatz::Dateigroesse);
    EXPECT_EQ(d.mid(316, 255), QByteArray(255, 'n'));
    EXPECT_EQ(d.mid(571, 4), QByteArray("Surf")); // the next field is untouched
    // Of 257 characters the first 255 are kept: 254 'k' and the 'X', and "YZ" is dropped.
    EXPECT_EQ(d.mid(835, 255), QByteArray(254, 'k') + "X");
    EXPECT_EQ(d.mid(1090, 20), QByteArray("2001:db8:0:0:0:0:2:1"));
}

// A negative rest of free minutes is normally stored as 0, but -2 passes through unchanged, and a
// positive rest is kept as it is.
TEST(Wiederherstellungssatz, GeradeAufgebrauchteFreizeitGiltAlsNull)
{
    struct Fall {
        std::int32_t rest;
        std::int32_t gespeichert;
    };
    for (const Fall f : {Fall{-1, 0}, Fall{-60, 0}, Fall{0, 0}, Fall{59, 59}, Fall{-2, -2}}) {
        Wiederherstellungssatz s = beispiel();
        s.ProvFreiminutenRest = f.rest;
        EXPECT_EQ(int32Bei(s.kodieren(), 787), f.gespeichert) << f.rest;
    }
}

// Encoding then decoding gives back a record equal to the original in every field.
TEST(Wiederherstellungssatz, KommtUnveraendertZurueck)
{
    const Wiederherstellungssatz s = beispiel();
    const auto gelesen = Wiederherstellungssatz::dekodieren(s.kodieren());
    ASSERT_TRUE(gelesen.ok()) << gelesen.fehler().beschreibung.toStdString();
    EXPECT_EQ(*gelesen, s);

    // Texts come back without the blanks that fill their field; leading
    // blanks are part of the text.
    Wiederherstellungssatz leer;
    leer.verbindungsbeginn = s.verbindungsbeginn;
    leer.geschrieben = s.geschrieben;
    // Two leading blanks survive the round trip; only the blanks that pad the field on the right
    // are stripped.
    leer.Tarifzone = QStringLiteral("  Regio");
    EXPECT_EQ(*Wiederherstellungssatz::dekodieren(leer.kodieren()), leer);
}

// Every damaged input must be reported as UnbekanntesFormat rather than decoded into a wrong
// record.
TEST(Wiederherstellungssatz, ErkenntBeschaedigteSaetze)
{
    const QByteArray d = beispiel().kodieren();
    const QByteArray ohnePruefwert = d.left(1110);
    QByteArray keinDatum = ohnePruefwert;
    // A quiet NaN bit pattern written over the connection start: a date that is not a number is
    // refused.
    const std::uint64_t nan = 0x7FF8000000000000ULL;
    qToLittleEndian(nan, keinDatum.data());
    QByteArray zerrissen = d; // the middle of a newer record over an older one
    // The only 'a' in 400..700 is in "Spar" at byte 579, so the swap changes a byte and the check
    // value no longer matches.
    zerrissen.replace(400, 300, beispiel().kodieren().mid(400, 300).replace('a', 'b'));
    QByteArray keinBeginn = ohnePruefwert;
    // A connection start of 0.0 is refused as well, even though the check value is not involved
    // here.
    std::memset(keinBeginn.data(), 0, 8);
    // 1109 bytes are too short, 1113 and 1121 end inside the mark or the check value, and 1122
    // zero bytes carry neither a valid date nor a valid check value.
    for (const QByteArray& beschaedigt : {d.left(1109), d.left(1110 + 3), d.left(1110 + 11), keinDatum, zerrissen,
                                          keinBeginn, QByteArray(1110 + 12, '\0')})
        EXPECT_EQ(Wiederherstellungssatz::dekodieren(beschaedigt).fehlernummer(), fehlernr::UnbekanntesFormat)
            << beschaedigt.size();
    // A record without check value (a writer that does not know it), also
    // over a longer file: only the record counts.
    EXPECT_TRUE(Wiederherstellungssatz::dekodieren(ohnePruefwert).ok());
    // 40 foreign bytes after the record, with no mark, do not make it damaged; they are ignored.
    EXPECT_TRUE(Wiederherstellungssatz::dekodieren(ohnePruefwert + QByteArray(40, 'x')).ok());
    // With a valid mark and check value, bytes beyond 1122 are ignored as well.
    EXPECT_TRUE(Wiederherstellungssatz::dekodieren(d + QByteArray(40, 'x')).ok());
}

// Members are initialised in declaration order: the temporary profile exists before its path is
// taken, and the path before the file object is built on it.
class WiederherstellungsdateiTest : public ::testing::Test {
protected:
    test::TemporaeresProfil profil;
    QString ordner = profil.pfad("state/tarimon/");
    Wiederherstellungsdatei datei{ordner};
};

// The file does not exist before the first write; writing creates the folder and the file.
TEST_F(WiederherstellungsdateiTest, SchreibtNurFuerDenBenutzerLesbarUndErsetztDenAltenSatz)
{
    EXPECT_FALSE(datei.vorhanden());
    ASSERT_TRUE(datei.schreiben(beispiel()).ok());
    // The record always lives under the fixed name TRRestore.tmp in the folder given to the
    // constructor.
    EXPECT_EQ(datei.pfad(), ordner + "TRRestore.tmp");
    EXPECT_EQ(QFile(datei.pfad()).size(), Wiederherstellungssatz::Dateigroesse);
    const auto rechte = QFile::permissions(datei.pfad());
    EXPECT_TRUE(rechte.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // No group or other read or write bit may be set: the record holds connection names and IP
    // addresses.
    EXPECT_FALSE(rechte &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    Wiederherstellungssatz zweiter = beispiel();
    zweiter.gesamt = Geld::ausGanzen(3);
    // A second write replaces the first whole; reading returns the second record.
    ASSERT_TRUE(datei.schreiben(zweiter).ok());
    const auto gelesen = datei.lesen();
    ASSERT_TRUE(gelesen.ok() && gelesen->has_value());
    EXPECT_EQ(**gelesen, zweiter);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{"TRRestore.tmp"});

    ASSERT_TRUE(datei.loeschen().ok());
    EXPECT_FALSE(datei.vorhanden());
    // Deleting a file that is already gone still succeeds.
    EXPECT_TRUE(datei.loeschen().ok());
}

// A new record goes first to TRRestore.tmp.neu; only after that succeeds does it replace the old
// file.
TEST_F(WiederherstellungsdateiTest, EinMisslungenesSchreibenLaesstDenLetztenSatzStehen)
{
    ASSERT_TRUE(datei.schreiben(beispiel()).ok());
    // The temporary name is taken by a folder: the new record cannot be
    // written, and the old one must still be whole.
    ASSERT_TRUE(QDir().mkpath(ordner + "TRRestore.tmp.neu"));
    Wiederherstellungssatz neu = beispiel();
    neu.gesamt = Geld::ausGanzen(99);
    // The write fails because the intermediate name is a folder, and the old TRRestore.tmp is not
    // touched.
    EXPECT_FALSE(datei.schreiben(neu).ok());
    const auto gelesen = datei.lesen();
    ASSERT_TRUE(gelesen.ok() && gelesen->has_value());
    EXPECT_EQ(**gelesen, beispiel());
}

// beschaedigteAufbewahren moves the current record aside and returns the new path; the active file
// is then gone.
TEST_F(WiederherstellungsdateiTest, BeiseitegelegteSaetzeErsetzenEinanderNicht)
{
    // Each record kept aside keeps its own file: none is lost to the next.
    QStringList pfade;
    for (int i = 1; i <= 3; ++i) {
        Wiederherstellungssatz s = beispiel();
        s.gesamt = Geld::ausGanzen(i);
        ASSERT_TRUE(datei.schreiben(s).ok());
        const auto pfad = datei.beschaedigteAufbewahren();
        ASSERT_TRUE(pfad.ok());
        pfade << *pfad;
        EXPECT_FALSE(datei.vorhanden());
    }
    // The first record aside takes the bare name; each further one gets the next free suffix -2,
    // -3.
    EXPECT_EQ(pfade, (QStringList{ordner + "TRRestore.beschaedigt", ordner + "TRRestore.beschaedigt-2",
                                  ordner + "TRRestore.beschaedigt-3"}));
    for (int i = 0; i < 3; ++i) {
        Wiederherstellungsdatei kopie(ordner);
        // QFile::copy does not overwrite an existing target, so any old file is removed first.
        QFile::remove(kopie.pfad());
        ASSERT_TRUE(QFile::copy(pfade[i], kopie.pfad()));
        const auto gelesen = kopie.lesen();
        ASSERT_TRUE(gelesen.ok() && gelesen->has_value());
        EXPECT_EQ((*gelesen)->gesamt, Geld::ausGanzen(i + 1));
    }
}

// A missing file and an empty file both read as "no record", not as an error; any other content
// must decode.
TEST_F(WiederherstellungsdateiTest, LeereOderFehlendeDateiIstKeinSatz)
{
    auto gelesen = datei.lesen();
    ASSERT_TRUE(gelesen.ok());
    EXPECT_FALSE(gelesen->has_value());

    // The folder does not exist yet, because nothing has been written so far.
    QDir().mkpath(ordner);
    QFile leer(datei.pfad());
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    gelesen = datei.lesen();
    ASSERT_TRUE(gelesen.ok());
    EXPECT_FALSE(gelesen->has_value());

    // Opening WriteOnly truncates the file, so it then holds exactly the 6 bytes written.
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.write("kaputt");
    leer.close();
    EXPECT_EQ(datei.lesen().fehlernummer(), fehlernr::UnbekanntesFormat);
}
