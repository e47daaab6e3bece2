// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "archive/FromInstrument.h"
#include "archive/ServerAddress.h"
#include "documents/ProtocolSettings.h"
#include "instrument/ResultRecord.h"
#include "ports/PortSettings.h"
#include "ports/PortState.h"
#include "scales/InstrumentScaleFiles.h"
#include "settings/UserSettings.h"
#include "text/Cp1251.h"
#include "ui/ChosenInstrument.h"
#include "ui/ChosenObject.h"
#include "ui/Cp1251Validator.h"
#include "ui/ExchangeMessages.h"
#include "ui/Fonts.h"
#include "ui/FormControls.h"
#include "ui/Guard.h"
#include "ui/LanguageMenu.h"
#include "ui/PlainText.h"
#include "ui/PortSettingsDialog.h"
#include "ui/PrintJob.h"
#include "ui/ReplacePrompt.h"
#include "ui/ReportMemo.h"
#include "ui/ResultsFileSave.h"
#include "ui/ScaleEditor.h"
#include "ui/WaitOffThread.h"
#include "ui/archive/BlockChoiceDialog.h"
#include "ui/archive/BlocksDialog.h"
#include "ui/archive/DayObjectDialog.h"
#include "ui/archive/InstrumentChooser.h"
#include "ui/archive/ObjectChooser.h"
#include "archive/StoredChecks.h"

namespace ui {
namespace {

// The controls' extent; the window sizes itself to it.
constexpr int ClientWidth = 601;
// The layout in buildControls fills this box exactly: the exit button ends at 400 + 201 = 601
// across and 320 + 33 = 353 down, and the report memo ends at 96 + 257 = 353. A control moved or
// added past these edges is clipped unless the extent grows with it.
constexpr int ClientHeight = 353;

// Labels, the port frame and the port buttons: plain captions in the
// controls' font.
template <class Control>
Control* Captioned(Control* control, const char* name, const QRect& place) {
    // The control comes back as its own type, so buildControls can assign a QLabel or QRadioButton
    // straight to its member without a cast.
    ui::Placed(control, name, place)->setFont(ui::SansSerif(ui::ControlFontHeight));
    return control;
}

}  // namespace

// Integer division, each quotient rounded down by itself: a 1366 by 768 screen gives 683 - 455 =
// 228 across and 384 - 192 = 192 down.
QPoint MainWindowPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 3, screenHeight / 2 - screenHeight / 4};
}

// Members are built in the order the class declares them, not the order written here. archive_
// takes printer, so printer must stay declared above it; both choosers made in buildControls take
// archive_'s worker, so archive_ must be complete before the body runs.
MainWindow::MainWindow(ui::UserDialogs& dialogs, ui::Conversations& instrument,
                       const instrument::Durations& durations, Clock now)
    : saveDialog(ui::FileDialog::Kind::Save,
                 QCoreApplication::translate("ui::MainWindow", "Результат|*.txt|Все файлы|*.*")),
      dialogs_(dialogs),
      instrument_(instrument),
      now_(std::move(now)),
      archive_(dialogs, printer, archive::ArchivePathFromEnvironment(),
               archive::ServerSettingFromEnvironment(), durations) {
    // Every scale written from the editor or read from here is journaled.
    instrument_.JournalScalesTo([this](const archive::ScaleExchange& exchange) {
        archive_.JournalScaleExchange(exchange);
    });
    // Must come before initialize: the control pointers hold nothing usable until this has run,
    // and probePorts goes straight to the four port buttons.
    buildControls();
    // The lab's server away or back is told where the inspector may look,
    // never in a box they must answer.
    archive_.NoteServerTo([this](const QString& note) { setToolTip(ui::PlainToolTip(note)); });
    initialize();
}

// instrument_ belongs to the caller and may outlive the window, while the journal callback given
// to it in the constructor holds this. Replacing it with an empty one keeps a later scale exchange
// from calling into a destroyed window.
MainWindow::~MainWindow() {
    instrument_.JournalScalesTo({});
    // The editor talks through this window's port choice: it goes first.
    if (editor_) editor_->close();
}

