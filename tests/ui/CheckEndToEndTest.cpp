// SPDX-License-Identifier: GPL-3.0-or-later
// "Проверка по мере…" from the main window against the simulated tester:
// the block asked, the readings stored as a check of the chosen instrument
// on it (no object, not among the batches, the day's object not asked) and
// its outcome told; without an instrument nothing is read. Before an
// ordinary download an instrument without a passed check today is warned of
// in the status line, once a day.
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "archive/ArchiveStore.h"
#include "settings/UserSettings.h"
#include "tests/ui/DayObjectPrompt.h"
#include "tests/ui/WithArchive.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "text/Cp1251.h"
#include "ui/ChosenInstrument.h"
#include "ui/ChosenObject.h"
#include "ui/archive/BlockChoiceDialog.h"
#include "ui/archive/InstrumentChooser.h"
#include "ui/archive/ObjectChooser.h"

namespace {

using archive::ui::BlockChoiceDialog;
using archive::ui::testing::WaitFor;

const archive::ReferenceBlock Hld760{
    text::ToCp1251(QStringLiteral("МТ-760")), "HLD", 760, 4, 6, 6, "C-1", QDate(2027, 6, 30)};
const archive::Instrument Tester{text::ToCp1251(QStringLiteral("ВИРАН-3К")), "1234", "D", "77"};
const archive::TestObject Shaft{"SH-1", "Shaft"};
const QDateTime Morning(QDate(2027, 1, 5), QTime(8, 0));

class CheckOnBlock : public WithArchive {
protected:
    // The program started with the block and the tester registered, an
    // object chosen whose day is not yet confirmed, and `chosen` the
    // instrument.
    void Start(const archive::Instrument& chosen) {
        form.reset();
        {
            archive::ArchiveStore store(archivePath);
            ASSERT_TRUE(store.saveBlock(Hld760).ok());
            ASSERT_TRUE(store.saveInstrument(Tester).ok());
            ASSERT_TRUE(store.addObject(Shaft).ok());
        }
        ui::SaveChosenObject(*settings::UserSettings(), Shaft);
        ui::SaveChosenInstrument(*settings::UserSettings(), chosen);
        form = std::make_unique<ui::MainWindow>(ui, real.conversations, instrument::Durations{},
                                                [this] { return now; });
        form->show();
        ASSERT_TRUE(WaitFor([this] { return form->objectChooser->settled(); }));
    }

    // "Проверка по мере…", the block chosen once listed; whether the day's
    // object was asked.
    bool Check() {
        bool answered = false;
        archive::ui::testing::WhenModal(
            [](QWidget& dialog) {
                auto* choice = qobject_cast<BlockChoiceDialog*>(&dialog);
                ASSERT_TRUE(choice);
                ASSERT_TRUE(WaitFor([choice] { return choice->settled(); }));
                ASSERT_EQ(choice->list()->count(), 1);
                EXPECT_EQ(choice->list()->item(0)->text(), QStringLiteral("МТ-760 (HLD 760)"));
                archive::ui::testing::Picture(*choice, QStringLiteral("block-choice-dialog"));
                choice->checkButton()->click();
            },
            answered);
        const bool asked = AnsweringDayObject([this] { form->checkItem->trigger(); });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(StoringEnded());
        return asked;
    }

    std::vector<archive::Download> StoredChecks() {
        archive::ArchiveStore store(archivePath);
        std::vector<archive::Download> checks;
        const auto listed = store.list({.checks = true}, std::nullopt, 100);
        EXPECT_TRUE(listed.ok());
        for (const archive::DownloadSummary& each : listed.value()) {
            EXPECT_EQ(each.checkBlock, Hld760.id);
            checks.push_back(store.load(each.id).value());
        }
        return checks;
    }

