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

#include "scales/ScaleFileText.h"
#include "sim/DemoMemory.h"
#include "sim/Instrument.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/PointDialog.h"
#include "ui/ScaleEditor.h"
#include "ui/SerialConnection.h"

namespace {

// Chooses files and the PDF printer the way an operator would.
class Operator : public ui::UserDialogs {
public:
    QString openFile;
    QString pdf;
    ui::Answer ShowBox(const ui::Box& box) override {
        std::fprintf(stderr, "unexpected box: %s\n", box.text.c_str());
        return ui::Answer::Ok;
    }
    std::optional<QString> ChooseFile(const ui::FileDialog&) override { return openFile; }
    bool ChoosePrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

bool Save(QWidget* window, const QDir& folder, const char* name) {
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
    ui::InstallFontSubstitutes();
    Operator answers;
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    sim::Memory demo = sim::DemoMemory();
    sim::Instrument instrument;
    instrument.SetResults(demo.results);
    instrument.SetScales(demo.scales);
    instrument.SetRate(0);
    instrument.Start();
    ::setenv("VIRAN3K_COM1", instrument.SlavePath().c_str(), 1);
    for (const char* other : {"VIRAN3K_COM2", "VIRAN3K_COM3", "VIRAN3K_COM4"})
        ::setenv(other, "/nonexistent", 1);

    std::FILE* quiet = std::fopen("/dev/null", "w");
    ui::SerialConnection connection(quiet);
    TForm1 form(answers, connection.conversations);
    form.show();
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
    const instrument::TScaleRecord hrc =
        instrument::DecodeScaleRecord(reinterpret_cast<const uint8_t*>(demo.scales.at(1).data()));
    const std::string text = scales::FormatScaleText(hrc);
    ok = file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) > 0 && ok;
    file.close();
    answers.openFile = scaleFile;
    form.Button4->click();
    Form2->Button3->click();
    ok = Save(Form2, folder, "editor.png") && ok;
    Form2->Button1->click();
    ok = Save(Form3, folder, "point-dialog.png") && ok;
    QFile::remove(scaleFile);

    form.close();
    instrument.Stop();
    std::fclose(quiet);
    return ok ? 0 : 1;
}