void MainWindow::buildControls() {
    setWindowTitle(QCoreApplication::translate("ui::MainWindow", "Твердомер ВИРАН-3к v1.02"));
    setFont(ui::SansSerif(11));

    // The menu bar and its popup in the controls' font, not the window's
    // smaller one.
    menuBar()->setFont(ui::SansSerif(ui::ControlFontHeight));
    mainMenu = menuBar()->addMenu(QCoreApplication::translate("ui::MainWindow", "Меню"));
    mainMenu->setFont(menuBar()->font());
    readScalesItem =
        mainMenu->addAction(QCoreApplication::translate("ui::MainWindow", "Считать шкалы"));
    // Stays off until saveResults has set resultsPath, from which readScales derives where the
    // scale files go.
    readScalesItem->setEnabled(false);
    archiveItem =
        mainMenu->addAction(QCoreApplication::translate("ui::MainWindow", "Архив измерений"));
    statisticsItem =
        mainMenu->addAction(QCoreApplication::translate("ui::MainWindow", "Статистика"));
    // Statistics and CSV export start disabled because their handlers dereference lastDownload_
    // without testing it; keepLast fills it and enables both in one step. Anything else that
    // enables them must make sure of a download first.
    statisticsItem->setEnabled(false);
    csvItem = mainMenu->addAction(QCoreApplication::translate("ui::MainWindow", "Экспорт CSV"));
    csvItem->setEnabled(false);
    protocolItem = mainMenu->addAction(tr("Протокол контроля…"));
    protocolItem->setEnabled(false);
    journalItem = mainMenu->addAction(tr("Журнал"));
    mainMenu->addSeparator();
    blocksItem = mainMenu->addAction(tr("Меры твёрдости…"));
    checkItem = mainMenu->addAction(tr("Проверка по мере…"));
    checksItem = mainMenu->addAction(tr("Проверки прибора"));
    mainMenu->addSeparator();
    portsItem =
        mainMenu->addAction(QCoreApplication::translate("ui::MainWindow", "Настройка портов…"));
    ui::AddLanguageMenu(*mainMenu, dialogs_);
    // Needs the menu bar's font already set, since the label in the corner row copies it.
    buildObjectChooser();

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    descriptionLabel =
        Captioned(new QLabel(QCoreApplication::translate("ui::MainWindow", "Описание"), client),
                  "descriptionLabel", {0, 3, 65, 16});
    descriptionEdit = ui::AddEdit(client, "descriptionEdit", QString(), {72, 0, 521, 24});
    operatorLabel =
        Captioned(new QLabel(QCoreApplication::translate("ui::MainWindow", "Оператор"), client),
                  "operatorLabel", {0, 35, 65, 16});
    operatorEdit = ui::AddEdit(client, "operatorEdit", QString(), {72, 32, 305, 24});
    dateLabel = Captioned(
        new QLabel(QCoreApplication::translate("ui::MainWindow", "Дата контроля"), client),
        "dateLabel", {0, 67, 96, 16});
    dateEdit = ui::AddEdit(client, "dateEdit", QString(), {104, 64, 273, 24});
    portFrame = Captioned(
        new QGroupBox(QCoreApplication::translate("ui::MainWindow", "Последовательный порт"),
                      client),
        "portFrame", {400, 40, 201, 73});
    // A plain group box takes no focus by default; without this policy Tab would pass over the
    // frame although focusOrder lists it.
    portFrame->setFocusPolicy(Qt::TabFocus);
    // The port buttons lie over the frame but belong to the window, so the
    // four of them exclude each other.
    com1Button = Captioned(new QRadioButton(QStringLiteral("COM1"), client), "com1Button",
                           {408, 64, 65, 17});
    com2Button = Captioned(new QRadioButton(QStringLiteral("COM2"), client), "com2Button",
                           {408, 88, 73, 17});
    com3Button = Captioned(new QRadioButton(QStringLiteral("COM3"), client), "com3Button",
                           {504, 64, 65, 17});
    com4Button = Captioned(new QRadioButton(QStringLiteral("COM4"), client), "com4Button",
                           {504, 88, 65, 17});
    reportMemo = ui::MakeReportMemo(client, {0, 96, 377, 257});
    readResultsButton = ui::AddButton(
        client, "readResultsButton",
        QCoreApplication::translate("ui::MainWindow", "Чтение результатов"), {400, 128, 201, 33});
    printButton = ui::AddButton(client, "printButton",
                                QCoreApplication::translate("ui::MainWindow", "Печать результатов"),
                                {400, 168, 201, 33});
    saveButton = ui::AddButton(client, "saveButton",
                               QCoreApplication::translate("ui::MainWindow", "Сохранить в файле"),
                               {400, 208, 201, 33});
    editorButton = ui::AddButton(client, "editorButton",
                                 QCoreApplication::translate("ui::MainWindow", "Программирование"),
                                 {400, 248, 201, 33});
    exitButton = ui::AddButton(client, "exitButton",
                               QCoreApplication::translate("ui::MainWindow", "Выход из программы"),
                               {400, 320, 201, 33});
    printButton->setEnabled(false);
    saveButton->setEnabled(false);
    // The buttons and the frame are siblings with overlapping rectangles, so the stacking order
    // decides which is painted on top and gets the mouse. COM1 at 408, 64 lies inside the frame,
    // which spans 400 to 601 across and 40 to 113 down.
    com1Button->raise();
    com2Button->raise();
    com3Button->raise();
    com4Button->raise();

    // Tab follows this list, not the places on screen: COM3 and COM4 come last, after the exit
    // button. A new control that takes focus needs an entry here to get a definite place.
    QWidget* focusOrder[] = {descriptionEdit, operatorEdit, dateEdit,     com1Button,
                             portFrame,       com2Button,   reportMemo,   readResultsButton,
                             printButton,     saveButton,   editorButton, exitButton,
                             com3Button,      com4Button};
    // Each call puts the second widget right after the first, so the pairs have to be chained from
    // front to back; the 14 widgets make 13 calls.
    for (size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    // Comes after the edits have been created in client. Their texts are later converted to CP1251
    // by editTexts, for the report, the printout and the archive.
    ui::RefuseNonCp1251Input(client);

    connect(readResultsButton, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { readResults(); }); });
    connect(printButton, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { printResults(); }); });
    connect(saveButton, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { saveResults(); }); });
    connect(editorButton, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { openEditor(); }); });
    connect(exitButton, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { quit(); }); });
    connect(archiveItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.OpenArchiveWindow(); }); });
    connect(statisticsItem, &QAction::triggered, this, [this] {
        // As stored, judged by its own limits; as received when it was not stored.
        ui::Guarded(dialogs_, [this] {
            // The argument of value_or is evaluated even when a stored download exists, so
            // lastDownload_ must be filled in either case; the item being disabled until keepLast
            // guarantees it.
            archive_.ShowStatistics({archive_.LastStoredDownload().value_or(*lastDownload_)}, true);
        });
    });
    connect(csvItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.ExportCsv({*lastDownload_}); }); });
    connect(protocolItem, &QAction::triggered, this, [this] {
        ui::Guarded(dialogs_, [this] {
            // The id is asked for at the moment of the click, so the protocol is for the download
            // stored last by then; with none stored the command does nothing.
            if (const auto id = archive_.LastStored())
                archive_.IssueProtocol(archive_.Worker(), &archive_.Answers(), *id);
        });
    });
    connect(journalItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.OpenJournalWindow(); }); });
    connect(blocksItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { editBlocks(); }); });
    connect(checkItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { checkOnBlock(); }); });
    connect(checksItem, &QAction::triggered, this, [this] {
        ui::Guarded(dialogs_,
                    [this] { archive_.OpenChecksWindow(instrumentChooser->chosen().serial); });
    });
    connect(readScalesItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { readScales(); }); });
    connect(portsItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { editPorts(); }); });
    // The operator's own selection ends the wait for a port that went away.
    for (QRadioButton* button : {com1Button, com2Button, com3Button, com4Button})
        connect(button, &QRadioButton::clicked, this, [this] { awaitedPort_.reset(); });
    // A device can come or go in the middle of a conversation, so the signal leads to
    // probePortsWhenIdle and not to probePorts directly.
    connect(&portWatch_, &ui::PortWatch::Changed, this,
            [this] { ui::Guarded(dialogs_, [this] { probePortsWhenIdle(); }); });
    // Where the window says what the inspector should know but need not answer.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFont(ui::SansSerif(ui::ControlFontHeight));
    // Last, when the fixed client area, the menu bar and the status bar are all in place and can
    // be counted in the window's size.
    adjustSize();
}

