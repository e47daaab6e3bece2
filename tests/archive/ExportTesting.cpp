// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/archive/ExportTesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>

#include "tests/archive/ArchiveFiles.h"
#include "tools/archive-bench/SampleDownloads.h"

namespace archive::testing {

// The downloads' texts are single-byte Cyrillic, as a download holds them, and the times have
// fixed offsets, so exports come out alike on any machine. A result is given as scale, raw value
// and decimals. The export tests spell out these values and count on three results before one, so
// a change here has to be carried into them.
std::vector<Download> ExportSamples() {
    Download first = samples::MakeDownload(
        {{"H;\"\xd0", 455, 1}, {"\xd2\xc2", -5, 2}, {"HB", 212, 0}},
        QDateTime(QDate(2026, 6, 2), QTime(14, 5, 9), QTimeZone(3 * 3600)),
        "\xc2\xe0\xeb \"\xc1\", \xef\xe0\xf0\xf2\xe8\xff; 7\r\n\xe2\xf2\xee\xf0\xe0\xff",
        "\xcf\xe5\xf2\xf0\xee\xe2, \xc8.");
    Download second = samples::MakeDownload(
        {{"A,B", 7, 2}}, QDateTime(QDate(2026, 6, 3), QTime(8, 0), QTimeZone(0)), "plain", "");
    return {first, second};
}

QByteArray ExpectStoppedWrite(const StoppableWrite& write, const QString& suffix,
                              std::size_t stopAt, const std::vector<std::size_t>& told,
                              bool written) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh") + suffix);
    const QString existing = dir.filePath(QStringLiteral("existing") + suffix);
    WriteFile(existing, "old contents");
    for (const QString& path : {fresh, existing}) {
        std::vector<std::size_t> calls;
        // The call is recorded before it is answered, so with stopAt 2 the first answer is 1 < 2,
        // true, and the second 2 < 2, false. A writer that asked again after the refusal would
        // lengthen the list and fail the comparison below.
        const auto error = write(path, [&](std::size_t count) {
            calls.push_back(count);
            return calls.size() < stopAt;
        });
        // Being stopped is the caller's wish, so the writer must not report it as an error.
        EXPECT_FALSE(error.has_value()) << path.toStdString();
        // With told {3, 4}, a stop at 1 expects {3}, and a stop at 3 expects both counts, as min()
        // keeps the range within the vector.
        EXPECT_EQ(calls, std::vector<std::size_t>(told.begin(),
                                                  told.begin() + std::min(stopAt, told.size())));
    }
    EXPECT_EQ(QFile::exists(fresh), written);
    // Equal bytes show that the old contents were replaced whole, with nothing of them left behind
    // the new end.
    if (written)
        EXPECT_EQ(FileBytes(existing), FileBytes(fresh));
    else
        EXPECT_EQ(FileBytes(existing), QByteArray("old contents"));
    // Nothing half-written beside them, hidden or not.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The existing file is there in either case, and the fresh one joins it when written. Any
    // further file is a leftover of the writer.
    EXPECT_EQ(left.size(), written ? 2 : 1) << left.join(' ').toStdString();
    return written ? FileBytes(fresh) : QByteArray();
}

QByteArray ReadWithLibreOffice(const QString& path, const QStringList& options) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) return {};
    QTemporaryDir out;
    QProcess process;
    // A user profile of its own in the temporary folder keeps the run apart from the user's
    // settings and from a LibreOffice already open.
    process.start(
        office, QStringList{QStringLiteral("-env:UserInstallation=file://") + out.filePath("user"),
                            QStringLiteral("--headless")} +
                    options +
                    QStringList{QStringLiteral("--convert-to"), QStringLiteral("fods"),
                                QStringLiteral("--outdir"), out.path(), path});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The converter keeps the base name and changes the last suffix, hostile.csv becoming
    // hostile.fods. The bytes are read before out goes out of scope and removes the folder.
    QFile converted(out.filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".fods")));
    EXPECT_TRUE(converted.open(QIODevice::ReadOnly)) << converted.fileName().toStdString();
    return converted.readAll();
}

}  // namespace archive::testing