    QDateTime now = Morning;
};

struct Readings {
    const char* name;
    std::vector<int16_t> hld;
    const char* told;
    ui::Box::Icon icon;
};

const Readings Cases[] = {
    {"Passed",
     {758, 762, 760},
     "Мера МТ-760 (HLD 760): среднее 760.0, смещение +0.0 (допускается ±6), размах 4 "
     "(допускается 6): проверка пройдена.",
     ui::Box::Icon::Information},
    {"Failed",
     {770, 772, 771},
     "Мера МТ-760 (HLD 760): среднее 771.0, смещение +11.0 (допускается ±6), размах 2 "
     "(допускается 6): проверка не пройдена.",
     ui::Box::Icon::Warning},
    {"NoReadingOfTheScale",
     {},
     "Мера МТ-760 (HLD 760): в проверке нет показаний шкалы HLD: проверка не пройдена.",
     ui::Box::Icon::Warning},
};

void PrintTo(const Readings& row, std::ostream* out) {
    *out << row.name;
}

class CheckReadings : public CheckOnBlock, public ::testing::WithParamInterface<Readings> {};

TEST_P(CheckReadings, AreStoredAsACheckOfTheChosenInstrumentAndTheirOutcomeTold) {
    const Readings& row = GetParam();
    std::vector<sim::Measurement> readings;
    for (const int16_t reading : row.hld) readings.push_back(M("HLD", reading, 0));
    if (row.hld.empty()) readings.push_back(M("HRC", 455, 1));
    instrument.SetResults(readings);
    Start(Tester);
    EXPECT_FALSE(Check());  // a check has no object to ask about
    EXPECT_EQ(instrument.Conversations(), 1u);
    EXPECT_EQ(form->lastResults.ResultCount, static_cast<int>(readings.size()));

    const auto checks = StoredChecks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].conditions.instrument, Tester);
    EXPECT_EQ(checks[0].object, std::nullopt);
    EXPECT_EQ(checks[0].results.size(), readings.size());
    EXPECT_TRUE(Stored().empty());  // not among the batches
    EXPECT_FALSE(form->protocolItem->isEnabled());

    ASSERT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(row.told));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("Проверка по мере"));
    EXPECT_EQ(ui.boxes[0].icon, row.icon);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CheckReadings, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckOnBlock, WithoutAnInstrumentNothingIsRead) {
    instrument.SetResults({M("HLD", 760, 0)});
    Start({});
    form->checkItem->trigger();
    EXPECT_TRUE(StoringEnded());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("Выберите прибор")));
    EXPECT_EQ(instrument.Conversations(), 0u);
    EXPECT_TRUE(instrument.Received().empty());
    EXPECT_TRUE(StoredChecks().empty());
    EXPECT_TRUE(form->reportMemo->toPlainText().isEmpty());
}

// The warning comes once a day, not after a passed check, and never for
// downloads without an instrument.
TEST_F(CheckOnBlock, AnOrdinaryDownloadWarnsOnceADayOfAnInstrumentNotCheckedToday) {
    instrument.SetResults({M("HLD", 760, 0), M("HLD", 761, 0)});
    Start(Tester);
    const auto read = [this] {
        AnsweringDayObject([this] { form->readResultsButton->click(); }, KeepDaysObject);
        EXPECT_TRUE(StoringEnded());
        return form->statusBar()->currentMessage();
    };
    const QString warning =
        QStringLiteral("Прибор ВИРАН-3К № 1234 сегодня не прошёл проверку по мере.");
    EXPECT_EQ(read(), warning);
    archive::ui::testing::Picture(*form, QStringLiteral("main-window-unchecked"));
    form->statusBar()->clearMessage();
    EXPECT_EQ(read(), QString());  // once a day

    now = Morning.addDays(1);
    Check();  // passed
    EXPECT_EQ(read(), QString());
    now = Morning.addDays(2);
    EXPECT_EQ(read(), warning);
    EXPECT_EQ(Stored().size(), 4u);
}

TEST_F(CheckOnBlock, NoWarningWithoutAnInstrument) {
    instrument.SetResults({M("HLD", 760, 0)});
    Start({});
    AnsweringDayObject([this] { form->readResultsButton->click(); }, KeepDaysObject);
    EXPECT_TRUE(StoringEnded());
    EXPECT_TRUE(WaitFor([this] { return form->inspectionArchive().Worker().pending() == 0; }));
    QApplication::processEvents();
    EXPECT_EQ(form->statusBar()->currentMessage(), QString());
    EXPECT_EQ(Stored().size(), 1u);
}

}  // namespace
