// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "archive/FromInstrument.h"
#include "archive/ServerAddress.h"
#include "documents/ProtocolSettings.h"
#include "instrument/ResultRecord.h"
#include "ports/PortSettings.h"
#include "scales/InstrumentScaleFiles.h"
#include "text/Cp1251.h"
#include "ui/ChosenObject.h"
#include "ui/Cp1251Validator.h"
#include "ui/ExchangeMessages.h"
#include "ui/Fonts.h"
#include "ui/FormControls.h"
#include "ui/Guard.h"
#include "ui/LanguageMenu.h"
#include "ui/PlainText.h"
#include "ui/PortSettingsDialog.h"
#include "ui/PortState.h"
#include "ui/PrintJob.h"
#include "ui/ReplacePrompt.h"
#include "ui/ReportMemo.h"
#include "ui/ResultsFileSave.h"
#include "ui/ScaleEditor.h"
#include "ui/WaitOffThread.h"
#include "ui/archive/ObjectChooser.h"

TForm1* Form1 = nullptr;

namespace {

// The controls' extent; the window sizes itself to it.
constexpr int ClientWidth = 601;
constexpr int ClientHeight = 353;

// Labels, the port frame and the port buttons: plain captions in the
// controls' font.
template <class Control>
Control* Captioned(Control* control, const char* name, const QRect& place) {
    ui::Placed(control, name, place)->setFont(ui::SansSerif(ui::ControlFontHeight));
    return control;
}

}  // namespace

QPoint MainWindowPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 3, screenHeight / 2 - screenHeight / 4};
}

