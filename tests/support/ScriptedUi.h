#pragma once
// Answers the program's message boxes and dialogs from a test, and keeps
// what each one showed. Installed for its lifetime; boxes still go through
// the real QtMessageBoxes, which hands them here instead of a modal loop.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/ui/UiAnswerer.h"

class ScriptedUi : public platform::UiAnswerer {
public:
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    int AnswerBox(const platform::BoxRequest& request) override;
    std::optional<QString> AnswerFileDialog(const platform::FileDialogRequest& request) override;
    bool AnswerPrintDialog(QPrinter& printer) override;

    // Answers given in order; an unscripted box gets its default button, an
    // unscripted file dialog is cancelled, an unscripted print dialog too.
    std::deque<int> boxAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::optional<QString> printToPdf;  // print, into this PDF file

    std::vector<platform::BoxRequest> boxes;
    std::vector<platform::FileDialogRequest> fileDialogs;
    int printDialogs = 0;

    // Texts of the boxes shown, decoded from Windows-1251.
    QStringList BoxTexts() const;
    QStringList BoxCaptions() const;  // "<none>" for a box without a caption
};
