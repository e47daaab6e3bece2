// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of WithInstrument storing its downloads in an archive file
// of the test's own, read back as stored, with the user's settings (the test
// object chosen, the day it was confirmed) in a file of the test's own too.
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "tests/ui/WithInstrument.h"

class WithArchive : public WithInstrument {
protected:
    void SetUp() override {
        previousArchive = std::getenv("VIRAN3K_ARCHIVE");
        ::setenv("VIRAN3K_ARCHIVE", archivePath.toLocal8Bit().constData(), 1);
        ::setenv("VIRAN3K_SETTINGS", settingsPath.toLocal8Bit().constData(), 1);
        WithInstrument::SetUp();
    }
    void TearDown() override {
        WithInstrument::TearDown();
        ::unsetenv("VIRAN3K_SETTINGS");
        ::setenv("VIRAN3K_ARCHIVE", previousArchive.c_str(), 1);
    }

    // The downloads stored, newest first.
    std::vector<archive::DownloadSummary> Stored() {
        archive::ArchiveStore store(archivePath);
        const auto listed = store.list({}, std::nullopt, 100);
        EXPECT_TRUE(listed.ok());
        return listed.ok() ? listed.value() : std::vector<archive::DownloadSummary>{};
    }

    std::string previousArchive;
    QTemporaryDir folder;
    const QString archivePath = folder.filePath(QStringLiteral("archive.sqlite"));
    const QString settingsPath = folder.filePath(QStringLiteral("viran3k.conf"));
};
