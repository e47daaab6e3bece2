// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plausible day's work held by the instrument when no files are given.
#include "sim/Memory.h"

namespace sim {

// A dozen readings (HB with no decimals, HRC with one) and three scales
// (HB, HRC, HV) whose made-up conversion points rise with HL from 300 to 800.
Memory DemoMemory();

}  // namespace sim
