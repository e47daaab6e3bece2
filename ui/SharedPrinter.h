// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer the main window and the archive's windows print to: made the
// first time something is printed, from the printing module loaded then,
// since the module (Qt PrintSupport) and the print system's plugin (CUPS)
// it brings are what a start without printing does not need. The one
// printer keeps what the operator chose in the print dialog from one
// printout to the next.
#include <memory>

#include "ui/UserDialogs.h"
#include "ui/modules/PrintingModule.h"

namespace ui {

class SharedPrinter {
public:
    SharedPrinter();
    ~SharedPrinter();
    SharedPrinter(const SharedPrinter&) = delete;
    SharedPrinter& operator=(const SharedPrinter&) = delete;

    // At high resolution, made on the first call; null when the printing
    // module cannot be loaded, which the operator has then been told.
    modules::Printer* Get(UserDialogs& dialogs);

private:
    std::unique_ptr<modules::Printer> printer_;
};

}  // namespace ui
