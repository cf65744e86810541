// A throw-away user profile for one test: HOME, the XDG folders and every
// TARIMON_* path point into a fresh temporary folder, so no test touches the
// real home. The previous environment is restored when the profile ends.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <string>

namespace tarimon::test {

class TemporaeresProfil {
public:
    TemporaeresProfil();
    ~TemporaeresProfil();
    TemporaeresProfil(const TemporaeresProfil&) = delete;
    TemporaeresProfil& operator=(const TemporaeresProfil&) = delete;

    QString wurzel() const;                     // the temporary folder itself
    QString pfad(const QString& relativ) const; // wurzel() + "/" + relativ
    // Sets an environment variable for the life of the profile.
    void setzeUmgebung(const char* name, const QString& wert);

private:
    QTemporaryDir m_ordner;
    std::map<std::string, std::optional<std::string>> m_vorher;
};

} // namespace tarimon::test
