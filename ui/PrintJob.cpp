// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PrintJob.h"

#include <QCoreApplication>

#include "documents/PaintPages.h"
#include "documents/ProtocolDocument.h"
#include "ui/PainterCanvas.h"

namespace ui {

namespace {

void ShowPrintFailure(UserDialogs& dialogs) {
    dialogs.Tell(
        QCoreApplication::translate(
            "PrintJob", "Не удалось напечатать результаты.\nПроверьте принтер и повторите печать."),
        QCoreApplication::translate("PrintJob", "Печать результатов"));
}

}  // namespace

// The layout runs inside the callback, while PaintPages has a painter open on the printer.
bool PrintResults(UserDialogs& dialogs, QPrinter& printer, const results::PrintInputs& inputs) {
    const bool painted = documents::PaintPages(printer, [&](QPainter& painter) {
        PainterCanvas canvas(painter, printer);
        results::LayOutPrintout(canvas, inputs);
    });
    // The printer's state is checked too, since a job can fail even though the painting reported
    // success.
    if (!painted || printer.printerState() == QPrinter::Error) {
        ShowPrintFailure(dialogs);
        return false;
    }
    return true;
}

// Name, creator and margins are set before rendering starts, as they apply to the whole job. The
// margins replace those left by the print dialog. Unlike PrintResults, this shows no message on
// failure, so telling the operator is up to the caller.
bool PrintProtocol(QPrinter& printer, const archive::ProtocolInputs& inputs) {
    printer.setDocName(archive::ProtocolTitle(inputs.issue));
    printer.setCreator(documents::ProgramText());
    printer.setPageMargins(QMarginsF(documents::ProtocolMarginMm, documents::ProtocolMarginMm,
                                     documents::ProtocolMarginMm, documents::ProtocolMarginMm),
                           QPageLayout::Millimeter);
    return documents::RenderProtocol(printer, inputs) && printer.printerState() != QPrinter::Error;
}

}  // namespace ui
