// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A protocol's number as it is printed: the station's prefix and the
// station's own sequence, "ЛНК2-0017". Each station of a lab has a prefix
// of its own, so its numbers are unique in the lab without asking anyone.
// Protocols issued before stations had prefixes have none and print the
// sequence alone, "17".
#include <QString>
#include <cstdint>
#include <optional>

namespace archive {

struct ProtocolNumber {
    QString prefix{};
    int64_t sequence = 0;

    bool operator==(const ProtocolNumber&) const = default;
};

// "ЛНК2-0017"; "17" without a prefix.
QString DesignationOf(const ProtocolNumber& number);

// What a user typed to find a protocol: "ЛНК2-0017", "лнк2-17" (the prefix
// in any case) or "17" (the sequence under any prefix, prefix empty).
std::optional<ProtocolNumber> ParseProtocolNumber(const QString& typed);

// A prefix a station may take: 1 to 12 letters and digits of Windows-1251
// (the exports' encoding), hyphens only between them.
bool IsProtocolPrefix(const QString& prefix);
constexpr int LongestProtocolPrefix = 12;

// The prefix a station is offered before it chose one: its name's letters
// and digits in capitals, hyphens kept between them, the end of the name
// where it is longer than a prefix may be; "ST" for a name without any.
QString DefaultProtocolPrefix(const QString& stationName);

}  // namespace archive
