// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Conversation.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "ports/PortSettings.h"
#include "ports/PortState.h"

namespace cli {

namespace {

// Chooses the port, runs a conversation with the instrument under Ctrl+C and a progress line, and
// turns a failed start into messages and an exit code. The conversation stays on the calling
// thread; on a terminal Converse adds a second thread that draws the counters of
// instrument::Watch. Ctrl+C reaches the same Watch through this pointer, which the whole process
// shares, so two conversations must not run at once.
std::atomic<bool>* interruptTarget = nullptr;

// Does no more than store a flag, since a signal can arrive while the interrupted code holds a
// lock.
extern "C" void StopOnInterrupt(int) {
    if (interruptTarget) interruptTarget->store(true);
}

// Ctrl+C stops the conversation as "Отмена" does, for as long as this lives.
class InterruptStops {
public:
    explicit InterruptStops(std::atomic<bool>& cancel) {
        // Set before the handler is installed, so that the first Ctrl+C already finds its target;
        // the destructor undoes the two in reverse order.
        interruptTarget = &cancel;
        struct sigaction action {};
        action.sa_handler = StopOnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptStops() {
        sigaction(SIGINT, &previous_, nullptr);
        interruptTarget = nullptr;
    }
    // A copy would restore the old handler and clear the target while the other object still
    // lives.
    InterruptStops(const InterruptStops&) = delete;
    InterruptStops& operator=(const InterruptStops&) = delete;

private:
    struct sigaction previous_ {};
};

// `what` needs two place markers, first for the records received, then for the number announced. A
// negative `announced` is drawn as "?". The escape sequence erases the rest of the line, so a
// shorter text leaves no tail.
void DrawProgress(const Console& console, const instrument::Watch& watch, const QString& what) {
    const int64_t announced = watch.announced.load();
    const QString line =
        QString(what)
            .arg(watch.records.load())
            .arg(announced >= 0 ? QString::number(announced) : QStringLiteral("?"));
    std::fputs(("\r" + line + "\x1b[K").toUtf8().constData(), console.err);
    std::fflush(console.err);
}

}  // namespace

std::optional<PortChoice> ChoosePort(const QString& given) {
    // Upper case serves the port names only, so "com2" works; a path keeps its case below.
    const std::string name = given.toUpper().toStdString();
    if (const std::string device = ports::DevicePathFor(name); !device.empty())
        return PortChoice{name, name, device};
    if (!given.startsWith(QLatin1Char('/')) && !given.startsWith(QLatin1String("tcp://")))
        return std::nullopt;
    const std::string path = given.toLocal8Bit().toStdString();
    ::setenv("VIRAN3K_COM1", path.c_str(), 1);
    return PortChoice{"COM1", path, path};
}

QCommandLineOption PortOption() {
    return {"port",
            QCoreApplication::translate(
                "viran3k-cli",
                "Порт: COM1–COM4, путь к устройству или tcp://узел:порт (по умолчанию COM1)."),
            "NAME", "COM1"};
}

std::optional<PortChoice> ChosenPort(const QCommandLineParser& parser, const Console& console) {
    const QString given = parser.value(QStringLiteral("port"));
    const std::optional<PortChoice> port = ChoosePort(given);
    if (!port)
        Say(console,
            QCoreApplication::translate(
                "viran3k-cli",
                "Неизвестный порт «%1»: нужен COM1–COM4, путь к устройству или tcp://узел:порт.")
                .arg(given));
    return port;
}

Line::Line(const instrument::Durations& durations)
    : silent_(std::fopen("/dev/null", "w")),
      shown_(silent_),
      instrument_(line_, shown_, clock_, durations.quietWindow, ports::DevicePathFor) {}

Line::~Line() {
    if (silent_) std::fclose(silent_);
}

// `conversation` must not throw once the progress thread runs: destroying a thread that was not
// joined ends the process.
void Converse(const Console& console, instrument::Watch& watch, const QString& what,
              const std::function<void()>& conversation) {
    InterruptStops interrupt(watch.cancel);
    if (!console.errIsTerminal) return conversation();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread progress([&] {
        std::unique_lock lock(mutex);
        // Nothing for a short conversation, as in the window.
        if (finished.wait_for(lock, console.durations.progressDelay, [&] { return done; })) return;
        do DrawProgress(console, watch, what);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; }));
        // The last drawing in the loop can be 100 ms old, so the final counts are drawn once more
        // before the line is closed.
        DrawProgress(console, watch, what);
        std::fputs("\n", console.err);
    });
    conversation();
    {
        // Changed under the mutex, so the thread cannot test `done`, miss the notification and
        // then wait out its full interval.
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    // The thread uses this function's locals by reference, so it has to end before they do; its
    // newline also comes before the caller's next message.
    progress.join();
}

std::optional<ExitCode> ExchangeFailure(const Console& console, const PortChoice& port,
                                        const instrument::ExchangeStart& start) {
    using instrument::ExchangeOutcome;
    if (start.outcome == ExchangeOutcome::PortFailure) {
        // The cause, where the line gave one: a device that is missing, not
        // the user's, held, or a device server that refused or is not found.
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Error RS 232: порт %1 (%2) не открывается.")
                .arg(QString::fromStdString(port.shown),
                     QString::fromLocal8Bit(port.device.c_str())));
        if (start.port.error != 0) Say(console, ports::PortStateText(start.port));
        return PortUnavailable;
    }
    // A failed write is reported but does not decide the result: if the instrument connected all
    // the same, the caller goes on.
    if (start.commandWriteFailed) Say(console, QStringLiteral("INVALID_WriteFile!"));
    if (start.outcome == ExchangeOutcome::Connected) return std::nullopt;
    if (start.cancelled) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Прервано: прибор ещё не ответил."));
        return CutShort;
    }
    Say(console, QCoreApplication::translate(
                     "viran3k-cli",
                     "Нет соединения. Проверьте: подключен ли прибор к компьютеру, включено ли "
                     "питание прибора."));
    return NoReply;
}

}  // namespace cli
