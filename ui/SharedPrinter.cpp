// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SharedPrinter.h"

#include <QCoreApplication>

#include "ui/modules/LoadModule.h"

namespace ui {

SharedPrinter::SharedPrinter() = default;
SharedPrinter::~SharedPrinter() = default;

modules::Printer* SharedPrinter::Get(UserDialogs& dialogs) {
    // The printer stays owned by this object: callers get a plain pointer that is good only while
    // it lives.
    if (printer_) return printer_.get();
    QString failure;
    if (modules::PrintingModule* printing = modules::LoadPrintingModule(&failure)) {
        printer_ = printing->makePrinter();
        return printer_.get();
    }
    // printer_ is still empty here, so the next call tries to load the module again.
    dialogs.Tell(QCoreApplication::translate("SharedPrinter",
                                             "Печать недоступна: не загружен модуль печати (%1).")
                     .arg(failure),
                 QCoreApplication::translate("SharedPrinter", "Печать"));
    return nullptr;
}

}  // namespace ui
