// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test, and the real files in it.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempFolder {
public:
    // The folder's path, ending in "/".
    QString Path() const { return dir_.path() + QLatin1Char('/'); }
    QString File(const QString& name) const { return Path() + name; }

    static bool Exists(const QString& path);
    static QByteArray Contents(const QString& path);
    static void Write(const QString& path, const QByteArray& contents);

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
