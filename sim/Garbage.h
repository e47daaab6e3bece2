// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measurements a broken or hostile instrument might hold: names of any
// four bytes (control bytes, no terminating zero), any reading, any
// decimals. The same seed gives the same records.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/Memory.h"

namespace sim {

std::vector<Measurement> GarbageMeasurements(std::size_t count, uint32_t seed);

}  // namespace sim
