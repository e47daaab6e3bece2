// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReplacePrompt.h"

#include <QCoreApplication>

#include "files/SaveTarget.h"
#include "files/WholeFile.h"
#include "ui/WaitOffThread.h"

namespace ui {

namespace {

// Saves content under a name the operator gave, in a fixed order: the target is checked, the
// operator is asked if a file already stands there, and only then is anything written. The kind
// found by the check decides between a refusal box, the question and a direct write. Both file
// system calls go through WaitOffThread, with the boxes shown between them. Each path that ends
// without a written file returns false.
QString Caption() {
    return QCoreApplication::translate("ReplacePrompt", "Сохранить шкалу");
}

// The system's words come in the locale's encoding.
QString ReasonText(const std::string& reason) {
    return QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
}

// %1 the path, %2 the system's reason.
QString CannotSaveText(files::TargetKind kind) {
    switch (kind) {
        case files::TargetKind::Folder:
            return QCoreApplication::translate(
                "ReplacePrompt", "%1\nЭто имя папки, а не файла.\nУкажите другое имя файла.\n(%2)");
        case files::TargetKind::FolderMissing:
            return QCoreApplication::translate(
                "ReplacePrompt", "%1\nТакой папки нет.\nУкажите другое имя файла.\n(%2)");
        case files::TargetKind::FolderNotWritable:
            return QCoreApplication::translate(
                "ReplacePrompt",
                "%1\nВ эту папку нельзя записать файл.\nУкажите другое имя файла.\n(%2)");
        case files::TargetKind::NameTooLong:
            return QCoreApplication::translate(
                "ReplacePrompt", "%1\nСлишком длинное имя файла.\nУкажите другое имя файла.\n(%2)");
        // Kinds without a sentence of their own still show the path and the system's reason.
        // Replaceable and NotReplaceable do not reach this switch, since the caller handles them
        // as existing files.
        default:
            return QCoreApplication::translate("ReplacePrompt",
                                               "%1\nУкажите другое имя файла.\n(%2)");
    }
}

}  // namespace

// Starts with a line break because the path is put directly in front of it.
QString SaveReadOnlyText() {
    return QCoreApplication::translate(
        "ReplacePrompt",
        "\nФайл существует и доступен только для чтения.\nУкажите другое имя файла.");
}

QString ReadAllReadOnlyText() {
    return QCoreApplication::translate(
        "ReplacePrompt",
        "\nЭтот файл существует и доступен только для чтения.\nУкажите другое имя файла.");
}

bool SaveWithReplacePrompt(UserDialogs& dialogs, const FileToSave& file) {
    // The file system is asked, and the file written, off the window thread:
    // a stuck network share or memory stick leaves the windows painting.
    const files::TargetState target =
        WaitOffThread<files::TargetState>([&file] { return files::CheckSaveTarget(file.path); });
    const bool exists = target.kind == files::TargetKind::Replaceable ||
                        target.kind == files::TargetKind::NotReplaceable;
    if (!target.Usable() && !exists) {
        // One arg call with both values fills the places in a single pass, so a path such as
        // "a%2.sc" keeps its "%2"; chained calls would put the reason there.
        dialogs.ShowBox({Box::Owner::None,
                         CannotSaveText(target.kind).arg(file.path, ReasonText(target.reason)),
                         Caption()});
        return false;
    }
    if (exists) {
        const Answer answer = dialogs.ShowBox(
            {Box::Owner::None,
             QCoreApplication::translate("ReplacePrompt", "%1 уже существует.\nЗаменить?")
                 .arg(file.path),
             Caption(), Box::Buttons::YesNo, true});
        if (answer != Answer::Yes) return false;
        // Told only after a Yes: an operator who declines the replacement does not see the
        // read-only message.
        if (target.kind == files::TargetKind::NotReplaceable) {
            dialogs.ShowBox({file.readOnlyOwner, file.path + file.readOnlyText, Caption()});
            return false;
        }
    }
    // content is only a view, so the caller's string must live until this call returns.
    const files::WriteResult written = WaitOffThread<files::WriteResult>(
        [&file] { return files::WriteWholeFile(file.path, file.content); });
    // The reason is appended after arg has run, so a "%1" inside it stays as it is.
    if (!written)
        dialogs.Tell(QStringLiteral(" d GetLastError() %1\n").arg(written.error) +
                         ReasonText(written.reason),
                     std::nullopt);
    return written.written;
}

}  // namespace ui
