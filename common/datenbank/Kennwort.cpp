// Password hashing with libsodium's crypto_pwhash (Argon2id) and the password
// part of connect strings.
#include "common/datenbank/Kennwort.h"

#include "common/datenbank/Datenbankfehler.h"

#include <QStringList>

#include <sodium.h>

namespace tarimon::kennwort {

namespace {

// Three passes over 8 MiB take 6 to 15 ms on a current desktop core. The
// interactive preset of libsodium (64 MiB) takes several times as long, and a
// recording writes its row, its provider and its budgets through separate
// opens of the same file. The hash keeps its own limits, so files written
// with other limits still verify.
constexpr unsigned long long Durchgaenge = 3;
constexpr size_t Speicher = 8u * 1024u * 1024u;

bool bereit()
{
    return sodium_init() >= 0;
}

} // namespace

QString ausVerbindung(const QString& verbindung)
{
    const QStringList teile = verbindung.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (teile[i].startsWith(QLatin1String("pwd="), Qt::CaseInsensitive)) {
            QStringList rest = teile.mid(i);
            return rest.join(QLatin1Char(';')).mid(4);
        }
    }
    return QString();
}

Ergebnis<QByteArray> hashen(const QString& kennwort)
{
    if (!bereit())
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    const QByteArray klar = kennwort.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, klar.constData(), static_cast<unsigned long long>(klar.size()), Durchgaenge,
                          Speicher) != 0)
        return datenbankfehler::fehler(fehlernr::EinAusgabefehler);
    return QByteArray(hash);
}

bool pruefen(const QByteArray& hash, const QString& kennwort)
{
    if (!bereit())
        return false;
    const QByteArray klar = kennwort.toUtf8();
    const QByteArray mitNull = hash + '\0';
    return crypto_pwhash_str_verify(mitNull.constData(), klar.constData(),
                                    static_cast<unsigned long long>(klar.size())) == 0;
}

} // namespace tarimon::kennwort
