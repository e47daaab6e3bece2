// SPDX-License-Identifier: GPL-3.0-or-later
// The printing module: a QPrinter and Qt's print dialog over it.
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/modules/PrintingModule.h"

namespace modules {

namespace {

// Wraps one QPrinter that the dialog, the PDF choice and the painting all work on, so what is set
// by one call holds for the documents printed after it. The plugin class below hands out such
// printers, each with its own settings and owned by the caller.
class QtPrinter : public Printer {
public:
    bool choose(QWidget* parent) override {
        QPrintDialog dialog(&printer_, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void printIntoPdf(const QString& path) override {
        // Set explicitly, so that a path without the .pdf suffix still yields a PDF.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(path);
    }

    bool print(const PrintedDocument& document,
               const std::function<bool(QPagedPaintDevice&)>& paint) override {
        if (document.name) printer_.setDocName(*document.name);
        if (document.creator) printer_.setCreator(*document.creator);
        // Margins have to be set before paint starts a painter on the printer, since they decide
        // the area the pages are laid out in.
        if (document.marginsMm)
            printer_.setPageMargins(*document.marginsMm, QPageLayout::Millimeter);
        const bool painted = paint(printer_);
        // The state is read after painting, so an error raised while the pages were sent counts as
        // failure even when paint returned true.
        return painted && printer_.printerState() != QPrinter::Error;
    }

private:
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace

class QtPrintingModule : public QObject, public PrintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VIRAN3K_PRINTING_MODULE_IID)
    Q_INTERFACES(modules::PrintingModule)

public:
    std::unique_ptr<Printer> makePrinter() override { return std::make_unique<QtPrinter>(); }
};

}  // namespace modules

#include "PrinterModule.moc"
