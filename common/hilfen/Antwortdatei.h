// Answers for dialogs, read from a file instead of asked: for unattended
// runs (a kiosk, a test rig, a script) where nobody sits at the screen. The
// file is named by the environment variable TARIMON_ANTWORTDATEI; it is UTF-8
// text with one answer per line, "Dialog.Feld=Wert", blank lines and lines
// starting with "#" ignored. Each program documents the keys it reads.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tarimon {

class Antwortdatei {
public:
    // Nothing when the file cannot be read; a malformed line is an error
    // text naming its number.
    static std::optional<Antwortdatei> lesen(const QString& pfad, QString* fehler = nullptr);
    static std::optional<Antwortdatei> ausText(const QString& text, QString* fehler = nullptr);

    // The answer, or nothing when the file does not give one.
    std::optional<QString> antwort(const QString& schluessel) const;
    bool hatAntwortenFuer(const QString& dialog) const;

private:
    QHash<QString, QString> m_antworten; // keys case-folded
};

} // namespace tarimon
