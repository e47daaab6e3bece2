// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReplacePrompt.h"

#include "files/SaveTarget.h"
#include "files/WholeFile.h"
#include "text/Cp1251.h"

namespace ui {

namespace {

const std::string& Caption() {
    static const std::string caption = text::Cp1251("Сохранить шкалу");
    return caption;
}

// The system's words come in the locale's encoding; boxes take Windows-1251.
std::string ReasonText(const std::string& reason) {
    return text::ToCp1251(
        QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size())));
}

std::string CannotSaveText(const std::string& shownPath, files::TargetKind kind,
                           const std::string& reason) {
    const char* what = "";
    switch (kind) {
        case files::TargetKind::Folder:
            what = "\nЭто имя папки, а не файла.";
            break;
        case files::TargetKind::FolderMissing:
            what = "\nТакой папки нет.";
            break;
        case files::TargetKind::FolderNotWritable:
            what = "\nВ эту папку нельзя записать файл.";
            break;
        case files::TargetKind::NameTooLong:
            what = "\nСлишком длинное имя файла.";
            break;
        default:
            break;
    }
    return shownPath + text::Cp1251(what) + text::Cp1251("\nУкажите другое имя файла.\n(") +
           ReasonText(reason) + ")";
}

}  // namespace

const std::string& SaveReadOnlyText() {
    static const std::string text =
        text::Cp1251("\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

const std::string& ReadAllReadOnlyText() {
    static const std::string text = text::Cp1251(
        "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла.");
    return text;
}

bool SaveWithReplacePrompt(UserDialogs& dialogs, const FileToSave& file) {
    const std::string shownPath = text::ToCp1251(file.path);
    const files::TargetState target = files::CheckSaveTarget(file.path);
    const bool exists = target.kind == files::TargetKind::Replaceable ||
                        target.kind == files::TargetKind::NotReplaceable;
    if (!target.Usable() && !exists) {
        dialogs.ShowBox(
            {Box::Owner::None, CannotSaveText(shownPath, target.kind, target.reason), Caption()});
        return false;
    }
    if (exists) {
        const Answer answer = dialogs.ShowBox(
            {Box::Owner::None, shownPath + text::Cp1251(" уже существует.\nЗаменить?"), Caption(),
             Box::Buttons::YesNo, true});
        if (answer != Answer::Yes) return false;
        if (target.kind == files::TargetKind::NotReplaceable) {
            dialogs.ShowBox({file.readOnlyOwner, shownPath + file.readOnlyText, Caption()});
            return false;
        }
    }
    const files::WriteResult written = files::WriteWholeFile(file.path, file.content);
    if (!written)
        dialogs.Tell(" d GetLastError() " + std::to_string(written.error) + "\n" +
                         ReasonText(written.reason),
                     std::nullopt);
    return written.written;
}

}  // namespace ui
