// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scales for the instrument's memory taken from scale files (.sc): text in
// Windows-1251, CR LF or LF lines:
//
//     NAME          up to 3 bytes
//     DECIMALS      0, 1 or 2
//     COUNT         0..9 as one digit; 10..16 as ":".."@" or as "10".."16"
//     HL            COUNT lines, each a reading -32768..32767
//     COUNT2        as COUNT
//     READING       COUNT2 lines, each a reading -32768..32767
//
// Blanks around a reading are allowed; lines after the last reading are not
// read.
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/Memory.h"

namespace sim {

// Names the line at fault: "line 3: ...".
class ScaleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The scale as the instrument holds it, with its decimals as the number 0..2.
ScaleImage ParseScaleText(std::string_view text);
// Throws ScaleFileError, also when the file cannot be read.
ScaleImage LoadScaleFile(const std::string& path);

}  // namespace sim
