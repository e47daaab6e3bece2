// SPDX-License-Identifier: GPL-3.0-or-later
// Renders what an inspector sees, for the README: the main window after a
// download from the simulated instrument's demo data, the scale editor with
// a scale loaded, the point dialog, and the printed page as a PDF.
//   viran3k-pictures OUTPUT_FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "documents/Language.h"
#include "documents/ProtocolSettings.h"
#include "ports/PortSettings.h"
#include "scales/ScaleFileText.h"
#include "settings/UserSettings.h"
#include "sim/DemoMemory.h"
#include "sim/Instrument.h"
#include "text/Cp1251.h"
#include "typeset/Fonts.h"
#include "ui/LabDetailsDialog.h"
#include "ui/MainWindow.h"
#include "ui/PointDialog.h"
#include "ui/ProtocolDialog.h"
#include "ui/QtUserDialogs.h"
#include "ui/ScaleEditor.h"
#include "ui/SerialConnection.h"
#include "ui/archive/ArchiveWindow.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/ObjectChooser.h"
#include "ui/archive/StatisticsWindow.h"
#include "ui/modules/PrintingModule.h"

namespace {

// Chooses files and the PDF printer the way an operator would.
class Operator : public ui::UserDialogs {
public:
    QString openFile;
    QString pdf;
    ui::Answer ShowBox(const ui::Box& box) override {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(box.text));
        return ui::Answer::Ok;
    }
    std::optional<QString> ChooseFile(const ui::FileDialog&) override { return openFile; }
    bool ChoosePrinter(modules::Printer& printer) override {
        printer.printIntoPdf(pdf);
        return true;
    }
};

// Shows a modal dialog through `show`, and saves it once it is up; `close`
// then answers it.
bool SaveModal(const QDir& folder, const char* name, int afterMs, const std::function<void()>& show,
               const std::function<void(QWidget*)>& close);

bool Save(QWidget* window, const QDir& folder, const char* name) {
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

bool SaveModal(const QDir& folder, const char* name, int afterMs, const std::function<void()>& show,
               const std::function<void(QWidget*)>& close) {
    bool saved = false;
    QTimer::singleShot(afterMs, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        saved = Save(dialog, folder, name);
        close(dialog);
    });
    show();
    return saved;
}

template <class Window>
Window* OpenWindowOf() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(top); window && window->isVisible()) return window;
    return nullptr;
}

// Waits, the window going on, until the archive window has nothing to await.
bool Settled(const archive::ui::ArchiveWindow& window) {
    return QTest::qWaitFor([&] { return window.settled(); }, 30000);
}

