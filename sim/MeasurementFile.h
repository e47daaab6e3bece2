// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements to hold, written as UTF-8 text, one per line:
//
//     NAME READING DECIMALS      e.g.  HRC 455 1   (shown by the program as 45.5)
//     READING DECIMALS           a record with an empty name
//
// Fields are separated by blanks or tabs. The name is converted to
// Windows-1251 and may take up to 4 bytes (4 fill the field with no
// terminating zero, as a faulty instrument might). READING is -32768..32767;
// DECIMALS is 0..255, where anything above 2 is what a faulty instrument
// would send. Empty lines and lines starting with '#' are skipped; line
// ends may be LF or CR LF.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Memory.h"

namespace sim {

// Names the line at fault: "line 3: ...".
class MeasurementFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Measurement> ParseMeasurements(std::string_view utf8Text);
// Throws MeasurementFileError, also when the file cannot be read.
std::vector<Measurement> LoadMeasurements(const std::string& path);

}  // namespace sim
