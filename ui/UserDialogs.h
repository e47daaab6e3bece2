// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the windows ask of the operator in a modal dialog: message
// boxes, file choices and the print dialog. The program shows real Qt
// dialogs (QtUserDialogs); tests answer them instead.
#include <QString>
#include <optional>
#include <string>

namespace documents {
struct ProtocolDetails;
}

namespace modules {
class Printer;
}

namespace ui {

struct Box {
    enum class Owner {
        MainWindow,  // the application's box: the program's windows wait for it
        None,        // a box of its own, owned by no window
    };
    enum class Buttons { Ok, YesNo };
    enum class Icon { None, Stop, Information, Warning };

    Owner owner = Owner::MainWindow;
    QString text;
    std::optional<QString> caption;  // none: the program's name
    Buttons buttons = Buttons::Ok;
    bool noByDefault = false;  // Yes/No boxes: "No" is preselected
    Icon icon = Icon::None;
    QString details = {};  // the cause, shown on request beneath the text; empty: none
};

enum class Answer { Ok, Yes, No };

// A file dialog that keeps its title, filter and last chosen file between
// showings, as the windows' save and open dialogs do.
struct FileDialog {
    enum class Kind { Open, Save };
    FileDialog(Kind kind, QString filter) : kind(kind), filter(std::move(filter)) {}

    Kind kind;
    QString filter;  // "Шкалы|*.sc|Все файлы|*.*": description and pattern pairs
    QString title;
    QString fileName;  // what the dialog opens with; the chosen file after it
};

enum class ProtocolOutput { Pdf, Printer };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // Shows the box modally and returns the button pressed.
    virtual Answer ShowBox(const Box& box) = 0;
    // The chosen path, or nothing for a cancelled dialog.
    virtual std::optional<QString> ChooseFile(const FileDialog& dialog) = 0;
    // True to print; the choice applies to the printer.
    virtual bool ChoosePrinter(modules::Printer& printer) = 0;
    // The lab's details and the method before a protocol, shown for editing;
    // where the protocol goes, or nothing when the operator cancels. Without
    // a dialog of its own a program makes the PDF with the details as kept.
    virtual std::optional<ProtocolOutput> AskProtocol(documents::ProtocolDetails&) {
        return ProtocolOutput::Pdf;
    }

    // The application's box with an OK button.
    void Tell(const QString& text, std::optional<QString> caption) {
        ShowBox({Box::Owner::MainWindow, text, std::move(caption)});
    }
    // Shows the file dialog; true when a file was chosen, then in
    // dialog.fileName.
    bool Execute(FileDialog& dialog) {
        const std::optional<QString> chosen = ChooseFile(dialog);
        if (chosen) dialog.fileName = *chosen;
        return chosen.has_value();
    }
};

}  // namespace ui
