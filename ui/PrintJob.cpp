// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PrintJob.h"

#include <QPainter>
#include <exception>

#include "text/Cp1251.h"
#include "ui/PainterCanvas.h"

namespace ui {

namespace {

void ShowPrintFailure(UserDialogs& dialogs) {
    dialogs.Tell(
        text::Cp1251("Не удалось напечатать результаты.\nПроверьте принтер и повторите печать."),
        text::Cp1251("Печать результатов"));
}

}  // namespace

bool PrintResults(UserDialogs& dialogs, QPrinter& printer, const results::PrintInputs& inputs) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowPrintFailure(dialogs);
        return false;
    }
    // A failure after the document has begun still ends it, so the printing
    // system is not left with a half-open job.
    bool laidOut = true;
    try {
        PainterCanvas canvas(painter, printer);
        results::LayOutPrintout(canvas, inputs);
    } catch (const std::exception&) {
        laidOut = false;
    }
    const bool ended = painter.end();
    if (!laidOut || !ended || printer.printerState() == QPrinter::Error) {
        ShowPrintFailure(dialogs);
        return false;
    }
    return true;
}

}  // namespace ui
