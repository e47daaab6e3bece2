#include "results/PrintResults.h"

#include <QPainter>
#include <exception>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "results/PainterCanvas.h"

namespace results {

namespace {

void ShowPrintFailure() {
    platform::Application().MessageBox(
        platform::Cp1251(
            "Не удалось напечатать результаты.\nПроверьте принтер и повторите печать."),
        platform::Cp1251("Печать результатов"));
}

}  // namespace

bool PrintResults(QPrinter& printer, const PrintInputs& inputs) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowPrintFailure();
        return false;
    }
    // A failure after the document has begun still ends it, so the printing
    // system is not left with a half-open job.
    bool laidOut = true;
    try {
        PainterCanvas canvas(painter, printer);
        LayOutPrintout(canvas, inputs);
    } catch (const std::exception&) {
        laidOut = false;
    }
    const bool ended = painter.end();
    if (!laidOut || !ended || printer.printerState() == QPrinter::Error) {
        ShowPrintFailure();
        return false;
    }
    return true;
}

}  // namespace results
