// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "documents/Language.h"
#include "instrument/Durations.h"
#include "typeset/Fonts.h"
#include "ui/FirstPaintReport.h"
#include "ui/Guard.h"
#include "ui/MainWindow.h"
#include "ui/QtUserDialogs.h"
#include "ui/SerialConnection.h"

int main(int argc, char* argv[]) {
    // Diagnostic lines show as they happen to whoever watches the terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.viran3k"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("viran3k")));
    documents::InstallUsersLanguage(application);
    // The boxes' caption.
    QApplication::setApplicationName(QCoreApplication::translate("main", "ВИРАН-3к"));
    typeset::InstallFontSubstitutes();
    ui::QtUserDialogs dialogs;
    ui::Guarded(dialogs, [&] {
        // The program's own waits on the instrument and the lab's server.
        const instrument::Durations durations;
        ui::SerialConnection connection(stdout, durations);
        ui::MainWindow form(dialogs, connection.conversations, durations);
        ui::ReportFirstPaint(form);
        form.show();
        QApplication::exec();
    });
    return 0;
}
