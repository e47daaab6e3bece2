// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PortWatch.h"

#include <QFileInfo>
#include <algorithm>

#include "instrument/TcpLine.h"

namespace ui {

namespace {

constexpr int SettleMs = 300;
// A folder that never settles (pseudo-terminals opened again and again in
// /dev/pts) is told this long after its burst began all the same.
constexpr qint64 LongestWaitMs = 1000;

}  // namespace

PortWatch::PortWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &PortWatch::Changed);
    if (events_.Descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(events_.Descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            if (events_.Drain()) touched();
        });
    }
    connect(&folders_, &QFileSystemWatcher::directoryChanged, this, &PortWatch::touched);
    WatchDevices({});
}

void PortWatch::touched() {
    if (!settle_.isActive()) burst_.start();
    settle_.start(
        static_cast<int>(std::clamp<qint64>(LongestWaitMs - burst_.elapsed(), 0, SettleMs)));
}

void PortWatch::WatchDevices(const std::vector<std::string>& devices) {
    QStringList folders{QStringLiteral("/dev"), QStringLiteral("/dev/serial/by-id")};
    for (const std::string& device : devices) {
        if (device.empty() || instrument::IsNetworkDevice(device)) continue;
        // The nearest folder that exists: a folder made later shows there.
        QString folder = QFileInfo(QString::fromStdString(device)).absolutePath();
        // Climbs until a folder exists, stopping at the root: /dev/a/b/port gives /dev when /dev/a
        // is absent.
        while (!QFileInfo(folder).isDir() && folder != QStringLiteral("/"))
            folder = QFileInfo(folder).absolutePath();
        folders << folder;
    }
    folders.removeDuplicates();
    // The new set replaces the old one, so folders of devices no longer chosen drop out.
    const QStringList watched = folders_.directories();
    if (!watched.isEmpty()) folders_.removePaths(watched);
    // A folder absent now is skipped and gets another chance at the next call.
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir()) folders_.addPath(folder);
}

}  // namespace ui
