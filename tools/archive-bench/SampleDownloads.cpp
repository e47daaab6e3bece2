// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/archive-bench/SampleDownloads.h"

#include <cmath>
#include <random>

#include "archive/Statistics.h"

namespace archive::samples {

namespace {

// Writes the lowest byte first: 0x01F4 with size 2 becomes F4 01. size may be at most 4, the width
// of value.
void AppendLittleEndian(QByteArray& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

}  // namespace

Download MakeDownload(const std::vector<Reading>& readings, const QDateTime& localTime,
                      const std::string& description, const std::string& operatorName) {
    Download download;
    download.localTime = localTime;
    download.utcTime = localTime.toUTC();
    download.portName = "COM1";
    download.devicePath = "/dev/ttyUSB0";
    download.description = description;
    download.operatorName = operatorName;
    download.inspectionDate = localTime.date().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    // The raw bytes open with a four-byte count; each reading then adds seven: four of name, two
    // of value, one of decimals. 200 readings make 4 + 7 * 200 = 1404 bytes.
    AppendLittleEndian(download.rawBytes, static_cast<uint32_t>(readings.size()), 4);
    int32_t number = 0;
    for (const Reading& reading : readings) {
        QByteArray name(reading.scale.data(), static_cast<qsizetype>(reading.scale.size()));
        // The name field has a fixed width: "HB" is padded to 48 42 00 00, and a longer name would
        // be cut here but not in the decoded result.
        name.resize(4, '\0');
        download.rawBytes += name;
        // The cast keeps the two's complement bits, so -2 is written as FE FF.
        AppendLittleEndian(download.rawBytes, static_cast<uint16_t>(reading.raw), 2);
        download.rawBytes += static_cast<char>(reading.decimals);
        download.results.push_back(
            {++number, reading.scale, reading.raw, reading.decimals,
             FormatScaleValue(ScaleValue(reading.raw, reading.decimals), reading.decimals)});
    }
    return download;
}

std::vector<Reading> VariedReadings(int count, unsigned seed) {
    struct Kind {
        const char* scale;
        uint8_t decimals;
        double mean;
        double spread;
    };
    // Mean and spread are in raw units, before the decimals apply: HRC at 455 with one decimal
    // centres on 45.5.
    static const Kind kinds[] = {
        {"HRC", 1, 455, 8}, {"HB", 0, 210, 6}, {"HV", 0, 320, 10}, {"HSD", 1, 680, 12}};
    std::mt19937 random(seed);
    std::vector<Reading> readings;
    readings.reserve(static_cast<size_t>(count));
    const Kind* kind = &kinds[0];
    for (int i = 0; i < count; ++i) {
        // A scale is drawn every ten readings, the first at i = 0. The same one may be drawn
        // again, so a run can last twenty or more.
        if (i % 10 == 0) kind = &kinds[random() % std::size(kinds)];
        std::normal_distribution<double> spread(kind->mean, kind->spread);
        readings.push_back(
            {kind->scale, static_cast<int16_t>(std::lround(spread(random))), kind->decimals});
    }
    return readings;
}

}  // namespace archive::samples
