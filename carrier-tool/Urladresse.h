// The addresses the editor opens from a carrier's data ("Senden...",
// "Wechseln zu", "Wählen"). The data may come from a file someone mailed, so
// only web pages (http, https), a bare mail address and a telephone number
// are opened; anything else (file:, a command of the desktop, mailto: with
// added headers) is refused.
#pragma once

#include <QUrl>

#include <optional>

namespace tarimon::carrier {

// "www.beispiel.de" and "https://..." -> the web address; nothing for other schemes.
std::optional<QUrl> webadresse(const QString& text);
// "info@beispiel.de" -> mailto:info@beispiel.de; nothing for anything but a bare address.
std::optional<QUrl> mailadresse(const QString& text);
// Digits, blanks, "+", "-", "/" and parentheses -> tel:<digits>.
std::optional<QUrl> telefonadresse(const QString& text);

// The port that hands an address to the desktop.
class Urloeffner {
public:
    virtual ~Urloeffner() = default;
    virtual bool oeffnen(const QUrl& adresse) = 0;
};

} // namespace tarimon::carrier
