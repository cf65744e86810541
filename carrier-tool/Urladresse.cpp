/*
 * Turns a carrier's contact texts into URLs to open; each function gives nothing unless the text
 * has its one allowed form.
 */
#include "carrier-tool/Urladresse.h"

#include <QRegularExpression>

namespace tarimon::carrier {

std::optional<QUrl> webadresse(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (!t.contains(QStringLiteral("://")))
        t.prepend(QStringLiteral("http://"));
    const QUrl url(t, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return std::nullopt;
    return url;
}

std::optional<QUrl> mailadresse(const QString& text)
{
    // One local part, one domain with a dot, nothing that a mail program
    // would read as more than the address.
    static const QRegularExpression adresse(
        QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+$)"));
    const QString t = text.trimmed();
    if (!adresse.match(t).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(t);
    return url;
}

std::optional<QUrl> telefonadresse(const QString& text)
{
    static const QRegularExpression nummer(QStringLiteral(R"(^\+?[0-9 ()/\-]+$)"));
    const QString t = text.trimmed();
    if (!nummer.match(t).hasMatch())
        return std::nullopt;
    QString ziffern = t;
    // Separators are removed, so "+49 (30) 123-45" gives "tel:+493012345"; a text of only
    // separators or a lone "+" gives nothing.
    ziffern.remove(QRegularExpression(QStringLiteral(R"([ ()/\-])")));
    if (ziffern.isEmpty() || ziffern == u"+")
        return std::nullopt;
    return QUrl(QStringLiteral("tel:") + ziffern);
}

} // namespace tarimon::carrier
