/*
 * Decodes the name and reading from a record's raw bytes.
 */
#include "results/ResultRecord.h"

#include <algorithm>

namespace results {

std::string TResultRecord::Name() const {
    const auto end = std::find(bytes.begin(), bytes.begin() + 4, uint8_t{0});
    return std::string(bytes.begin(), end);
}

int16_t TResultRecord::Reading() const {
    // Bytes 38 FF make 65336, which the signed cast turns into -200.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[4] | bytes[5] << 8));
}

}  // namespace results