// The archive window's changes: a download deleted with its reason and
// shown among the deleted ones, the other's object and limits, the journal.
bool ArchiveChanges(archive::ui::ArchiveWindow& window, const QDir& folder, bool english) {
    window.table()->selectRow(1);
    bool ok = SaveModal(
        folder, "deletion-reason.png", 300, [&] { window.deleteButton()->click(); },
        [english](QWidget* dialog) {
            dialog->findChild<QPlainTextEdit*>()->setPlainText(
                english ? QStringLiteral("Measured twice by mistake")
                        : QString::fromUtf8("Партия измерена дважды по ошибке"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    window.deletedBox()->setChecked(true);
    ok = Settled(window) && Save(&window, folder, "archive-deleted.png") && ok;
    window.deletedBox()->setChecked(false);
    ok = Settled(window) && ok;
    // The dialog opens once the download is read on the archive's worker.
    window.table()->selectRow(0);
    SaveModal(
        folder, "batch-dialog.png", 500,
        [&] {
            window.batchButton()->click();
            QTest::qWait(1500);
        },
        [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject"); });
    ok = QFile::exists(folder.filePath(QStringLiteral("batch-dialog.png"))) && ok;
    window.table()->clearSelection();
    window.journalButton()->click();
    auto* journal = window.findChild<archive::ui::JournalWindow*>();
    if (!journal || !QTest::qWaitFor([&] { return journal->settled(); }, 30000)) return false;
    ok = Save(journal, folder, "journal.png") && ok;
    journal->close();
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: viran3k-pictures OUTPUT_FOLDER [LANGUAGE]\n");
        return 2;
    }
    QApplication application(argc, argv);
    // Russian unless another language is asked for ("en").
    documents::InstallLanguage(
        application, argc == 3 ? QString::fromLocal8Bit(argv[2]) : documents::SourceLanguage);
    QApplication::setApplicationName(QCoreApplication::translate("main", "ВИРАН-3к"));
    typeset::InstallFontSubstitutes();
    Operator answers;
    // The pictures' downloads go into an archive of their own.
    QTemporaryDir archiveFolder;
    ::setenv("VIRAN3K_ARCHIVE",
             archiveFolder.filePath(QStringLiteral("archive.sqlite")).toLocal8Bit().constData(), 1);
    // The port settings shown are the pictures' own, never the user's.
    ::setenv("XDG_CONFIG_HOME", archiveFolder.path().toLocal8Bit().constData(), 1);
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
    ui::MainWindow form(answers, connection.conversations);
    form.show();
    // What an inspector types, in the pictures' language.
    const bool english = argc == 3;
    form.descriptionEdit->setText(english
                                      ? QStringLiteral("Hardness of shafts, batch 12")
                                      : QString::fromUtf8("Контроль твёрдости валов, партия 12"));
    form.operatorEdit->setText(english ? QStringLiteral("J. Smith")
                                       : QString::fromUtf8("Иванов И. И."));
    form.dateEdit->setText(QStringLiteral("15.12.2026"));
    form.objectChooser->choose(archive::TestObject{
        text::ToCp1251(english ? QStringLiteral("Shaft-12") : QString::fromUtf8("Вал-12")),
        text::ToCp1251(english ? QStringLiteral("Drive shaft")
                               : QString::fromUtf8("Вал ведущий"))});
    // The day's first download asks which object it goes under: kept.
    bool ok = SaveModal(
        folder, "day-object.png", 300, [&] { form.readResultsButton->click(); },
        [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "accept"); });
    ok = Save(&form, folder, "main-window.png") && ok;
    ok = SaveModal(
             folder, "new-object.png", 300, [&] { form.objectChooser->addButton()->click(); },
             [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject"); }) &&
         ok;

    // A second batch, then the archive, the statistics with their charts.
    form.descriptionEdit->setText(english
                                      ? QStringLiteral("Hardness of shafts, batch 13")
                                      : QString::fromUtf8("Контроль твёрдости валов, партия 13"));
    form.dateEdit->setText(QStringLiteral("16.12.2026"));
    form.readResultsButton->click();
    form.archiveItem->trigger();
    if (auto* archiveWindow = form.inspectionArchive().ArchiveWindow()) {
        archiveWindow->resize(900, 360);
        ok = Settled(*archiveWindow) && Save(archiveWindow, folder, "archive.png") && ok;
        ok = ArchiveChanges(*archiveWindow, folder, english) && ok;
        archiveWindow->close();
    }
    form.statisticsItem->trigger();
    if (auto* statistics = OpenWindowOf<archive::ui::StatisticsWindow>()) {
        // The size it opens with on a 1366×768 screen, then a 1024×600 one's.
        statistics->resize(1200, 680);
        ok = Save(statistics, folder, "statistics.png") && ok;
        statistics->resize(1024, 560);
        ok = Save(statistics, folder, "statistics-1024x600.png") && ok;
        statistics->close();
    }

    // The inspection protocol of the last download, with the lab's details.
    QTemporaryDir settingsFolder;
    const QString settingsFile = settingsFolder.filePath(QStringLiteral("viran3k.conf"));
    ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
    documents::SaveProtocolDetails(
        *settings::UserSettings(),
        {{QString::fromUtf8("ООО «Испытательная лаборатория»"),
          QString::fromUtf8("Отдел неразрушающего контроля"),
          QString::fromUtf8("г. Тула, ул. Заводская, д. 1"), QStringLiteral("RA.RU.21АБ01"),
          QString(), QString::fromUtf8("ЛНК2")},
         QString::fromUtf8("ISO 16859-1, датчик D")});
    answers.openFile = folder.filePath(QStringLiteral("protocol.pdf"));
    form.protocolItem->trigger();
    {
        ui::ProtocolDialog dialog(documents::LoadProtocolDetails(*settings::UserSettings()));
        dialog.show();
        ok = Save(&dialog, folder, "protocol-dialog.png") && ok;
        ui::LabDetailsDialog lab(documents::LoadProtocolDetails(*settings::UserSettings()).lab);
        lab.show();
        ok = Save(&lab, folder, "lab-details.png") && ok;
    }

    answers.pdf = folder.filePath(QStringLiteral("printout.pdf"));
    form.printButton->click();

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
    form.editorButton->click();
    ui::ScaleEditorWindow* editor = form.editor();
    editor->loadButton->click();
    ok = Save(editor, folder, "editor.png") && ok;
    editor->curveButton->click();
    ok = Save(editor->curveView(), folder, "curve.png") && ok;
    editor->addButton->click();
    ok = Save(editor->pointDialog(), folder, "point-dialog.png") && ok;
    QFile::remove(scaleFile);
    editor->close();

    // Qt's own dialogs in Russian: the replace prompt and the file dialog.
    ui::QtUserDialogs real;
    ok =
        SaveModal(
            folder, "replace-prompt.png", 300,
            [&] {
                real.ShowBox({ui::Box::Owner::None,
                              QString::fromUtf8("/home/inspector/HB.sc уже существует.\nЗаменить?"),
                              QString::fromUtf8("Сохранить шкалу"), ui::Box::Buttons::YesNo, true});
            },
            [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }) &&
        ok;
    // The dialog opens in a folder of an inspector's reports.
    QDir::setCurrent(archiveFolder.path());
    for (const char* name : {"Вал 12.txt", "Вал 13.txt"}) {
        QFile report(QString::fromUtf8(name));
        ok = report.open(QIODevice::WriteOnly) && ok;
    }
    ui::FileDialog save(ui::FileDialog::Kind::Save,
                        QString::fromUtf8("Результат|*.txt|Все файлы|*.*"));
    save.title = QString::fromUtf8("Сохранить результаты");
    ok = SaveModal(
             folder, "file-dialog.png", 500, [&] { real.ChooseFile(save); },
             [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject"); }) &&
         ok;

    // The port settings: an adapter by its stable name, a device server, and
    // a port the environment sets.
    for (const char* chosenHere : {"VIRAN3K_COM2", "VIRAN3K_COM3"}) ::unsetenv(chosenHere);
    ports::SaveChosenDevices({"", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                              "tcp://192.168.1.50:4001", ""});
    ok = SaveModal(
             folder, "port-settings.png", 300, [&] { form.portsItem->trigger(); },
             [](QWidget* dialog) { QMetaObject::invokeMethod(dialog, "reject"); }) &&
         ok;

    // A long download at the line's speed: the progress dialog, then Cancel.
    std::vector<sim::Measurement> batch;
    for (int i = 0; i < 2000; ++i) batch.push_back({"HRC", static_cast<int16_t>(440 + i % 40), 1});
    instrument.SetResults(batch);
    instrument.SetRate(sim::Instrument::DefaultRate);
    ok = SaveModal(
             folder, "progress.png", 1500, [&] { form.readResultsButton->click(); },
             [](QWidget* progress) {
                 if (auto* cancel = progress->findChild<QPushButton*>()) cancel->click();
             }) &&
         ok;

    form.close();
    instrument.Stop();
    std::fclose(quiet);
    return ok ? 0 : 1;
}
