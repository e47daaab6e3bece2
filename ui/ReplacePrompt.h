// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file the operator named: created new, or replaced only when the
// operator agrees. One prompt for every file the program writes. A file is
// written whole or not at all: a failed save leaves the file that was
// there as it was.
#include <QString>
#include <string>
#include <string_view>

#include "ui/UserDialogs.h"

namespace ui {

// What the operator is told when a file could not be replaced, after its
// path; one text for the editor's Save, one for the results and the
// instrument's scales.
QString SaveReadOnlyText();
QString ReadAllReadOnlyText();

struct FileToSave {
    QString path;
    std::string_view content;
    QString readOnlyText;
    // Who owns the read-only message: a box of its own, or, for the results
    // file, the application's box.
    Box::Owner readOnlyOwner = Box::Owner::None;
};

// An existing file is replaced only after "… уже существует.\nЗаменить?" is
// answered Yes; one that cannot be replaced then gets path + readOnlyText.
// A name that cannot be saved at all (its folder is missing or takes no
// files, the name is too long or is a folder's) is told so with the path
// and the reason, and nothing is asked. A failed write shows
// " d GetLastError() <code>" and the reason in words in the application's
// box. True when written.
bool SaveWithReplacePrompt(UserDialogs& dialogs, const FileToSave& file);

}  // namespace ui
