#include "scales/SendScale.h"

#include <cstring>

namespace scales {

void SendScaleToInstrument(comm::PortAccess& port, const comm::PortSelection& selection,
                           const ScaleEditorView& editor) {
    CheckScaleFitsRecord(editor);
    comm::Conversation conversation(port, selection);
    const comm::ExchangeOutcome outcome = conversation.StartExchange(comm::WriteScaleCommand);
    if (outcome == comm::ExchangeOutcome::PortFailure) return;
    if (outcome == comm::ExchangeOutcome::Connected) {
        TScaleRecord record;
        try {
            record = BuildScaleRecord(editor);
        } catch (...) {
            conversation.ClosePort();
            throw;
        }
        uint8_t bytes[sizeof record];
        std::memcpy(bytes, &record, sizeof bytes);
        // The instrument takes the record one byte per write; a failed write
        // is reported by WritePort and the rest still go out.
        for (const uint8_t& byte : bytes)
            port.WritePort(port.PortHandle, port.BytesWritten, &byte, 1);
    }
    conversation.ClosePort();
}

}  // namespace scales
