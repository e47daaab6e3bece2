// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the lines on a descriptor (a serial port, a TCP connection) share:
// how a read that never waits is told, and the wait for input in poll().
#include <sys/types.h>

#include <chrono>
#include <cstdint>

#include "instrument/SerialLine.h"

namespace instrument {

// A read's result n (errno set when negative) as the line tells it: the
// bytes, nothing yet (EAGAIN, EINTR), or a failure; 0 is a hang-up, EIO.
Transfer ReadOutcome(ssize_t n);

// How one attempt puts bytes on a descriptor without waiting: write(2) or
// send(2) with its flags.
using WriteSome = ssize_t (*)(int fd, const void* data, size_t size);

// Writes every byte, retrying in short slices while the descriptor is full
// (the wake-up of poll() alone can be missed on a pseudo-terminal); fails
// with the errno, or ETIMEDOUT once `limit` has passed.
Transfer WriteWithin(int fd, const uint8_t* data, size_t size, std::chrono::milliseconds limit,
                     WriteSome writeSome);

// Sleeps until fd has input or a hang-up, at most `timeout`; true when a
// read will not come back empty-handed.
bool WaitReadable(int fd, std::chrono::milliseconds timeout);

}  // namespace instrument
