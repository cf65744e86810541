/*
 * Converts the recovery record to its fixed binary layout and back. kodieren() fills a buffer of
 * blanks field by field through Schreiber at the offsets in feld, then appends the mark and a
 * truncated SHA-256 of the record bytes. dekodieren() checks the length and, when the mark is
 * there, the check value, then reads the same offsets through Leser. Schreiber and Leser do no
 * bounds checks of their own: the offsets, the static_asserts and the length check in dekodieren()
 * keep every access inside the record.
 */
#include "service/recording/Wiederherstellungssatz.h"

#include "common/Datum.h"
#include "common/hilfen/Windows1252.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarimon {

namespace {

// Field widths and offsets in the order of the record.
namespace feld {
constexpr qsizetype Beginn = 0;
constexpr qsizetype Geschrieben = 8;
constexpr qsizetype Tarifverlauf = 16, TarifverlaufBreite = 200;
constexpr qsizetype Tarifzone = 216, TarifzoneBreite = 100;
constexpr qsizetype Name = 316, NameBreite = 255;
constexpr qsizetype Provider = 571, ProviderBreite = 100;
constexpr qsizetype Carrier = 671, CarrierBreite = 100;
// The numeric fields follow with no padding, 8 bytes per Geld and 4 per int32, so Freiminuten at
// 787 ends at 791, where Monatsbudget starts.
constexpr qsizetype Gesamt = 771;
constexpr qsizetype ProvGebuehren = 779;
constexpr qsizetype Freiminuten = 787;
constexpr qsizetype Monatsbudget = 791;
constexpr qsizetype Wochenbudget = 799;
constexpr qsizetype Einheiten = 807;
constexpr qsizetype Gesendet = 811;
constexpr qsizetype Empfangen = 819;
constexpr qsizetype Zeitraumvolumen = 827;
constexpr qsizetype Kommentar = 835, KommentarBreite = 255;
constexpr qsizetype IpAdresse = 1090, IpAdresseBreite = 20;
// Ties the end of the last field to Groesse, so a width or offset that no longer adds up fails to
// compile.
static_assert(IpAdresse + IpAdresseBreite == Wiederherstellungssatz::Groesse);
} // namespace feld

constexpr QByteArrayView Pruefmarke("TRPZ");
constexpr qsizetype Pruefwertbreite = 8;
// Mark and check value must fill exactly Pruefgroesse, 4 + 8 = 12 bytes.
static_assert(Pruefmarke.size() + Pruefwertbreite == Wiederherstellungssatz::Pruefgroesse);

QByteArray pruefwert(QByteArrayView satz)
{
    // Hashes only the bytes handed in and not the mark, so writer and reader must pass the same
    // 1110-byte span.
    return QCryptographicHash::hash(satz, QCryptographicHash::Sha256).left(Pruefwertbreite);
}

class Schreiber {
public:
    explicit Schreiber(QByteArray& ziel) : m_ziel(ziel) {}

    void datum(qsizetype an, const QDateTime& wert)
    {
        // An invalid time is written as 0.0, which dekodieren() rejects for the connection start.
        const double zahl = wert.isValid() ? datum::zuDatumszahl(wert) : 0.0;
        std::uint64_t bits = 0;
        // The double's bytes go through a 64-bit integer so they are stored little-endian whatever
        // the host byte order.
        std::memcpy(&bits, &zahl, sizeof bits);
        qToLittleEndian(bits, ziel(an));
    }
    // Money is stored as its count of ten-thousandths in a signed 64-bit field.
    void geld(qsizetype an, Geld wert) { qToLittleEndian<std::int64_t>(wert.zehntausendstel(), ziel(an)); }
    void zahl(qsizetype an, std::int32_t wert) { qToLittleEndian(wert, ziel(an)); }
    void text(qsizetype an, qsizetype breite, const QString& wert)
    {
        const QByteArray feld = windows1252::festesFeld(wert, breite, windows1252::Fuellung::Leerzeichen);
        // Copies exactly breite bytes, so a field never writes into the one after it.
        std::memcpy(ziel(an), feld.constData(), static_cast<std::size_t>(breite));
    }

private:
    // No bounds check: each offset plus its width must lie inside the buffer, which the feld
    // offsets keep for a buffer of Groesse bytes.
    char* ziel(qsizetype an) { return m_ziel.data() + an; }
    QByteArray& m_ziel;
};

class Leser {
public:
    explicit Leser(QByteArrayView quelle) : m_quelle(quelle) {}

    std::optional<QDateTime> datum(qsizetype an) const
    {
        const auto bits = qFromLittleEndian<std::uint64_t>(quelle(an));
        double zahl = 0;
        std::memcpy(&zahl, &bits, sizeof zahl);
        // Far beyond any date the engine can hold (year 9999 is 2958465).
        if (!std::isfinite(zahl) || std::fabs(zahl) > 2958466.0)
            return std::nullopt;
        return datum::ausDatumszahl(zahl);
    }
    Geld geld(qsizetype an) const { return Geld::ausZehntausendsteln(qFromLittleEndian<std::int64_t>(quelle(an))); }
    std::int32_t zahl(qsizetype an) const { return qFromLittleEndian<std::int32_t>(quelle(an)); }
    QString text(qsizetype an, qsizetype breite) const
    {
        return windows1252::ausFestemFeld(m_quelle.sliced(an, breite), windows1252::Fuellung::Leerzeichen);
    }

private:
    const char* quelle(qsizetype an) const { return m_quelle.constData() + an; }
    QByteArrayView m_quelle;
};

} // namespace

