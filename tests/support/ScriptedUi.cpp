// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedUi.h"

#include <QApplication>

#include "ui/modules/PrintingModule.h"

// Stands in for the user: each call is recorded first and then answered at once, boxes and file
// dialogs from the front of their queues, printing from one setting that stays in force for later
// calls.
ui::Answer ScriptedUi::ShowBox(const ui::Box& box) {
    boxes.push_back(box);
    busyCursorAtBox.push_back(QApplication::overrideCursor() != nullptr);
    if (!boxAnswers.empty()) {
        const ui::Answer answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    // Only a Yes/No box has a default to choose; a box with other buttons is answered Ok.
    if (box.buttons == ui::Box::Buttons::YesNo)
        return box.noByDefault ? ui::Answer::No : ui::Answer::Yes;
    return ui::Answer::Ok;
}

std::optional<QString> ScriptedUi::ChooseFile(const ui::FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    if (fileAnswers.empty()) return std::nullopt;
    // A queued nullopt is a scripted cancel, so a test can cancel one dialog and answer the next.
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedUi::ChoosePrinter(modules::Printer& printer) {
    ++printDialogs;
    if (!printToPdf) return false;
    printer.printIntoPdf(*printToPdf);
    return true;
}

QStringList ScriptedUi::BoxTexts() const {
    QStringList texts;
    for (const auto& box : boxes) texts << box.text;
    return texts;
}

QStringList ScriptedUi::BoxCaptions() const {
    QStringList captions;
    for (const auto& box : boxes)
        captions << (box.caption ? *box.caption : QStringLiteral("<none>"));
    return captions;
}
