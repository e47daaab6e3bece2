// SPDX-License-Identifier: GPL-3.0-or-later
#include "instrument/Instrument.h"

#include <cerrno>

#include "instrument/PortMap.h"
#include "instrument/ResultRecord.h"
#include "instrument/TcpLine.h"

namespace instrument {

namespace {

// Runs whole conversations with the instrument and hands back the outcome of each as a value. A
// read or write opens a Session on the caller's line and starts its exchange; unless that ends
// Connected, the result carries nothing but the start. A download then takes block after block
// until one comes back incomplete or the cap is reached, and the way the last block ended becomes
// the DataEnd. A Watch, where given, is updated along the way and lends the session its cancel
// flag.
DataEnd EndOf(BlockEnd end) {
    switch (end) {
        case BlockEnd::HangUp:
            return DataEnd::HangUp;
        case BlockEnd::Cancelled:
            return DataEnd::Cancelled;
        default:
            return DataEnd::Silence;
    }
}

// The session gets a pointer into the caller's Watch, so the Watch has to outlive the
// conversation; null means there is no flag to cancel by.
const std::atomic<bool>* CancelOf(Watch* watch) {
    return watch ? &watch->cancel : nullptr;
}

}  // namespace

Instrument::Instrument(SerialLine& line, LineObserver& observer, const Clock& clock,
                       std::chrono::milliseconds quietWindow, DeviceResolver devices)
    : line_(line), observer_(observer), timing_{clock, quietWindow}, devices_(std::move(devices)) {
    if (!devices_)
        devices_ = [](const std::string& portName) { return instrument::DevicePathFor(portName); };
}

std::string Instrument::DevicePathFor(const std::string& portName) const {
    return devices_(portName);
}

// Keeps two cases apart: nullopt means no port was selected, while an empty string means the
// selected name stands for no device.
std::optional<std::string> Instrument::DeviceFor(const std::optional<std::string>& portName) const {
    if (!portName) return std::nullopt;
    return DevicePathFor(*portName);
}

PortProbe Instrument::Probe(const std::string& portName) {
    return ProbeDevice(DevicePathFor(portName));
}

PortProbe Instrument::ProbeDevice(const std::string& device) {
    // ENODEV is the answer for an empty device; each later path sets or replaces it.
    PortProbe probe{device, ENODEV};
    ObservedLine line(line_, observer_);
    if (probe.device.empty()) {
        line.ReportUnknownPort();
        return probe;
    }
    if (IsNetworkDevice(probe.device)) {
        probe.error = ParseTcpAddress(probe.device) ? 0 : EINVAL;
        return probe;
    }
    const int error = line.Open(probe.device);
    if (error != 0) return FailedOpen(probe.device, error);
    line.Close();
    return {probe.device, 0};
}

// Each block is appended before its end is looked at, so a count or record cut short still reaches
// data.
ResultsDownload Instrument::ReadResults(const std::optional<std::string>& portName, Watch* watch) {
    ResultsDownload download;
    Session session(line_, observer_, timing_, CancelOf(watch));
    download.start = session.StartExchange(DeviceFor(portName), ResultsCommand);
    if (download.start.outcome != ExchangeOutcome::Connected) return download;

    uint8_t count[CountSize] = {};
    Block block = session.ReceiveBlock(count, CountSize);
    download.data.append(reinterpret_cast<const char*>(count), block.received);
    if (watch) watch->bytes = download.data.size();
    if (block.end != BlockEnd::Complete) {
        download.end = EndOf(block.end);
        return download;
    }
    // The announced count is progress information only. The loop below doesn't stop at it, but at
    // an incomplete block or the cap.
    if (watch) watch->announced = DecodeCount(count);

    for (size_t records = 0;; ++records) {
        // Tested before receiving, so exactly ResultsCap whole records are kept and no byte of a
        // further one is read.
        if (records == ResultsCap) {
            download.end = DataEnd::Cap;
            return download;
        }
        uint8_t record[TResultRecord::Size];
        block = session.ReceiveBlock(record, sizeof record);
        download.data.append(reinterpret_cast<const char*>(record), block.received);
        if (watch) watch->bytes = download.data.size();
        if (block.end != BlockEnd::Complete) {
            download.end = EndOf(block.end);
            return download;
        }
        if (watch) watch->records = records + 1;
    }
}

// Unlike ReadResults, no count is read first and only whole records are kept. If two records and
// part of a third arrive, scales holds 2 while bytes includes the part.
ScalesDownload Instrument::ReadScales(const std::optional<std::string>& portName, Watch* watch) {
    ScalesDownload download;
    Session session(line_, observer_, timing_, CancelOf(watch));
    download.start = session.StartExchange(DeviceFor(portName), ReadScalesCommand);
    if (download.start.outcome != ExchangeOutcome::Connected) return download;

    while (true) {
        if (download.scales.size() == ScalesCap) {
            download.end = DataEnd::Cap;
            return download;
        }
        uint8_t record[sizeof(TScaleRecord)];
        const Block block = session.ReceiveBlock(record, sizeof record);
        download.bytes += block.received;
        if (watch) watch->bytes = download.bytes;
        if (block.end != BlockEnd::Complete) {
            download.end = EndOf(block.end);
            return download;
        }
        download.scales.push_back(DecodeScaleRecord(record));
        if (watch) watch->records = download.scales.size();
    }
}

ScaleWrite Instrument::WriteScale(const std::optional<std::string>& portName,
                                  const std::function<TScaleRecord()>& composeRecord,
                                  Watch* watch) {
    ScaleWrite write;
    Session session(line_, observer_, timing_, CancelOf(watch));
    write.start = session.StartExchange(DeviceFor(portName), WriteScaleCommand);
    if (write.start.outcome != ExchangeOutcome::Connected) return write;
    // Composed only here, after the Connected check, so composeRecord isn't called when the
    // exchange fails to start.
    const auto bytes = EncodeScaleRecord(composeRecord());
    write.recordWriteFailed = !session.SendBytes(bytes.data(), bytes.size());
    if (watch) watch->bytes = bytes.size();
    return write;
}

}  // namespace instrument
