/*
 * Shows each warning, break suggestion, consumption alarm and notice of a recording in its own
 * window, and first passes its texts to the desktop notification service when one was given. When
 * unattended, each method prints the texts to standard error and returns without making a window,
 * so nothing waits for an answer and the disconnect or switch-off callbacks are never called.
 * Every window goes through zeigen, which records it in a list of guarded pointers.
 * popupsSchliessen and alleSchliessen walk that list to delete windows on the event loop.
 */
#include "service/warnings/gui/QtWarnanzeige.h"

#include "service/warnings/gui/Warnfensterhilfe.h"
#include "service/warnings/gui/frmBudgetWarnung.h"
#include "service/warnings/gui/frmGeldPopUp.h"
#include "service/warnings/gui/frmKontingentWarnung.h"
#include "service/warnings/gui/frmSuggestBreak.h"
#include "service/warnings/gui/frmTarifWechsel.h"
#include "service/warnings/gui/frmZeitwechsel.h"

#include <cstdio>

namespace tarimon {

QtWarnanzeige::QtWarnanzeige(bool unbeaufsichtigt, Desktopmeldungen* desktop, std::function<void()> tarifgrafik)
    : m_unbeaufsichtigt(unbeaufsichtigt), m_desktop(desktop), m_tarifgrafik(std::move(tarifgrafik))
{
}

QtWarnanzeige::~QtWarnanzeige()
{
    // Any windows still open are deleted, so none outlive the display.
    alleSchliessen();
}

void QtWarnanzeige::drucken(const QString& text)
{
    std::fprintf(stderr, "Vantor Tarimon: %s\n", qPrintable(text));
    // Flushed at once, so the text shows up even if the process ends soon after.
    std::fflush(stderr);
}

void QtWarnanzeige::melden(const QString& ueberschrift, const QString& text)
{
    // An empty heading becomes the product name.
    if (m_desktop)
        m_desktop->melden(ueberschrift.isEmpty() ? QStringLiteral("Vantor Tarimon") : ueberschrift, text);
}

void QtWarnanzeige::zeigen(QWidget* fenster, int hoeher)
{
    // A QPointer turns null once its window is deleted, which happens on close through
    // WA_DeleteOnClose. Dropping those entries here keeps the list from growing with every warning
    // of a long recording.
    m_fenster.removeAll(nullptr);
    m_fenster.append(fenster);
    warnfenster::zeigen(*fenster, hoeher);
}

void QtWarnanzeige::warnungZeigen(const Warnung& warnung, int schliessenNachMs, std::function<void()> abschalten)
{
    // The desktop notice is sent before the unattended check, so it goes out in both modes.
    melden({}, warnung.text);
    if (m_unbeaufsichtigt) {
        drucken(warnung.text);
        return;
    }
    // Centred a little above the middle, where the eye is.
    zeigen(new frmGeldPopUp(warnung, schliessenNachMs, std::move(abschalten)), 13);
}

void QtWarnanzeige::pauseVorschlagen(const Pausenvorschlag& vorschlag, std::function<void()> trennen)
{
    melden({}, vorschlag.text);
    if (m_unbeaufsichtigt) {
        drucken(vorschlag.text + u'\n' + warntexte::PausenErklaerung);
        return;
    }
    auto* fenster = new frmSuggestBreak(vorschlag, std::move(trennen));
    zeigen(fenster);
    // Puts the suggestion above the other warning windows still open.
    fenster->raise();
}

void QtWarnanzeige::alarmZeigen(const Verbrauchsalarm& alarm, std::function<void()> trennen)
{
    melden(alarm.text.ueberschrift, alarm.text.text);
    if (m_unbeaufsichtigt) {
        drucken(alarm.text.ueberschrift + u'\n' + alarm.text.text);
        return;
    }
    zeigen(new frmBudgetWarnung(alarm, std::move(trennen)));
}

void QtWarnanzeige::kontingentZeigen(const Kontingenttext& text)
{
    melden(text.ueberschrift, text.text);
    if (m_unbeaufsichtigt) {
        drucken(text.ueberschrift + u'\n' + text.text);
        return;
    }
    zeigen(new frmKontingentWarnung(text));
}

void QtWarnanzeige::zeitwechselZeigen(const QString& ueberschrift, const QString& text, int schliessenNachMs)
{
    melden(ueberschrift, text);
    if (m_unbeaufsichtigt) {
        // With no heading only the text is printed, so there is no empty first line.
        drucken(ueberschrift.isEmpty() ? text : ueberschrift + u'\n' + text);
        return;
    }
    zeigen(new frmZeitwechsel(ueberschrift, text, schliessenNachMs));
}

void QtWarnanzeige::tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung)
{
    // The message carries no heading, so the desktop notice gets a fixed one.
    melden(QStringLiteral("Tarifzeiten-Wechsel"), meldung.sUhrzeit + u'\n' + meldung.sViertelstunde);
    if (m_unbeaufsichtigt) {
        drucken(meldung.sUhrzeit + u'\n' + meldung.sViertelstunde);
        return;
    }
    zeigen(new frmTarifWechsel(meldung, m_tarifgrafik));
}

void QtWarnanzeige::popupsSchliessen()
{
    for (const QPointer<QWidget>& f : std::as_const(m_fenster)) {
        // Only the money, time and data pop-ups and the time-change notices are removed. Alarms,
        // suggestions and quota notices stay until they are answered. Deleted entries stay in the
        // list as nulls until the next zeigen.
        if (qobject_cast<frmGeldPopUp*>(f.data()) || qobject_cast<frmZeitwechsel*>(f.data()))
            f->deleteLater();
    }
}

void QtWarnanzeige::alleSchliessen()
{
    // Deleted, not closed: a pop-up with "Warner abschalten" ticked would
    // refuse to close.
    for (const QPointer<QWidget>& f : std::as_const(m_fenster)) {
        if (f)
            f->deleteLater();
    }
    // The list is emptied at once, while the queued deletions still run later on the event loop.
    m_fenster.clear();
}

QList<QWidget*> QtWarnanzeige::offeneFenster() const
{
    QList<QWidget*> offen;
    for (const QPointer<QWidget>& f : m_fenster) {
        // Deleted or hidden windows are left out.
        if (f && f->isVisible())
            offen.append(f.data());
    }
    return offen;
}

} // namespace tarimon