void MainWindow::buildObjectChooser() {
    // In the menu bar's row, which the window's own controls leave free.
    auto* row = new QWidget(menuBar());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 1, 2, 1);
    auto* label = new QLabel(tr("Объект контроля"), row);
    label->setFont(menuBar()->font());
    objectChooser = new archive::ui::ObjectChooser(archive_.Worker(),
                                                   archive::ui::ObjectChooser::Use::Naming, row);
    layout->addWidget(label);
    layout->addWidget(objectChooser);
    // Narrow, so that the menu keeps its room; its tooltip names it.
    instrumentChooser = new archive::ui::InstrumentChooser(archive_.Worker(), row);
    instrumentChooser->box()->setMinimumContentsLength(9);
    layout->addWidget(instrumentChooser);
    menuBar()->setCornerWidget(row, Qt::TopRightCorner);
    // The kept choice is restored before chosenChanged is connected, so restoring it here does not
    // write it back to the settings. The object chooser below follows the same order.
    instrumentChooser->choose(ui::LoadChosenInstrument(*settings::UserSettings()));
    connect(instrumentChooser, &archive::ui::InstrumentChooser::chosenChanged, this, [this] {
        ui::Guarded(dialogs_, [this] {
            ui::SaveChosenInstrument(*settings::UserSettings(), instrumentChooser->chosen());
        });
    });
    connect(instrumentChooser, &archive::ui::InstrumentChooser::failed, this,
            [this](const QString& message) {
                ui::Guarded(dialogs_, [this, &message] { archive_.Seam().showError(message); });
            });
    objectChooser->choose(ui::LoadChosenObject(*settings::UserSettings()));
    connect(objectChooser, &archive::ui::ObjectChooser::chosenChanged, this, [this] {
        ui::Guarded(dialogs_, [this] {
            ui::SaveChosenObject(*settings::UserSettings(), objectChooser->chosen());
        });
    });
    connect(objectChooser, &archive::ui::ObjectChooser::failed, this,
            [this](const QString& message) {
                ui::Guarded(dialogs_, [this, &message] { archive_.Seam().showError(message); });
            });
}

