#include "history/Verlaufsdaten.h"

namespace tarimon::verlauf {

QStringList Verbindungseintrag::kategorienliste() const
{
    // The summary joins the names with ", "; a name never holds that pair.
    QStringList namen;
    for (const QString& n : Kategorien.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (!n.trimmed().isEmpty())
            namen << n;
    }
    return namen;
}

Summe& Summe::operator+=(const Summe& s)
{
    anzahl += s.anzahl;
    dauer += s.dauer;
    einheiten += s.einheiten;
    telefon = telefon + s.telefon;
    provider = provider + s.provider;
    gesamt = gesamt + s.gesamt;
    daten = daten + s.daten;
    return *this;
}

QString ohneAngabe()
{
    return QStringLiteral("(ohne)");
}

} // namespace tarimon::verlauf
