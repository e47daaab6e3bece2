// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer the main window and the archive's windows print to: made the
// first time something is printed, since making one loads the print
// system's plugin (CUPS), which a start without printing does not need. The
// one printer keeps what the operator chose in the print dialog from one
// printout to the next.
#include <memory>

class QPrinter;

namespace ui {

class SharedPrinter {
public:
    SharedPrinter();
    ~SharedPrinter();
    SharedPrinter(const SharedPrinter&) = delete;
    SharedPrinter& operator=(const SharedPrinter&) = delete;

    // At high resolution, made on the first call.
    QPrinter& Get();

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace ui
