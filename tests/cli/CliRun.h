// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// viran3k-cli run as a script runs it: its own process, no display, its
// standard output and error kept apart.
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString Err() const { return QString::fromUtf8(err); }
};

// The environment of this process without DISPLAY (and WAYLAND_DISPLAY), with
// `set` laid over it.
QProcessEnvironment CliEnvironment(const QMap<QString, QString>& set);

// The program's file.
QString CliPath();

// Starts it; the caller waits.
void StartCli(QProcess& process, const QStringList& arguments, const QMap<QString, QString>& set);

// Runs it to its end (at most 60 s).
CliRun RunCli(const QStringList& arguments, const QMap<QString, QString>& set);
// The outcome of a process started with StartCli, once it has ended.
CliRun Finish(QProcess& process);
