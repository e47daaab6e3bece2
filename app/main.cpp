#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/Unit1.h"
#include "link/PosixSerialDevice.h"
#include "platform/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtMessageBoxes.h"

int main(int argc, char* argv[]) {
    // Diagnostic lines show as they happen to whoever watches the terminal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
    QGuiApplication::setDesktopFileName(QStringLiteral("viran3k"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("viran3k")));
    platform::QtMessageBoxes boxes;
    platform::Application().SetBoxes(&boxes);
    platform::InstallFontSubstitutes();
    platform::Guarded([&] {
        comm::PosixSerialDevice device;
        TForm1 form(device);
        form.show();
        QApplication::exec();
    });
    return 0;
}
