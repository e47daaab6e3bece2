// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/VisibleText.h"

#include <algorithm>

namespace text {

namespace {

bool IsControl(char c) {
    // char may be signed: without the cast a Cyrillic byte such as 0xC0 would be negative, compare
    // below 0x20 and be taken for a control byte.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsForbiddenInFileName(char c) {
    return IsControl(c) || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

bool IsDirectionControl(QChar c) {
    const char16_t unit = c.unicode();
    return unit == 0x200E || unit == 0x200F || unit == 0x061C ||
           (unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069);
}

}  // namespace

std::string VisibleName(std::string_view bytes) {
    std::string visible(bytes);
    std::replace_if(visible.begin(), visible.end(), IsControl, '?');
    return visible;
}

std::string VisibleFileStem(std::string_view nameBytes) {
    // Without a zero byte find gives npos and substr keeps the whole name. The cut must precede
    // the replacement below, which would turn the zero byte into '_' and keep what follows it.
    std::string stem(nameBytes.substr(0, nameBytes.find('\0')));
    if (stem.empty()) return "_";
    std::replace_if(stem.begin(), stem.end(), IsForbiddenInFileName, '_');
    if (stem.front() == '.') stem.front() = '_';
    return stem;
}

QString WithoutDirectionControls(const QString& text) {
    QString shown = text;
    shown.removeIf(IsDirectionControl);
    return shown;
}

}  // namespace text
