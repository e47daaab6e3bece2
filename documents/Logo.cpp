// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/Logo.h"

#include <QCoreApplication>

#include "files/RegularFile.h"

namespace documents {

Logo LoadLogo(const QString& path) {
    if (path.isEmpty()) return {};
    // At most LogoLimit bytes are wanted, so a huge file costs no more than the limit to turn
    // down.
    const files::ReadResult read = files::ReadRegularFile(path, LogoLimit);
    using Why = LogoLeftOut::Why;
    // No bytes and an error number means the system refused; no bytes and no error number means
    // the path names something other than a regular file.
    if (!read.bytes)
        return {{}, LogoLeftOut{read.error != 0 ? Why::Unreadable : Why::NotAFile, read.reason}};
    // Tested before decoding, so a file cut at the limit is not taken for a whole picture.
    if (read.truncated) return {{}, LogoLeftOut{Why::TooLarge, {}}};
    QImage picture;
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(read.bytes->data()),
                              static_cast<int>(read.bytes->size())))
        return {{}, LogoLeftOut{Why::NotAPicture, {}}};
    return {picture, std::nullopt};
}

QString ReasonText(const LogoLeftOut& leftOut) {
    switch (leftOut.why) {
        case LogoLeftOut::Why::TooLarge:
            // 8388608 bytes divided by 1048576 gives the 8 shown.
            return QCoreApplication::translate("Logo", "файл больше %1 МБ")
                .arg(LogoLimit / (1024 * 1024));
        case LogoLeftOut::Why::NotAPicture:
            return QCoreApplication::translate("Logo", "в файле нет изображения");
        case LogoLeftOut::Why::Unreadable:
        case LogoLeftOut::Why::NotAFile:
            break;
    }
    // These two cases carry the system's words; the others leave the reason empty and are worded
    // above.
    return QString::fromLocal8Bit(leftOut.reason.c_str());
}

std::optional<LogoLeftOut> LogoLeftOutOf(const QString& path) {
    return LoadLogo(path).leftOut;
}

}  // namespace documents
