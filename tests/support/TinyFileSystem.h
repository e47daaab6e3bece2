// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small tmpfs of its own for a test, so that a disk really runs full, or
// turns read-only, under a file being saved. Mounting needs root with
// CAP_SYS_ADMIN; where that is not granted, Mounted() is false and the test
// skips, saying why.
#include <QTemporaryDir>
#include <string>

class TinyFileSystem {
public:
    explicit TinyFileSystem(const std::string& options);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Refusal() const { return refusal_; }
    QString Folder() const { return folder_.path(); }
    QString Path(const QString& name) const { return folder_.filePath(name); }
    // Remounts it read-only, files and all.
    bool MakeReadOnly() const;

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    std::string refusal_;
};
