// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test files made and read with plain POSIX calls, apart from the code
// under test, and a fresh folder for each test.
#include <QDir>
#include <QTemporaryDir>
#include <string>

// A path in the bytes the system takes.
inline QByteArray Enc(const QString& path) {
    return QFile::encodeName(path);
}

// Writes the file with the given permissions; throws when it cannot.
void PutFile(const QString& path, const std::string& bytes, int mode = 0644);
// The whole file; "<missing>" when it cannot be opened.
std::string FileBytes(const QString& path);
// The names in a folder, hidden ones too, sorted: shows anything left behind.
QStringList NamesIn(const QString& folder);

// A fresh folder, open to every user so that a case run as nobody reaches it.
class Scratch {
public:
    Scratch();
    QString Path(const QString& name) const { return folder_.filePath(name); }
    void Put(const QString& name, const std::string& bytes, int mode = 0644) const {
        PutFile(Path(name), bytes, mode);
    }
    std::string Get(const QString& name) const { return FileBytes(Path(name)); }
    QStringList Names() const { return NamesIn(folder_.path()); }

private:
    QTemporaryDir folder_;
};
