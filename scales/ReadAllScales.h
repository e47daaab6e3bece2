#pragma once
// Reading every scale held in the instrument into scale files.
#include <QString>

#include "link/Exchange.h"

namespace scales {

// Runs the read-scales conversation: receives 76-byte scale records until
// the line falls silent (a record cut short by the silence is dropped), then
// writes each record, in the order of arrival, as the scale file named after
// it in the folder of `resultsPath`. A scale that cannot be written never
// stops the others. The port is closed unless it could not be opened.
void ReadAllScales(comm::Conversation& conversation, const QString& resultsPath);

}  // namespace scales
