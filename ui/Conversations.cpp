// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Conversations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QTimer>
#include <limits>

#include "ui/WaitOffThread.h"

namespace ui {

namespace {

// Runs an exchange with the instrument off the calling thread, while that thread waits and shows
// progress. ReadResults, ReadScales and WriteScale each mark the object busy and hand their work
// to RunInBackground. Both sides share one instrument::Watch: the exchange is given it, the
// refresh timer reads its counters for the label, and a cancel sets its flag. The scale exchanges
// are then passed to the journal, while results are not.
constexpr int ProgressRefreshMs = 100;

// Runs work on a worker thread and waits for it in a local event loop.
template <class Result>
Result RunInBackground(QWidget* owner, bool countsRecords, std::chrono::milliseconds delay,
                       const std::function<Result(instrument::Watch&)>& work) {
    // The work and the dialog's lambdas refer to this local, so the work must have ended before
    // this function returns.
    instrument::Watch watch;
    QProgressDialog progress(owner);
    progress.setWindowTitle(QApplication::applicationName());
    progress.setCancelButtonText(QCoreApplication::translate("Conversations", "Отмена"));
    // An empty range gives a busy bar without a percentage; the counts stand in the label.
    progress.setRange(0, 0);
    // Shown by the refresh timer below, not by the dialog's own timer.
    progress.setMinimumDuration(std::numeric_limits<int>::max());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.hide();
    QObject::connect(&progress, &QProgressDialog::canceled, [&watch] { watch.cancel = true; });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        // Escape and the close box cancel too, without the signal.
        if (progress.wasCanceled()) watch.cancel = true;
        progress.setLabelText(ProgressText(countsRecords, watch));
        if (!progress.isVisible()) progress.show();
    });
    // A short exchange ends before the delay and shows no dialog. The first tick comes one
    // interval after the delay: with 500 ms the dialog appears at about 600 ms. With refresh as
    // the context, a shot still pending is dropped when the timer is destroyed.
    QTimer::singleShot(delay, &refresh, [&refresh] { refresh.start(ProgressRefreshMs); });

    Result result = WaitOffThread<Result>([&] { return work(watch); }, &progress);
    // Stopped before the dialog is hidden, since a tick that finds it hidden shows it again.
    refresh.stop();
    progress.hide();
    return result;
}

// A conversation without a given port is journaled with an empty port name.
QString PortText(const std::optional<std::string>& port) {
    return QString::fromStdString(port.value_or(std::string()));
}

}  // namespace

// Clears the flag on every way out, exceptions included. It does not nest: the end of an inner one
// would clear the flag while the outer still runs, and a copy would do the same, so copying is
// deleted.
struct Conversations::Running {
    explicit Running(bool& busy) : busy_(busy) { busy_ = true; }
    ~Running() { busy_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    bool& busy_;
};

// A negative announced count means the total is not known, and only the received count is shown.
// With 3 received and 10 announced the text ends in "3 из 10"; with -1 announced it ends in "3".
QString ProgressText(bool countsRecords, const instrument::Watch& watch) {
    if (!countsRecords)
        return QCoreApplication::translate("Conversations", "Получено байт: %1")
            .arg(watch.bytes.load());
    const int64_t announced = watch.announced.load();
    const QString received = QString::number(watch.records.load());
    return announced < 0
               ? QCoreApplication::translate("Conversations", "Получено результатов: %1")
                     .arg(received)
               : QCoreApplication::translate("Conversations", "Получено результатов: %1 из %2")
                     .arg(received)
                     .arg(announced);
}

instrument::ResultsDownload Conversations::ReadResults(QWidget* owner,
                                                       const std::optional<std::string>& port) {
    const Running running(busy_);
    return RunInBackground<instrument::ResultsDownload>(
        owner, true, progressDelay_,
        [&](instrument::Watch& watch) { return instrument_.ReadResults(port, &watch); });
}

instrument::ScalesDownload Conversations::ReadScales(QWidget* owner,
                                                     const std::optional<std::string>& port) {
    const Running running(busy_);
    instrument::ScalesDownload download = RunInBackground<instrument::ScalesDownload>(
        owner, false, progressDelay_,
        [&](instrument::Watch& watch) { return instrument_.ReadScales(port, &watch); });
    // Journaled on the calling thread with busy_ still set, because running is destroyed only on
    // return.
    Journal(archive::ReadScales(PortText(port), download));
    return download;
}

instrument::ScaleWrite Conversations::WriteScale(
    QWidget* owner, const std::optional<std::string>& port,
    std::function<instrument::TScaleRecord()> composeRecord) {
    const Running running(busy_);
    std::vector<instrument::TScaleRecord> sent;
    // Keeps a copy of each composed record for the journal. When composeRecord throws, nothing is
    // added and the exception passes on through the exchange.
    const auto composeKept = [&composeRecord, &sent] {
        sent.push_back(composeRecord());
        return sent.back();
    };
    try {
        const instrument::ScaleWrite write = RunInBackground<instrument::ScaleWrite>(
            owner, false, progressDelay_, [&](instrument::Watch& watch) {
                return instrument_.WriteScale(port, composeKept, &watch);
            });
        Journal(archive::WrittenScale(PortText(port), write, sent));
        return write;
    } catch (...) {
        // Composing the record failed after the tester had answered.
        Journal(archive::RefusedScale(PortText(port)));
        throw;
    }
}

void Conversations::Journal(const archive::ScaleExchange& exchange) const {
    if (journal_) journal_(exchange);
}

}  // namespace ui
