// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the report, the port selection, and the commands that
// read results, save and print them, open the scale editor and read the
// instrument's scales.
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/Download.h"
#include "archive/ReferenceBlock.h"
#include "results/Report.h"
#include "ui/Conversations.h"
#include "ui/InspectionArchive.h"
#include "ui/PortChoice.h"
#include "ui/PortWatch.h"
#include "ui/ScaleEditor.h"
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
class InstrumentChooser;
class ObjectChooser;
}  // namespace archive::ui

namespace ui {

// The main window keeps the result lines (lastResults), the summary texts
// (averageText, countText) of the last download and resultsPath.
class MainWindow : public QMainWindow, public ui::PortChoice {
    Q_OBJECT
public:
    // The local date and time, asked at each download; tests set the day.
    using Clock = std::function<QDateTime()>;

    // The window builds itself from its layout and runs initialize.
    // durations: the waits on the lab's server (those on the instrument are
    // the conversations'). now: the time each download is stored with, whose
    // day decides whether the object is confirmed first.
    MainWindow(
        ui::UserDialogs& dialogs, ui::Conversations& instrument,
        const instrument::Durations& durations = {},
        Clock now = [] { return QDateTime::currentDateTime(); });
    ~MainWindow() override;

    std::optional<std::string> SelectedPortName() const override;

    // The report as the memo displays it, one entry per display line.
    std::vector<std::string> reportDisplayLines() const;

    QLabel* descriptionLabel;
    QLineEdit* descriptionEdit;
    QLabel* operatorLabel;
    QLineEdit* operatorEdit;
    QLabel* dateLabel;
    QLineEdit* dateEdit;
    QGroupBox* portFrame;
    QRadioButton* com1Button;
    QRadioButton* com2Button;
    QRadioButton* com3Button;
    QRadioButton* com4Button;
    QPlainTextEdit* reportMemo;
    QPushButton* readResultsButton;
    QPushButton* printButton;
    QPushButton* saveButton;
    QPushButton* editorButton;
    QPushButton* exitButton;
    QMenu* mainMenu;
    QAction* readScalesItem;
    QAction* archiveItem;     // "Архив измерений"
    QAction* statisticsItem;  // "Статистика", of the last download
    QAction* protocolItem;  // "Протокол контроля…", of the last download kept in the archive
    QAction* csvItem;      // "Экспорт CSV", of the last download
    QAction* portsItem;    // "Настройка портов…"
    QAction* journalItem;  // "Журнал"
    QAction* blocksItem;   // "Меры твёрдости…"
    QAction* checkItem;    // "Проверка по мере…"
    QAction* checksItem;   // "Проверки прибора"
    // "Объект контроля" of the next downloads, beside the menu.
    archive::ui::ObjectChooser* objectChooser;
    archive::ui::InstrumentChooser* instrumentChooser;
    ui::FileDialog saveDialog;
    ui::SharedPrinter printer;

    // The result lines of the last download (ResultLines, ResultCount), kept
    // for the printout, and its summary texts.
    results::ResultTable lastResults;
    std::string averageText;
    std::string countText;
    QString resultsPath;

    void initialize();
    void readResults();
    // "Проверка по мере…": the block asked, the results read as readResults
    // reads them and stored as a check of the chosen instrument on it, and
    // its outcome told. Nothing is read without an instrument chosen.
    void checkOnBlock();
    // "Меры твёрдости…"
    void editBlocks();
    void printResults();
    void saveResults();
    void openEditor();
    void quit();
    void readScales();
    // Opens the port settings; the ports are probed again once they are kept.
    void editPorts();

    // Probes the four ports and enables the buttons of those that open, as
    // at start-up; the selection stays when its port still opens. When the
    // selected port no longer opens, no port is selected until that port
    // opens its same device again, which selects it, or the operator
    // selects another: the program never moves a selection to another
    // tester. With nothing selected and nothing awaited, the lowest port
    // that opens is selected. Each button's tooltip tells its device, or
    // why it cannot be used.
    void probePorts();

    ui::InspectionArchive& inspectionArchive() { return archive_; }
    // The scale editor while it is open; null otherwise.
    ScaleEditorWindow* editor() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // The object chooser, with the choice the user's settings kept.
    void buildObjectChooser();
    results::ReportEdits editTexts() const;
    void showReport(results::Report report);
    // Probes again once no conversation holds the line.
    void probePortsWhenIdle();
    // Reads the results from the tester, shows their report and hands
    // keep the download as received; then tells a download cut short.
    void receive(const std::function<void(archive::Download)>& keep);
    // Stores the download in the archive and keeps it for statistics.
    void keepDownload(archive::Download download);
    // Stores the check and tells its outcome.
    void keepCheck(archive::Download download, const archive::ReferenceBlock& block);
    // The last download, for statistics and export.
    void keepLast(archive::Download download);
    // Warns in the status line, once a day, that the chosen instrument has
    // not passed a check today.
    void warnUncheckedInstrument();
    // The first download of a day asks which object it goes under, unless
    // there is none to choose; false when the operator cancels it.
    bool confirmDayObject(const QDate& today);

    ui::UserDialogs& dialogs_;
    ui::Conversations& instrument_;
    Clock now_;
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
    // The instrument and the day last warned of as not checked.
    struct Warned {
        std::string serial;
        QDate day;
        bool operator==(const Warned&) const = default;
    };
    std::optional<Warned> warned_;
    QPointer<ScaleEditorWindow> editor_;
};

// Where the window goes on a screen of the given size.
QPoint MainWindowPlace(int screenWidth, int screenHeight);

}  // namespace ui
