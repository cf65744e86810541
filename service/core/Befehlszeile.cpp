#include "service/core/Befehlszeile.h"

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
    b.autoAnmelden = z.contains(QStringLiteral("/AutoAnmelden"));
    b.autoBeenden = z.contains(QStringLiteral("/AutoBeenden"));

    const QString benutzerSchalter = QStringLiteral("/Benutzer ");
    const qsizetype pos = z.indexOf(benutzerSchalter, 0, Qt::CaseInsensitive);
    if (pos >= 0) {
        b.benutzerAngegeben = true;
        QString rest = z.mid(pos + benutzerSchalter.size());
        // The login cuts a following "/BudgetsAktualisieren" off the name; any
        // other switch after the name ends it too.
        const qsizetype naechster = rest.indexOf(QStringLiteral(" /"));
        if (naechster >= 0)
            rest.truncate(naechster);
        b.benutzer = rest.trimmed();
    }
    return b;
}

} // namespace tarimon
