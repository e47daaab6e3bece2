// SPDX-License-Identifier: GPL-3.0-or-later
// Downloads that take a while: the windows keep painting, a progress dialog
// tells how far the download has come, and the operator can stop it.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "sim/Instrument.h"
#include "sim/TcpBridge.h"
#include "tests/support/StdoutCapture.h"
#include "tests/ui/WithInstrument.h"

namespace {

class DownloadProgress : public WithInstrument {
protected:
    explicit DownloadProgress(instrument::Durations durations = ShortDurations)
        : WithInstrument(durations) {}

    static std::vector<sim::Measurement> Many(int count) {
        std::vector<sim::Measurement> records;
        for (int i = 0; i < count; ++i)
            records.push_back(M("HB", static_cast<int16_t>(200 + i), 0));
        return records;
    }

    // The progress dialog as it stands `ms` after the click; `act` runs on it.
    void AtProgress(int ms, std::function<void(QProgressDialog*)> act) {
        QTimer::singleShot(ms, [this, act] {
            progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (progress) {
                progressVisible = progress->isVisible();
                progressLabel = progress->labelText();
            }
            act(progress);
        });
    }

    QProgressDialog* progress = nullptr;
    bool progressVisible = false;
    QString progressLabel;
};

TEST_F(DownloadProgress, CancelStopsTheDownloadAndKeepsWhatArrived) {
    instrument.SetResults(Many(2000));
    instrument.SetRate(sim::Instrument::DefaultRate);  // about 14 s on the line
    AtProgress(1200, [](QProgressDialog* shown) {
        if (auto* cancel = shown ? shown->findChild<QPushButton*>() : nullptr) cancel->click();
    });
    form->readResultsButton->click();

    ASSERT_NE(progress, nullptr) << "no progress dialog after 1.2 s";
    EXPECT_TRUE(progressVisible);
    EXPECT_TRUE(progressLabel.startsWith(QString::fromUtf8("Получено результатов: ")))
        << progressLabel.toStdString();
    EXPECT_TRUE(progressLabel.endsWith(QString::fromUtf8(" из 2000")))
        << progressLabel.toStdString();

    const int kept = form->lastResults.ResultCount;
    EXPECT_GT(kept, 50);
    EXPECT_LT(kept, 2000);
    EXPECT_EQ(form->countText, "2000");
    EXPECT_TRUE(MemoLines().contains(
        QStringLiteral("                %1)   %2 HB").arg(kept).arg(200 + kept - 1)));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.BoxTexts()[0],
              QString::fromUtf8("Чтение результатов прервано.\nПолучено результатов: %1 из 2000.")
                  .arg(kept));
    EXPECT_FALSE(ui.busyCursorAtBox[0]);
    EXPECT_TRUE(PortIsFree());
}

TEST_F(DownloadProgress, AShortDownloadShowsNoProgressDialog) {
    instrument.SetResults(Many(3));
    bool sawProgress = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) sawProgress = true;
    });
    poll.start(20);
    form->readResultsButton->click();
    EXPECT_FALSE(sawProgress);
    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_TRUE(ui.boxes.empty());
}

// The program's own quiet window, so that a download ended by it would be
// told from one ended by the hang-up.
class ProgramsQuietWindow : public DownloadProgress {
protected:
    ProgramsQuietWindow() : DownloadProgress(instrument::Durations{}) {}
};

TEST_F(ProgramsQuietWindow, AHangUpEndsTheDownloadAtOnceWithOneDiagnosticLine) {
    instrument.SetResults(Many(10));
    sim::Faults faults;
    faults.hangUpAfter = 4 + 7 * 3 + 2;
    instrument.SetFaults(faults);
    StdoutCapture out;
    const auto start = std::chrono::steady_clock::now();
    form->readResultsButton->click();
    const auto took = std::chrono::steady_clock::now() - start;
    const std::string lines = out.Take();

    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    size_t failures = 0;
    for (size_t at = lines.find("INVALID_ReadFile!"); at != std::string::npos;
         at = lines.find("INVALID_ReadFile!", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1u) << lines;
    // Well before the quiet window would have ended it.
    EXPECT_LT(took, std::chrono::milliseconds(450));
}

// A device server whose connection ends at 3 of 10 is told as the serial
// line's hang-up is: what arrived is shown, and the break is said.
TEST_F(DownloadProgress, AConnectionLostAtThreeOfTenOverTcpIsToldAsOnTheSerialLine) {
    instrument.SetResults(Many(10));
    sim::Faults faults;
    faults.hangUpAfter = 4 + 7 * 3;
    instrument.SetFaults(faults);
    sim::TcpBridge bridge(instrument.SlavePath(), 0);
    ::setenv("VIRAN3K_COM1", bridge.Address().c_str(), 1);
    StdoutCapture out;
    form->readResultsButton->click();
    const std::string lines = out.Take();

    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_EQ(form->countText, "10");
    EXPECT_NE(lines.find("INVALID_ReadFile!"), std::string::npos) << lines;
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
}

}  // namespace
