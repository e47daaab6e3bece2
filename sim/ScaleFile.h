#pragma once
// Scales for the instrument's memory taken from scale files, and the bridge
// between the program's scale record and the bytes the instrument holds.
#include <stdexcept>
#include <string>

#include "instrument/ScaleRecord.h"
#include "sim/Memory.h"

namespace sim {

class ScaleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a scale file (CR LF or LF lines) and gives the scale as the
// instrument holds it, with Decimals as the number 0..2. Throws
// ScaleFileError when the file cannot be read or its decimals line is not
// "0", "1" or "2".
ScaleImage LoadScaleFile(const std::string& path);

ScaleImage ToImage(const instrument::TScaleRecord& record);
instrument::TScaleRecord ToRecord(const ScaleImage& image);

}  // namespace sim
