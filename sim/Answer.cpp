#include "sim/Answer.h"

#include <algorithm>

namespace sim {

namespace {

void Append(std::vector<uint8_t>& out, const auto& bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

std::vector<uint8_t> ResultsData(const Memory& memory, const Faults& faults) {
    const auto count = static_cast<uint32_t>(faults.countOverride.value_or(static_cast<int32_t>(memory.results.size())));
    std::vector<uint8_t> data;
    for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<uint8_t>(count >> shift));
    if (faults.countBytes) {
        data.resize(std::min<std::size_t>(*faults.countBytes, data.size()));
        return data;
    }
    for (const Measurement& measurement : memory.results) {
        auto record = Encode(measurement);
        if (faults.decimalsOverride) record[6] = *faults.decimalsOverride;
        Append(data, record);
    }
    return data;
}

std::vector<uint8_t> ScalesData(const Memory& memory) {
    std::vector<uint8_t> data;
    for (const ScaleImage& scale : memory.scales) Append(data, scale);
    return data;
}

}  // namespace

Answer AnswerFor(uint8_t command, const Memory& memory, const Faults& faults) {
    uint8_t reply = 0;
    std::vector<uint8_t> data;
    bool takesScale = false;
    switch (command) {
        case ResultsCommand:
            reply = ResultsReply;
            data = ResultsData(memory, faults);
            break;
        case ReadScalesCommand:
            reply = ReadScalesReply;
            data = ScalesData(memory);
            break;
        case WriteScaleCommand:
            reply = WriteScaleReply;
            takesScale = true;
            break;
        default:
            return {};
    }
    if (faults.noReply) return {};
    if (faults.echoCommand) return {{command}};
    if (faults.wrongReply) return {{*faults.wrongReply}};

    Answer answer;
    answer.takesScale = takesScale;
    if (faults.silenceAfter) data.resize(std::min(*faults.silenceAfter, data.size()));
    if (faults.hangUpAfter) {
        data.resize(std::min(*faults.hangUpAfter, data.size()));
        answer.hangsUp = true;
        answer.takesScale = false;
    }
    answer.bytes.push_back(reply);
    Append(answer.bytes, data);
    return answer;
}

}  // namespace sim
