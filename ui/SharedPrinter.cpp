// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SharedPrinter.h"

#include <QPrinter>

namespace ui {

// Creates the printer on the first Get and returns the same object on later calls.
SharedPrinter::SharedPrinter() = default;
// Defined here, where QPrinter is complete, because unique_ptr needs the full type to delete it.
SharedPrinter::~SharedPrinter() = default;

QPrinter& SharedPrinter::Get() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

}  // namespace ui
