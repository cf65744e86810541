/*
 * Asks systemd-logind over D-Bus to power off or halt the machine and turns each outcome into an
 * Erfolg or a German Fehler. herunterfahren first asks the matching CanPowerOff or CanHalt
 * question, then calls the method itself, without interactive authentication. dbusFehler sorts the
 * D-Bus errors into refusals and other failures.
 */
#include "platform/ports/LogindAusschalten.h"

#include <QDBusError>
#include <QDBusMessage>

namespace tarimon {

namespace {

const QString Dienst = QStringLiteral("org.freedesktop.login1");
const QString Pfad = QStringLiteral("/org/freedesktop/login1");
const QString Schnittstelle = QStringLiteral("org.freedesktop.login1.Manager");

QString misslungen(const QString& grund)
{
    return QStringLiteral("Der Computer konnte nicht heruntergefahren werden: ") + grund;
}

// Polkit's refusals; everything else is a failure of the system's services.
bool verweigert(const QString& fehlername)
{
    return fehlername == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
           fehlername == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired");
}

Fehler dbusFehler(const QDBusMessage& antwort)
{
    // Uses the readable error text when there is one, otherwise the error name.
    const QString grund = antwort.errorMessage().isEmpty() ? antwort.errorName() : antwort.errorMessage();
    return Fehler{verweigert(antwort.errorName()) ? fehlernr::KeineBerechtigung : fehlernr::GeraeteEinAusgabefehler,
                  misslungen(grund)};
}

} // namespace

LogindAusschalten::LogindAusschalten(QDBusConnection bus) : m_bus(std::move(bus))
{
}

Erfolg LogindAusschalten::herunterfahren(bool abschalten)
{
    // Without a bus connection, no call is attempted.
    if (!m_bus.isConnected())
        return Fehler{fehlernr::GeraeteEinAusgabefehler,
                      misslungen(QStringLiteral("Der Systembus (D-Bus) ist nicht erreichbar."))};

    const QString methode = abschalten ? QStringLiteral("PowerOff") : QStringLiteral("Halt");
    // The question spares the user polkit's technical refusal where the
    // answer is known. An older logind without CanHalt answers with an
    // error; then the call itself will tell.
    const QDBusMessage frage =
        m_bus.call(QDBusMessage::createMethodCall(Dienst, Pfad, Schnittstelle, QStringLiteral("Can") + methode));
    // Only "no" and "na" stop here. "yes", "challenge", an error reply or an empty reply all go on
    // to the real call.
    if (frage.type() == QDBusMessage::ReplyMessage && !frage.arguments().isEmpty()) {
        const QString erlaubt = frage.arguments().constFirst().toString();
        if (erlaubt == QLatin1String("no"))
            return Fehler{fehlernr::KeineBerechtigung,
                          misslungen(QStringLiteral("Das System erlaubt diesem Benutzer das Herunterfahren nicht."))};
        if (erlaubt == QLatin1String("na"))
            return Fehler{fehlernr::KeineBerechtigung,
                          misslungen(QStringLiteral("Dieses System unterstützt das Herunterfahren nicht."))};
    }

    QDBusMessage aufruf = QDBusMessage::createMethodCall(Dienst, Pfad, Schnittstelle, methode);
    aufruf << false; // interactive: no authentication dialog
    const QDBusMessage antwort = m_bus.call(aufruf);
    // A polkit refusal becomes KeineBerechtigung; any other D-Bus error becomes
    // GeraeteEinAusgabefehler.
    if (antwort.type() == QDBusMessage::ErrorMessage)
        return dbusFehler(antwort);
    // Any reply that is neither an error nor a normal reply is taken to mean logind did not
    // answer.
    if (antwort.type() != QDBusMessage::ReplyMessage)
        return Fehler{fehlernr::GeraeteEinAusgabefehler,
                      misslungen(QStringLiteral("Der Anmeldedienst (logind) hat nicht geantwortet."))};
    return {};
}

} // namespace tarimon
