// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the program's message boxes and dialogs from a test, and keeps
// what each one showed.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/UserDialogs.h"

class ScriptedUi : public ui::UserDialogs {
public:
    ui::Answer ShowBox(const ui::Box& box) override;
    std::optional<QString> ChooseFile(const ui::FileDialog& dialog) override;
    bool ChoosePrinter(modules::Printer& printer) override;

    // Answers given in order; an unscripted box gets its default button, an
    // unscripted file dialog is cancelled, an unscripted print dialog too.
    std::deque<ui::Answer> boxAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::optional<QString> printToPdf;  // print, into this PDF file

    std::vector<ui::Box> boxes;
    std::vector<bool> busyCursorAtBox;  // a busy cursor was up while the box showed
    std::vector<ui::FileDialog> fileDialogs;
    int printDialogs = 0;

    // Texts of the boxes shown.
    QStringList BoxTexts() const;
    QStringList BoxCaptions() const;  // "<none>" for a box without a caption
};
