// SPDX-License-Identifier: GPL-3.0-or-later
// The first download of a day asks which test object it goes under before
// anything is sent to the tester; the answer goes with the download into the
// archive and becomes the main window's choice, and the rest of the day asks
// nothing, also after a restart.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <ostream>

#include "archive/ArchiveStore.h"
#include "settings/UserSettings.h"
#include "tests/ui/DayObjectPrompt.h"
#include "tests/ui/WithArchive.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "ui/ChosenObject.h"
#include "ui/archive/DayObjectDialog.h"
#include "ui/archive/ObjectChooser.h"

namespace {

using archive::TestObject;
using archive::ui::DayObjectDialog;
using archive::ui::testing::WaitFor;

const TestObject Crankshaft{text::ToCp1251(QStringLiteral("КВ-101")),
                            text::ToCp1251(QStringLiteral("Коленвал"))};
const TestObject Gear{text::ToCp1251(QStringLiteral("Ш-7")),
                      text::ToCp1251(QStringLiteral("Шестерня"))};

const QDateTime FirstMorning(QDate(2027, 1, 5), QTime(8, 0));

class DayObject : public WithArchive {
protected:
    void SetUp() override {
        WithArchive::SetUp();
        instrument.SetResults({M("HRC", 455, 1), M("HRC", 468, 1)});
    }

    // The program started on an archive that holds the objects given, with
    // `remembered` chosen in the user's settings.
    void Start(const std::vector<TestObject>& objects,
               const std::optional<TestObject>& remembered) {
        form.reset();
        {
            archive::ArchiveStore store(archivePath);
            for (const TestObject& object : objects) ASSERT_TRUE(store.addObject(object).ok());
        }
        ui::SaveChosenObject(*settings::UserSettings(), remembered);
        Restart();
    }
    // A new main window on the same archive and settings, the clock `now`.
    void Restart() {
        form.reset();
        form = std::make_unique<ui::MainWindow>(ui, real.conversations, instrument::Durations{},
                                                [this] { return now; });
        form->show();
        ASSERT_TRUE(WaitFor([this] { return form->objectChooser->settled(); }));
    }

    // "Чтение результатов", the day's dialog answered as told; whether it showed.
    bool Read(const DayObjectAnswer& answer = {}) {
        const bool asked = AnsweringDayObject([this] { form->readResultsButton->click(); }, answer);
        EXPECT_TRUE(StoringEnded());
        return asked;
    }

    QDateTime now = FirstMorning;
};

// The default button, with the object shown as the dialog says it.
void Keep(DayObjectDialog& dialog) {
    EXPECT_EQ(dialog.choiceLabel()->text(), QStringLiteral("Объект контроля: КВ-101 — Коленвал"));
    EXPECT_TRUE(dialog.readButton()->isDefault());
    archive::ui::testing::Picture(dialog, QStringLiteral("day-object-dialog"));
    QTest::keyClick(&dialog, Qt::Key_Return);
}

// Keys typed, each with its letter (QTest types Latin letters only).
void Type(QWidget& widget, const QString& letters) {
    for (const QChar letter : letters)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(&widget, &key);
        }
}

// A few letters of the name, the completer's offer taken.
void TypeAnother(DayObjectDialog& dialog) {
    QComboBox& box = *dialog.objectChooser()->box();
    box.lineEdit()->selectAll();
    Type(*box.lineEdit(), QStringLiteral("шест"));
    QAbstractItemView& offers = *box.completer()->popup();
    ASSERT_TRUE(WaitFor([&] { return offers.isVisible(); }));
    QTest::keyClick(&offers, Qt::Key_Down);
    QTest::keyClick(&offers, Qt::Key_Return);
    EXPECT_EQ(dialog.choiceLabel()->text(), QStringLiteral("Объект контроля: Ш-7 — Шестерня"));
    dialog.readButton()->click();
}

void NoObject(DayObjectDialog& dialog) {
    dialog.noneButton()->click();
}

void Cancel(DayObjectDialog& dialog) {
    dialog.cancelButton()->click();
}

struct DayAnswer {
    const char* name;
    DayObjectAnswer answer;
    bool read;                         // the tester was read and the download stored
    std::optional<TestObject> object;  // the download's object and the window's choice
};

const DayAnswer DayAnswers[] = {
    {"Kept", Keep, true, Crankshaft},
    {"AnotherTyped", TypeAnother, true, Gear},
    {"NoObject", NoObject, true, std::nullopt},
    {"Cancelled", Cancel, false, Crankshaft},
};

