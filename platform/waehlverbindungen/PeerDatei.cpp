// Finds the number a pppd peers file dials; the reading rules of pppd, the
// shell and chat are described in the header.
#include "platform/waehlverbindungen/PeerDatei.h"

#include "common/Fehler.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarimon::peerdatei {

namespace {

// Peers files and chat scripts are a few hundred bytes; anything far larger
// is not one and is not read whole.
constexpr qint64 GroessteDatei = 1024 * 1024;

bool istLeerraum(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// Splits `text` into words at white space, as pppd, the shell and chat all
// do; they differ in their quotes and escapes, which `zeichen` reads: it
// takes the word on at position `i`, appends what stands there and moves `i`
// past it. `kommentare`: "#" at the start of a word comments out the line.
template <typename Zeichen> QStringList woerterTrennen(const QString& text, bool kommentare, Zeichen zeichen)
{
    QStringList woerter;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && istLeerraum(text[i]))
            ++i;
        if (i >= n)
            break;
        if (kommentare && text[i] == u'#') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        QString wort;
        while (i < n && !istLeerraum(text[i]))
            zeichen(text, i, wort);
        woerter << wort;
    }
    return woerter;
}

// Reads regular files only, and opens without waiting: a FIFO named as chat
// script would block the service until somebody writes into it, and opening
// a device can wait for a carrier or do something to the device. Checked
// before the open (no device is opened at all) and on the open file (the
// name may have changed in between).
std::optional<QString> dateiLesen(const QString& pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat status {};
    if (stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const int datei = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (datei < 0)
        return std::nullopt;
    std::optional<QByteArray> inhalt;
    if (fstat(datei, &status) == 0 && S_ISREG(status.st_mode)) {
        inhalt.emplace();
        char puffer[4096];
        while (inhalt->size() < GroessteDatei) {
            const ssize_t n = read(datei, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                inhalt.reset();
            if (n <= 0)
                break;
            inhalt->append(puffer, n);
        }
    }
    close(datei);
    if (!inhalt)
        return std::nullopt;
    return QString::fromUtf8(inhalt->left(GroessteDatei));
}

} // namespace

QStringList optionswoerter(const QString& inhalt)
{
    return woerterTrennen(inhalt, true, [](const QString& t, qsizetype& i, QString& wort) {
        const qsizetype n = t.size();
        const QChar c = t[i];
        if (c == u'"') {
            ++i;
            while (i < n && t[i] != u'"') {
                if (t[i] == u'\\' && i + 1 < n) {
                    wort += t[i + 1];
                    i += 2;
                } else {
                    wort += t[i++];
                }
            }
            ++i; // closing quote
        } else if (c == u'\\' && i + 1 < n) {
            if (t[i + 1] != u'\n') // backslash-newline continues the word
                wort += t[i + 1];
            i += 2;
        } else {
            wort += c;
            ++i;
        }
    });
}

QStringList befehlswoerter(const QString& befehl)
{
    return woerterTrennen(befehl, false, [](const QString& t, qsizetype& i, QString& wort) {
        const qsizetype n = t.size();
        const QChar c = t[i];
        if (c == u'\'') {
            ++i;
            while (i < n && t[i] != u'\'')
                wort += t[i++];
            ++i;
        } else if (c == u'"') {
            ++i;
            while (i < n && t[i] != u'"') {
                // Inside double quotes the shell only unescapes these.
                if (t[i] == u'\\' && i + 1 < n && QStringLiteral("\"\\$`").contains(t[i + 1])) {
                    wort += t[i + 1];
                    i += 2;
                } else {
                    wort += t[i++];
                }
            }
            ++i;
        } else if (c == u'\\' && i + 1 < n) {
            wort += t[i + 1];
            i += 2;
        } else {
            wort += c;
            ++i;
        }
    });
}

QStringList chatwoerter(const QString& inhalt)
{
    QStringList woerter;
    for (const QString& zeile : inhalt.split(u'\n')) {
        if (zeile.trimmed().startsWith(u'#'))
            continue;
        woerter << woerterTrennen(zeile, false, [](const QString& t, qsizetype& i, QString& wort) {
            const qsizetype n = t.size();
            const QChar c = t[i];
            if (c == u'\'' || c == u'"') {
                ++i;
                while (i < n && t[i] != c) {
                    if (t[i] == u'\\' && i + 1 < n) { // keep the escape for chat
                        wort += t[i];
                        ++i;
                    }
                    wort += t[i++];
                }
                ++i;
            } else {
                wort += c;
                ++i;
            }
        });
    }
    return woerter;
}

QString rufnummerAusChat(const QStringList& woerter, const QString& tNummer)
{
    for (const QString& wort : woerter) {
        if (!wort.startsWith(QStringLiteral("ATD"), Qt::CaseInsensitive))
            continue;
        QString rest = wort.mid(3);
        if (rest.startsWith(u'T', Qt::CaseInsensitive) || rest.startsWith(u'P', Qt::CaseInsensitive))
            rest.remove(0, 1);
        QString nummer;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QChar c = rest[i];
            if (c == u'\\' && i + 1 < rest.size()) {
                if (rest[i + 1] == u'T')
                    nummer += tNummer;
                ++i; // \d, \p, \c ...: delays and control, nothing dialled
            } else if (c.isDigit() || c == u'*' || c == u'#' || c == u'+') {
                nummer += c;
            } else if (QStringLiteral(" -/(),WwPpTt!@;").contains(c)) {
                // separators for the eye, pauses and dial modifiers
            } else {
                break; // the script says something else, e.g. "<put phone number here>"
            }
        }
        return nummer;
    }
    return {};
}

Ergebnis<QString> rufnummerLesen(const QString& pfad)
{
    const std::optional<QString> inhalt = dateiLesen(pfad);
    if (!inhalt)
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(pfad)};

    const QStringList optionen = optionswoerter(*inhalt);
    const qsizetype connect = optionen.lastIndexOf(QStringLiteral("connect"));
    if (connect < 0 || connect + 1 >= optionen.size())
        return QString();

    const QStringList befehl = befehlswoerter(optionen[connect + 1]);
    qsizetype i = 0;
    while (i < befehl.size() && QFileInfo(befehl[i]).fileName() != QStringLiteral("chat"))
        ++i;
    if (i >= befehl.size())
        return QString();
    ++i;

    // chat takes an option's value from the rest of the word or the next word.
    QString skriptdatei;
    QString tNummer;
    while (i < befehl.size() && befehl[i].size() >= 2 && befehl[i].startsWith(u'-')) {
        const QChar option = befehl[i][1];
        if (QStringLiteral("ftrTU").contains(option)) {
            QString wert = befehl[i].mid(2);
            if (wert.isEmpty() && i + 1 < befehl.size())
                wert = befehl[++i];
            if (option == u'f')
                skriptdatei = wert;
            else if (option == u'T')
                tNummer = wert;
        } else if (!QStringLiteral("eEvVsS").contains(option)) {
            break;
        }
        ++i;
    }

    QStringList skript;
    if (!skriptdatei.isEmpty()) {
        // pppd runs chat from "/", so a relative script path has no reliable
        // meaning here; such an entry simply shows no number.
        if (QFileInfo(skriptdatei).isRelative())
            return QString();
        const std::optional<QString> chatinhalt = dateiLesen(skriptdatei);
        if (!chatinhalt)
            return QString();
        skript = chatwoerter(*chatinhalt);
    } else {
        skript = befehl.mid(i);
    }
    return rufnummerAusChat(skript, tNummer);
}

} // namespace tarimon::peerdatei
