#include <QApplication>

#include "app/Unit1.h"
#include "link/PosixSerialDevice.h"
#include "platform/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtMessageBoxes.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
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