void PrintTo(const DayAnswer& row, std::ostream* out) {
    *out << row.name;
}

class DayObjectAnswer : public DayObject, public ::testing::WithParamInterface<DayAnswer> {};

TEST_P(DayObjectAnswer, GoesWithTheDownloadAndStaysTheChoiceForTheDay) {
    const DayAnswer& row = GetParam();
    Start({Crankshaft, Gear}, Crankshaft);
    ASSERT_TRUE(Read(row.answer));
    EXPECT_EQ(form->objectChooser->chosen(), row.object);
    EXPECT_EQ(ui::LoadChosenObject(*settings::UserSettings()), row.object);
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    if (!row.read) {
        // Nothing went to the tester, nothing was shown or stored, and the
        // next download asks again.
        EXPECT_TRUE(instrument.Received().empty());
        EXPECT_EQ(instrument.Conversations(), 0u);
        EXPECT_TRUE(form->reportMemo->toPlainText().isEmpty());
        EXPECT_TRUE(Stored().empty());
        EXPECT_TRUE(ui::LoadObjectConfirmedDay(*settings::UserSettings()).isNull());
        EXPECT_TRUE(Read(Keep));
        ASSERT_EQ(Stored().size(), 1u);
        EXPECT_EQ(Stored().front().object, Crankshaft.designation);
        return;
    }
    EXPECT_EQ(form->lastResults.ResultCount, 2);
    EXPECT_FALSE(Read());
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    for (const archive::DownloadSummary& download : stored)
        EXPECT_EQ(download.object, row.object ? row.object->designation : std::string());
}

INSTANTIATE_TEST_SUITE_P(Answers, DayObjectAnswer, ::testing::ValuesIn(DayAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Asked once a day, the day remembered across restarts; each download is
// stored with the time of the same clock.
TEST_F(DayObject, AsksOnTheFirstDownloadOfEachDayOnly) {
    Start({Crankshaft, Gear}, Crankshaft);
    EXPECT_TRUE(Read(Keep));
    EXPECT_FALSE(Read());
    now = FirstMorning.addSecs(14 * 3600);  // 22:00
    Restart();
    EXPECT_FALSE(Read());
    now = FirstMorning.addDays(1).addSecs(-3600);  // 7:00 the next day
    EXPECT_TRUE(Read(TypeAnother));
    EXPECT_FALSE(Read());
    EXPECT_EQ(ui::LoadObjectConfirmedDay(*settings::UserSettings()), now.date());

    const auto stored = Stored();  // newest first
    ASSERT_EQ(stored.size(), 5u);
    const QDate days[] = {now.date(), now.date(), FirstMorning.date(), FirstMorning.date(),
                          FirstMorning.date()};
    const std::string objects[] = {Gear.designation, Gear.designation, Crankshaft.designation,
                                   Crankshaft.designation, Crankshaft.designation};
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].localTime.date(), days[i]) << i;
        EXPECT_EQ(stored[i].object, objects[i]) << i;
    }
}

// Asked unless there is nothing to mistake: no object chosen and none in
// the archive. The dialog tells what the download would go under.
struct Situation {
    const char* name;
    std::vector<TestObject> objects;
    std::optional<TestObject> remembered;
    bool asked;
    const char* told;  // the dialog's line about the object
};

void PrintTo(const Situation& row, std::ostream* out) {
    *out << row.name;
}

class DayObjectSituation : public DayObject, public ::testing::WithParamInterface<Situation> {};

TEST_P(DayObjectSituation, AsksUnlessThereIsNoObjectAtAll) {
    const Situation& row = GetParam();
    Start(row.objects, row.remembered);
    QString told;
    EXPECT_EQ(Read([&told](DayObjectDialog& dialog) {
                  told = dialog.choiceLabel()->text();
                  KeepDaysObject(dialog);
              }),
              row.asked);
    EXPECT_EQ(told, QString::fromUtf8(row.told));
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored().front().object,
              row.remembered ? row.remembered->designation : std::string());
}

INSTANTIATE_TEST_SUITE_P(Situations, DayObjectSituation,
                         ::testing::Values(Situation{"NothingAtAll", {}, std::nullopt, false, ""},
                                           Situation{"ObjectsButNoneChosen",
                                                     {Crankshaft, Gear},
                                                     std::nullopt,
                                                     true,
                                                     "Без объекта контроля"},
                                           Situation{"ChosenButNotInTheArchive",
                                                     {},
                                                     Crankshaft,
                                                     true,
                                                     "Объект контроля: КВ-101 — Коленвал"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
