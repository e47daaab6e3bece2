// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An archive of sample downloads, a seam that answers as a test tells it
// and remembers what it was asked, and a place for the windows' pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "archive/ArchiveStore.h"
#include "ui/archive/ArchiveUiSeam.h"
#include "ui/archive/ArchiveWindow.h"

namespace archive::ui::testing {

struct SeamLog {
    bool answer = true;
    std::optional<QString> chosenFile;
    QStringList questions;
    QStringList errors;
    // The reason given when a deletion, a restoring or a change asks why;
    // none cancels. What each asked for, in order.
    std::optional<QString> reason;
    std::vector<ReasonFor> reasonsAsked;

    ArchiveUiSeam Seam() {
        return {[this](const QString& question) {
                    questions << question;
                    return answer;
                },
                [this](const QString&, const QString&, const QString&) { return chosenFile; },
                [this](const QString& message) { errors << message; },
                [this](ReasonFor what, const QString& question) {
                    reasonsAsked.push_back(what);
                    questions << question;
                    return reason;
                }};
    }
};

class ArchiveUiTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
    ArchiveStore store_{path_};
    SeamLog log_;
};

// Three downloads of four results each, the 1st to the 3rd of September
// 2026 at 7:00 (UTC+3), each described "part"; ids 1 to 3 in a new archive.
void StoreParts(ArchiveStore& store);

// Processes events until the window has nothing of the archive to wait
// for (its lists are read on workers); false when that takes a minute.
bool WaitForList(const ArchiveWindow& window);

// The path of the archive the worker reads, asked of the worker itself;
// empty when it does not answer within a minute.
QString PathThrough(ArchiveWorker& worker);

// Answers the next modal dialog when it shows (its exec() holds the
// caller), then sets answered; gives up after a minute.
void WhenModal(std::function<void(QWidget&)> answer, bool& answered);

// Processes events until done, or a minute has passed.
bool WaitFor(const std::function<bool()>& done);

// Saves the widget's picture as name.png under archive-pictures/ in the
// working folder, to be looked at, and returns it.
QImage Picture(QWidget& widget, const QString& name);

}  // namespace archive::ui::testing
