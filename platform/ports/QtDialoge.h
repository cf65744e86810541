// The message boxes of the toolkit: modal, with German button texts ("Ja",
// "Nein", "OK", "Abbrechen") and the text always shown as plain text, so a
// connection name or file name in a message is never read as markup.
#pragma once

#include "platform/ports/Dialoge.h"

#include <QPointer>
#include <QWidget>

namespace tarimon {

class QtDialoge final : public Dialoge {
public:
    // Boxes are centred on `elternfenster`, or on the active window when
    // there is none. `unbeaufsichtigt`: nobody can see or answer a box (the
    // offscreen platform); each box is written to the terminal and answered
    // with its default button, instead of stopping the program for good.
    explicit QtDialoge(QWidget* elternfenster = nullptr, bool unbeaufsichtigt = false);

    Antwort zeige(const Meldung& meldung) override;
    bool hinweisZeigen(const Meldung& meldung) override;
    bool unbeaufsichtigt() const override { return m_unbeaufsichtigt; }
    std::optional<QString> ordnerWaehlen(const QString& titel, const QString& startordner) override;

private:
    QWidget* eltern() const;

    QPointer<QWidget> m_elternfenster;
    bool m_unbeaufsichtigt = false;
};

} // namespace tarimon
