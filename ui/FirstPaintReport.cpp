// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FirstPaintReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, int fd) : QObject(&window), fd_(fd) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Told once the paint has been done, from the event loop.
        if (event->type() == QEvent::Paint && fd_ >= 0) {
            QTimer::singleShot(0, this, [this] { Tell(); });
            parent()->removeEventFilter(this);
        }
        return false;
    }

private:
    void Tell() {
        const char line[] = "painted\n";
        [[maybe_unused]] const ssize_t written = ::write(fd_, line, sizeof line - 1);
        ::close(fd_);
        fd_ = -1;
    }

    int fd_;
};

}  // namespace

void ReportFirstPaint(QWidget& window) {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("VIRAN3K_FIRST_PAINT_FD", &ok);
    // Only a descriptor the starter left open, and never the standard three.
    if (!ok || fd <= 2 || ::fcntl(fd, F_GETFD) < 0) return;
    window.installEventFilter(new FirstPaint(window, fd));
}

}  // namespace ui
