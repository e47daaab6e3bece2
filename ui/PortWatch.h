// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Notices serial devices plugged in or pulled out: udev's news, and a watch
// on the folders the ports' devices live in (/dev, /dev/serial/by-id and
// the folder of each device chosen), which also sees a link or a
// pseudo-terminal come and go. A burst of changes is told once, a moment
// after it settles, when udev has named the device and set its rights, and
// at the latest a second after it began.
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "ports/DeviceEvents.h"

namespace ui {

class PortWatch : public QObject {
    Q_OBJECT
public:
    explicit PortWatch(QObject* parent = nullptr);

    // The devices the ports stand for now: their folders are watched too.
    void WatchDevices(const std::vector<std::string>& devices);

signals:
    void Changed();

private:
    void touched();

    ports::DeviceEvents events_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QFileSystemWatcher folders_;
    QTimer settle_;
    QElapsedTimer burst_;  // since the first change the settle timer waits for
};

}  // namespace ui
