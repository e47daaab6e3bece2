#pragma once
// Creating a file for writing and writing a whole content into it. Paths are
// QString; they reach the system through QFile::encodeName, at any length.
#include <QString>
#include <string_view>

namespace files {

enum class Creation {
    New,      // fails when the file exists
    Replace,  // creates, or empties an existing file
};

// A descriptor open for writing, or -1 with the reason as an errno value.
struct CreatedFile {
    int descriptor = -1;
    int error = 0;
    bool Opened() const { return descriptor >= 0; }
};

CreatedFile CreateForWrite(const QString& path, Creation mode);

// Writes the whole content (resuming after short writes) and closes the
// file in either case; 0, or the errno of the failed write.
int WriteAllAndClose(int descriptor, std::string_view content);

}  // namespace files
