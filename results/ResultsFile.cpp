#include "results/ResultsFile.h"

#include "platform/FileCommands.h"
#include "scales/ScaleFile.h"

namespace results {

namespace {

std::string FileContent(const std::vector<std::string>& reportLines) {
    std::string content;
    for (const std::string& line : reportLines) {
        if (line.empty()) break;
        content += line;
        content += "\r\n";
    }
    return content;
}

}  // namespace

void SaveResultsFile(const QString& chosenPath, const std::vector<std::string>& reportLines) {
    const QString path = platform::WithDefaultExtension(chosenPath, QStringLiteral(".txt"));
    // The same prompt as for scale files; the read-only message, though, is
    // the application's box here.
    const platform::FileHandle file = scales::CreateScaleFile(path, scales::ReadAllReadOnlyText(),
                                                              platform::BoxOwner::Application);
    if (file == platform::INVALID_HANDLE_VALUE) return;
    platform::WriteContentAndClose(file, FileContent(reportLines));
}

}  // namespace results
