// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer and its dialog, from a module (Qt PrintSupport) loaded when
// something is first printed, so a start that prints nothing maps none of
// it. The program paints the pages itself on the paged device the module's
// printer is; the module links nothing but Qt.
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace modules {

// What a document sets on the printer before it is painted; what is not
// given stays as it was.
struct PrintedDocument {
    std::optional<QString> name;     // as the print queue lists it
    std::optional<QString> creator;  // the program that made it
    std::optional<QMarginsF> marginsMm;
};

class Printer {
public:
    virtual ~Printer() = default;
    // The print dialog over this printer; true to print, with the choices
    // kept for the next document.
    virtual bool choose(QWidget* parent) = 0;
    // Into this PDF file instead of a printer, as if the dialog had chosen it.
    virtual void printIntoPdf(const QString& path) = 0;
    // Sets what the document gives and has paint paint its pages on the
    // printer. True when paint reports success and the printer no error.
    virtual bool print(const PrintedDocument& document,
                       const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
};

class PrintingModule {
public:
    virtual ~PrintingModule() = default;
    // A printer at high resolution, as the print system's default printer
    // is set.
    virtual std::unique_ptr<Printer> makePrinter() = 0;
};

}  // namespace modules

#define VIRAN3K_PRINTING_MODULE_IID "org.example.viran3k.PrintingModule/1"
Q_DECLARE_INTERFACE(modules::PrintingModule, VIRAN3K_PRINTING_MODULE_IID)
