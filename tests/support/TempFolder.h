// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test, removed with everything in it, and the real
// files in it, made and read with plain calls apart from the code under
// test.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TempFolder {
public:
    // Throws when no folder can be made: a test must never fall back to
    // writing beside the root of the file system.
    TempFolder();

    // The folder's path, ending in "/".
    QString Path() const { return dir_.path() + QLatin1Char('/'); }
    QString File(const QString& name) const { return Path() + name; }
    // File(name) in the bytes the system calls take.
    QByteArray SystemPath(const QString& name) const;

    // Writes the file with exactly these permissions and gives its path.
    QString Put(const QString& name, const QByteArray& bytes, int mode = 0644) const;
    QByteArray Get(const QString& name) const { return Contents(File(name)); }
    // Everything in the folder, hidden names too: shows anything left behind.
    QStringList Names() const { return NamesIn(dir_.path()); }

    // The folder is the owner's alone; a case run as another user (nobody)
    // must reach the files in it to meet their own permissions.
    void OpenToEveryone() const;

    static bool Exists(const QString& path);
    // The whole file; "<unreadable>" when it cannot be opened.
    static QByteArray Contents(const QString& path);
    // Writes the file with exactly these permissions; throws when it cannot.
    static void Write(const QString& path, const QByteArray& contents, int mode = 0644);
    // The names in a folder, hidden ones too, sorted.
    static QStringList NamesIn(const QString& folder);

private:
    QTemporaryDir dir_;
};

// Makes a file immutable for as long as it lives, the one way to make a
// file read-only for root. Available() is false where chattr cannot do it.
class ImmutableFile {
public:
    explicit ImmutableFile(QString path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool Available() const { return immutable_; }

private:
    QString path_;
    bool immutable_ = false;
};
