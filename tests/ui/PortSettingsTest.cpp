// SPDX-License-Identifier: GPL-3.0-or-later
// The ports as the operator sets them up: the settings dialog, the user's
// settings across a restart, the environment over both, a device plugged
// in after start, and a device the user has no right to open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "instrument/DiagnosticLines.h"
#include "instrument/Instrument.h"
#include "instrument/PosixSerialLine.h"
#include "ports/PortSettings.h"
#include "ports/PortState.h"
#include "sim/DemoMemory.h"
#include "sim/Instrument.h"
#include "tests/files/Child.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/InstrumentLine.h"
#include "tests/ui/RealLine.h"
#include "tests/ui/ShownText.h"
#include "ui/MainWindow.h"
#include "ui/PortSettingsDialog.h"

namespace {

using namespace std::chrono_literals;

// The simulated instrument with its demo memory, answering at once.
struct Simulated {
    Simulated() {
        instrument.SetResults(sim::DemoMemory().results);
        instrument.SetRate(0);
        instrument.Start();
    }
    ~Simulated() { instrument.Stop(); }
    QString Path() const { return QString::fromStdString(instrument.SlavePath()); }
    sim::Instrument instrument;
};

// The environment leaves the port to the user's settings while it lives;
// the settings are forgotten after it.
struct UnsetEnvironment {
    explicit UnsetEnvironment(int number) : variable("VIRAN3K_COM" + std::to_string(number)) {
        ::unsetenv(variable.c_str());
    }
    ~UnsetEnvironment() {
        ::setenv(variable.c_str(), ("/nonexistent/" + variable).c_str(), 1);
        ports::SaveChosenDevices({});
    }
    std::string variable;
};

// Answers the port settings dialog once it shows: `fill` sets it up, then
// it is accepted.
void AnswerPortSettings(std::function<void(ui::PortSettingsDialog&)> fill) {
    QTimer::singleShot(0, [fill] {
        auto* dialog = qobject_cast<ui::PortSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the port settings dialog is not showing";
        fill(*dialog);
        dialog->accept();
    });
}

QString ConfigurationFile() {
    return QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")) +
           QStringLiteral("/viran3k/viran3k.conf");
}

TEST(PortSettings, TheDialogMapsComOneAndADownloadGoesThereAlsoAfterARestart) {
    UnsetEnvironment fromSettings(1);
    // Never the machine's own /dev/ttyS0.
    ports::SaveChosenDevices({"/nonexistent/viran3k-chosen", "", "", ""});
    Simulated tester;
    ScriptedUi ui;
    {
        RealLine real;
        ui::MainWindow form(ui, real.conversations);
        ASSERT_FALSE(form.com1Button->isEnabled()) << "nothing is chosen for COM1 yet";
        AnswerPortSettings([&](ui::PortSettingsDialog& dialog) {
            EXPECT_EQ(dialog.Device(1)->placeholderText(), QStringLiteral("/dev/ttyS0"));
            dialog.Device(1)->setText(tester.Path());
        });
        form.portsItem->trigger();
        EXPECT_TRUE(form.com1Button->isEnabled());
        EXPECT_TRUE(form.com1Button->isChecked());
        EXPECT_EQ(form.com1Button->toolTip(), tester.Path());

        form.readResults();
        EXPECT_EQ(tester.instrument.Conversations(), 1u);
        EXPECT_TRUE(form.reportMemo->toPlainText().contains(QStringLiteral("HRC")));
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_TRUE(TempFolder::Contents(ConfigurationFile()).contains(tester.Path().toUtf8()));

    // The program started again finds the port where the user put it.
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    EXPECT_TRUE(form.com1Button->isChecked());
    form.readResults();
    EXPECT_EQ(tester.instrument.Conversations(), 2u);
    AnswerPortSettings([&](ui::PortSettingsDialog& dialog) {
        EXPECT_EQ(dialog.Device(1)->text(), tester.Path());
        EXPECT_EQ(dialog.Note(1)->text(), QString());
    });
    form.portsItem->trigger();
}

// A device server's address without its port, or with one no server can
// have, is refused where it was typed: the dialog stays open saying so, and
// nothing of it is kept.
TEST(PortSettings, ADeviceServerAddressWithoutItsPortIsRefusedInTheDialog) {
    UnsetEnvironment fromSettings(2);
    ScriptedUi ui;
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    for (const char* address :
         {"tcp://lab-box", "tcp://lab-box:", "tcp://lab-box:70000", "tcp://:4001"}) {
        AnswerPortSettings([&](ui::PortSettingsDialog& dialog) {
            dialog.Device(2)->setText(QString::fromLatin1(address));
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible()) << address;
            EXPECT_TRUE(dialog.Note(2)->text().contains(QStringLiteral("tcp://УЗЕЛ:ПОРТ")))
                << dialog.Note(2)->text().toStdString();
            EXPECT_EQ(dialog.focusWidget(), dialog.Device(2)) << address;
            dialog.Device(2)->clear();
        });
        form.portsItem->trigger();
        EXPECT_FALSE(TempFolder::Contents(ConfigurationFile()).contains("lab-box")) << address;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(PortSettings, TheEnvironmentOverridesTheChoiceAndTheDialogSaysSo) {
    UnsetEnvironment fromSettings(1);
    Simulated chosen, overriding;
    ports::SaveChosenDevices({chosen.instrument.SlavePath(), "", "", ""});
    ::setenv("VIRAN3K_COM1", overriding.instrument.SlavePath().c_str(), 1);
    ScriptedUi ui;
    RealLine real;
    ui::MainWindow form(ui, real.conversations);
    form.readResults();
    EXPECT_EQ(overriding.instrument.Conversations(), 1u);
    EXPECT_EQ(chosen.instrument.Conversations(), 0u);

    AnswerPortSettings([&](ui::PortSettingsDialog& dialog) {
        EXPECT_EQ(dialog.Device(1)->text(), chosen.Path()) << "the choice is kept for later";
        const QString note = dialog.Note(1)->text();
        EXPECT_TRUE(note.contains(QStringLiteral("VIRAN3K_COM1"))) << note.toStdString();
        EXPECT_TRUE(note.contains(overriding.Path())) << note.toStdString();
    });
    form.portsItem->trigger();
}

// A device that appears once the program runs: a link to the instrument's
// line, as udev makes one for an adapter.
class PluggedIn : public ::testing::Test {
protected:
    void SetUp() override {
        link = folder.SystemPath(QStringLiteral("adapter")).toStdString();
        ::setenv("VIRAN3K_COM1", first.instrument.SlavePath().c_str(), 1);
        ::setenv("VIRAN3K_COM2", link.c_str(), 1);
        form = std::make_unique<ui::MainWindow>(ui, real.conversations);
    }
    void TearDown() override {
        form.reset();
        ::unlink(link.c_str());
        ::setenv("VIRAN3K_COM1", "/nonexistent/VIRAN3K_COM1", 1);
        ::setenv("VIRAN3K_COM2", "/nonexistent/VIRAN3K_COM2", 1);
    }
    void PlugIn() { ASSERT_EQ(::symlink(second.instrument.SlavePath().c_str(), link.c_str()), 0); }
    bool Com2Usable() {
        return QTest::qWaitFor([this] { return form->com2Button->isEnabled(); }, 20000);
    }
    bool Com2Gone() {
        return QTest::qWaitFor([this] { return !form->com2Button->isEnabled(); }, 20000);
    }

    TempFolder folder;
    std::string link;
    Simulated first, second;
    ScriptedUi ui;
    RealLine real;
    std::unique_ptr<ui::MainWindow> form;
};

TEST_F(PluggedIn, APortWhoseDeviceAppearsIsEnabledAndTheSelectionStays) {
    ASSERT_FALSE(form->com2Button->isEnabled());
    ASSERT_TRUE(form->com1Button->isChecked());
    PlugIn();
    ASSERT_TRUE(Com2Usable());
    EXPECT_TRUE(form->com1Button->isChecked()) << "the operator's selection is still usable";
    EXPECT_EQ(form->com2Button->toolTip(), QString::fromStdString(link));
}

// The dialog open while the adapter chosen for COM2 is plugged in: its note
// follows, from "no such device" to nothing to say.
TEST_F(PluggedIn, TheOpenDialogFollowsAnAdapterPluggedIn) {
    UnsetEnvironment fromSettings(2);
    ports::SaveChosenDevices({"", link, "", ""});
    ui::PortSettingsDialog dialog(real.conversations);
    dialog.show();
    EXPECT_EQ(dialog.Note(2)->text(),
              QString::fromUtf8("Устройства %1 нет.").arg(QString::fromStdString(link)));
    PlugIn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Note(2)->text().isEmpty(); }, 20000))
        << dialog.Note(2)->text().toStdString();
}

