#pragma once

#include <QString>
#include <string>

namespace office {

inline QString qs(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

inline std::string us(const QString &text)
{
    return text.toStdString();
}

// A message of the system: "\r" stands for a line break.
inline QString messageText(const std::string &utf8)
{
    return qs(utf8).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace office
