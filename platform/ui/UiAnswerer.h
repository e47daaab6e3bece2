#pragma once
// Test seam: while an answerer is installed, every message box and dialog is
// handed to it instead of running a modal loop.
#include <QString>
#include <optional>

#include "platform/MessageBoxes.h"

class QPrinter;

namespace platform {

struct FileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    QString title;
    QString filter;    // the class library's form: "Шкалы|*.sc|Все файлы|*.*"
    QString fileName;  // what the dialog opens with
};

class UiAnswerer {
public:
    virtual ~UiAnswerer() = default;
    virtual int AnswerBox(const BoxRequest& request) = 0;
    // The chosen path, or nothing for a cancelled dialog.
    virtual std::optional<QString> AnswerFileDialog(const FileDialogRequest& request) = 0;
    // True to print; the answerer may set up the printer (a PDF file, say).
    virtual bool AnswerPrintDialog(QPrinter& printer) = 0;
};

void InstallUiAnswerer(UiAnswerer* answerer);
UiAnswerer* InstalledUiAnswerer();

}  // namespace platform
