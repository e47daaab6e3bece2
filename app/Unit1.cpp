/*
 * Builds the main window and turns its button and menu clicks into downloads, printouts, saved
 * files and scale reads. The window hands itself to those operations in several roles: it gives
 * access to the port, names the selected one, and receives the report lines and summary. The
 * commands unlock in order: printing and saving wait for EnableResultCommands, and reading the
 * scales waits until a file name has been chosen for saving. Report text is held as Unicode in the
 * controls and crosses to the rest of the program as CP1251.
 */
#include "app/Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/Application.h"
#include "platform/Cp1251.h"
#include "platform/ui/Cp1251Validator.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FormControls.h"
#include "results/Download.h"
#include "results/PrintResults.h"
#include "results/ResultsFile.h"
#include "scales/ReadAllScales.h"
#include "scales/Unit2.h"

TForm1* Form1 = nullptr;
results::ResultTable Results;

namespace {

// The controls' extent; the window sizes itself to it.
constexpr int ClientWidth = 601;
// Matches the lowest edges of the layout: the memo ends at 96 + 257 = 353 and Button5 at 320 + 33
// = 353. The width follows from the right-hand column, 400 + 201 = 601. A control placed beyond
// these would be cut off, since the client area is fixed.
constexpr int ClientHeight = 353;

// Labels, the port frame and the port buttons: plain captions in the
// controls' font.
template <class Control>
Control* Captioned(Control* control, const char* name, const QRect& place) {
    platform::Placed(control, name, place)
        ->setFont(platform::SansSerif(platform::ControlFontHeight));
    // Hands back the pointer with its own type, so a control can be created, placed and assigned
    // in one expression.
    return control;
}

}  // namespace

// Each division truncates on its own. A 1366 x 768 screen gives 683 - 455 = 228 across and 384 -
// 192 = 192 down.
QPoint MainWindowPlace(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - screenWidth / 3, screenHeight / 2 - screenHeight / 4};
}

// The controls must exist before FormCreate runs, because it checks and disables the port buttons.
// The filter text alternates caption and mask, separated by bars.
TForm1::TForm1(comm::SerialDevice& device)
    : comm::PortAccess(device), SaveDialog1(QString::fromUtf8("Результат|*.txt|Все файлы|*.*")) {
    Form1 = this;
    BuildControls();
    FormCreate();
}

// Clears the global only while it still points here, so destroying an older window does not wipe
// the pointer to a newer one.
TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
    setWindowTitle(QString::fromUtf8("Твердомер ВИРАН-3к v1.02"));
    setFont(platform::SansSerif(11));

    N1 = menuBar()->addMenu(QString::fromUtf8("Меню"));
    N2 = N1->addAction(QString::fromUtf8("Считать шкалы"));
    N2->setEnabled(false);

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    Label1 = Captioned(new QLabel(QString::fromUtf8("Описание"), client), "Label1", {0, 3, 65, 16});
    Edit1 = platform::AddEdit(client, "Edit1", QString(), {72, 0, 521, 24});
    Label2 =
        Captioned(new QLabel(QString::fromUtf8("Оператор"), client), "Label2", {0, 35, 65, 16});
    Edit2 = platform::AddEdit(client, "Edit2", QString(), {72, 32, 305, 24});
    Label3 = Captioned(new QLabel(QString::fromUtf8("Дата контроля"), client), "Label3",
                       {0, 67, 96, 16});
    Edit3 = platform::AddEdit(client, "Edit3", QString(), {104, 64, 273, 24});
    RadioGroup1 = Captioned(new QGroupBox(QString::fromUtf8("Последовательный порт"), client),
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
    Memo1 = new QPlainTextEdit(client);
    Memo1->setGeometry(0, 96, 377, 257);
    Memo1->setReadOnly(true);
    // With the bar always present the wrap width does not change when the report outgrows the
    // memo, so MemoDisplayLines breaks short and long reports at the same width.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Button1 = platform::AddButton(client, "Button1", QString::fromUtf8("Чтение результатов"),
                                  {400, 128, 201, 33});
    Button2 = platform::AddButton(client, "Button2", QString::fromUtf8("Печать результатов"),
                                  {400, 168, 201, 33});
    Button3 = platform::AddButton(client, "Button3", QString::fromUtf8("Сохранить в файле"),
                                  {400, 208, 201, 33});
    Button4 = platform::AddButton(client, "Button4", QString::fromUtf8("Программирование"),
                                  {400, 248, 201, 33});
    Button5 = platform::AddButton(client, "Button5", QString::fromUtf8("Выход из программы"),
                                  {400, 320, 201, 33});
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    // The frame is a sibling covering the same area, so the port buttons have to stack above it to
    // be seen and clicked.
    RadioButton1->raise();
    RadioButton2->raise();
    RadioButton3->raise();
    RadioButton4->raise();

    QWidget* focusOrder[] = {Edit1,        Edit2,   Edit3,        RadioButton1, RadioGroup1,
                             RadioButton2, Memo1,   Button1,      Button2,      Button3,
                             Button4,      Button5, RadioButton3, RadioButton4};
    // Links each entry to its successor and stops one short of the end: 14 widgets make 13 links.
    // The pairs have to be set in sequence for the chain to hold.
    for (size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    // EditTexts later converts what is typed to CP1251, which cannot hold every character a
    // keyboard or paste can supply.
    platform::RefuseNonCp1251Input(client);

    connect(Button1, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { Button5Click(); }); });
    connect(N2, &QAction::triggered, this, [this] { platform::Guarded([this] { N2Click(); }); });
    adjustSize();
}