QByteArray Wiederherstellungssatz::kodieren() const
{
    // Starts as Groesse blanks; the fields leave no gaps between them, so every byte is
    // overwritten by one of them.
    QByteArray daten(Groesse, ' ');
    Schreiber s(daten);
    s.datum(feld::Beginn, verbindungsbeginn);
    s.datum(feld::Geschrieben, geschrieben);
    s.text(feld::Tarifverlauf, feld::TarifverlaufBreite, sTarifverlauf);
    s.text(feld::Tarifzone, feld::TarifzoneBreite, Tarifzone);
    s.text(feld::Name, feld::NameBreite, verbindungsname);
    s.text(feld::Provider, feld::ProviderBreite, provName);
    s.text(feld::Carrier, feld::CarrierBreite, Carrier);
    s.geld(feld::Gesamt, gesamt);
    s.geld(feld::ProvGebuehren, ProvGebühren);
    const bool geradeAufgebraucht = ProvFreiminutenRest == -1 || ProvFreiminutenRest == -60;
    // Worked: a remaining free time of 120 is written as 120 and the markers -1 and -60 as 0, so
    // those markers never come back from dekodieren().
    s.zahl(feld::Freiminuten, geradeAufgebraucht ? 0 : ProvFreiminutenRest);
    s.geld(feld::Monatsbudget, monatsbudgetVerbrauch);
    s.geld(feld::Wochenbudget, wochenbudgetVerbrauch);
    s.zahl(feld::Einheiten, einheiten);
    s.geld(feld::Gesendet, datenGesendet);
    s.geld(feld::Empfangen, datenEmpfangen);
    s.geld(feld::Zeitraumvolumen, cGesamtTrafficAbrechnungszeitraumBytes);
    s.text(feld::Kommentar, feld::KommentarBreite, kommentar);
    s.text(feld::IpAdresse, feld::IpAdresseBreite, sIPAdresse);
    // Computed before the mark is appended, so it covers just the record, the same span
    // dekodieren() hashes.
    const QByteArray wert = pruefwert(daten);
    daten.append(Pruefmarke.data(), Pruefmarke.size());
    daten.append(wert);
    return daten;
}

Ergebnis<Wiederherstellungssatz> Wiederherstellungssatz::dekodieren(QByteArrayView daten)
{
    const auto beschaedigt = [](const QString& grund) {
        return Fehler{fehlernr::UnbekanntesFormat, QStringLiteral("Die AutoSicherung ist beschädigt: ") + grund};
    };
    // A file of 1000 bytes, for example, fails here; bytes beyond the record are only looked at
    // below.
    if (daten.size() < Groesse)
        return beschaedigt(QStringLiteral("sie ist %1 statt %2 Bytes lang.").arg(daten.size()).arg(Groesse));
    const QByteArrayView satz = daten.first(Groesse);
    const QByteArrayView rest = daten.sliced(Groesse);
    // Compares only as many mark bytes as are left, so a file cut inside the mark (1112 bytes
    // ending in "TR") counts as a torn check value, not as a record without one.
    const qsizetype markenteil = std::min(rest.size(), Pruefmarke.size());
    if (!rest.isEmpty() && rest.first(markenteil) == Pruefmarke.first(markenteil)) {
        if (rest.size() < Pruefgroesse)
            return beschaedigt(QStringLiteral("sie wurde beim Schreiben abgeschnitten."));
        // Anything after the 12 trailer bytes is not looked at.
        if (rest.sliced(Pruefmarke.size(), Pruefwertbreite) != pruefwert(satz))
            return beschaedigt(QStringLiteral("ihr Inhalt passt nicht zu ihrer Prüfsumme."));
    }
    const Leser l(satz);
    const auto beginn = l.datum(feld::Beginn);
    const auto geschrieben = l.datum(feld::Geschrieben);
    // Either time is not finite or lies beyond the range Leser accepts.
    if (!beginn || !geschrieben)
        return beschaedigt(QStringLiteral("ein Zeitpunkt ist kein Datum."));
    // The writer writes 0 only for a start it does not know, which a counted
    // connection always has: zeros here are a file the disk lost.
    if (datum::zuDatumszahl(*beginn) == 0.0)
        return beschaedigt(QStringLiteral("sie enthält keinen Verbindungsbeginn."));

    Wiederherstellungssatz s;
    s.verbindungsbeginn = *beginn;
    s.geschrieben = *geschrieben;
    s.sTarifverlauf = l.text(feld::Tarifverlauf, feld::TarifverlaufBreite);
    s.Tarifzone = l.text(feld::Tarifzone, feld::TarifzoneBreite);
    s.verbindungsname = l.text(feld::Name, feld::NameBreite);
    s.provName = l.text(feld::Provider, feld::ProviderBreite);
    s.Carrier = l.text(feld::Carrier, feld::CarrierBreite);
    s.gesamt = l.geld(feld::Gesamt);
    s.ProvGebühren = l.geld(feld::ProvGebuehren);
    s.ProvFreiminutenRest = l.zahl(feld::Freiminuten);
    s.monatsbudgetVerbrauch = l.geld(feld::Monatsbudget);
    s.wochenbudgetVerbrauch = l.geld(feld::Wochenbudget);
    s.einheiten = l.zahl(feld::Einheiten);
    s.datenGesendet = l.geld(feld::Gesendet);
    s.datenEmpfangen = l.geld(feld::Empfangen);
    s.cGesamtTrafficAbrechnungszeitraumBytes = l.geld(feld::Zeitraumvolumen);
    s.kommentar = l.text(feld::Kommentar, feld::KommentarBreite);
    s.sIPAdresse = l.text(feld::IpAdresse, feld::IpAdresseBreite);
    return s;
}

} // namespace tarimon
