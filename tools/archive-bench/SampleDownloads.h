// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Downloads made the way the instrument's bytes make them, for the tests and
// the benchmark: the raw bytes and the decoded results always agree.
#include <QDateTime>
#include <string>
#include <vector>

#include "archive/Download.h"

namespace archive::samples {

struct Reading {
    std::string scale;  // Windows-1251, up to four bytes
    int16_t raw = 0;
    uint8_t decimals = 0;
};

// A complete download of these readings at the given wall-clock time.
Download MakeDownload(const std::vector<Reading>& readings, const QDateTime& localTime,
                      const std::string& description = "", const std::string& operatorName = "");

// count readings over a few scales, in runs of one scale as an inspector
// measures, varying with seed.
std::vector<Reading> VariedReadings(int count, unsigned seed);

}  // namespace archive::samples
