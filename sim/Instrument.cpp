// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/Instrument.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "sim/Cp1251.h"

namespace sim {

namespace {

// The program sends a scale as 76 writes back to back; a pause this long
// means it has given up on the rest.
constexpr auto ScaleGapLimit = std::chrono::seconds(1);
// Bytes the program wrote just before letting go of the port may still be
// on their way through the pseudo-terminal.
constexpr auto LastBytesGrace = std::chrono::milliseconds(50);
// How often AwaitReading looks again at what is still unread.
constexpr auto CheckInterval = std::chrono::milliseconds(2);
// Letting go of the port is not input and wakes no wait, so Serve and TakeScale wait in slices
// this long and look at the hold in between.
constexpr auto InputWaitSlice = std::chrono::milliseconds(20);
// Records go out in runs of about this many bytes, so that an endless answer
// looks at the program between runs.
constexpr std::size_t RunBytes = 4096;

std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

// The service thread uses the members, so it has to be joined before they go; destroying a
// joinable std::thread would also end the process.
Instrument::~Instrument() {
    Stop();
}

void Instrument::Start() {
    if (Running()) throw std::logic_error("the instrument is already running");
    Stop();  // collects the thread of a line that hung up
    line_ = std::make_unique<PseudoTerminal>();
    // No service thread runs here, so its own state can be set without the lock. The stop signal
    // must be reset after Stop, which may have raised it, and before the stale bytes are sent,
    // which heeds it.
    stop_.Reset();
    pending_.clear();
    staleDue_ = 0;
    std::size_t stale = 0;
    {
        // The stale count is copied out because PutStaleBytes may log, and Log takes this same
        // mutex.
        std::lock_guard lock(mutex_);
        slavePath_ = line_->SlavePath();
        running_ = true;
        stale = faults_.staleBytes;
    }
    // Before anyone can have opened the port.
    PutStaleBytes(stale);
    service_ = std::thread(&Instrument::Serve, this);
}

// The thread is joined before the line is touched, so that two threads never use it at once. A
// second call finds nothing to join or close.
void Instrument::Stop() {
    if (service_.joinable()) {
        stop_.Raise();
        service_.join();
    }
    // A hang-up may have closed the line already. The wait must not heed the stop signal, which
    // may just have been raised and would end it at once; the drain limit bounds it instead.
    if (line_ && line_->IsOpen()) {
        // A hang-up discards what the program has not read yet.
        AwaitReading(false, false);
        line_->Close();
    }
    std::lock_guard lock(mutex_);
    running_ = false;
}

bool Instrument::Running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

std::string Instrument::SlavePath() const {
    std::lock_guard lock(mutex_);
    return slavePath_;
}

// Converse works on a copy taken at the command byte, so a change here counts from the next
// command on.
void Instrument::SetResults(std::vector<Measurement> results) {
    std::lock_guard lock(mutex_);
    memory_.results = std::move(results);
}

void Instrument::SetScales(std::vector<ScaleImage> scales) {
    std::lock_guard lock(mutex_);
    memory_.scales = std::move(scales);
}

// A copy, since the service thread may store a scale while the caller looks at it.
std::vector<ScaleImage> Instrument::Scales() const {
    std::lock_guard lock(mutex_);
    return memory_.scales;
}

void Instrument::SetRate(unsigned bytesPerSecond) {
    std::lock_guard lock(mutex_);
    rate_ = bytesPerSecond;
}

unsigned Instrument::Rate() const {
    std::lock_guard lock(mutex_);
    return rate_;
}

void Instrument::SetFaults(const Faults& faults) {
    std::lock_guard lock(mutex_);
    faults_ = faults;
}

void Instrument::SetDrainLimit(std::chrono::milliseconds limit) {
    std::lock_guard lock(mutex_);
    drainLimit_ = limit;
}

// Holds whatever was read from the line, commands and scale bytes alike. Start does not clear it.
std::vector<uint8_t> Instrument::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void Instrument::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

std::size_t Instrument::Conversations() const {
    std::lock_guard lock(mutex_);
    return conversations_;
}

// count is a total since the instrument was made, not a number of further ones: with 3 ended,
// waiting for one more takes 4. False when the limit passes first.
bool Instrument::WaitForConversations(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [&] { return conversations_ >= count; });
}

void Instrument::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

// The function is copied under the lock but called outside it, so that it may itself call methods
// that lock, such as Received.
void Instrument::Log(const std::string& line) const {
    std::function<void(const std::string&)> log;
    {
        std::lock_guard lock(mutex_);
        log = log_;
    }
    if (log) log(line);
}

// Runs on the service thread and takes one byte at a time from pending_. It ends when the line is
// closed or fails, or on a stop.
void Instrument::Serve() {
    while (line_->IsOpen()) {
        if (pending_.empty()) {
            // The debt is cleared as it is paid, so the bytes go out once per conversation, and
            // only when no command waits.
            if (staleDue_ > 0 && !line_->HeldExclusively())
                PutStaleBytes(std::exchange(staleDue_, 0));
            const auto wait = stop_.ForInput(line_->Master(), Clock::now() + InputWaitSlice);
            if (wait == StopSignal::Wait::Stopped) return;
            if (wait == StopSignal::Wait::Ready && !ReadInput()) return;
            continue;
        }
        // Taken off before the conversation, so that what is left in pending_ came after the
        // command: ProgramTurn reads that as the program speaking, TakeScale as scale bytes.
        const uint8_t byte = pending_.front();
        pending_.pop_front();
        if (IsCommand(byte)) {
            Converse(byte);
        } else {
            Log("byte " + Hex(byte) + " is no command: no answer");
        }
        if (stop_.Raised()) return;
    }
}

// False means the line can no longer be used; true does not promise that a byte came.
bool Instrument::ReadInput() {
    uint8_t buffer[256];
    const ssize_t n = ::read(line_->Master(), buffer, sizeof buffer);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
    // pending_ belongs to the service thread and needs no lock; received_ is read by other
    // threads.
    pending_.insert(pending_.end(), buffer, buffer + n);
    std::lock_guard lock(mutex_);
    received_.insert(received_.end(), buffer, buffer + n);
    return true;
}

void Instrument::Converse(uint8_t command) {
    Memory memory;
    Faults faults;
    unsigned rate = 0;
    {
        // Copies keep the answer consistent and let the setters go on during a send that may take
        // long.
        std::lock_guard lock(mutex_);
        memory = memory_;
        faults = faults_;
        rate = rate_;
    }
    // Noted before sending, as the measure for letting go: a program that never held the port
    // would otherwise seem to have left at once.
    const bool heldAtStart = line_->HeldExclusively();
    const Answer answer = AnswerFor(command, memory, faults);
    if (answer.head.empty()) {
        Log("command " + Hex(command) + ": no answer");
    } else if (!Deliver(command, answer, faults, rate, heldAtStart)) {
        return;
    }
    // Set, not added up: what an earlier conversation still owed is replaced. A command without an
    // answer owes stale bytes and counts as a conversation too; one cut short by a stop does
    // neither.
    staleDue_ = faults.staleBytes;
    std::lock_guard lock(mutex_);
    // Counted last, so that whoever waits for it finds a scale already stored or the line already
    // closed.
    ++conversations_;
    ended_.notify_all();
}

// Sends, takes a scale if one is due, waits for the program to read, then hangs up, in that order.
// False only on a stop; a full or failed line still ends the conversation as usual.
bool Instrument::Deliver(uint8_t command, const Answer& answer, const Faults& faults, unsigned rate,
                         bool heldAtStart) {
    if (faults.replyDelayMs > 0 &&
        !stop_.SleepUntil(Clock::now() + std::chrono::milliseconds(faults.replyDelayMs)))
        return false;
    const Sending sending = Send(answer, faults, rate, heldAtStart);
    if (sending.result == Transmitter::Result::Stopped || stop_.Raised()) return false;
    Log("command " + Hex(command) + ": " + Describe(sending));
    if (answer.takesScale) TakeScale(heldAtStart);
    if (stop_.Raised()) return false;
    // A program that sends its next command has stopped reading this answer.
    if (sending.turn != Turn::Spoke && AwaitReading(heldAtStart, true) == Reading::LeftUnread) {
        Log("the program let go of the port without reading " +
            std::to_string(line_->UnreadBySlave()) + " bytes: they are lost");
        line_->DiscardUnread();
    }
    // Closing ends the loop in Serve, so the thread returns by itself and is joined by the next
    // Start or Stop.
    if (answer.hangsUp) {
        line_->Close();
        Log("hung up");
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    return true;
}

Instrument::Sending Instrument::Send(const Answer& answer, const Faults& faults, unsigned rate,
                                     bool heldAtStart) {
    Transmitter transmitter(line_->Master(), Pacing{rate, faults.bytePauseMs}, stop_);
    Sending sending;
    // Only an endless answer watches the program; a finite one goes on even if the next command
    // arrives. The lambda writes to sending, which has to outlive the transmitter's use of it.
    if (answer.endless)
        transmitter.SetInterruption(
            [&] { return (sending.turn = ProgramTurn(heldAtStart)) != Turn::Listening; });
    // With a record pause each piece is one record, so that a pause fits before each. Otherwise a
    // run holds 4096 / 7 = 585 results or 4096 / 76 = 53 scales. The max avoids dividing by zero
    // when recordSize is 0.
    const std::size_t recordsPerRun =
        faults.recordPauseMs > 0 ? 1 : RunBytes / std::max<std::size_t>(answer.recordSize, 1);
    AnswerPieces pieces(answer, recordsPerRun);
    using Result = Transmitter::Result;
    for (auto piece = pieces.Next(); piece && sending.result == Result::Sent;
         piece = pieces.Next()) {
        if (piece->beginsLaterRecord && faults.recordPauseMs > 0)
            sending.result = transmitter.Pause(std::chrono::milliseconds(faults.recordPauseMs));
        // The pause may have ended in a stop or an interruption, and then nothing more goes out.
        if (sending.result == Result::Sent) sending.result = transmitter.Send(piece->bytes);
        if (sending.result != Result::Sent) break;
        // Counts whole pieces only; one that was broken off is not in the sum.
        sending.bytes += piece->bytes.size();
        if (answer.endless && (sending.turn = ProgramTurn(heldAtStart)) != Turn::Listening)
            sending.result = Result::Interrupted;
    }
    return sending;
}

// The turn matters only for an interruption. A stop would fall to the default, but Deliver returns
// before describing it.
std::string Instrument::Describe(const Sending& sending) {
    const std::string sent = "sent " + std::to_string(sending.bytes) + " bytes";
    switch (sending.result) {
        case Transmitter::Result::LineFull:
            return "the line stayed full, the rest was not sent";
        case Transmitter::Result::LineFailed:
            return "the line failed, the rest was not sent";
        case Transmitter::Result::Interrupted:
            return sent + (sending.turn == Turn::LetGo ? " until the program let go of the port"
                                                       : " until the program sent more");
        default:
            return sent;
    }
}

// Never waits. Letting go is looked at first and outranks bytes still unread; bytes read here stay
// in pending_ for Serve to take as the next command.
Instrument::Turn Instrument::ProgramTurn(bool heldAtStart) {
    if (heldAtStart && !line_->HeldExclusively()) return Turn::LetGo;
    pollfd input{line_->Master(), POLLIN, 0};
    if (pending_.empty() && ::poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0) ReadInput();
    return pending_.empty() ? Turn::Listening : Turn::Spoke;
}

void Instrument::PutStaleBytes(std::size_t count) {
    if (count == 0) return;
    const std::vector<uint8_t> stale(count, StaleByte);
    if (Transmitter(line_->Master(), Pacing{}, stop_).Send(stale) == Transmitter::Result::Sent)
        Log(std::to_string(count) + " stale bytes put on the line");
}

// Bytes already in pending_ are used before the line is read again. Whatever arrives counts as
// scale data, even a byte that is a command elsewhere.
void Instrument::TakeScale(bool heldAtStart) {
    ScaleImage scale{};
    std::size_t got = 0;
    auto quietUntil = Clock::now() + ScaleGapLimit;
    bool released = false;
    while (got < ScaleSize) {
        if (!pending_.empty()) {
            scale[got++] = pending_.front();
            pending_.pop_front();
            quietUntil = Clock::now() + ScaleGapLimit;
            continue;
        }
        const auto wait =
            stop_.ForInput(line_->Master(), std::min(quietUntil, Clock::now() + InputWaitSlice));
        if (wait == StopSignal::Wait::Stopped) return;
        if (wait == StopSignal::Wait::Ready) {
            if (!ReadInput()) return;
            continue;
        }
        // Nothing is stored, and the bytes taken so far are not given back to Serve as commands.
        if (Clock::now() >= quietUntil) {
            Log("scale abandoned after " + std::to_string(got) + " of 76 bytes");
            return;
        }
        // Once the port is let go, the wait shrinks: with 700 ms left it becomes 50 ms, with 30 ms
        // left it stays 30.
        if (heldAtStart && !released && !line_->HeldExclusively()) {
            released = true;
            quietUntil = std::min(quietUntil, Clock::now() + LastBytesGrace);
        }
    }
    {
        // Reached only with all 76 bytes, so an incomplete scale never touches the memory.
        std::lock_guard lock(mutex_);
        StoreScale(memory_.scales, scale);
    }
    Log("scale \"" + Utf8FromCp1251(ScaleName(scale)) + "\" stored");
}

Instrument::Reading Instrument::AwaitReading(bool heldAtStart, bool stoppable) const {
    std::chrono::milliseconds limit;
    {
        std::lock_guard lock(mutex_);
        limit = drainLimit_;
    }
    const auto deadline = Clock::now() + limit;
    while (line_->UnreadBySlave() > 0) {
        // Someone held the port for this conversation and has let go: a real
        // port would have lost what was still on its way.
        if (heldAtStart && !line_->HeldExclusively()) return Reading::LeftUnread;
        // A stop is reported as a timeout as well; Deliver discards bytes only for LeftUnread.
        // With a limit of 0, any unread byte times out at once.
        if (Clock::now() >= deadline || (stoppable && stop_.Raised())) return Reading::TimedOut;
        std::this_thread::sleep_for(CheckInterval);
    }
    return Reading::AllRead;
}

}  // namespace sim
