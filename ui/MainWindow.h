// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the report, the port selection, and the commands that
// read results, save and print them, open the scale editor and read the
// instrument's scales.
#include <QMainWindow>
#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "archive/Download.h"
#include "results/Report.h"
#include "ui/Conversations.h"
#include "ui/InspectionArchive.h"
#include "ui/PortChoice.h"
#include "ui/PortWatch.h"
#include "ui/UserDialogs.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace archive::ui {
class ObjectChooser;
}

// The main window keeps the result lines (Results), the summary texts
// (AverageText, CountText) of the last download and ResultsPath.
class TForm1 : public QMainWindow, public ui::PortChoice {
    Q_OBJECT
public:
    // The window builds itself from its layout and runs FormCreate.
    TForm1(ui::UserDialogs& dialogs, ui::Conversations& instrument);
    ~TForm1() override;

    std::optional<std::string> SelectedPortName() const override;

    // The report as the memo displays it, one entry per display line.
    std::vector<std::string> MemoDisplayLines() const;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QMenu* N1;
    QAction* N2;
    QAction* ArchiveItem;     // "Архив измерений"
    QAction* StatisticsItem;  // "Статистика", of the last download
    QAction* ProtocolItem;  // "Протокол контроля…", of the last download kept in the archive
    QAction* CsvItem;      // "Экспорт CSV", of the last download
    QAction* PortsItem;    // "Настройка портов…"
    QAction* JournalItem;  // "Журнал"
    // "Объект контроля" of the next downloads, beside the menu.
    archive::ui::ObjectChooser* ObjectBox;
    ui::FileDialog SaveDialog1;
    QPrinter Printer{QPrinter::HighResolution};

    // The result lines of the last download (ResultLines, ResultCount), kept
    // for the printout, and its summary texts.
    results::ResultTable Results;
    std::string AverageText;
    std::string CountText;
    QString ResultsPath;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void N2Click();
    // Opens the port settings; the ports are probed again once they are kept.
    void PortsItemClick();

    // Probes the four ports and enables the buttons of those that open, as
    // at start-up; the selection stays when its port still opens. When the
    // selected port no longer opens, no port is selected until that port
    // opens its same device again, which selects it, or the operator
    // selects another: the program never moves a selection to another
    // tester. With nothing selected and nothing awaited, the lowest port
    // that opens is selected. Each button's tooltip tells its device, or
    // why it cannot be used.
    void ProbePorts();

    ui::InspectionArchive& Archive() { return archive_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // The object chooser, with the choice the user's settings kept.
    void BuildObjectChooser();
    results::ReportEdits EditTexts() const;
    void ShowReport(results::Report report);
    // Probes again once no conversation holds the line.
    void ProbePortsWhenIdle();
    // Stores the download in the archive and keeps it for statistics.
    void KeepDownload(archive::Download download);

    ui::UserDialogs& dialogs_;
    ui::Conversations& instrument_;
    ui::InspectionArchive archive_;
    // Devices plugged in or pulled out; the ports are probed again, never
    // during a conversation.
    ui::PortWatch portWatch_;
    // The selected port whose device went away, with that device.
    struct AwaitedPort {
        std::string name;
        std::string device;
    };
    std::optional<AwaitedPort> awaitedPort_;
    // The last download that got the instrument's reply, for statistics
    // and export even when the archive could not take it.
    std::optional<archive::Download> lastDownload_;
};

extern TForm1* Form1;

// Where the window goes on a screen of the given size.
QPoint MainWindowPlace(int screenWidth, int screenHeight);
