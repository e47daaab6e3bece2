// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResultsFileSave.h"

#include "files/DefaultExtension.h"
#include "results/ResultsFile.h"
#include "ui/ReplacePrompt.h"

namespace ui {

// Turns the displayed lines into the file's content and passes it to SaveWithReplacePrompt, whose
// result is dropped because the operator has been told of a failure by then.
void SaveResultsFile(UserDialogs& dialogs, const QString& chosenPath,
                     const std::vector<std::string>& reportLines) {
    // A named local, since FileToSave holds only a view of it.
    const std::string content = results::ResultsFileContent(reportLines);
    SaveWithReplacePrompt(dialogs, {files::WithDefaultExtension(chosenPath, QStringLiteral(".txt")),
                                    content, ReadAllReadOnlyText(), Box::Owner::MainWindow});
}

}  // namespace ui
