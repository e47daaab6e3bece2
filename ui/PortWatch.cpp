// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PortWatch.h"

#include <QFileInfo>

#include "instrument/TcpLine.h"

namespace ui {

namespace {

// Each event restarts the timer: events at 0, 100 and 250 ms give one Changed at about 550 ms.
constexpr int SettleMs = 300;

}  // namespace

PortWatch::PortWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &PortWatch::Changed);
    // Without a valid descriptor there is no notifier, and the folder watches alone report
    // changes.
    if (events_.Descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(events_.Descriptor(), QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            if (events_.Drain()) settle_.start();
        });
    }
    connect(&folders_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    // Starts with the two standing folders, before any device is known.
    WatchDevices({});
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
