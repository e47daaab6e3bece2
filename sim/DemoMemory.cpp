// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/DemoMemory.h"

namespace sim {

// Builds a fresh memory of fixed results and scales on each call, so a caller may change its own
// copy freely.
Memory DemoMemory() {
    Memory memory;
    // Name, reading without its point, decimals: 412 with 1 decimal is 41.2.
    memory.results = {
        {"HB", 187, 0},  {"HB", 203, 0},  {"HB", 198, 0},  {"HB", 224, 0},
        {"HB", 241, 0},  {"HB", 256, 0},  {"HRC", 412, 1}, {"HRC", 438, 1},
        {"HRC", 457, 1}, {"HRC", 471, 1}, {"HRC", 503, 1}, {"HRC", 529, 1},
    };
    // Each point gives the HL value first.
    memory.scales = {
        MakeScale("HB", 0, {{300, 82}, {400, 121}, {500, 176}, {600, 248}, {700, 341}, {800, 463}}),
        MakeScale("HRC", 1,
                  {{500, 198}, {560, 287}, {620, 365}, {680, 436}, {740, 502}, {800, 561}}),
        MakeScale("HV", 0, {{300, 86}, {400, 127}, {500, 184}, {600, 262}, {700, 362}, {800, 491}}),
    };
    return memory;
}

}  // namespace sim
