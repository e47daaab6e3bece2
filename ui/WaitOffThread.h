// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work the window must have done before it goes on (a file written, then
// the next question asked), run on a thread of its own while the window
// thread goes on painting in a local event loop. The operator's input is
// held back meanwhile, but for the window allowed, under a busy cursor.
#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "ui/InputHold.h"

namespace ui {

// What work returned; what it threw is thrown again here.
template <class Result>
Result WaitOffThread(const std::function<Result()>& work, QWidget* allowed = nullptr) {
    std::optional<Result> result;
    std::exception_ptr failure;
    QEventLoop loop;
    const InputHold hold(allowed);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::thread worker([&] {
        try {
            result.emplace(work());
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    QApplication::restoreOverrideCursor();
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

}  // namespace ui
