// Checks dial-up entry names before they reach the file system or a command
// line; the rule is stated in the header.
#include "platform/waehlverbindungen/Eintragsname.h"

#include "common/Fehler.h"

namespace tarimon {

namespace {

// The name as it can be shown in a message: control characters become "?".
QString anzeigbar(QString name)
{
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return name;
}

Fehler namensfehler(const QString& name, const QString& grund)
{
    return Fehler{fehlernr::Waehlverbindung,
                  QStringLiteral("Der Name des DFÜ-Eintrags „%1“ %2").arg(anzeigbar(name), grund)};
}

} // namespace

Erfolg pruefeEintragsname(const QString& name)
{
    if (name.isEmpty())
        return Fehler{fehlernr::Waehlverbindung, QStringLiteral("Der Name des DFÜ-Eintrags ist leer.")};
    if (name.size() > MaximaleEintragsnamenlaenge)
        return namensfehler(name.left(40) + QStringLiteral("…"),
                            QStringLiteral("ist länger als %1 Zeichen.").arg(MaximaleEintragsnamenlaenge));
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return namensfehler(name, QStringLiteral("enthält Steuerzeichen."));
    }
    if (name.contains(u'/'))
        return namensfehler(name, QStringLiteral("darf keinen Schrägstrich enthalten."));
    if (name.startsWith(u'.'))
        return namensfehler(name, QStringLiteral("darf nicht mit einem Punkt beginnen."));
    if (name.startsWith(u'-'))
        return namensfehler(name, QStringLiteral("darf nicht mit einem Bindestrich beginnen."));
    return {};
}

} // namespace tarimon