// Two testers on COM1 and COM2; the operator reads the one on COM2, whose
// adapter is pulled out: the program never selects the other tester in its
// place. The same adapter plugged in again is selected again, unless the
// operator selected another port meanwhile.
class PulledOut : public PluggedIn, public ::testing::WithParamInterface<bool> {};

TEST_P(PulledOut, NoPortIsSelectedUntilTheChosenDeviceReturns) {
    const bool operatorChoosesComOne = GetParam();
    PlugIn();
    ASSERT_TRUE(Com2Usable());
    form->com2Button->click();
    ASSERT_EQ(form->SelectedPortName(), std::optional<std::string>("COM2"));

    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_TRUE(Com2Gone());
    EXPECT_EQ(form->SelectedPortName(), std::nullopt);
    EXPECT_TRUE(form->com1Button->isEnabled()) << "the other tester stays usable";
    form->readResults();
    ASSERT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(ui.boxes[0].text, "Error RS 232");
    EXPECT_EQ(first.instrument.Conversations(), 0u) << "the other tester was read";
    EXPECT_TRUE(form->reportMemo->toPlainText().isEmpty());

    if (operatorChoosesComOne) form->com1Button->click();
    PlugIn();
    ASSERT_TRUE(Com2Usable());
    const char* expected = operatorChoosesComOne ? "COM1" : "COM2";
    EXPECT_EQ(form->SelectedPortName(), std::optional<std::string>(expected));
    form->readResults();
    EXPECT_EQ(first.instrument.Conversations(), operatorChoosesComOne ? 1u : 0u);
    EXPECT_EQ(second.instrument.Conversations(), operatorChoosesComOne ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Operator, PulledOut, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "choosesComOneMeanwhile" : "waits");
});

