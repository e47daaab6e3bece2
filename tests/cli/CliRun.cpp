// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/CliRun.h"

// Runs the command-line program as a child process and gathers its exit code and both outputs. The
// environment is set before the start, because the child receives it then; Finish waits and only
// afterwards reads. RunCli joins the two steps, while a caller that needs its own QProcess setup
// starts it and calls Finish.
QProcessEnvironment CliEnvironment(const QMap<QString, QString>& set) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The program must not lean on the tests' offscreen setting.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Inserted last, so the caller's values win.
    for (auto it = set.begin(); it != set.end(); ++it) environment.insert(it.key(), it.value());
    return environment;
}

QString CliPath() {
    return QStringLiteral(VIRAN3K_CLI_PATH);
}

void StartCli(QProcess& process, const QStringList& arguments, const QMap<QString, QString>& set) {
    process.setProcessEnvironment(CliEnvironment(set));
    process.start(CliPath(), arguments);
}

CliRun Finish(QProcess& process) {
    CliRun run;
    if (!process.waitForFinished(60000)) process.kill();
    // An exit code means something only after a normal exit; a crash gives -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

CliRun RunCli(const QStringList& arguments, const QMap<QString, QString>& set) {
    QProcess process;
    StartCli(process, arguments, set);
    return Finish(process);
}
