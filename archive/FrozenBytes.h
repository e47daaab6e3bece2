// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1251 bytes kept in JSON one for one as the characters
// U+0000–U+00FF, so that every byte comes back, the one Windows-1251
// leaves undefined too: how a protocol revision freezes typed texts.
#include <QJsonValue>
#include <QString>
#include <optional>
#include <string>

namespace archive {

QString FrozenBytesText(const std::string& bytes);
// None when the value is no text of such characters.
std::optional<std::string> ThawedBytes(const QJsonValue& value);

}  // namespace archive
