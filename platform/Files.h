#pragma once
// The few Win32 file services the program uses, on POSIX. Paths are QString;
// they reach the system through QFile::encodeName, at any length.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace platform {

using FileHandle = int;
constexpr FileHandle INVALID_HANDLE_VALUE = -1;

enum class Creation {
    CreateNew,     // fails when the file exists
    CreateAlways,  // creates, or empties an existing file
};

// Opens for writing; INVALID_HANDLE_VALUE on failure, the reason in GetLastError().
FileHandle CreateFileForWrite(const QString& path, Creation mode);

// Writes the whole buffer (resuming after short writes); false on failure.
bool WriteFile(FileHandle file, const void* data, size_t size, uint32_t* written);

void CloseHandle(FileHandle file);

// errno of the last failed file or port operation of this thread, 0 after success.
int GetLastError();
void SetLastError(int code);

}  // namespace platform
