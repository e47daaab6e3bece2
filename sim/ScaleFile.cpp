#include "sim/ScaleFile.h"

#include <cstring>

#include "scales/ScaleFileText.h"
#include "sim/TextFile.h"

static_assert(sizeof(instrument::TScaleRecord) == sim::ScaleSize);

namespace sim {

ScaleImage LoadScaleFile(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) throw ScaleFileError(path + ": cannot be read");
    instrument::TScaleRecord record{};
    scales::ParseScaleText(record, *text, nullptr);
    // The file holds the decimals as a character; the instrument, as a number.
    if (record.Decimals < '0' || record.Decimals > '2')
        throw ScaleFileError(path + ": the decimals line must be 0, 1 or 2");
    record.Decimals = static_cast<uint8_t>(record.Decimals - '0');
    return ToImage(record);
}

ScaleImage ToImage(const instrument::TScaleRecord& record) {
    ScaleImage image;
    std::memcpy(image.data(), &record, ScaleSize);
    return image;
}

instrument::TScaleRecord ToRecord(const ScaleImage& image) {
    instrument::TScaleRecord record;
    std::memcpy(&record, image.data(), ScaleSize);
    return record;
}

}  // namespace sim
