// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the archive's windows need from the program around them: the
// program's own question box, file chooser, error box and the question why
// downloads are deleted. The windows show none of their own, so the program
// keeps one place where it talks to the user, and tests answer in its stead.
#include <QString>
#include <functional>
#include <optional>

namespace archive::ui {

// What a reason is asked for.
enum class ReasonFor {
    Deleting,   // downloads taken out of the list
    Restoring,  // deleted downloads brought back
    Changing,   // a download whose protocol was issued changed
};

struct ArchiveUiSeam {
    // Yes/no; true goes ahead.
    std::function<bool(const QString& question)> confirm;
    // A file to write; none when the user cancels. filter as QFileDialog takes it.
    std::function<std::optional<QString>(const QString& caption, const QString& suggestedName,
                                         const QString& filter)>
        chooseSaveFile;
    std::function<void(const QString& message)> showError;
    // Why the downloads are deleted, restored or changed, asked with the
    // question; none when the user cancels. Never empty.
    std::function<std::optional<QString>(ReasonFor what, const QString& question)> askReason;
};

}  // namespace archive::ui
