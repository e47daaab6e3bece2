// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sim/SimFixture.h"

#include "sim/Cp1251.h"

namespace simtest {

using namespace std::chrono_literals;

// Supplies a small known instrument memory, the bytes it should produce, and the fixture that runs
// an instrument with it. SetUp loads the memory and settings before starting the instrument, and
// only then opens the port on its path. Tests then send command bytes through Converse and compare
// the answer with bytes put together by Join and Zeros.
std::vector<sim::Measurement> SmallResults() {
    return {{"HB", 455, 1}, {"HRC", -5, 0}, {sim::Cp1251("ТШ"), 32767, 2}};
}

// -5 is 0xFFFB, hence FB FF, and the two Cyrillic letters are D2 D8 in Windows-1251.
std::vector<uint8_t> SmallResultBytes() {
    return {0x48, 0x42, 0x00, 0x00, 0xC7, 0x01, 0x01,  //
            0x48, 0x52, 0x43, 0x00, 0xFB, 0xFF, 0x00,  //
            0xD2, 0xD8, 0x00, 0x00, 0xFF, 0x7F, 0x02};
}

std::vector<sim::ScaleImage> SmallScales() {
    return {sim::MakeScale("HB", 1, {{200, 90}, {300, 150}}),
            sim::MakeScale("HV", 0, {{500, 184}})};
}

std::vector<uint8_t> HbScaleBytes() {
    // The zeros fill the unused slots: 12 + 28 puts the second count at offset 40, and 6 + 30 more
    // bytes make 76.
    return Join({{0x48, 0x42, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xC8, 0x00, 0x2C, 0x01},
                 Zeros(28),
                 {0x02, 0x00, 0x5A, 0x00, 0x96, 0x00},
                 Zeros(30)});
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<uint8_t> Zeros(std::size_t count) {
    return std::vector<uint8_t>(count, 0);
}

std::vector<uint8_t> AsBytes(const sim::ScaleImage& scale) {
    return {scale.begin(), scale.end()};
}

testing::AssertionResult Repeats(const std::vector<uint8_t>& bytes,
                                 const std::vector<uint8_t>& cycle, std::size_t from) {
    // `cycle` must not be empty, as the index is taken modulo its size. With three bytes in it and
    // `from` 2, the comparison starts at cycle[2] and goes on at cycle[0]. Empty `bytes` pass.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != cycle[(from + i) % cycle.size()])
            return testing::AssertionFailure() << "byte " << i << " breaks the cycle";
    return testing::AssertionSuccess();
}

void SimTest::SetUp() {
    instrument.SetResults(SmallResults());
    instrument.SetScales(SmallScales());
    instrument.SetRate(0);
    instrument.SetDrainLimit(1s);
    instrument.Start();
    port = std::make_unique<SlavePort>(instrument.SlavePath());
}

std::vector<uint8_t> SimTest::Converse(uint8_t command) {
    port->Send({command});
    // Silence marks the end of the answer, so a pause of 100 ms within it would cut it short.
    return Bytes(port->ReadUntilQuiet(100ms));
}

void SimTest::Reopen() {
    // The old port has to go first: make_unique would otherwise open the new one while the old
    // still holds the line exclusively.
    port.reset();
    port = std::make_unique<SlavePort>(instrument.SlavePath());
}

}  // namespace simtest
