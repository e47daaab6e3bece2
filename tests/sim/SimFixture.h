// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A running instrument with a small known memory, unpaced, and the
// program's end of its line held open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sim/Instrument.h"
#include "tests/sim/SlavePort.h"

namespace simtest {

// HB 45.5, HRC -5, a Cyrillic "ТШ" 327.67.
std::vector<sim::Measurement> SmallResults();
// Their 7-byte records, written out by hand.
std::vector<uint8_t> SmallResultBytes();
// HB with one decimal and the points (200, 90), (300, 150); HV (500, 184).
std::vector<sim::ScaleImage> SmallScales();
// The HB scale's 76 bytes, written out by hand.
std::vector<uint8_t> HbScaleBytes();

// Faults as `setter` switches them on, the others off.
sim::Faults FaultsWith(auto setter) {
    sim::Faults faults;
    setter(faults);
    return faults;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts);
std::vector<uint8_t> Zeros(std::size_t count);
std::vector<uint8_t> AsBytes(const sim::ScaleImage& scale);
// Whether `bytes` are `cycle` again and again, starting `from` bytes into it.
testing::AssertionResult Repeats(const std::vector<uint8_t>& bytes,
                                 const std::vector<uint8_t>& cycle, std::size_t from = 0);

class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Sends one command byte and takes what comes until the line is quiet.
    std::vector<uint8_t> Converse(uint8_t command);
    void Reopen();

    sim::Instrument instrument;
    std::unique_ptr<SlavePort> port;
};

}  // namespace simtest
