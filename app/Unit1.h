#pragma once
// The main window: the report, the port selection, and the commands that
// read results, save and print them, open the scale editor and read the
// instrument's scales.
#include <QMainWindow>
#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "link/Exchange.h"
#include "link/PortAccess.h"
#include "link/PosixSerialDevice.h"
#include "platform/ui/Dialogs.h"
#include "results/ReportView.h"
#include "results/ResultState.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The main window owns the port state, the summary texts of the last
// download (AverageText, CountText) and ResultsPath.
class TForm1 : public QMainWindow,
               public comm::PortAccess,
               public comm::PortSelection,
               public results::Summary,
               public results::ReportView {
    Q_OBJECT
public:
    // The window builds itself from its layout and runs FormCreate.
    explicit TForm1(comm::SerialDevice& device);
    ~TForm1() override;

    std::optional<std::string> SelectedPortName() const override;

    void ClearReport() override;
    void AddReportLine(const std::string& line) override;
    void EnableResultCommands() override;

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
    platform::TSaveDialog SaveDialog1;
    platform::TPrintDialog PrintDialog1;
    QPrinter Printer{QPrinter::HighResolution};

    QString ResultsPath;

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void N2Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    results::ReportEdits EditTexts() const;
};

extern TForm1* Form1;

// The result lines of the last download (ResultLines) and their count
// (ResultCount), kept for the printout.
extern results::ResultTable Results;

// Where the window goes on a screen of the given size.
QPoint MainWindowPlace(int screenWidth, int screenHeight);
