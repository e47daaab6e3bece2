// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli: the tester and the archive from a script, with no display.
#include <unistd.h>

#include <QGuiApplication>
#include <csignal>
#include <cstdio>

#include "cli/Commands.h"
#include "documents/Language.h"
#include "typeset/Fonts.h"

namespace {

// Standard error carries this program's messages; Qt's own notes (a missing
// runtime folder on a machine without a session) would only confuse a script.
void OnlySeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(message.toLocal8Bit().append('\n').constData(), stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(OnlySeriousQtMessages);
    // Output to a reader that went away (`| head`) is a write that fails,
    // said and given its status, never a death that would lose a download
    // not yet stored.
    std::signal(SIGPIPE, SIG_IGN);
    // The report is laid out in the window's font by its metrics alone: the
    // offscreen platform needs no display and gives the same lines whatever
    // the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("viran3k-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRAN3K_VERSION));
    typeset::InstallFontSubstitutes();
    // The windows' language, and Qt's own words in the help ("Usage",
    // "Options") in it too.
    documents::InstallUsersLanguage(application);
    cli::Console console;
    console.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
    return cli::RunCli(QCoreApplication::arguments(), console);
}
