// The locale of the LC_MONETARY category (LC_ALL, then LC_MONETARY, then
// LANG). Territory AT is Austria, CH Switzerland, everything else counts as
// Germany; the old national symbols of Germany and Austria become "€".
// Monetary data come from localeconv() of that locale, or from the toolkit's
// locale data when the system has not generated the locale.
//
// TARIMON_LAND overrides the locale for tests and demonstrations: a locale
// name ("de_AT", "fr_FR.UTF-8"), optionally followed by ":" and the currency
// symbol the locale should report ("de_AT:ATS" behaves like an Austrian
// system that still names the Schilling).
#pragma once

#include "platform/ports/Gebietsschema.h"

#include <QProcessEnvironment>

namespace tarimon {

class LinuxGebietsschema final : public Gebietsschema {
public:
    explicit LinuxGebietsschema(const QProcessEnvironment& umgebung = QProcessEnvironment::systemEnvironment());

    Waehrungsformat waehrungsformat() const override { return m_format; }
    // The locale name the values were read from ("C" when none is set).
    QString gebietsname() const { return m_name; }

    // The country of a locale name ("de_CH.UTF-8" -> Schweiz).
    static Land landAusGebietsname(const QString& name);
    // "DM"/"DEM" in Germany and "öS"/"ÖS"/"ATS" in Austria become "€";
    // every other symbol stays as it is.
    static QString alteWaehrungErsetzt(Land land, const QString& symbol);

private:
    QString m_name;
    Waehrungsformat m_format;
};

} // namespace tarimon