TForm1::TForm1(ui::UserDialogs& dialogs, ui::Conversations& instrument)
    : SaveDialog1(ui::FileDialog::Kind::Save,
                  QCoreApplication::translate("TForm1", "Результат|*.txt|Все файлы|*.*")),
      dialogs_(dialogs),
      instrument_(instrument),
      archive_(dialogs, Printer, archive::ArchivePathFromEnvironment(),
               archive::ServerSettingFromEnvironment()) {
    Form1 = this;
    // Every scale written from the editor or read from here is journaled.
    instrument_.JournalScalesTo([this](const archive::ScaleExchange& exchange) {
        archive_.JournalScaleExchange(exchange);
    });
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() {
    instrument_.JournalScalesTo({});
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
    setWindowTitle(QCoreApplication::translate("TForm1", "Твердомер ВИРАН-3к v1.02"));
    setFont(ui::SansSerif(11));

    // The menu bar and its popup in the controls' font, not the window's
    // smaller one.
    menuBar()->setFont(ui::SansSerif(ui::ControlFontHeight));
    N1 = menuBar()->addMenu(QCoreApplication::translate("TForm1", "Меню"));
    N1->setFont(menuBar()->font());
    N2 = N1->addAction(QCoreApplication::translate("TForm1", "Считать шкалы"));
    N2->setEnabled(false);
    ArchiveItem = N1->addAction(QCoreApplication::translate("TForm1", "Архив измерений"));
    StatisticsItem = N1->addAction(QCoreApplication::translate("TForm1", "Статистика"));
    StatisticsItem->setEnabled(false);
    CsvItem = N1->addAction(QCoreApplication::translate("TForm1", "Экспорт CSV"));
    CsvItem->setEnabled(false);
    ProtocolItem = N1->addAction(tr("Протокол контроля…"));
    ProtocolItem->setEnabled(false);
    JournalItem = N1->addAction(tr("Журнал"));
    PortsItem = N1->addAction(QCoreApplication::translate("TForm1", "Настройка портов…"));
    ui::AddLanguageMenu(*N1, dialogs_);
    BuildObjectChooser();

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    Label1 = Captioned(new QLabel(QCoreApplication::translate("TForm1", "Описание"), client),
                       "Label1", {0, 3, 65, 16});
    Edit1 = ui::AddEdit(client, "Edit1", QString(), {72, 0, 521, 24});
    Label2 = Captioned(new QLabel(QCoreApplication::translate("TForm1", "Оператор"), client),
                       "Label2", {0, 35, 65, 16});
    Edit2 = ui::AddEdit(client, "Edit2", QString(), {72, 32, 305, 24});
    Label3 = Captioned(new QLabel(QCoreApplication::translate("TForm1", "Дата контроля"), client),
                       "Label3", {0, 67, 96, 16});
    Edit3 = ui::AddEdit(client, "Edit3", QString(), {104, 64, 273, 24});
    RadioGroup1 = Captioned(
        new QGroupBox(QCoreApplication::translate("TForm1", "Последовательный порт"), client),
        "RadioGroup1", {400, 40, 201, 73});
    RadioGroup1->setFocusPolicy(Qt::TabFocus);
    // The port buttons lie over the frame but belong to the window, so the
    // four of them exclude each other.
    RadioButton1 = Captioned(new QRadioButton(QStringLiteral("COM1"), client), "RadioButton1",
                             {408, 64, 65, 17});
    RadioButton2 = Captioned(new QRadioButton(QStringLiteral("COM2"), client), "RadioButton2",
                             {408, 88, 73, 17});
    RadioButton3 = Captioned(new QRadioButton(QStringLiteral("COM3"), client), "RadioButton3",
                             {504, 64, 65, 17});
    RadioButton4 = Captioned(new QRadioButton(QStringLiteral("COM4"), client), "RadioButton4",
                             {504, 88, 65, 17});
    Memo1 = ui::MakeReportMemo(client, {0, 96, 377, 257});
    Button1 = ui::AddButton(client, "Button1",
                            QCoreApplication::translate("TForm1", "Чтение результатов"),
                            {400, 128, 201, 33});
    Button2 = ui::AddButton(client, "Button2",
                            QCoreApplication::translate("TForm1", "Печать результатов"),
                            {400, 168, 201, 33});
    Button3 =
        ui::AddButton(client, "Button3", QCoreApplication::translate("TForm1", "Сохранить в файле"),
                      {400, 208, 201, 33});
    Button4 =
        ui::AddButton(client, "Button4", QCoreApplication::translate("TForm1", "Программирование"),
                      {400, 248, 201, 33});
    Button5 = ui::AddButton(client, "Button5",
                            QCoreApplication::translate("TForm1", "Выход из программы"),
                            {400, 320, 201, 33});
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    RadioButton1->raise();
    RadioButton2->raise();
    RadioButton3->raise();
    RadioButton4->raise();

    QWidget* focusOrder[] = {Edit1,        Edit2,   Edit3,        RadioButton1, RadioGroup1,
                             RadioButton2, Memo1,   Button1,      Button2,      Button3,
                             Button4,      Button5, RadioButton3, RadioButton4};
    for (size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    ui::RefuseNonCp1251Input(client);

    connect(Button1, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { ui::Guarded(dialogs_, [this] { Button5Click(); }); });
    connect(ArchiveItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.OpenArchiveWindow(); }); });
    connect(StatisticsItem, &QAction::triggered, this, [this] {
        // As stored, judged by its own limits; as received when it was not stored.
        ui::Guarded(dialogs_, [this] {
            archive_.ShowStatistics({archive_.LastStoredDownload().value_or(*lastDownload_)}, true);
        });
    });
    connect(CsvItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.ExportCsv({*lastDownload_}); }); });
    connect(ProtocolItem, &QAction::triggered, this, [this] {
        ui::Guarded(dialogs_, [this] {
            if (const auto id = archive_.LastStored())
                archive_.IssueProtocol(archive_.Worker(), &archive_.Answers(), *id);
        });
    });
    connect(JournalItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { archive_.OpenJournalWindow(); }); });
    connect(N2, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { N2Click(); }); });
    connect(PortsItem, &QAction::triggered, this,
            [this] { ui::Guarded(dialogs_, [this] { PortsItemClick(); }); });
    // The operator's own selection ends the wait for a port that went away.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(button, &QRadioButton::clicked, this, [this] { awaitedPort_.reset(); });
    connect(&portWatch_, &ui::PortWatch::Changed, this,
            [this] { ui::Guarded(dialogs_, [this] { ProbePortsWhenIdle(); }); });
    adjustSize();
}

