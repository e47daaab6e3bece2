#pragma once
// Windows-1251 bytes to and from Qt's text, for display and search only:
// the archive keeps the bytes as they came.
#include <QString>
#include <string>
#include <string_view>

namespace archive {

QString FromCp1251(std::string_view bytes);
// A character Windows-1251 cannot hold becomes '?'.
std::string ToCp1251(const QString& text);

}  // namespace archive
