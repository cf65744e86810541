// The warning windows of one recording on the desktop. Without a screen
// (nobody can see or close them) each window's texts go to the terminal
// instead and nothing waits: the break suggestion goes on ("Fortsetzen"),
// which hangs nothing up.
#pragma once

#include "platform/ports/Desktopmeldungen.h"
#include "service/warnings/Warnanzeige.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tarimon {

class QtWarnanzeige final : public Warnanzeige {
public:
    // `tarifgrafik` opens the tariff graph from the tariff-change notice;
    // empty: not offered.
    // `desktop`: each warning also goes to the desktop's notification
    // service; nothing: only the windows.
    explicit QtWarnanzeige(bool unbeaufsichtigt, Desktopmeldungen* desktop = nullptr,
                           std::function<void()> tarifgrafik = {});
    ~QtWarnanzeige() override;

    void warnungZeigen(const Warnung& warnung, int schliessenNachMs, std::function<void()> abschalten) override;
    void pauseVorschlagen(const Pausenvorschlag& vorschlag, std::function<void()> trennen) override;
    void alarmZeigen(const Verbrauchsalarm& alarm, std::function<void()> trennen) override;
    void kontingentZeigen(const Kontingenttext& text) override;
    void zeitwechselZeigen(const QString& ueberschrift, const QString& text, int schliessenNachMs) override;
    void tarifwechselZeigen(const tarife::Tarifwechselmeldung& meldung) override;
    void popupsSchliessen() override;
    void alleSchliessen() override;

    // The windows open now (for the tests).
    QList<QWidget*> offeneFenster() const;

private:
    void zeigen(QWidget* fenster, int hoeher = 0);
    static void drucken(const QString& text);
    void melden(const QString& ueberschrift, const QString& text);

    bool m_unbeaufsichtigt;
    Desktopmeldungen* m_desktop;
    std::function<void()> m_tarifgrafik;
    QList<QPointer<QWidget>> m_fenster;
};

} // namespace tarimon
