// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lab's logo at the head of a protocol. Its path is typed by the
// operator and kept in the settings, so it may name anything: it is read
// only from a regular file of a picture's size (a FIFO, a device or a huge
// file would hold the protocol without end), and a protocol whose logo
// cannot be had is issued without it, the caller told why.
#include <QImage>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace documents {

// The most a logo file may hold.
constexpr size_t LogoLimit = 8 * 1024 * 1024;

struct LogoLeftOut {
    enum class Why {
        Unreadable,   // it could not be opened or read
        NotAFile,     // a FIFO, a device, a folder
        TooLarge,     // more than LogoLimit bytes
        NotAPicture,  // no picture format Qt reads
    };
    Why why = Why::Unreadable;
    std::string reason;  // the system's words for Unreadable and NotAFile

    bool operator==(const LogoLeftOut&) const = default;
};

struct Logo {
    QImage picture;  // null when left out
    std::optional<LogoLeftOut> leftOut;
};

// The picture in the file at `path`; an empty path is no logo, nothing left out.
Logo LoadLogo(const QString& path);

// The reason in words, for the caller's message: "not a picture", the
// system's words, ...
QString ReasonText(const LogoLeftOut& leftOut);

// Why the logo at `path` would be left out of a protocol; none when it goes in
// (or none is set).
std::optional<LogoLeftOut> LogoLeftOutOf(const QString& path);

}  // namespace documents
