#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "instrument/DiagnosticSerialLine.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "ui/Conversations.h"
#include "ui/Fonts.h"
#include "ui/Guard.h"
#include "ui/MainWindow.h"
#include "ui/QtUserDialogs.h"
#include "ui/Translations.h"

int main(int argc, char* argv[]) {
    // Diagnostic lines show as they happen to whoever watches the terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.viran3k"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("viran3k")));
    ui::InstallRussianQtTexts(application);
    ui::InstallFontSubstitutes();
    ui::QtUserDialogs dialogs;
    ui::Guarded(dialogs, [&] {
        instrument::PosixSerialLine port;
        instrument::DiagnosticSerialLine line(port, stdout);
        instrument::SteadyClock clock;
        instrument::Instrument instrument(line, clock);
        ui::Conversations conversations(instrument);
        TForm1 form(dialogs, conversations);
        form.show();
        QApplication::exec();
    });
    return 0;
}
