#include "service/core/Befehlszeile.h"

#include <QRegularExpression>

namespace tarimon {

namespace {

const QString Listenende = QStringLiteral("*#+");

// "/StartRas Name*#+": the name runs from the 11th character to the terminator.
// Both switches are exactly ten characters long with their blank, which is
// why the name starts at the same place for both.
QString nameNachSchalter(const QString& zeile, const QString& schalter)
{
    if (!zeile.startsWith(schalter))
        return {};
    const qsizetype ende = zeile.indexOf(Listenende, schalter.size());
    if (ende < 0)
        return {};
    return zeile.mid(schalter.size(), ende - schalter.size());
}

} // namespace

Befehlszeile Befehlszeile::auswerten(const QStringList& argumente)
{
    Befehlszeile b;
    b.ganzeZeile = argumente.join(u' ');
    const QString& z = b.ganzeZeile;

    b.startRasEintrag = nameNachSchalter(z, QStringLiteral("/StartRas "));
    b.startManZiel = nameNachSchalter(z, QStringLiteral("/StartMan "));
    b.ohneAnwendungsfenster = z.contains(QStringLiteral("/UEW"));
    b.budgetsAktualisieren = z.contains(QStringLiteral("/BudgetsAktualisieren"), Qt::CaseInsensitive);
    b.autoAnmelden = z.contains(QStringLiteral("/AutoAnmelden"), Qt::CaseInsensitive);
    b.autoBeenden = z.contains(QStringLiteral("/AutoBeenden"));

    // "/Benutzer" ends at a blank or at the end of the line: without a name
    // the login takes the administrator.
    static const QRegularExpression benutzerSchalter(QStringLiteral("/Benutzer(?=\\s|$)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch treffer = benutzerSchalter.match(z);
    if (treffer.hasMatch()) {
        b.benutzerAngegeben = true;
        QString rest = z.mid(treffer.capturedEnd()).trimmed();
        // The login cuts a following "/BudgetsAktualisieren" off the name; any
        // other switch after the name ends it too.
        static const QRegularExpression naechsterSchalter(QStringLiteral("(^|\\s)/"));
        const QRegularExpressionMatch schalter = naechsterSchalter.match(rest);
        if (schalter.hasMatch())
            rest.truncate(schalter.capturedStart());
        b.benutzer = rest.trimmed();
    }
    return b;
}

} // namespace tarimon
