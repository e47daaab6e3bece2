#pragma once
// Writing the editor's scale into the instrument.
#include "link/Exchange.h"
#include "link/PortAccess.h"
#include "scales/EditorScale.h"

namespace scales {

// A scale the record cannot carry is refused (platform::Exception) before
// the port is opened, so nothing at all is sent. Otherwise runs the
// write-scale conversation on the selected port and, once the instrument
// has answered, sends the 76 record bytes one write each and reads nothing.
// A cell that is not an integer stops the command after the answer, before
// any record byte: the port is closed and the EConvertError passes on.
void SendScaleToInstrument(comm::PortAccess& port, const comm::PortSelection& selection,
                           const ScaleEditorView& editor);

}  // namespace scales
