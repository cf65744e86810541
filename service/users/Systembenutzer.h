// The name of the system user the service runs as, from the password
// database (not from $USER, which anyone can set); empty when unknown.
#pragma once

#include <QString>

namespace tarimon::benutzer {

QString systembenutzername();

} // namespace tarimon::benutzer