void TForm1::BuildObjectChooser() {
    // In the menu bar's row, which the window's own controls leave free.
    auto* row = new QWidget(menuBar());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 1, 2, 1);
    auto* label = new QLabel(tr("Объект контроля"), row);
    label->setFont(menuBar()->font());
    ObjectBox = new archive::ui::ObjectChooser(archive_.Worker(),
                                               archive::ui::ObjectChooser::Use::Naming, row);
    layout->addWidget(label);
    layout->addWidget(ObjectBox);
    menuBar()->setCornerWidget(row, Qt::TopRightCorner);
    ObjectBox->choose(ui::LoadChosenObject(*documents::UserSettings()));
    connect(ObjectBox, &archive::ui::ObjectChooser::chosenChanged, this, [this] {
        ui::Guarded(dialogs_, [this] {
            ui::SaveChosenObject(*documents::UserSettings(), ObjectBox->chosen());
        });
    });
    connect(ObjectBox, &archive::ui::ObjectChooser::failed, this, [this](const QString& message) {
        ui::Guarded(dialogs_, [this, &message] { archive_.Seam().showError(message); });
    });
}

void TForm1::FormCreate() {
    ui::PlaceOnScreen(this, MainWindowPlace);
    ProbePorts();
}

void TForm1::ProbePorts() {
    QRadioButton* buttons[] = {RadioButton4, RadioButton3, RadioButton2, RadioButton1};
    const char* names[] = {"COM4", "COM3", "COM2", "COM1"};
    const std::optional<std::string> selected = SelectedPortName();
    QRadioButton* lowestOpen = nullptr;
    QRadioButton* returned = nullptr;
    bool selectionStays = false;
    std::vector<std::string> devices;
    for (int i = 0; i < 4; ++i) {
        const instrument::PortProbe probe = instrument_.Probe(names[i]);
        buttons[i]->setEnabled(probe.Opens());
        buttons[i]->setToolTip(ui::PlainToolTip(ui::PortStateText(probe)));
        devices.push_back(probe.device);
        if (selected == names[i] && !probe.Opens()) awaitedPort_ = {names[i], probe.device};
        if (!probe.Opens()) continue;
        lowestOpen = buttons[i];
        if (selected == names[i]) selectionStays = true;
        if (awaitedPort_ && awaitedPort_->name == names[i] && awaitedPort_->device == probe.device)
            returned = buttons[i];
    }
    if (returned) awaitedPort_.reset();
    QRadioButton* chosen = returned ? returned : awaitedPort_ ? nullptr : lowestOpen;
    if (!selectionStays && chosen) chosen->setChecked(true);
    if (!selectionStays && !chosen) {
        // No port is usable, or the selected one is away: none stays selected.
        for (QRadioButton* button : buttons) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    portWatch_.WatchDevices(devices);
}

void TForm1::ProbePortsWhenIdle() {
    constexpr int RetryMs = 500;
    if (instrument_.Busy())
        QTimer::singleShot(RetryMs, this,
                           [this] { ui::Guarded(dialogs_, [this] { ProbePortsWhenIdle(); }); });
    else
        ProbePorts();
}

void TForm1::PortsItemClick() {
    ui::PortSettingsDialog settings(instrument_, this);
    if (settings.exec() != QDialog::Accepted) return;
    if (!ports::SaveChosenDevices(settings.Chosen())) {
        ui::Box box;
        box.text = QCoreApplication::translate(
            "TForm1", "Настройка портов не сохранена: файл настроек пользователя не записывается.");
        dialogs_.ShowBox(box);
    }
    ProbePorts();
}

std::optional<std::string> TForm1::SelectedPortName() const {
    std::optional<std::string> name;
    if (RadioButton1->isChecked()) name = "COM1";
    if (RadioButton2->isChecked()) name = "COM2";
    if (RadioButton3->isChecked()) name = "COM3";
    if (RadioButton4->isChecked()) name = "COM4";
    return name;
}

std::vector<std::string> TForm1::MemoDisplayLines() const {
    return ui::DisplayLines(*Memo1);
}

void TForm1::Button4Click() {
    if (!Form2) new TForm2(dialogs_, instrument_, *this);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The program ends with its main window: the editor and the point
    // dialog close with it.
    if (Form2) Form2->close();
    archive_.CloseWindows();
    QMainWindow::closeEvent(event);
}

void TForm1::Button5Click() {
    close();
}

void TForm1::ShowReport(results::Report report) {
    Button2->setEnabled(true);
    Button3->setEnabled(true);
    ui::ShowLines(*Memo1, report.lines);
    Results = std::move(report.table);
    AverageText = std::move(report.summary.AverageText);
    CountText = std::move(report.summary.CountText);
}

void TForm1::KeepDownload(archive::Download download) {
    lastDownload_ = std::move(download);
    lastDownload_->object = ObjectBox->chosen();
    StatisticsItem->setEnabled(true);
    CsvItem->setEnabled(true);
    // The protocol is numbered in the archive: without it there is none.
    ProtocolItem->setEnabled(false);
    archive_.Store(*lastDownload_, [this](bool stored) { ProtocolItem->setEnabled(stored); });
}

results::ReportEdits TForm1::EditTexts() const {
    return {text::ToCp1251(Edit1->text()), text::ToCp1251(Edit2->text()),
            text::ToCp1251(Edit3->text())};
}

void TForm1::Button1Click() {
    // The report shows the edits as they stood when the command began.
    const results::ReportEdits edits = EditTexts();
    const instrument::ResultsDownload download = instrument_.ReadResults(this, SelectedPortName());
    if (!ui::TellExchangeStart(dialogs_, download.start)) return;
    const std::string port = SelectedPortName().value_or(std::string());
    const archive::DownloadContext context{QDateTime::currentDateTime(),
                                           QDateTime::currentDateTimeUtc(), port,
                                           instrument_.DevicePathFor(port), edits};
    // A download of garbage may take seconds to report and to decode for
    // the archive: both done on a thread of their own while the windows
    // paint, the messages after them in order.
    struct Received {
        results::Report report;
        archive::Download stored;
    };
    Received received = ui::WaitOffThread<Received>([&download, &edits, &context] {
        return Received{results::BuildReport(download.data, edits),
                        archive::FromInstrument(download, context)};
    });
    const auto count = static_cast<size_t>(received.report.table.ResultCount);
    ShowReport(std::move(received.report));
    KeepDownload(std::move(received.stored));
    ui::TellResultsCut(dialogs_, download.end, count,
                       instrument::AnnouncedCount(download.data).value_or(-1));
}

void TForm1::Button2Click() {
    if (!dialogs_.ChoosePrinter(Printer)) return;
    const results::ReportEdits edits = EditTexts();
    const results::Summary summary{AverageText, CountText};
    ui::PrintResults(dialogs_, Printer, {Results, summary, edits});
}

void TForm1::Button3Click() {
    SaveDialog1.title = QCoreApplication::translate("TForm1", "Сохранить результаты");
    if (!dialogs_.Execute(SaveDialog1)) return;
    // The name as chosen, before any extension is added: its folder is where
    // the instrument's scales go.
    ResultsPath = SaveDialog1.fileName;
    // Reading the scales becomes available on every path from here, even if
    // nothing gets written.
    N2->setEnabled(true);
    ui::SaveResultsFile(dialogs_, ResultsPath, MemoDisplayLines());
}

void TForm1::N2Click() {
    const instrument::ScalesDownload download = instrument_.ReadScales(this, SelectedPortName());
    if (!ui::TellExchangeStart(dialogs_, download.start)) return;
    for (const scales::ScaleFileToWrite& file :
         scales::InstrumentScaleFiles(download.scales, ResultsPath))
        ui::SaveWithReplacePrompt(dialogs_, {file.path, file.text, ui::ReadAllReadOnlyText()});
    ui::TellScalesCut(dialogs_, download.end, download.scales.size());
}
