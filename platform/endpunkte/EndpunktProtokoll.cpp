/*
 * Builds and parses the length-prefixed frames that pass between endpoints, and derives endpoint
 * socket paths from names. rahmen writes the frame that naechsteNachricht later takes off a
 * growing receive buffer. socketPfad joins a runtime folder with a name made by nummernName or
 * titelName.
 */
#include "platform/endpunkte/EndpunktProtokoll.h"

#include <QtEndian>

namespace tarimon::endpunktprotokoll {

QByteArray rahmen(Art art, const QString& nutzlast)
{
    const QByteArray daten = nutzlast.toUtf8();
    QByteArray r(4, '\0');
    // The length also counts the kind byte: a payload "ab" gives 3, and an empty payload gives 1.
    qToBigEndian<quint32>(static_cast<quint32>(daten.size() + 1), r.data());
    r.append(static_cast<char>(art));
    r.append(daten);
    return r;
}

std::optional<Nachricht> naechsteNachricht(QByteArray& puffer, bool& fehlerhaft)
{
    fehlerhaft = false;
    if (puffer.size() < 4)
        return std::nullopt;
    const quint32 laenge = qFromBigEndian<quint32>(puffer.constData());
    // A length of 0 leaves no room for the kind byte. The check runs before the rest of the frame
    // arrives, so an oversized announcement is refused without buffering it.
    if (laenge < 1 || laenge > static_cast<quint32>(MaxNutzlast) + 1) {
        fehlerhaft = true;
        return std::nullopt;
    }
    if (puffer.size() < static_cast<qsizetype>(4 + laenge))
        return std::nullopt;
    const char art = puffer.at(4);
    Nachricht n{static_cast<Art>(art), QString::fromUtf8(puffer.constData() + 5, laenge - 1)};
    // The frame is removed before its kind is checked, so a frame of unknown kind is still
    // consumed and then reported as faulty.
    puffer.remove(0, 4 + laenge);
    switch (n.art) {
    case Art::Text:
    case Art::Schliessen:
    case Art::Wiederherstellen:
    case Art::Antwort:
        return n;
    }
    fehlerhaft = true;
    return std::nullopt;
}

QString socketPfad(const QString& laufzeitordner, const QString& name)
{
    QString ordner = laufzeitordner;
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner + name;
}

QString nummernName(qint64 nummer)
{
    return QStringLiteral("hwnd-%1").arg(nummer);
}

QString titelName(const QString& titel)
{
    return QString::fromLatin1(titel.toUtf8().toHex());
}

} // namespace tarimon::endpunktprotokoll
