#include "tests/support/ScriptedUi.h"

#include <QPrinter>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/ui/QtMessageBoxes.h"

namespace {
platform::QtMessageBoxes realBoxes;
}

ScriptedUi::ScriptedUi() {
    platform::Application().SetBoxes(&realBoxes);
    platform::InstallUiAnswerer(this);
}

ScriptedUi::~ScriptedUi() {
    platform::InstallUiAnswerer(nullptr);
}

int ScriptedUi::AnswerBox(const platform::BoxRequest& request) {
    boxes.push_back(request);
    if (!boxAnswers.empty()) {
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    if (request.flags & platform::MB_YESNO)
        return (request.flags & platform::MB_DEFBUTTON2) ? platform::IDNO : platform::IDYES;
    return platform::IDOK;
}

std::optional<QString> ScriptedUi::AnswerFileDialog(const platform::FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    const bool chosen = fileAnswers.front().has_value();
    const QString path = chosen ? *fileAnswers.front() : QString();
    fileAnswers.pop_front();
    if (!chosen) return std::nullopt;
    return path;
}

bool ScriptedUi::AnswerPrintDialog(QPrinter& printer) {
    ++printDialogs;
    if (!printToPdf) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*printToPdf);
    return true;
}

QStringList ScriptedUi::BoxTexts() const {
    QStringList texts;
    for (const auto& box : boxes) texts << platform::FromCp1251(box.text);
    return texts;
}

QStringList ScriptedUi::BoxCaptions() const {
    QStringList captions;
    for (const auto& box : boxes)
        captions << (box.caption ? platform::FromCp1251(*box.caption) : QStringLiteral("<none>"));
    return captions;
}
