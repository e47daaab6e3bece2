#pragma once
// The results text file: the on-screen report as CR LF lines.
#include <QString>
#include <string>
#include <vector>

namespace results {

// Writes the report into the file the operator chose in the save dialog
// (".txt" added when the path holds no "." at all). An existing file is
// replaced only when the operator agrees. The file holds the lines up to,
// not including, the first empty one, each followed by CR LF.
// reportLines: the report as the memo displays it, wrapped lines as their
// pieces, Windows-1251. Recording the path and enabling the scales command
// are the caller's.
void SaveResultsFile(const QString& chosenPath, const std::vector<std::string>& reportLines);

}  // namespace results