// A device plugged in during a download waits for its end: probing meanwhile
// would take the line from under the conversation.
TEST_F(PluggedIn, NoProbeWhileAConversationRuns) {
    std::vector<sim::Measurement> many(300, sim::DemoMemory().results.front());
    first.instrument.SetResults(many);
    first.instrument.SetRate(4000);  // about half a second
    QTimer::singleShot(100, form.get(), [this] { PlugIn(); });
    form->readResults();
    EXPECT_EQ(form->lastResults.ResultCount, 300);
    EXPECT_TRUE(ui.boxes.empty()) << "the download was not cut short";
    EXPECT_TRUE(Com2Usable()) << "the device is noticed after the conversation";
    EXPECT_TRUE(form->com1Button->isChecked());
}

TEST(PortAccess, ADeviceTheUserMayNotOpenIsExplainedOnTheButtonAndInTheDialog) {
    UnsetEnvironment fromSettings(2);
    ports::SaveChosenDevices({"", "/dev/ttyUSB9", "", ""});
    ScriptedUi ui;
    InstrumentLine line;
    line.fake.openError = EACCES;
    ui::MainWindow form(ui, line.conversations);
    EXPECT_FALSE(form.com2Button->isEnabled());
    const QString explained = ports::PortStateText({"/dev/ttyUSB9", EACCES});
    EXPECT_TRUE(explained.contains(QStringLiteral("Нет доступа"))) << explained.toStdString();
    EXPECT_EQ(ShownText(form.com2Button->toolTip()), explained);

    ui::PortSettingsDialog dialog(line.conversations);
    EXPECT_EQ(ShownText(dialog.Note(2)->text(), dialog.Note(2)->textFormat()), explained);
    EXPECT_TRUE(dialog.Note(1)->text().contains(QStringLiteral("VIRAN3K_COM1")));
}

// A device path is the user's text: the button's tooltip and the dialog's
// note show it as typed, never as markup that loads a picture.
TEST(PortAccess, ADevicePathThatLooksLikeMarkupIsShownAsTyped) {
    TempFolder folder;
    for (const QString& device : MarkupTexts(folder.File("picture.png"))) {
        UnsetEnvironment fromSettings(2);
        ports::SaveChosenDevices({"", device.toStdString(), "", ""});
        ScriptedUi ui;
        InstrumentLine line;
        line.fake.openError = ENOENT;
        ui::MainWindow form(ui, line.conversations);
        const QString expected = QString::fromUtf8("Устройства %1 нет.").arg(device);
        EXPECT_EQ(ShownText(form.com2Button->toolTip()), expected);
        ui::PortSettingsDialog dialog(line.conversations);
        EXPECT_EQ(ShownText(dialog.Note(2)->text(), dialog.Note(2)->textFormat()), expected);
    }
}

// The real refusal: a port only its owner may open, probed as another user.
TEST(PortAccess, AUserWithoutRightsIsRefusedWithEacces) {
    Simulated tester;
    ASSERT_EQ(::chmod(tester.instrument.SlavePath().c_str(), 0600), 0);
    const std::string device = tester.instrument.SlavePath();
    const std::vector<int> seen = AsNobody([&device] {
        instrument::PosixSerialLine serial;
        instrument::DiagnosticLines quiet(stderr);
        instrument::SteadyClock clock;
        instrument::Instrument probe(serial, quiet, clock, instrument::DefaultQuietWindow,
                                     [&device](const std::string&) { return device; });
        return std::vector<int>{probe.Probe("COM1").error};
    });
    ASSERT_EQ(seen.size(), 1u) << "the case did not run as another user";
    EXPECT_EQ(seen[0], EACCES);
}

}  // namespace
