/*
 * Turns one read conversation with the instrument into a set of scale files. All records are
 * collected in memory first, so a message box opened while a file is created cannot hold up
 * reception. The port is closed only after the last file has been dealt with.
 */
#include "scales/ReadAllScales.h"

#include <cstring>
#include <vector>

#include "platform/FileCommands.h"
#include "scales/ScaleFile.h"
#include "scales/ScaleFileName.h"
#include "scales/ScaleText.h"

namespace scales {

namespace {

// The instrument does not say how many scales it holds: it falls silent
// after the last one. Nothing is written until then.
std::vector<TScaleRecord> ReceiveScales(comm::Conversation& conversation) {
    std::vector<TScaleRecord> records;
    while (true) {
        uint8_t block[sizeof(TScaleRecord)];
        const comm::Block received = conversation.ReceiveBlock(block, sizeof block);
        // A block counts only at its full size. It is stored before the silence check, so a
        // complete record that arrives together with the silence is kept.
        if (received.received == sizeof block) {
            TScaleRecord& record = records.emplace_back();
            std::memcpy(&record, block, sizeof record);
        }
        if (received.silent) return records;
    }
}

void WriteScaleFile(const QString& folder, const TScaleRecord& record) {
    const platform::FileHandle file =
        CreateScaleFile(ScaleFileName(folder, record), ReadAllReadOnlyText());
    // A declined or failed file skips just this record; the caller's loop goes on.
    if (file == platform::INVALID_HANDLE_VALUE) return;
    platform::WriteContentAndClose(file, FormatScaleText(record));
}

}  // namespace

void ReadAllScales(comm::Conversation& conversation, const QString& resultsPath) {
    const comm::ExchangeOutcome outcome = conversation.StartExchange(comm::ReadScalesCommand);
    if (outcome == comm::ExchangeOutcome::PortFailure) return;
    if (outcome == comm::ExchangeOutcome::Connected) {
        const QString folder = ScaleFolderOf(resultsPath);
        for (const TScaleRecord& record : ReceiveScales(conversation))
            WriteScaleFile(folder, record);
    }
    // Reached without a connection too, because the port is open by then.
    conversation.ClosePort();
}

}  // namespace scales
