// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated instrument: it owns a pseudo-terminal, whose slave side the
// program opens as its serial port, and answers the program's commands from
// its memory on a service thread of its own. Everything here may be called
// from any thread while it runs.
//
// Like a real port, the line loses what arrives while nobody has it open:
// when whoever held the port for a conversation (with TIOCEXCL, as the
// program does) lets go of it, the bytes it left unread are dropped, so the
// next conversation starts clean. A reader that never takes the port
// exclusively is simply waited for, up to the drain limit.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/Answer.h"
#include "sim/Faults.h"
#include "sim/Memory.h"
#include "sim/PseudoTerminal.h"
#include "sim/StopSignal.h"
#include "sim/Transmit.h"

namespace sim {

class Instrument {
public:
    // 19200 baud with 8N1 framing carries 1920 bytes per second.
    static constexpr unsigned DefaultRate = 1920;

    Instrument() = default;
    ~Instrument();  // stops
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    // Opens the line and starts answering; throws std::system_error. Starting
    // again after a stop or a hang-up opens a new line (a new slave path).
    void Start();
    // Stops answering, lets the program read what was already sent (up to
    // the drain limit), then closes the line.
    void Stop();
    // False before Start, after Stop and after a hang-up.
    bool Running() const;
    // The path the program opens as its port; empty before Start.
    std::string SlavePath() const;

    void SetResults(std::vector<Measurement> results);
    void SetScales(std::vector<ScaleImage> scales);
    // The scales held, including those the program has written.
    std::vector<ScaleImage> Scales() const;

    // Bytes per second; 0 sends at once.
    void SetRate(unsigned bytesPerSecond);
    unsigned Rate() const;
    // Taken by each conversation as they stand when its command arrives.
    void SetFaults(const Faults& faults);
    // How long a stop, a hang-up or the end of a conversation waits for the
    // program to read what was sent (2 s unless set).
    void SetDrainLimit(std::chrono::milliseconds limit);

    // Every byte the program has sent, in order.
    std::vector<uint8_t> Received() const;
    void ClearReceived();
    // Commands taken and ended, answered or not (bytes that are no command
    // do not count).
    std::size_t Conversations() const;
    // Waits until `count` conversations have ended; false after `limit`.
    bool WaitForConversations(std::size_t count, std::chrono::milliseconds limit) const;

    // Receives one line per event (command, scale stored, hang-up...); set
    // before Start.
    void SetLog(std::function<void(const std::string&)> log);

private:
    void Serve();
    void Converse(uint8_t command);
    // Sends the answer and sees it read; false when stopped meanwhile.
    bool Deliver(uint8_t command, const Answer& answer, const Faults& faults, unsigned rate,
                 bool heldAtStart);
    // Why an endless answer ends before the instrument stops.
    enum class Turn { Listening, LetGo, Spoke };
    struct Sending {
        Transmitter::Result result = Transmitter::Result::Sent;
        std::size_t bytes = 0;  // in the pieces sent whole
        Turn turn = Turn::Listening;
    };
    // Sends the answer's pieces, with the record pauses between them.
    Sending Send(const Answer& answer, const Faults& faults, unsigned rate, bool heldAtStart);
    static std::string Describe(const Sending& sending);
    // Reads what the program has sent meanwhile.
    Turn ProgramTurn(bool heldAtStart);
    void PutStaleBytes(std::size_t count);
    void TakeScale(bool heldAtStart);
    enum class Reading { AllRead, LeftUnread, TimedOut };
    // Waits until the program has read everything sent, up to the drain limit.
    Reading AwaitReading(bool heldAtStart, bool stoppable) const;
    bool ReadInput();
    void Log(const std::string& line) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable ended_;
    Memory memory_;
    Faults faults_;
    unsigned rate_ = DefaultRate;
    std::chrono::milliseconds drainLimit_ = std::chrono::seconds(2);
    std::vector<uint8_t> received_;
    std::size_t conversations_ = 0;
    bool running_ = false;
    std::function<void(const std::string&)> log_;

    std::unique_ptr<PseudoTerminal> line_;
    std::string slavePath_;
    StopSignal stop_;
    std::deque<uint8_t> pending_;  // received, not yet acted on (service thread only)
    std::size_t staleDue_ =
        0;  // stale bytes to put on the line once the port is free (service thread only)
    std::thread service_;
};

}  // namespace sim
