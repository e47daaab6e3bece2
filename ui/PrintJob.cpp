// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PrintJob.h"

#include <QCoreApplication>

#include "documents/PaintPages.h"
#include "documents/ProtocolDocument.h"
#include "ui/PainterCanvas.h"

namespace ui {

namespace {

// Runs the two print jobs by handing modules::Printer a callback that draws on the paged device it
// is given. The results go through a PainterCanvas inside PaintPages, the protocol through
// RenderProtocol, and the callback's bool tells the printer whether drawing succeeded.
void ShowPrintFailure(UserDialogs& dialogs) {
    dialogs.Tell(
        QCoreApplication::translate(
            "PrintJob", "Не удалось напечатать результаты.\nПроверьте принтер и повторите печать."),
        QCoreApplication::translate("PrintJob", "Печать результатов"));
}

}  // namespace

bool PrintResults(UserDialogs& dialogs, modules::Printer& printer,
                  const results::PrintInputs& inputs) {
    const bool printed = printer.print({}, [&](QPagedPaintDevice& pages) {
        // The canvas lives only as long as the painter PaintPages supplies, so the whole layout
        // has to happen inside this callback.
        return documents::PaintPages(pages, [&](QPainter& painter) {
            PainterCanvas canvas(painter, pages);
            results::LayOutPrintout(canvas, inputs);
        });
    });
    if (!printed) {
        ShowPrintFailure(dialogs);
        return false;
    }
    return true;
}

// Shows no message on failure, unlike PrintResults: the caller has to act on false.
bool PrintProtocol(modules::Printer& printer, const archive::ProtocolInputs& inputs) {
    const modules::PrintedDocument document{
        archive::ProtocolTitle(inputs.issue), documents::ProgramText(),
        QMarginsF(documents::ProtocolMarginMm, documents::ProtocolMarginMm,
                  documents::ProtocolMarginMm, documents::ProtocolMarginMm)};
    return printer.print(document, [&](QPagedPaintDevice& pages) {
        return documents::RenderProtocol(pages, inputs);
    });
}

}  // namespace ui
