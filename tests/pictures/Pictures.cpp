// Renders what an inspector sees, for the README: the main window after a
// download from the simulated instrument's demo data, the scale editor with
// a scale loaded, the point dialog, and the printed page as a PDF.
//   viran3k-pictures OUTPUT_FOLDER
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Unit1.h"
#include "link/PosixSerialDevice.h"
#include "platform/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/QtMessageBoxes.h"
#include "platform/ui/UiAnswerer.h"
#include "scales/ScaleText.h"
#include "scales/Unit2.h"
#include "scales/Unit3.h"
#include "sim/DemoMemory.h"
#include "sim/Instrument.h"

namespace {

// Chooses files and the PDF printer the way an operator would.
class Operator : public platform::UiAnswerer {
public:
    // Both paths must be set before the click that leads to the matching dialog, since the answers
    // below just return what is stored.
    QString openFile;
    QString pdf;
    // No box is expected in this run. One that does appear is reported on stderr and answered with
    // OK, so the program does not wait for an operator.
    int AnswerBox(const platform::BoxRequest& request) override {
        std::fprintf(stderr, "unexpected box: %s\n", request.text.c_str());
        return platform::IDOK;
    }
    std::optional<QString> AnswerFileDialog(const platform::FileDialogRequest&) override {
        return openFile;
    }
    bool AnswerPrintDialog(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

bool Save(QWidget* window, const QDir& folder, const char* name) {
    // Lets pending layout and paint events run first, so that the picture shows the window's
    // current state.
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: viran3k-pictures OUTPUT_FOLDER\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ВИРАН-3к"));
    platform::InstallFontSubstitutes();
    platform::QtMessageBoxes boxes;
    platform::Application().SetBoxes(&boxes);
    // Declared before the form so that it outlives it, and installed before any click can open a
    // dialog.
    Operator answers;
    platform::InstallUiAnswerer(&answers);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    sim::Memory demo = sim::DemoMemory();
    sim::Instrument instrument;
    instrument.SetResults(demo.results);
    instrument.SetScales(demo.scales);
    instrument.SetRate(0);
    instrument.Start();
    ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
    // Only COM1 leads to the simulated instrument; the other names are kept away from real ports
    // on this machine.
    for (const char* other : {"VIRAN3K_COM2", "VIRAN3K_COM3", "VIRAN3K_COM4"})
        ::setenv(other, "/nonexistent", 1);

    comm::PosixSerialDevice device;
    TForm1 form(device);
    form.show();
    // The fields are filled in before the download so that they appear in the picture.
    form.Edit1->setText(QString::fromUtf8("Контроль твёрдости валов, партия 12"));
    form.Edit2->setText(QString::fromUtf8("Иванов И. И."));
    form.Edit3->setText(QStringLiteral("15.12.2026"));
    form.Button1->click();
    bool ok = Save(&form, folder, "main-window.png");

    answers.pdf = folder.filePath(QStringLiteral("printout.pdf"));
    form.Button2->click();

    // The editor with the instrument's HRC scale loaded from a scale file.
    const QString scaleFile = QDir::temp().filePath(QStringLiteral("viran3k-pictures-HRC.sc"));
    QFile file(scaleFile);
    scales::TScaleRecord hrc{};
    // at() throws if the demo data has no second scale. The stored scale must hold at least sizeof
    // hrc bytes for this copy.
    std::memcpy(&hrc, demo.scales.at(1).data(), sizeof hrc);
    const std::string text = scales::FormatScaleText(hrc);
    // ok comes last in the chain so that the file is still written when an earlier picture failed.
    ok = file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) > 0 && ok;
    // Closing flushes the text to disk before the editor reads the file.
    file.close();
    answers.openFile = scaleFile;
    // Button4 brings up the editor, whose Button3 then loads the file named by answers.openFile.
    // These clicks have to return with the windows still showing, or Save would not get its turn.
    form.Button4->click();
    Form2->Button3->click();
    ok = Save(Form2, folder, "editor.png") && ok;
    Form2->Button1->click();
    // Save stands before && ok, so each picture is attempted whatever happened to the others.
    ok = Save(Form3, folder, "point-dialog.png") && ok;
    QFile::remove(scaleFile);

    form.close();
    instrument.Stop();
    // Uninstalled before answers goes out of scope, so no pointer to it is left behind.
    platform::InstallUiAnswerer(nullptr);
    return ok ? 0 : 1;
}
