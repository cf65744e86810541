// The system user's name.
#include "service/users/Systembenutzer.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace tarimon::benutzer {

QString systembenutzername()
{
    // sysconf returns -1 when the system sets no limit; a fixed buffer size is then used.
    long groesse = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (groesse <= 0)
        groesse = 16384;
    std::vector<char> puffer(static_cast<std::size_t>(groesse));
    passwd eintrag{};
    passwd* gefunden = nullptr;
    // A call error, a missing entry or a missing name all give an empty string.
    if (getpwuid_r(geteuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) != 0 || !gefunden ||
        !gefunden->pw_name)
        return {};
    return QString::fromLocal8Bit(gefunden->pw_name);
}

} // namespace tarimon::benutzer
