#include "sim/Instrument.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

#include "sim/Cp1251.h"

namespace sim {

namespace {

// The program sends a scale as 76 writes back to back; a pause this long
// means it has given up on the rest.
constexpr auto ScaleGapLimit = std::chrono::seconds(1);
// Bytes the program wrote just before letting go of the port may still be
// on their way through the pseudo-terminal.
constexpr auto LastBytesGrace = std::chrono::milliseconds(50);
constexpr auto CheckInterval = std::chrono::milliseconds(2);
constexpr auto InputWaitSlice = std::chrono::milliseconds(20);

std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

Instrument::~Instrument() { Stop(); }

void Instrument::Start() {
    if (Running()) throw std::logic_error("the instrument is already running");
    Stop();  // collects the thread of a line that hung up
    line_ = std::make_unique<PseudoTerminal>();
    stop_.Reset();
    pending_.clear();
    {
        std::lock_guard lock(mutex_);
        slavePath_ = line_->SlavePath();
        running_ = true;
    }
    service_ = std::thread(&Instrument::Serve, this);
}

void Instrument::Stop() {
    if (service_.joinable()) {
        stop_.Raise();
        service_.join();
    }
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

void Instrument::SetResults(std::vector<Measurement> results) {
    std::lock_guard lock(mutex_);
    memory_.results = std::move(results);
}

void Instrument::SetScales(std::vector<ScaleImage> scales) {
    std::lock_guard lock(mutex_);
    memory_.scales = std::move(scales);
}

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

bool Instrument::WaitForConversations(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [&] { return conversations_ >= count; });
}

void Instrument::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

void Instrument::Log(const std::string& line) const {
    std::function<void(const std::string&)> log;
    {
        std::lock_guard lock(mutex_);
        log = log_;
    }
    if (log) log(line);
}

void Instrument::Serve() {
    while (line_->IsOpen()) {
        if (pending_.empty()) {
            const auto wait = stop_.ForInput(line_->Master(), Clock::now() + InputWaitSlice);
            if (wait == StopSignal::Wait::Stopped) return;
            if (wait == StopSignal::Wait::Ready && !ReadInput()) return;
            continue;
        }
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

bool Instrument::ReadInput() {
    uint8_t buffer[256];
    const ssize_t n = ::read(line_->Master(), buffer, sizeof buffer);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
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
        std::lock_guard lock(mutex_);
        memory = memory_;
        faults = faults_;
        rate = rate_;
    }
    const bool heldAtStart = line_->HeldExclusively();
    const Answer answer = AnswerFor(command, memory, faults);
    if (answer.bytes.empty()) {
        Log("command " + Hex(command) + ": no answer");
    } else if (!Deliver(command, answer, Pacing{rate, faults.bytePauseMs}, faults.replyDelayMs, heldAtStart)) {
        return;
    }
    std::lock_guard lock(mutex_);
    ++conversations_;
    ended_.notify_all();
}

bool Instrument::Deliver(uint8_t command, const Answer& answer, const Pacing& pacing, unsigned delayMs,
                         bool heldAtStart) {
    if (delayMs > 0 && !stop_.SleepUntil(Clock::now() + std::chrono::milliseconds(delayMs))) return false;
    const bool sent = Transmit(line_->Master(), answer.bytes, pacing, stop_);
    if (stop_.Raised()) return false;
    Log("command " + Hex(command) + (sent ? ": sent " + std::to_string(answer.bytes.size()) + " bytes"
                                          : ": the line stayed full, the rest was not sent"));
    if (answer.takesScale) TakeScale(heldAtStart);
    if (stop_.Raised()) return false;
    if (AwaitReading(heldAtStart, true) == Reading::LeftUnread) {
        Log("the program let go of the port without reading " + std::to_string(line_->UnreadBySlave()) +
            " bytes: they are lost");
        line_->DiscardUnread();
    }
    if (answer.hangsUp) {
        line_->Close();
        Log("hung up");
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    return true;
}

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
        const auto wait = stop_.ForInput(line_->Master(), std::min(quietUntil, Clock::now() + InputWaitSlice));
        if (wait == StopSignal::Wait::Stopped) return;
        if (wait == StopSignal::Wait::Ready) {
            if (!ReadInput()) return;
            continue;
        }
        if (Clock::now() >= quietUntil) {
            Log("scale abandoned after " + std::to_string(got) + " of 76 bytes");
            return;
        }
        if (heldAtStart && !released && !line_->HeldExclusively()) {
            released = true;
            quietUntil = std::min(quietUntil, Clock::now() + LastBytesGrace);
        }
    }
    {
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
        if (Clock::now() >= deadline || (stoppable && stop_.Raised())) return Reading::TimedOut;
        std::this_thread::sleep_for(CheckInterval);
    }
    return Reading::AllRead;
}

}  // namespace sim