// Tries each port by opening it and closing it again at once. If COM1 and COM3 open, COM3 is
// checked first and COM1 then takes the selection, while COM4 and COM2 are disabled. If none
// opens, nothing is checked and SelectedPortName gives no name.
void TForm1::FormCreate() {
    platform::PlaceOnScreen(this, MainWindowPlace);

    // Each port that opens selects itself and so clears the others: the
    // lowest-numbered port that opened stays selected.
    QRadioButton* buttons[] = {RadioButton4, RadioButton3, RadioButton2, RadioButton1};
    const char* names[] = {"COM4", "COM3", "COM2", "COM1"};
    for (int i = 0; i < 4; ++i) {
        PortHandle = OpenPort(names[i]);
        if (PortHandle == comm::INVALID_HANDLE_VALUE) {
            buttons[i]->setEnabled(false);
        } else {
            CloseHandle(PortHandle);
            buttons[i]->setChecked(true);
        }
    }
    // The block starts zeroed with its own size in DCBlength, as the Win32 structure of that name
    // expects.
    PortState = comm::DCB{};
    PortState.DCBlength = sizeof(comm::DCB);
    ResultsPath.clear();
}

// The buttons exclude each other, so at most one test succeeds and their order does not matter.
std::optional<std::string> TForm1::SelectedPortName() const {
    std::optional<std::string> name;
    if (RadioButton1->isChecked()) name = "COM1";
    if (RadioButton2->isChecked()) name = "COM2";
    if (RadioButton3->isChecked()) name = "COM3";
    if (RadioButton4->isChecked()) name = "COM4";
    return name;
}

// Splits the report where the memo wraps it, not only at paragraph ends: a paragraph shown on
// three lines gives three entries. The breaks therefore depend on the memo's width and font. An
// empty memo still has one block and gives one empty entry.
std::vector<std::string> TForm1::MemoDisplayLines() const {
    std::vector<std::string> lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(Memo1->document()->documentLayout());
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next()) {
        // The plain text layout lays blocks out on demand; one that has not been scrolled into
        // view may have no lines until this call.
        if (layout) layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        // A block without laid-out lines is kept whole, so its text is not lost from the result.
        if (!text || text->lineCount() == 0) {
            lines.push_back(platform::ToCp1251(block.text()));
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            // Line positions count from the start of the block, so they index block.text()
            // directly.
            lines.push_back(
                platform::ToCp1251(block.text().mid(line.textStart(), line.textLength())));
        }
    }
    return lines;
}

void TForm1::Button4Click() {
    // The new pointer is not kept here; Form2 being set is what prevents a second editor.
    if (!Form2) new TForm2(*this, *this);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The program ends with its main window: the editor and the point
    // dialog close with it.
    if (Form2) Form2->close();
    QMainWindow::closeEvent(event);
}

void TForm1::Button5Click() {
    // Goes through closeEvent like the window's own close button, so the editor is closed on this
    // path too.
    close();
}

void TForm1::ClearReport() {
    Memo1->clear();
}

void TForm1::AddReportLine(const std::string& line) {
    Memo1->appendPlainText(platform::FromCp1251(line));
}

void TForm1::EnableResultCommands() {
    // BuildControls leaves both buttons disabled, and no method of this class disables them again
    // after this.
    Button2->setEnabled(true);
    Button3->setEnabled(true);
}

results::ReportEdits TForm1::EditTexts() const {
    return {platform::ToCp1251(Edit1->text()), platform::ToCp1251(Edit2->text()),
            platform::ToCp1251(Edit3->text())};
}

void TForm1::Button1Click() {
    // The download holds the window until the line falls silent.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt stacks override cursors, so each one set needs one restore; the destructor does it even
    // when the download throws. Being declared before the conversation, it runs after the
    // conversation has been destroyed.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    comm::Conversation conversation(*this, *this);
    results::DownloadResults(conversation, EditTexts(), *this, Results, *this);
}

void TForm1::Button2Click() {
    if (!PrintDialog1.Execute(Printer, this)) return;
    // Read at print time, so edits made since the download are the ones passed to the printout.
    const results::ReportEdits edits = EditTexts();
    results::PrintResults(Printer, {Results, *this, edits});
}
void TForm1::Button3Click() {
    SaveDialog1.Title = QString::fromUtf8("Сохранить результаты");
    // Cancelling leaves both ResultsPath and the state of N2 as they were.
    if (!SaveDialog1.Execute(this)) return;
    // The name as chosen, before any extension is added: its folder is where
    // the instrument's scales go.
    ResultsPath = SaveDialog1.FileName;
    // Reading the scales becomes available on every path from here, even if
    // nothing gets written.
    struct EnableReadScales {
        QAction* entry;
        ~EnableReadScales() { entry->setEnabled(true); }
    } enable{N2};
    results::SaveResultsFile(ResultsPath, MemoDisplayLines());
}
void TForm1::N2Click() {
    comm::Conversation conversation(*this, *this);
    // Button3Click stores ResultsPath before it enables N2, so a path has been chosen by the time
    // this menu entry can be used.
    scales::ReadAllScales(conversation, ResultsPath);
}