void MainWindow::initialize() {
    ui::PlaceOnScreen(this, MainWindowPlace);
    probePorts();
}

// One pass over the ports gathers three candidates: the selected port if it still opens, the
// awaited port if its device is back, and the lowest port that opens. The selection is changed
// only after the loop, because which candidate wins depends on all four results.
void MainWindow::probePorts() {
    // Runs from COM4 down to COM1 so that the last assignment to lowestOpen is the lowest port:
    // with COM1 and COM3 open, COM3 is noted first and COM1 then replaces it. names must keep the
    // same order, as both arrays share one index.
    QRadioButton* buttons[] = {com4Button, com3Button, com2Button, com1Button};
    const char* names[] = {"COM4", "COM3", "COM2", "COM1"};
    // Read once before the loop. Disabling a button does not uncheck it, so a selected port that
    // has just gone away is still found here.
    const std::optional<std::string> selected = SelectedPortName();
    QRadioButton* lowestOpen = nullptr;
    QRadioButton* returned = nullptr;
    bool selectionStays = false;
    std::vector<std::string> devices;
    for (int i = 0; i < 4; ++i) {
        const instrument::PortProbe probe = instrument_.Probe(names[i]);
        buttons[i]->setEnabled(probe.Opens());
        buttons[i]->setToolTip(ui::PlainToolTip(ports::PortStateText(probe)));
        // Added before the loop can skip a closed port, so the watch is given a device for all
        // four ports, including those that do not open at present.
        devices.push_back(probe.device);
        // Reached only while the port is still selected. The block below then clears the
        // selection, so later passes leave the awaited name and device as first noted until the
        // device returns or the operator chooses.
        if (selected == names[i] && !probe.Opens()) awaitedPort_ = {names[i], probe.device};
        if (!probe.Opens()) continue;
        lowestOpen = buttons[i];
        if (selected == names[i]) selectionStays = true;
        // Name and device must both match. If COM2 was lost with one adapter and now opens on
        // another, it becomes enabled but is not selected by itself.
        if (awaitedPort_ && awaitedPort_->name == names[i] && awaitedPort_->device == probe.device)
            returned = buttons[i];
    }
    if (returned) awaitedPort_.reset();
    // Order of preference: the returned port, then nothing while one is awaited, then the lowest
    // open one. Say COM2 is selected and its device is pulled out while COM1 opens: COM2 becomes
    // awaited, so chosen is null although lowestOpen is COM1. When the device is back, returned is
    // COM2 and it is selected again. At start nothing is awaited, so COM1 is taken.
    QRadioButton* chosen = returned ? returned : awaitedPort_ ? nullptr : lowestOpen;
    // setChecked does not emit clicked, so the handler that drops awaitedPort_ on the operator's
    // own choice does not run for a selection made here.
    if (!selectionStays && chosen) chosen->setChecked(true);
    if (!selectionStays && !chosen) {
        // No port is usable, or the selected one is away: none stays selected.
        for (QRadioButton* button : buttons) {
            // Qt ignores setChecked(false) on the checked button of an exclusive group.
            // Exclusivity is lifted for the moment of unchecking and restored at once, so that the
            // four buttons exclude each other again.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    // Renewed at the end of each pass, because the device behind a port can differ from the last
    // pass, for instance after editPorts.
    portWatch_.WatchDevices(devices);
}

// Looks again every 500 ms for as long as a conversation is running. The window is the timer's
// context object, so a pending retry is dropped if the window is destroyed first.
void MainWindow::probePortsWhenIdle() {
    constexpr int RetryMs = 500;
    if (instrument_.Busy())
        QTimer::singleShot(RetryMs, this,
                           [this] { ui::Guarded(dialogs_, [this] { probePortsWhenIdle(); }); });
    else
        probePorts();
}

void MainWindow::editPorts() {
    ui::PortSettingsDialog settings(instrument_, this);
    if (settings.exec() != QDialog::Accepted) return;
    // A failed save is told but does not end the command: the ports are probed after either
    // result. Only a cancelled dialog leaves them unprobed.
    if (!ports::SaveChosenDevices(settings.Chosen())) {
        ui::Box box;
        box.text = QCoreApplication::translate(
            "ui::MainWindow",
            "Настройка портов не сохранена: файл настроек пользователя не записывается.");
        dialogs_.ShowBox(box);
    }
    probePorts();
}

// Empty when no button is checked, a normal state while a lost port is awaited or none opens.
// Callers have to allow for it: receive, for one, stores an empty port name then.
std::optional<std::string> MainWindow::SelectedPortName() const {
    std::optional<std::string> name;
    if (com1Button->isChecked()) name = "COM1";
    if (com2Button->isChecked()) name = "COM2";
    if (com3Button->isChecked()) name = "COM3";
    if (com4Button->isChecked()) name = "COM4";
    return name;
}

std::vector<std::string> MainWindow::reportDisplayLines() const {
    return ui::DisplayLines(*reportMemo);
}

// At most one editor is open at a time; the command does nothing while one is visible. A closed
// editor still waiting for deletion counts as none, so editor_ is simply pointed at the new one.
// The window passes itself as the editor's port choice.
void MainWindow::openEditor() {
    if (!editor()) editor_ = new ScaleEditorWindow(dialogs_, instrument_, *this);
}

// editor_ is a QPointer and turns null by itself once the editor is deleted; the visibility test
// covers the time between closing and deletion.
ScaleEditorWindow* MainWindow::editor() const {
    // A closed editor is gone, though deleted only once the events are done.
    return editor_ && editor_->isVisible() ? editor_.data() : nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The program ends with its main window: the editor and the point
    // dialog close with it.
    if (editor_) editor_->close();
    archive_.CloseWindows();
    QMainWindow::closeEvent(event);
}

// Goes through close so that closeEvent runs and takes the editor and the archive's windows along,
// as when the window is closed by its frame.
void MainWindow::quit() {
    close();
}

// Fills everything printResults needs, which is why printing and saving are enabled here. The
// report is taken by value and its parts moved out, so nothing may read report.table or
// report.summary after these lines.
void MainWindow::showReport(results::Report report) {
    printButton->setEnabled(true);
    saveButton->setEnabled(true);
    ui::ShowLines(*reportMemo, report.lines);
    lastResults = std::move(report.table);
    averageText = std::move(report.summary.AverageText);
    countText = std::move(report.summary.CountText);
}

// The object and the instrument are the ones chosen when the download has ended, since the
// choosers are read here and not before the exchange.
void MainWindow::keepDownload(archive::Download download) {
    download.object = objectChooser->chosen();
    download.conditions.instrument = instrumentChooser->chosen();
    // Before Store: keepLast fills the download that Store is given, and it turns the protocol
    // item off. In the reverse order it could undo an answer that had already turned the item on.
    keepLast(std::move(download));
    archive_.Store(*lastDownload_, [this](bool stored) { protocolItem->setEnabled(stored); });
}

// The callback holds its own copies of the block and the results: the caller's block is a local
// that may be gone when the archive answers, and lastDownload_ may by then hold a newer download.
// The stored flag is not looked at, so the outcome is told whether or not the check was kept.
void MainWindow::keepCheck(archive::Download download, const archive::ReferenceBlock& block) {
    keepLast(std::move(download));
    // The outcome is told once the archive has answered, after any word
    // that it could not keep the check.
    archive_.Store(*lastDownload_, [this, block, results = lastDownload_->results](bool) {
        // No outcome means there were no readings to judge. That counts as not passed, so it gets
        // its own text and the warning icon.
        const auto outcome = archive::OutcomeOf(block, results);
        const bool passed = outcome && outcome->passed;
        dialogs_.ShowBox({ui::Box::Owner::MainWindow,
                          outcome ? archive::CheckOutcomeText(block, *outcome)
                                  : archive::CheckWithoutReadingsText(block),
                          tr("Проверка по мере"), ui::Box::Buttons::Ok, false,
                          passed ? ui::Box::Icon::Information : ui::Box::Icon::Warning});
        // Takes down the line that warnUncheckedInstrument may have left, which a passed check has
        // made untrue.
        if (passed) statusBar()->clearMessage();
    });
}

void MainWindow::keepLast(archive::Download download) {
    lastDownload_ = std::move(download);
    statisticsItem->setEnabled(true);
    csvItem->setEnabled(true);
    // The protocol is numbered in the archive: without it there is none;
    // a check has none at all.
    protocolItem->setEnabled(false);
}

// Filled by position: description, operator, date. All three come from the same conversion and
// have one type, so a swapped pair would still compile and put the texts in each other's place.
results::ReportEdits MainWindow::editTexts() const {
    return {text::ToCp1251(descriptionEdit->text()), text::ToCp1251(operatorEdit->text()),
            text::ToCp1251(dateEdit->text())};
}

bool MainWindow::confirmDayObject(const QDate& today) {
    // The day is kept in the user's settings, so a restart on the same day does not ask again.
    if (ui::LoadObjectConfirmedDay(*settings::UserSettings()) == today) return true;
    // No object chosen and none in the archive: nothing to mistake. Until
    // the archive's objects have been read, at start, none is listed: the
    // download goes without one, as chosen, and the next one asks.
    const bool objectsListed = objectChooser->box()->count() > 1;  // after "без объекта"
    // Leaves without recording the day, so the question is still open for the next download, when
    // objects may have been listed.
    if (!objectChooser->chosen() && !objectsListed) return true;
    archive::ui::DayObjectDialog dialog(archive_.Worker(), objectChooser->chosen(), today, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    objectChooser->choose(dialog.object());
    // Recorded only after an accepted dialog; a cancel leaves the day open and the next download
    // asks again. An accepted "без объекта" is recorded like any other choice.
    ui::SaveObjectConfirmedDay(*settings::UserSettings(), today);
    return true;
}

void MainWindow::readResults() {
    // Asked before the line is opened: a cancel sends nothing to the tester.
    if (!confirmDayObject(now_().date())) return;
    // Only posts a question to the archive and returns, so the exchange with the tester starts
    // without waiting for it.
    warnUncheckedInstrument();
    receive([this](archive::Download download) { keepDownload(std::move(download)); });
}

void MainWindow::checkOnBlock() {
    // Copied at the start and stored with the check later, so a change in the chooser meanwhile
    // cannot attribute the readings to another tester.
    const archive::Instrument used = instrumentChooser->chosen();
    if (used.serial.empty()) {
        dialogs_.Tell(tr("Выберите прибор, который проверяется: проверка по мере без прибора "
                         "не проводится."),
                      tr("Проверка по мере"));
        return;
    }
    archive::ui::BlockChoiceDialog choice(
        archive_.Worker(), now_().date(), [this] { editBlocks(); }, this);
    connect(&choice, &archive::ui::BlockChoiceDialog::failed, this,
            [this](const QString& message) { archive_.Seam().showError(message); });
    // Accepting the dialog is not enough by itself: block() may still be empty, and it is
    // dereferenced on the next line.
    if (choice.exec() != QDialog::Accepted || !choice.block()) return;
    const archive::ReferenceBlock block = *choice.block();
    // Capturing the locals by reference is sound because receive calls keep before it returns.
    // keepCheck, whose work goes on after that, copies what it needs.
    receive([this, &block, &used](archive::Download download) {
        // A check is of the tester on the block: no object, no limits.
        download.checkBlock = block.id;
        download.object.reset();
        download.conditions.instrument = used;
        keepCheck(std::move(download), block);
    });
}

// Runs modally, both from the menu and from inside the block choice of checkOnBlock, which is
// given this method as a callback.
void MainWindow::editBlocks() {
    archive::ui::BlocksDialog blocks(archive_.Worker(), this);
    connect(&blocks, &archive::ui::BlocksDialog::failed, this,
            [this](const QString& message) { archive_.Seam().showError(message); });
    blocks.exec();
}

void MainWindow::warnUncheckedInstrument() {
    const archive::Instrument used = instrumentChooser->chosen();
    const Warned today{used.serial, now_().date()};
    // Instrument and day are compared together: after a warning for one serial, further downloads
    // with it that day ask nothing, while another serial or the next day asks again.
    if (used.serial.empty() || warned_ == today) return;
    // Asked of the archive, never waited for: the download goes on and the
    // warning comes when the answer does, in the status line.
    archive_.Worker().post<archive::Outcome<bool>>(
        this, archive::ArchiveWorker::Kind::Read,
        [today](archive::ArchiveStore& store) {
            // Both callbacks run after this method may have returned, so they hold copies of today
            // and used and not references to them.
            return archive::PassedCheckOn(store, today.serial, today.day);
        },
        // The tester named without its impact device, which a check does not concern.
        [this, today, used](const archive::Outcome<bool>& passed) {
            // warned_ is tested again because two downloads may both have asked before the first
            // answer came; the second answer then stays silent. It is set only when the warning is
            // shown, so after a failed read the next download asks again.
            if (!passed.ok() || passed.value() || warned_ == today) return;
            warned_ = today;
            statusBar()->showMessage(tr("Прибор %1 сегодня не прошёл проверку по мере.")
                                         .arg(archive::InstrumentText({used.model, used.serial})));
        });
}

// Shared by plain downloads and checks on a block, which differ only in keep. keep runs at most
// once, before this returns, and not at all when the exchange did not start; the earlier report
// and last download then stay as they were.
void MainWindow::receive(const std::function<void(archive::Download)>& keep) {
    // The report shows the edits as they stood when the command began.
    const results::ReportEdits edits = editTexts();
    const instrument::ResultsDownload download = instrument_.ReadResults(this, SelectedPortName());
    if (!ui::TellExchangeStart(dialogs_, download.start)) return;
    const std::string port = SelectedPortName().value_or(std::string());
    // The clock is read once, so the local and the UTC time stored with the download name the same
    // moment.
    const QDateTime ended = now_();
    const archive::DownloadContext context{ended, ended.toUTC(), port,
                                           instrument_.DevicePathFor(port), edits};
    // A download of garbage may take seconds to report and to decode for
    // the archive: both done on a thread of their own while the windows
    // paint, the messages after them in order.
    struct Received {
        results::Report report;
        archive::Download stored;
    };
    // The lambda refers to locals of this method, which stay alive because WaitOffThread hands
    // back the finished value before the method goes on. It touches no widget: the edits were read
    // beforehand, as Qt allows widgets to be used only on the main thread.
    Received received = ui::WaitOffThread<Received>([&download, &edits, &context] {
        return Received{results::BuildReport(download.data, edits),
                        archive::FromInstrument(download, context)};
    });
    // Taken before the report is moved into showReport; TellResultsCut below still needs the
    // count.
    const auto count = static_cast<size_t>(received.report.table.ResultCount);
    showReport(std::move(received.report));
    keep(std::move(received.stored));
    // Comes after the report is shown and the download kept, so a download cut short still leaves
    // what arrived. -1 stands for a reply that announced no count, which sets it apart from an
    // announced 0.
    ui::TellResultsCut(dialogs_, download.end, count,
                       instrument::AnnouncedCount(download.data).value_or(-1));
}

void MainWindow::printResults() {
    modules::Printer* chosen = printer.Get(dialogs_);
    if (!chosen || !dialogs_.ChoosePrinter(*chosen)) return;
    // Read from the edits at the time of printing, so a description changed after the download is
    // printed as it is now, while the results and the summary are those kept by showReport.
    const results::ReportEdits edits = editTexts();
    const results::Summary summary{averageText, countText};
    ui::PrintResults(dialogs_, *chosen, {lastResults, summary, edits});
}

void MainWindow::saveResults() {
    saveDialog.title = QCoreApplication::translate("ui::MainWindow", "Сохранить результаты");
    // A cancelled dialog changes nothing: resultsPath keeps its earlier value and the scales item
    // its state.
    if (!dialogs_.Execute(saveDialog)) return;
    // The name as chosen, before any extension is added: its folder is where
    // the instrument's scales go.
    resultsPath = saveDialog.fileName;
    // Reading the scales becomes available on every path from here, even if
    // nothing gets written.
    readScalesItem->setEnabled(true);
    // Writes the lines as the memo displays them, while the printout is made from lastResults.
    ui::SaveResultsFile(dialogs_, resultsPath, reportDisplayLines());
}

// Relies on resultsPath, which only saveResults sets; readScalesItem stays disabled until then.
void MainWindow::readScales() {
    const instrument::ScalesDownload download = instrument_.ReadScales(this, SelectedPortName());
    if (!ui::TellExchangeStart(dialogs_, download.start)) return;
    // Each file goes through the replace prompt by itself, in the order InstrumentScaleFiles
    // returns them.
    for (const scales::ScaleFileToWrite& file :
         scales::InstrumentScaleFiles(download.scales, resultsPath))
        ui::SaveWithReplacePrompt(dialogs_, {file.path, file.text, ui::ReadAllReadOnlyText()});
    // Told after the files have been handled, so scales that arrived before a cut are still
    // offered for saving. The number is of scales received, not of files written.
    ui::TellScalesCut(dialogs_, download.end, download.scales.size());
}

}  // namespace ui
