/*
 * Sets up a throw-away profile: six subfolders are made in a fresh temporary folder, HOME and the
 * XDG variables point at them, and the listed TARIMON_* variables are unset. Every variable
 * touched is first noted in m_vorher with its old value, or none, and the destructor writes those
 * back or unsets them. Because setzeUmgebung notes a name only on its first change, later calls
 * keep the value from before the profile.
 */
#include "tests/support/TemporaeresProfil.h"

#include <QDir>

#include <cstdlib>

namespace tarimon::test {

TemporaeresProfil::TemporaeresProfil()
{
    const QString w = m_ordner.path();
    for (const char* sub : {"home", "config", "data", "state", "runtime", "cache"})
        QDir(w).mkpath(QString::fromLatin1(sub));
    // The runtime folder is limited to its owner, as the XDG base directory rules ask of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(w + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setzeUmgebung("HOME", w + "/home");
    setzeUmgebung("XDG_CONFIG_HOME", w + "/config");
    setzeUmgebung("XDG_DATA_HOME", w + "/data");
    setzeUmgebung("XDG_STATE_HOME", w + "/state");
    setzeUmgebung("XDG_RUNTIME_DIR", w + "/runtime");
    setzeUmgebung("XDG_CACHE_HOME", w + "/cache");
    // The TARIMON_* overrides win over the XDG folders; clear any that the
    // calling shell set so the test sees the folders above.
    for (const char* name : {"TARIMON_HOME", "TARIMON_CONFIG", "TARIMON_LAND", "TARIMON_WAEHLVERBINDUNGEN",
                             "TARIMON_SIMULATION", "TARIMON_CAPI_BIBLIOTHEK"}) {
        if (const char* alt = std::getenv(name))
            m_vorher.emplace(name, std::string(alt));
        else
            m_vorher.emplace(name, std::nullopt);
        // Unsetting comes after noting the old value, so the destructor can bring it back.
        unsetenv(name);
    }
}

TemporaeresProfil::~TemporaeresProfil()
{
    for (const auto& [name, wert] : m_vorher) {
        if (wert)
            setenv(name.c_str(), wert->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

QString TemporaeresProfil::wurzel() const
{
    return m_ordner.path();
}

QString TemporaeresProfil::pfad(const QString& relativ) const
{
    return m_ordner.path() + u'/' + relativ;
}

void TemporaeresProfil::setzeUmgebung(const char* name, const QString& wert)
{
    // A name already noted keeps its first old value, so a second call does not lose the value
    // from before the profile.
    if (!m_vorher.count(name)) {
        if (const char* alt = std::getenv(name))
            m_vorher.emplace(name, std::string(alt));
        else
            m_vorher.emplace(name, std::nullopt);
    }
    setenv(name, wert.toLocal8Bit().constData(), 1);
}

} // namespace tarimon::test
