// What a Tarifblick process works with.
#include "tariff-graph/Tarifblickstart.h"

#include "service/database/Benutzerverzeichnis.h"
#include "service/database/Datenbanklayouts.h"

#include <QFileInfo>

namespace tarimon::tarifgrafik {

Tarifblickstart::Tarifblickstart(const QProcessEnvironment& umgebung)
    : m_umgebung(umgebung), m_ordner(umgebung), m_gebiet(umgebung), m_speicher(m_ordner.einstellungsdatei())
{
}

QString Tarifblickstart::tarifdatenbank() const
{
    return m_ordner.datenordner() + QString::fromLatin1(datenbank::Tarifdatei);
}

Erfolg Tarifblickstart::einrichten(const QString& benutzer)
{
    // For scripts and checks: TARIMON_STARTZEIT=<JJJJ-MM-TTTHH:MM:SS> lets
    // the clock start at that local time, as in the counter.
    if (const QString text = m_umgebung.value(QStringLiteral("TARIMON_STARTZEIT")); !text.isEmpty()) {
        const QDateTime start = QDateTime::fromString(text, Qt::ISODate);
        if (!start.isValid())
            return Fehler{
                fehlernr::UngueltigesArgument,
                QStringLiteral("TARIMON_STARTZEIT „%1“ ist keine Zeit der Form JJJJ-MM-TTTHH:MM:SS.").arg(text)};
        m_uhr = std::make_unique<BeschleunigteUhr>(m_systemuhr, 1.0, start);
    }
    const Einstellungen::Umgebung umgebung{m_ordner.datenordner(), QLocale(), m_gebiet.land()};
    const Einstellungen gemeinsam(m_speicher, QString(), umgebung);
    const datenbank::Benutzerverzeichnis verzeichnis(
        m_ordner.datenordner() + QString::fromLatin1(datenbank::Benutzerdatei), gemeinsam);
    auto ort = verzeichnis.ort(benutzer);
    if (!ort)
        return ort.fehler();
    m_benutzer = benutzer;
    // The settings of every program lie under "<user>_<section>".
    m_einstellungen = std::make_unique<Einstellungen>(m_speicher, ort->benutzerschluessel, umgebung);
    QString datei = ort->verbindungsdatenbank;
    QString verbindung = ort->verbindung;
    // A data folder from before version 5 holds its tariffs in Tarimon300.mdb,
    // without password.
    const QString alt = ort->datenordner + QStringLiteral("Tarimon300.mdb");
    if (!QFileInfo::exists(datei) && QFileInfo::exists(alt)) {
        datei = alt;
        verbindung.clear();
    }
    m_tabellen = std::make_unique<tarife::TarifdatenDatenbank>(datei, verbindung);
    m_daten = std::make_unique<Tarifgrafikdaten>(*m_tabellen, tarifdatenbank());
    return {};
}

} // namespace tarimon::tarifgrafik
