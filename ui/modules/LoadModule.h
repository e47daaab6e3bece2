// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's modules, loaded on first use from the folder VIRAN3K_MODULES
// names, or else beside the program and then in the installed library
// folder (a test or a tool of the build tree takes the program's, beside
// it there). A module loaded stays loaded while the program runs; one that
// could not be loaded is looked for again the next time.
#include <QString>

class QObject;

namespace modules {

class ChartModule;
class PrintingModule;

// Null when no folder has the module or it does not load; then *failure
// says which file and why, for the operator.
ChartModule* LoadChartModule(QString* failure);
PrintingModule* LoadPrintingModule(QString* failure);

}  // namespace modules
