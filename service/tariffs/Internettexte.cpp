// The texts of the Internet tariffs.
#include "service/tariffs/Internettexte.h"

#include "common/hilfen/Geldtext.h"
#include "common/hilfen/Land.h"
#include "common/hilfen/Zahlen.h"
#include "service/tariffs/Tariftexte.h"

#include <cmath>

namespace tarimon::tarife {

namespace {

// Three decimals only where a price needs them (0,0165 -> 0,017; 0,02 -> 0,02).
QString preistext(Geld preis, const Anzeigeformat& format)
{
    // Three decimals are used when rounding to 3 places gives a different amount than rounding to
    // 2. For 1,50 both roundings agree, so it shows two decimals.
    const int stellen = preis.gerundet(3) != preis.gerundet(2) ? 3 : 2;
    return Tariftexte::geld(preis, stellen, format);
}

// A number of megabytes as "#.0" writes it: one decimal, no leading zero.
QString megabytetext(double mb, const QString& trenner)
{
    // A whole number prints without decimals, so 5.0 gives "5".
    if (mb == std::floor(mb))
        return QString::number(static_cast<qint64>(mb));
    // Other values are rounded to tenths. For 0.48: zehntel 5, ganze 0, giving "" + trenner + "5"
    // = ",5". For 2.96: zehntel 30, giving "3,0".
    const qint64 zehntel = static_cast<qint64>(std::round(mb * 10.0));
    const qint64 ganze = zehntel / 10;
    return (ganze == 0 ? QString() : QString::number(ganze)) + trenner + QString::number(zehntel % 10);
}

} // namespace

std::int64_t Internettexte::megabyte(std::int32_t basis)
{
    // Every basis other than 1024, including 0, counts decimal megabytes.
    return basis == 1024 ? 1048576 : 1000000;
}

QString Internettexte::datum(const QDate& tag)
{
    static const char16_t* const Monate[12] = {u"Januar",    u"Februar", u"März",     u"April",
                                               u"Mai",       u"Juni",    u"Juli",     u"August",
                                               u"September", u"Oktober", u"November", u"Dezember"};
    // An invalid date, such as a closing date never set, gives an empty text.
    if (!tag.isValid())
        return QString();
    // day() and month() come from a valid date, so month() - 1 stays within 0..11.
    return QString::number(tag.day()) + QStringLiteral(". ") + QString::fromUtf16(Monate[tag.month() - 1]);
}

QString Internettexte::taktpreis(float preis, float takt, const Anzeigeformat& format)
{
    // The step is compared exactly against 60, 3600 and 1. Any other step, such as 30, prints as
    // "<price> pro 30 sek".
    if (takt == 60.0f)
        return preistext(Tariftexte::alsGeld(preis), format) + QStringLiteral(" pro Minute");
    if (takt == 3600.0f)
        return Tariftexte::geld(Tariftexte::alsGeld(preis), 2, format) + QStringLiteral(" pro Stunde");
    // A price per second is scaled to a price per minute: 0,0005 per second × 60 gives "0,03 pro
    // Minute".
    if (takt == 1.0f)
        return preistext(Tariftexte::alsGeld(preis * 60.0f), format) + QStringLiteral(" pro Minute");
    return preistext(Tariftexte::alsGeld(preis), format) + QStringLiteral(" pro ") +
           Tariftexte::zahl(takt, format.waehrung.dezimaltrenner) + QStringLiteral(" sek");
}

QString Internettexte::durchlaufpreis(float preis, const Anzeigeformat& format)
{
    static const QString proDurchlauf = QStringLiteral(" pro Durchlauf:");
    // Prices below one currency unit are shown in hundredths: 0,12 gives "12 Cent pro Durchlauf:",
    // or "12 Rp. pro Durchlauf:" for Switzerland.
    if (preis < 1.0f) {
        const QString cent = Tariftexte::zahl(preis * 100.0f, format.waehrung.dezimaltrenner);
        return cent + (format.waehrung.land == Land::Schweiz ? QStringLiteral(" Rp.") : QStringLiteral(" Cent")) +
               proDurchlauf;
    }
    return Tariftexte::geld(Tariftexte::alsGeld(preis), format) + proDurchlauf;
}

QString Internettexte::volumenpreis(float preis, std::int64_t einheitBytes, const Anzeigeformat& format)
{
    const QString& trenner = format.waehrung.dezimaltrenner;
    // Switzerland shows the money amount with three decimals. Elsewhere the price is shown ×100
    // with two decimals: 0,01 gives "1,00 Cent".
    const QString preisText =
        format.waehrung.land == Land::Schweiz
            ? Tariftexte::geld(Tariftexte::alsGeld(preis), 3, format)
            : festkommatext(Tariftexte::alsGeld(preis * 100.0f), 2, trenner) + QStringLiteral(" Cent");
    QString einheitText;
    // Three unit sizes have fixed names. Any other size is shown in 1024-based MB: 512000 bytes
    // gives 0.488, which becomes " pro ,5 MB".
    switch (einheitBytes) {
    case 1048576:
        einheitText = QStringLiteral(" pro MB");
        break;
    case 1000000:
        einheitText = QStringLiteral(" pro 1000 KB");
        break;
    case 1073741824:
        einheitText = QStringLiteral(" pro GB");
        break;
    default:
        einheitText = QStringLiteral(" pro ") + megabytetext(static_cast<double>(einheitBytes) / 1048576.0, trenner) +
                      QStringLiteral(" MB");
        break;
    }
    return preisText + einheitText;
}

QString Internettexte::freizeit(std::int32_t sekunden)
{
    // 37800 s gives "10 h, 30 min" and 36000 s gives "10 h". Seconds left over after the full
    // minutes are dropped, so 90 s gives "0 h, 1 min".
    const std::int32_t stunden = sekunden / 3600;
    const std::int32_t minuten = (sekunden % 3600) / 60;
    if (sekunden % 3600 == 0)
        return QString::number(stunden) + QStringLiteral(" h");
    return QString::number(stunden) + QStringLiteral(" h, ") + QString::number(minuten) + QStringLiteral(" min");
}

QString Internettexte::freizeitAufgebraucht(const QString& name, const QDate& termin, std::int32_t gesamtSekunden)
{
    // Integer division drops any seconds beyond the last full minute of the allowance.
    return QStringLiteral("Ihre ") + name +
           QStringLiteral("-Freiminuten sind für diesen Abrechnungsmonat aufgebraucht. Sie erhalten am ") +
           datum(termin) + QStringLiteral(" erneut ") + QString::number(gesamtSekunden / 60) +
           QStringLiteral(" Freiminuten.");
}

QString Internettexte::freivolumenAufgebraucht(const QString& name, const QDate& termin, Geld kontingentBytes,
                                               std::int32_t basis)
{
    // The allowance in bytes is divided by the megabyte size of its basis and cut to a whole
    // number by zahl::fix. For example, 524288000 bytes with basis 1024 gives "500 MB".
    const double mb = zahl::fix(kontingentBytes.toDouble() / static_cast<double>(megabyte(basis)));
    return QStringLiteral("Ihr ") + name +
           QStringLiteral("-Freivolumen ist für diesen Abrechnungsmonat aufgebraucht. Sie erhalten am ") +
           datum(termin) + QStringLiteral(" erneut ") + QString::number(static_cast<qint64>(mb)) +
           QStringLiteral(" MB an Freivolumen.");
}

QString Internettexte::providertarifFehlt(const QString& name)
{
    return QStringLiteral("Der Internet-Tarif ") + name +
           QStringLiteral(", der ursprünglich für dieses Verbindungsziel festgelegt worden war, ist in Vantor Tarimon "
                          "nicht mehr als Internet-Tarif eingerichtet!\n\n"
                          "Bitte öffnen Sie daher Ihre Verbindungsziele und geben Sie einen anderen Internet-Tarif für "
                          "dieses Verbindungsziel an. Oder fügen Sie Vantor Tarimon ") +
           name + QStringLiteral(" erneut als Internet-Tarif hinzu.");
}

QString Internettexte::providertarifzeitFehlt(const QString& name, int stunde)
{
    // The hour range is stunde to stunde + 1, so stunde 23 reads "zwischen 23 und 24 Uhr".
    return QStringLiteral("Für den Zeitraum zwischen ") + QString::number(stunde) + QStringLiteral(" und ") +
           QString::number(stunde + 1) + QStringLiteral(" Uhr wurden keine ") + name +
           QStringLiteral("-Tarife definiert! Vantor Tarimon kann daher in der aktuellen Stunde keine "
                          "Internet-Gebühren berechnen.\n\n"
                          "Bitte rufen Sie die Eigenschaften des Internet-Tarifs '") +
           name + QStringLiteral("' im Tarimon-Anwendungsfenster auf und geben Sie dort die fehlende Tarifzeit an.");
}

QString Internettexte::providertarifzeitUngueltig(const QString& name, int stunde)
{
    return QStringLiteral("Die ") + name + QStringLiteral("-Tarifzeit für den Zeitraum zwischen ") +
           QString::number(stunde) + QStringLiteral(" und ") + QString::number(stunde + 1) +
           QStringLiteral(" Uhr hat keine gültige Zeiteinheit! Vantor Tarimon kann daher in der aktuellen Stunde "
                          "keine Internet-Gebühren berechnen.\n\n"
                          "Bitte rufen Sie die Eigenschaften des Internet-Tarifs '") +
           name +
           QStringLiteral("' im Tarimon-Anwendungsfenster auf und geben Sie dort für diese Tarifzeit eine "
                          "Zeiteinheit von mindestens einer Minute an.");
}

} // namespace tarimon::tarife
