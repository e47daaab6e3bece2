// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print job: the results printout as one document, of as many pages as
// the results need (the first A4 page holds about 250).
#include "archive/Protocol.h"
#include "results/Printout.h"
#include "ui/UserDialogs.h"
#include "ui/modules/PrintingModule.h"

namespace ui {

// Prints on the printer as the print dialog left it. True when the document
// went to the printer; otherwise the operator has been told, and a document
// that had begun has been ended.
bool PrintResults(UserDialogs& dialogs, modules::Printer& printer,
                  const results::PrintInputs& inputs);

// Prints the inspection protocol on the printer as its dialog left it;
// false when the job failed (a job that had begun has been ended).
bool PrintProtocol(modules::Printer& printer, const archive::ProtocolInputs& inputs);

}  // namespace ui
