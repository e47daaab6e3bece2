// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The longest gap between ticks of a 10 ms timer on the thread that made
// it: how long that thread (the windows') was held while events were
// processed.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

class StallProbe {
public:
    StallProbe() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    qint64 longestMs() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// The longest stall the windows may show.
inline constexpr qint64 LongestStallMs = 100;
