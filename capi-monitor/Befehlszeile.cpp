// Reading TRCapi's command line; the exact box text for a wrong one.
// Strict on the number: only what the counter service writes is accepted.
#include "capi-monitor/Befehlszeile.h"

namespace tarimon::capi {

std::optional<Befehlszeile> Befehlszeile::lesen(const QStringList& argumente)
{
    Befehlszeile b;
    QString zeile = argumente.join(u' ');
    const qsizetype test = zeile.indexOf(QStringLiteral("/test"));
    if (test >= 0) {
        b.testmodus = true;
        zeile.truncate(test);
    }
    const QString schalter = QStringLiteral("/hwnd:");
    if (!zeile.startsWith(schalter))
        return std::nullopt;
    // Only a plain decimal is an endpoint number; blanks before "/test" are
    // what the service's own command line leaves there.
    const QString zahl = zeile.mid(schalter.size()).trimmed();
    if (zahl.isEmpty() || zahl.size() > 18)
        return std::nullopt;
    for (QChar c : zahl) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    b.dienstnummer = zahl.toLongLong();
    if (b.dienstnummer <= 0)
        return std::nullopt;
    return b;
}

Meldung falscheBefehlszeile()
{
    Meldung m;
    m.text = QStringLiteral("Dieses Programm ist ein Modul von Tarimon und kann nicht selbständig ausgeführt werden.");
    m.titel = QStringLiteral("TRCapi");
    m.knoepfe = Knoepfe::Ok;
    m.symbol = Meldungssymbol::Fehler;
    return m;
}

} // namespace tarimon::capi
