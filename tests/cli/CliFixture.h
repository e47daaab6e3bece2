// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window and viran3k-cli on one simulated instrument (COM1) and one
// archive file, in a folder of the test's own.
#include <QMap>

#include "tests/cli/CliRun.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/WithInstrument.h"

class CliFixture : public WithInstrument {
protected:
    void SetUp() override {
        // Before the window opens its archive.
        ::setenv("VIRAN3K_ARCHIVE", ArchivePath().toLocal8Bit().constData(), 1);
        WithInstrument::SetUp();
    }

    QString ArchivePath() const { return folder.File(QStringLiteral("archive.sqlite")); }

    // COM1 is the simulator, the archive the window's.
    QMap<QString, QString> Environment() const {
        return {{QStringLiteral("VIRAN3K_COM1"), QString::fromStdString(instrument.SlavePath())},
                {QStringLiteral("VIRAN3K_ARCHIVE"), ArchivePath()},
                // "," between CSV fields and "." in numbers, whatever the machine's.
                {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}};
    }

    CliRun Cli(const QStringList& arguments) const { return RunCli(arguments, Environment()); }

    TempFolder folder;
};
