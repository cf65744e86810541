/*
 * Builds an Einrichtungsplan from the settings, the connection context and the service state, but
 * applies nothing. planen reads the warning, notice and tip settings and picks the Internet
 * tariff. It then sets, for each kind of connection, the controls shown, the picture name and the
 * lead time with its optional hint. Last, it clamps the lead time and copies the start options.
 * The only write is to the service's manual tariff, which internettarif consumes.
 */
#include "service/recording/Einrichtung.h"

namespace tarimon {

namespace {

using K = Schluessel;

// An unreadable or absent switch counts as off.
bool schalter(const Einstellungen& e, const Einstellungen::Angabe& a)
{
    return e.leseSchalter(a).wertOder(false);
}

// Dial-up looks the tariff up by target name, and ISDN by the number dialled. A modem without a
// name uses the service's ModemProvider. Manual prefers the one-time choice, then the stored one.
QString internettarif(const Einstellungen& e, const Verbindungskontext& v, Dienstzustand& dienst, Verbindungsart art)
{
    const QString& name = v.verbindungsname;
    switch (art) {
    case Verbindungsart::Dfue:
        return e.leseText({K::RASProvider_, name});
    case Verbindungsart::Isdn:
        return name.isEmpty() ? QString() : e.leseText({K::ISDN2Provider_, dienst.sISDNConnRufNr});
    case Verbindungsart::Modem:
        return name.isEmpty() ? dienst.ModemProvider : e.leseText({K::ModemProvider_, name});
    case Verbindungsart::Manuell:
        if (!dienst.sManuellerProvider.isEmpty())
            return std::exchange(dienst.sManuellerProvider, QString());
        return name.isEmpty() ? QString() : e.leseText({K::ManualProvider_, name});
    }
    return {};
}

} // namespace

const QString Einrichtung::Vorlaufhinweis = QStringLiteral(
    "Sie haben noch keine DFÜ-Netzwerk-Vorlaufzeit angegeben! Sie sollten unbedingt eine solche Vorlaufzeit "
    "festlegen, damit Vantor Tarimon die Gebühren genau abrechnen kann.\n"
    "Stellen Sie die DFÜ-Netzwerk-Vorlaufzeit im Vantor Tarimon-Startfenster im Menü \"Extras\" unter "
    "\"Optionen\", Registerkarte \"Überwachen\" ein.");

const QString Einrichtung::Modemvorlaufhinweis = QStringLiteral(
    "Sie haben noch keine Modem-Vorlaufzeit angegeben! Sie sollten unbedingt eine Modem-Vorlaufzeit festlegen, "
    "damit Vantor Tarimon die Gebühren genau abrechnen kann. Stellen Sie die Modem-Vorlaufzeit im Vantor "
    "Tarimon-Startfenster im Menü \"Extras\" unter \"Optionen\", Registerkarte \"Überwachen\" ein.");

Einrichtungsplan Einrichtung::planen(const Einstellungen& e, const Verbindungskontext& v, Dienstzustand& dienst,
                                     const Aufzeichnungsbeginn& beginn, bool bewertungFaellig)
{
    Einrichtungsplan p;
    p.art = verbindungsartVon(v);
    p.benachrichtigungen = Warneinstellungslesung::benachrichtigungen(e);
    p.warnungen = Warneinstellungslesung::warnungen(e);
    p.pausen = Warneinstellungslesung::pausen(e);
    p.alarme = Warneinstellungslesung::alarme(e);
    p.tippsZeigen = schalter(e, K::ShowTips);
    p.rueckruftippAus = schalter(e, K::NoCallbackTip);
    p.providertippAus = schalter(e, K::NoProviderMissingTip);

    const QString gespeichert = internettarif(e, v, dienst, p.art);
    // A tariff given with the start of the recording overrides the stored one.
    p.provName = beginn.internettarif.isEmpty() ? gespeichert : beginn.internettarif;

    const QString& name = v.verbindungsname;
    switch (p.art) {
    case Verbindungsart::Dfue: {
        p.datenreiter = true;
        p.ipAdresse = true;
        p.symbol = QStringLiteral("ICON_RAS_WINDOWS2000");
        // A value of the target wins; the global one stands in for targets
        // without their own.
        const auto eigen = e.gespeichert({K::RASHandshakeTime_, name});
        p.vorlaufzeit = static_cast<int>(eigen ? e.leseZahl({K::RASHandshakeTime_, name}).wertOder(0)
                                               : e.leseZahl(K::RASHandshakeTime).wertOder(0));
        // A target value stored as exactly "0" (blanks trimmed) is a deliberate choice and gets no
        // hint. An unset target whose global value is 0 gets the hint unless NoRASTimeWarning is
        // on.
        const bool bewusstNull = eigen && eigen->trimmed() == QLatin1String("0");
        if (p.vorlaufzeit == 0 && !bewusstNull && !schalter(e, K::NoRASTimeWarning))
            p.vorlaufhinweis = Aufzeichnungshinweis{Vorlaufhinweis, QStringLiteral("RASVorlaufzeit")};
        p.keepAlive = schalter(e, {K::RASAlwaysStayOnline_, name});
        break;
    }
    case Verbindungsart::Modem:
        p.trennfunktionenVerbergen = true;
        p.symbol = QStringLiteral("ICON_MODEM");
        p.vorlaufzeit = static_cast<int>(e.leseZahl(K::ModemHandshakeTime).wertOder(0));
        // Modem has no per-target value and no deliberate zero, so any 0 gives the hint unless
        // NoModemTimeWarning is on.
        if (p.vorlaufzeit == 0 && !schalter(e, K::NoModemTimeWarning))
            p.vorlaufhinweis = Aufzeichnungshinweis{Modemvorlaufhinweis, QStringLiteral("Vorlaufzeit")};
        break;
    // ISDN and manual connections set no lead time, so it stays 0.
    case Verbindungsart::Isdn:
        p.trennfunktionenVerbergen = true;
        p.symbol = QStringLiteral("ISDN");
        break;
    case Verbindungsart::Manuell:
        p.aufzeichnungBeenden = true;
        p.symbol = QStringLiteral("Handy");
        break;
    }
    // A negative stored lead time such as -5 becomes 0.
    p.vorlaufzeit = std::max(p.vorlaufzeit, 0);

    p.bewerten = bewertungFaellig;
    // This switch defaults to on when unreadable, unlike those read through schalter.
    p.AutoshowIfIEFullscreen = e.leseSchalter(K::AutoshowIfIEFullscreen).wertOder(true);
    p.infoBarBeimStart = schalter(e, K::ShowInfoBarOnStart);
    p.minimiertStarten = schalter(e, K::MinimizeOnStart);
    return p;
}

} // namespace tarimon
