// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file standing in for standard output, for reading back the diagnostic
// lines the port operations write.
#include <cstdio>
#include <string>

class DiagnosticsFile {
public:
    DiagnosticsFile() : file_(std::tmpfile()) {}
    ~DiagnosticsFile() { std::fclose(file_); }
    DiagnosticsFile(const DiagnosticsFile&) = delete;
    DiagnosticsFile& operator=(const DiagnosticsFile&) = delete;

    operator std::FILE*() const { return file_; }

    // Everything written so far.
    std::string Text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* file_;
};
