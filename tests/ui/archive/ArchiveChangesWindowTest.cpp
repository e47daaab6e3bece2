// SPDX-License-Identifier: GPL-3.0-or-later
// The archive window over a real archive of test objects: the object and
// verdict columns, the filters by object, scale and verdict, deletion with
// a reason, restoring, a download's object and limits changed, and the
// journal that keeps every change.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include "archive/ArchiveWorker.h"
#include "tests/ui/ShownText.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "text/Cp1251.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/BatchDialog.h"
#include "ui/archive/ConditionsEditor.h"
#include "ui/archive/DeletedRowDelegate.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/NewObjectDialog.h"
#include "ui/archive/ObjectChooser.h"
#include "ui/archive/ReasonDialog.h"

namespace archive::ui {
namespace {

// The archive keeps names in Windows-1251, one byte a letter, so they are spelled here as bytes,
// while the windows show Unicode. Passing the Russian word itself as UTF-8 would name a different
// object.
const std::string Shaft = "\xc2\xe0\xeb";                     // "Вал"
const std::string Gear = "\xd8\xe5\xf1\xf2\xe5\xf0\xed\xff";  // "Шестерня"
const std::string Hrc = "HRC";

// Each test fills `store_`, opens a window or an object chooser over the same archive, drives it
// through its own buttons and fields, waits for it to settle, then checks the model's cells, the
// journal and what the store now holds. `log_` answers the window's questions in place of the
// dialogs: a test sets `log_.reason` beforehand and reads back the questions, the kinds of reason
// asked for and the errors.
class ArchiveChangesWindowTest : public testing::ArchiveUiTest {
protected:
    // Shaft alone gets HRC limits, 42 to 50, so the same readings are judged for Shaft and stay
    // unjudged for Gear. A failed assertion here keeps the test body from running without these
    // objects.
    void SetUp() override {
        ASSERT_TRUE(store_.addObject({Shaft, "\xc2\xe0\xeb \xe2\xe5\xe4\xf3\xf9\xe8\xe9"}).ok());
        // An empty description makes the object show as its designation alone, "Шестерня", where
        // Shaft shows as "Вал — Вал ведущий".
        ASSERT_TRUE(store_.addObject({Gear, ""}).ok());
        ASSERT_TRUE(store_.setObjectTolerance(Shaft, Hrc, {42.0, 50.0}).ok());
    }

    // A download of HRC readings on the given day of September, 45.5 and
    // the reading given, of the object named (none: without one).
    DownloadId Batch(int day, int16_t reading, const std::optional<std::string>& object) {
        // A reading is a whole number with its count of decimals: 455 with 1 is 45.5, and 480 is
        // 48.0. As 45.5 lies within Shaft's limits, the second reading decides that batch's
        // verdict. The day decides its place, since the list runs newest first.
        Download download = samples::MakeDownload(
            {{Hrc, 455, 1}, {Hrc, reading, 1}},
            QDateTime(QDate(2026, 9, day), QTime(8, 0), QTimeZone::systemTimeZone()),
            "batch " + std::to_string(day));
        // The designation is enough: a Shaft batch stored this way shows 42 and 50 in its dialog,
        // though nothing here hands those limits over.
        if (object) download.object = TestObject{*object, ""};
        const auto id = store_.store(download);
        EXPECT_TRUE(id.ok());
        // The ASSERT macros return nothing and so cannot be used in a function with a value. A
        // failed store is recorded by the EXPECT above, and the caller goes on with 0.
        return id.ok() ? id.value() : 0;
    }

    // Reads the display text through the model, so a cell can be checked without the window being
    // shown.
    static QString Cell(ArchiveWindow& window, int row, int column) {
        return window.model().index(row, column).data().toString();
    }
    static QStringList Column(ArchiveWindow& window, int column) {
        QStringList cells;
        for (int row = 0; row < window.model().rowCount(); ++row)
            cells << Cell(window, row, column);
        return cells;
    }
    // The selection model adds to what is already selected, so without clearing first an earlier
    // row would stay selected beside the new one. `Rows` widens the single index to its whole row.
    static void Select(ArchiveWindow& window, int row) {
        window.table()->clearSelection();
        window.table()->selectionModel()->select(
            window.model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Queued events go first, so that a reload set off by a click or a filter can begin before the
    // wait looks at the list. Otherwise the wait could end on the old rows.
    static bool Settle(ArchiveWindow& window) {
        QApplication::processEvents();
        return testing::WaitForList(window);
    }
    // Matches the beginning of the item, so "Вал" finds "Вал — Вал ведущий". The first match wins,
    // so the text must tell the objects in the list apart. A failed assertion leaves just this
    // helper, and the test itself goes on.
    static void ChooseObject(ObjectChooser& chooser, const QString& text) {
        const int index = chooser.box()->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << text.toStdString();
        chooser.box()->setCurrentIndex(index);
    }
    // Opens the first row's batch dialog, edits it as told once its object
    // list has come, and waits for the list to settle after it.
    static void EditBatch(ArchiveWindow& window, const std::function<void(BatchDialog&)>& edit) {
        Select(window, 0);
        bool answered = false;
        // The handler is registered before the click because a modal dialog can hold the click
        // until it is closed, and then nobody would be left to answer it.
        testing::WhenModal(
            [&](QWidget& shown) {
                auto* dialog = qobject_cast<BatchDialog*>(&shown);
                ASSERT_NE(dialog, nullptr);
                // The object list arrives after the dialog is shown. Choosing an object before
                // that would find no item to choose.
                ASSERT_TRUE(testing::WaitFor([&] { return dialog->objectChooser()->settled(); }));
                edit(*dialog);
            },
            answered);
        window.batchButton()->click();
        // The handler holds `edit` and `answered` by reference, so it has to run before this
        // function returns.
        ASSERT_TRUE(testing::WaitFor([&] { return answered; }));
        ASSERT_TRUE(Settle(window));
    }
    // The journal window the archive window opened, once it has read the journal.
    static JournalWindow* Journal(ArchiveWindow& window) {
        // Gives null when no journal opened or it did not finish reading, so callers assert before
        // using it. The window owns the journal. Children are listed in order of creation, so
        // `back()` takes the newest even if one closed earlier is still among them.
        window.journalButton()->click();
        const auto journals = window.findChildren<JournalWindow*>();
        if (journals.isEmpty()) return nullptr;
        JournalWindow* journal = journals.back();
        if (!testing::WaitFor([&] { return journal->settled(); })) return nullptr;
        return journal;
    }
    static QString JournalCell(JournalWindow& journal, int row, int column) {
        // A table gives null for a cell that was not filled. Turning it into an empty text makes a
        // missing row fail the comparison instead of crashing the test.
        const QTableWidgetItem* item = journal.table()->item(row, column);
        return item ? item->text() : QString();
    }
};

// Both batches hold 45.5 and 48.0 and differ only in object and day, so a difference in verdict
// can come only from the object's limits. Gear's batch is the newer one and takes row 0.
TEST_F(ArchiveChangesWindowTest, AnObjectsLimitsJudgeOnlyItsOwnDownloads) {
    Batch(1, 480, Shaft);
    Batch(2, 480, Gear);
    ArchiveWindow window(store_, {}, log_.Seam());
    ASSERT_TRUE(Settle(window));
    ASSERT_EQ(window.model().rowCount(), 2);
    EXPECT_EQ(Column(window, DownloadListModel::Object), (QStringList{"Шестерня", "Вал"}));
    EXPECT_EQ(Column(window, DownloadListModel::Verdict), (QStringList{"не оценено (без допусков: HRC)", "в допуске"}));

    // The limits each download keeps, as its dialog shows them.
    const std::pair<int, std::pair<QString, QString>> expected[] = {{0, {"", ""}},
                                                                    {1, {"42", "50"}}};
    for (const auto& [row, limits] : expected) {
        Select(window, row);
        bool answered = false;
        testing::WhenModal(
            [&, limits = limits](QWidget& shown) {
                auto* dialog = qobject_cast<BatchDialog*>(&shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->lowerEdit(0)->text(), limits.first);
                EXPECT_EQ(dialog->upperEdit(0)->text(), limits.second);
                EXPECT_EQ(dialog->lowerEdit(0)->placeholderText(), QStringLiteral("—"));
                if (row == 0) testing::Picture(*dialog, QStringLiteral("batch-dialog"));
                // Rejecting closes the dialog with nothing saved, so the next pass opens the other
                // row on an unchanged archive.
                dialog->reject();
            },
            answered);
        window.batchButton()->click();
        ASSERT_TRUE(testing::WaitFor([&] { return answered; }));
        ASSERT_TRUE(Settle(window));
    }
    EXPECT_TRUE(log_.errors.isEmpty());
}

// The four batches cover every verdict and the case without an object, so each filter has
// something to keep and something to drop.
TEST_F(ArchiveChangesWindowTest, FiltersByObjectScaleAndVerdictNarrowTheList) {
    Batch(1, 480, Shaft);         // within
    // 45.5 is within 42 to 50 but 55.0 is above, and one reading outside is enough to put this
    // whole batch outside.
    Batch(2, 550, Shaft);         // outside
    Batch(3, 480, Gear);          // not judged
    Batch(4, 480, std::nullopt);  // not judged, no object
    ArchiveWindow window(store_, {}, log_.Seam());
    ASSERT_TRUE(Settle(window));
    ASSERT_EQ(window.model().rowCount(), 4);
    EXPECT_EQ(Column(window, DownloadListModel::Verdict),
              (QStringList{"не оценено (без допусков: HRC)", "не оценено (без допусков: HRC)",
                           "вне допуска", "в допуске"}));

    // A few letters of the name find the object.
    QCompleter* completer = window.objectFilter()->box()->completer();
    // The letters are in lower case and come from the middle of the item, so this passes only if
    // the completer looks inside the text, description included, and not just at its beginning.
    completer->setCompletionPrefix(QStringLiteral("ведущ"));
    ASSERT_EQ(completer->completionCount(), 1);
    EXPECT_EQ(completer->currentCompletion(), QStringLiteral("Вал — Вал ведущий"));

    // The filters narrow together. "Вал" with verdict 0, which filters nothing, keeps batches 2
    // and 1, and verdict 2 leaves batch 2. "Шестерня" with verdict 1 leaves none, because Gear has
    // no limits to be within.
    struct Case {
        QString object;
        int verdict;  // the verdict box's item
        QString scale;
        QStringList descriptions;
    } cases[] = {
        {"Вал", 0, "Все шкалы", {"batch 2", "batch 1"}},
        {"Вал", 2, "Все шкалы", {"batch 2"}},
        {"Все объекты", 3, "Все шкалы", {"batch 4", "batch 3"}},
        {"Без объекта", 0, "Все шкалы", {"batch 4"}},
        {"Шестерня", 1, "Все шкалы", {}},
        {"Все объекты", 1, "HRC", {"batch 1"}},
        {"Все объекты", 0, "HB", {}},
    };
    // Every case sets all three filters, so nothing carries over from the one before and cases can
    // be added or reordered. The state after the last case does matter to the checks below the
    // loop.
    for (const Case& c : cases) {
        ChooseObject(*window.objectFilter(), c.object);
        window.verdictBox()->setCurrentIndex(c.verdict);
        window.scaleBox()->setEditText(c.scale);
        ASSERT_TRUE(Settle(window));
        EXPECT_EQ(Column(window, DownloadListModel::Description), c.descriptions)
            << c.object.toStdString() << " " << c.verdict << " " << c.scale.toStdString();
    }
    EXPECT_EQ(window.verdictBox()->itemText(2), QStringLiteral("вне допуска"));

    // An object added meanwhile (with a download, say) joins the filter's list.
    QComboBox* objects = window.objectFilter()->box();
    EXPECT_EQ(objects->findText(QStringLiteral("Ось")), -1);
    // The object goes straight into the store, past the window, which learns of it from the
    // reload. That reload must also leave the inspector's choice in the filter as it was.
    ASSERT_TRUE(store_.addObject({"\xce\xf1\xfc", ""}).ok());
    window.reload();
    ASSERT_TRUE(Settle(window));
    EXPECT_NE(objects->findText(QStringLiteral("Ось")), -1);
    EXPECT_EQ(objects->currentText(), QStringLiteral("Все объекты"));
    // The scale filter still says HB from the last case and the list is empty, yet HRC is offered:
    // the choice of scales does not shrink to the rows shown.
    EXPECT_NE(window.scaleBox()->findText(QStringLiteral("HRC")), -1);
    testing::Picture(window, QStringLiteral("archive-window-objects"));
}

TEST_F(ArchiveChangesWindowTest, DeletingTakesAReasonKeepsTheDownloadAndRestoreBringsItBack) {
    Batch(1, 480, Shaft);
    const DownloadId gear = Batch(2, 480, Gear);
    ArchiveWindow window(store_, {}, log_.Seam());
    window.show();
    ASSERT_TRUE(Settle(window));
    Select(window, 0);
    EXPECT_FALSE(window.restoreButton()->isEnabled());

    // Cancelled, or no reason: nothing happens.
    for (const std::optional<QString>& reason :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        // An empty optional stands for a cancelled question. The two spaces could not come from
        // the real dialog, whose OK stays disabled for them, so this checks that the window itself
        // also refuses a blank reason.
        log_.reason = reason;
        window.deleteButton()->click();
        ASSERT_TRUE(Settle(window));
        EXPECT_EQ(window.model().rowCount(), 2);
    }
    // The question names the batch as the list does: time, description, object.
    EXPECT_EQ(log_.questions.last(),
              QStringLiteral("Удалить измерение из архива?\n%1 — «batch 2», объект Шестерня")
                  .arg(window.model().index(0, DownloadListModel::Time).data().toString()));

    log_.reason = QStringLiteral("Повторное измерение той же партии");
    Select(window, 0);
    window.deleteButton()->click();
    ASSERT_TRUE(Settle(window));
    EXPECT_EQ(Column(window, DownloadListModel::Description), QStringList{"batch 1"});
    // Kept in the archive, only marked.
    EXPECT_TRUE(store_.load(gear).ok());

    JournalWindow* journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    ASSERT_GE(journal->table()->rowCount(), 1);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Kind), QStringLiteral("удалено"));
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Reason), *log_.reason);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Change),
              QStringLiteral("в списке → удалено"));
    journal->close();

    // Shown again, greyed and struck through, it can be restored, not deleted.
    window.deletedBox()->setChecked(true);
    ASSERT_TRUE(Settle(window));
    ASSERT_EQ(window.model().rowCount(), 2);
    // Gear's batch is the newer one, so it is back at row 0, in its old place, with the live batch
    // below it.
    EXPECT_TRUE(window.model().deletedAt(0));
    EXPECT_FALSE(window.model().deletedAt(1));
    auto* delegate = qobject_cast<DeletedRowDelegate*>(window.table()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    for (const int row : {0, 1}) {
        QStyleOptionViewItem look;
        // Asking the delegate for its style directly checks the look without painting. Row 1 is
        // the counterpart that must be neither struck through nor greyed.
        delegate->initStyleOption(&look, window.model().index(row, 1));
        EXPECT_EQ(look.font.strikeOut(), row == 0);
        // The colour is compared with the same palette's disabled text instead of a fixed value,
        // so the check does not depend on the theme.
        EXPECT_EQ(look.palette.color(QPalette::Text) ==
                      look.palette.color(QPalette::Disabled, QPalette::Text),
                  row == 0);
    }
    testing::Picture(window, QStringLiteral("archive-window-deleted"));
    Select(window, 0);
    EXPECT_TRUE(window.restoreButton()->isEnabled());
    EXPECT_FALSE(window.deleteButton()->isEnabled());
    EXPECT_FALSE(window.batchButton()->isEnabled());
    EXPECT_FALSE(window.protocolButton()->isEnabled());  // no protocol of a deleted download
    // Restoring asks for a reason as well. `log_.reason` still holds the text given for the
    // deletion, and so the restoring goes through.
    window.restoreButton()->click();
    ASSERT_TRUE(Settle(window));
    EXPECT_FALSE(window.model().deletedAt(0));
    Select(window, 0);
    EXPECT_TRUE(window.protocolButton()->isEnabled());
    // With deleted downloads hidden again both rows remain, which shows that the batch is really
    // back and not merely displayed.
    window.deletedBox()->setChecked(false);
    ASSERT_TRUE(Settle(window));
    EXPECT_EQ(window.model().rowCount(), 2);

    // The journal of that download alone: restored, then deleted.
    Select(window, 0);
    journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->downloadBox()->isChecked());
    // Exactly two entries: storing the batch left none, and neither did the cancelled and the
    // blank attempt to delete it.
    ASSERT_EQ(journal->table()->rowCount(), 2);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Kind), QStringLiteral("восстановлено"));
    EXPECT_EQ(JournalCell(*journal, 1, JournalWindow::Kind), QStringLiteral("удалено"));
    journal->kindBox()->setCurrentIndex(journal->kindBox()->findText(QStringLiteral("удалено")));
    ASSERT_TRUE(testing::WaitFor([&] { return journal->settled(); }));
    ASSERT_EQ(journal->table()->rowCount(), 1);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Reason), *log_.reason);
    EXPECT_FALSE(JournalCell(*journal, 0, JournalWindow::Who).isEmpty());
    testing::Picture(*journal, QStringLiteral("journal-window"));
    EXPECT_TRUE(log_.errors.isEmpty());
}

// One press of OK changes both the object and the limits of a batch that had no limits before.
TEST_F(ArchiveChangesWindowTest, ADownloadsObjectAndLimitsChangeThroughItsDialog) {
    Batch(2, 480, Gear);
    ArchiveWindow window(store_, {}, log_.Seam());
    window.show();
    ASSERT_TRUE(Settle(window));
    EditBatch(window, [](BatchDialog& dialog) {
        ChooseObject(*dialog.objectChooser(), QStringLiteral("Вал"));
        // The decimal comma is accepted: "46,0" is kept as 46.0.
        dialog.lowerEdit(0)->setText(QStringLiteral("46,0"));
        dialog.upperEdit(0)->setText(QStringLiteral("x"));
        EXPECT_FALSE(dialog.okButton()->isEnabled());  // not a number
        dialog.upperEdit(0)->setText(QStringLiteral("50"));
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.okButton()->click();
    });
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Object), QStringLiteral("Вал"));
    // 45.5 is below the new lower limit.
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Verdict), QStringLiteral("вне допуска"));
    const auto kept = store_.load(window.model().idAt(0).value());
    ASSERT_TRUE(kept.ok());
    // The new object's own limits are 42 to 50, under which 45.5 and 48.0 would both pass. The
    // verdict "вне допуска" therefore comes from the limits typed for this download.
    EXPECT_EQ(ToleranceOf(kept.value().limits, Hrc), (Tolerance{46.0, 50.0}));

    JournalWindow* journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    // The single OK is journaled as two entries, one for each kind of change. With the newest on
    // top, the limits at row 0 were recorded after the object at row 1.
    ASSERT_EQ(journal->table()->rowCount(), 2);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Kind), QStringLiteral("допуски изменены"));
    EXPECT_EQ(JournalCell(*journal, 1, JournalWindow::Kind),
              QStringLiteral("объект контроля изменён"));
    EXPECT_EQ(JournalCell(*journal, 1, JournalWindow::Change),
              QStringLiteral("Шестерня → Вал (Вал ведущий)"));
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Change),
              QStringLiteral("без допусков → HRC: 46…50"));
    EXPECT_TRUE(log_.errors.isEmpty());
}

TEST_F(ArchiveChangesWindowTest, ABatchsConditionsAndInstrumentChangeThroughItsDialog) {
    // The first field is left empty, and the instrument's text in the list simply goes without it.
    const Instrument tester{"", "1234", "DC", "567"};
    ASSERT_TRUE(store_.saveInstrument(tester).ok());
    Batch(2, 480, std::nullopt);
    ArchiveWindow window(store_, {}, log_.Seam());
    window.show();
    ASSERT_TRUE(Settle(window));
    EditBatch(window, [](BatchDialog& dialog) {
        ConditionsEditor& editor = *dialog.conditionsEditor();
        // `EditBatch` waited for the objects only. The instruments arrive on their own, so they
        // need a wait of their own: two items are the saved instrument and the one above it.
        ASSERT_TRUE(testing::WaitFor([&] { return editor.instrumentBox()->count() == 2; }));
        EXPECT_EQ(editor.instrumentBox()->itemText(1), QStringLiteral("№ 1234, датчик DC № 567"));
        editor.instrumentBox()->setCurrentIndex(1);
        editor.materialBox()->setCurrentIndex(
            editor.materialBox()->findText(QStringLiteral("серый чугун")));
        editor.directionBox()->setCurrentIndex(
            editor.directionBox()->findText(QStringLiteral("горизонтально")));
        editor.temperatureEdit()->setText(QStringLiteral("тепло"));
        EXPECT_FALSE(dialog.okButton()->isEnabled());  // not a number
        editor.temperatureEdit()->setText(QStringLiteral("18,5"));
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        editor.acceptanceBox()->setCurrentIndex(
            editor.acceptanceBox()->findText(QStringLiteral("среднее в допуске")));
        editor.minimumBox()->setValue(3);
        dialog.okButton()->click();
    });
    const auto kept = store_.load(window.model().idAt(0).value());
    ASSERT_TRUE(kept.ok());
    // Only the fields edited in the dialog are set here, and the rest keep their defaults, so the
    // comparison also shows that saving touched nothing else.
    TestConditions expected;
    expected.material = text::ToCp1251(QStringLiteral("серый чугун"));
    expected.direction = ImpactDirection::Horizontal;
    expected.temperature = 18.5;
    expected.instrument = tester;
    expected.acceptance = AcceptanceRule::Mean;
    expected.minimumImpacts = 3;
    EXPECT_EQ(kept.value().conditions, expected);

    JournalWindow* journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    // Unlike the object and the limits, the six conditions changed at once make a single entry
    // that lists them one after another.
    ASSERT_EQ(journal->table()->rowCount(), 1);
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Kind),
              QStringLiteral("условия контроля изменены"));
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Change),
              QStringLiteral("условия не указаны → Материал: серый чугун; Направление удара: "
                             "горизонтально; Температура: 18.5 °C; Прибор: № 1234, датчик DC "
                             "№ 567; Правило приёмки: среднее в допуске; Минимум показаний на "
                             "шкалу: 3"));
    EXPECT_TRUE(log_.errors.isEmpty());
}

// Once a protocol was issued, the window asks why before it changes the
// download, says the protocol exists, and shows a deleted download's
// protocol as withdrawn; restoring always asks why.
TEST_F(ArchiveChangesWindowTest, AfterAProtocolEveryChangeAsksWhyAndADeletionWithdrawsIt) {
    const DownloadId id = Batch(2, 480, Gear);
    ASSERT_TRUE(
        store_.issueProtocol(id, QDateTime::currentDateTime(), QStringLiteral("ЛНК2"), {}).ok());
    // Numbers follow the order of issue, not the day of the download: batch 2 was issued first and
    // has 0001, while the older batch 1 has 0002. The search by number at the end of this test
    // relies on it.
    const DownloadId older = Batch(1, 480, Shaft);
    ASSERT_TRUE(
        store_.issueProtocol(older, QDateTime::currentDateTime(), QStringLiteral("ЛНК2"), {}).ok());
    ArchiveWindow window(store_, {}, log_.Seam());
    window.show();
    ASSERT_TRUE(Settle(window));
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Protocol), QStringLiteral("ЛНК2-0001"));
    // Works on row 0, which stays the batch `id` throughout because it is the newer one. The
    // limits themselves are valid, so whether they are saved depends on `log_.reason` alone.
    const auto setLimits = [&](const QString& lower) {
        EditBatch(window, [&](BatchDialog& dialog) {
            dialog.lowerEdit(0)->setText(lower);
            dialog.upperEdit(0)->setText(QStringLiteral("50"));
            dialog.okButton()->click();
        });
    };
    // Reads the entries of this one download from the store, newest first, so `journaled()[0]` is
    // the latest change whatever the windows show.
    const auto journaled = [&] {
        return store_.journal({.downloadUuid = store_.load(id).value().uuid}, 100).value();
    };

    log_.reason.reset();  // asked why, the inspector cancels
    setLimits(QStringLiteral("46"));
    ASSERT_EQ(log_.reasonsAsked, std::vector{ReasonFor::Changing});
    EXPECT_TRUE(log_.questions.last().contains(QStringLiteral("протокол № ЛНК2-0001")));
    // Gear has no limits, so an empty table means that the cancelled change saved nothing.
    EXPECT_EQ(store_.load(id).value().limits, ToleranceTable{});
    // Issuing a protocol is journaled too, so the test counts from here and expects one entry more
    // instead of a fixed total.
    const size_t before = journaled().size();

    log_.reason = QStringLiteral("допуск по чертежу изм. Б");
    setLimits(QStringLiteral("46"));
    EXPECT_EQ(ToleranceOf(store_.load(id).value().limits, Hrc), (Tolerance{46.0, 50.0}));
    ASSERT_EQ(journaled().size(), before + 1);
    EXPECT_EQ(journaled()[0].reason, *log_.reason);

    log_.reason = QStringLiteral("партия забракована");
    Select(window, 0);
    window.deleteButton()->click();
    ASSERT_TRUE(Settle(window));
    EXPECT_EQ(log_.reasonsAsked.back(), ReasonFor::Deleting);
    EXPECT_TRUE(log_.questions.last().contains(QStringLiteral("протокол № ЛНК2-0001")));
    EXPECT_TRUE(log_.questions.last().contains(QStringLiteral("будут аннулированы")));
    window.deletedBox()->setChecked(true);
    ASSERT_TRUE(Settle(window));
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Protocol),
              QStringLiteral("ЛНК2-0001 (аннулирован)"));

    for (const bool given : {false, true}) {
        // The first pass cancels and the batch must stay deleted. The second gives a reason and
        // brings it back. The order matters, since after a successful restore there would be
        // nothing left to refuse.
        log_.reason = given ? std::optional(QStringLiteral("забракована по ошибке")) : std::nullopt;
        Select(window, 0);
        window.restoreButton()->click();
        ASSERT_TRUE(Settle(window));
        EXPECT_EQ(log_.reasonsAsked.back(), ReasonFor::Restoring);
        EXPECT_EQ(window.model().deletedAt(0), !given);
    }
    EXPECT_EQ(journaled()[0].reason, QStringLiteral("забракована по ошибке"));
    EXPECT_EQ(Cell(window, 0, DownloadListModel::Protocol), QStringLiteral("ЛНК2-0001"));

    // Issued after the changes, then again: the journal says which in words.
    for (int issue = 0; issue < 2; ++issue)
        ASSERT_TRUE(
            store_.issueProtocol(id, QDateTime::currentDateTime(), QStringLiteral("ЛНК2"), {})
                .ok());
    Select(window, 0);
    JournalWindow* journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    // The first of the two issues follows changes, so it becomes revision 2. Nothing changed
    // before the second, so it keeps revision 2 and is marked as printed again. The newest is at
    // row 0.
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Change),
              QStringLiteral("№ ЛНК2-0001, изм. 2, напечатан повторно"));
    EXPECT_EQ(JournalCell(*journal, 1, JournalWindow::Change),
              QStringLiteral("№ ЛНК2-0001, изм. 2"));
    // The new revision gathers the reasons given since the previous issue, in the order they were
    // given: the limits, the deletion, the restoring. The cancelled attempts add nothing.
    EXPECT_EQ(
        JournalCell(*journal, 1, JournalWindow::Reason),
        QStringLiteral("допуск по чертежу изм. Б; партия забракована; забракована по ошибке"));
    // Each entry names its download as the list does, and the journal
    // narrows to the download of a protocol number.
    EXPECT_EQ(JournalCell(*journal, 0, JournalWindow::Download),
              QStringLiteral("%1 — «batch 2», протокол № ЛНК2-0001, изм. 2")
                  .arg(Cell(window, 0, DownloadListModel::Time)));
    testing::Picture(*journal, QStringLiteral("journal-protocols"));
    // The journal was opened on the selected download. Without lifting that restriction, a search
    // for the other batch's number would find nothing.
    journal->downloadBox()->setChecked(false);
    // A bare number means the running number: "2" finds ЛНК2-0002 and must not catch ЛНК2-0001,
    // although that one has a 2 in its prefix and in its revision. The full number is found in
    // lower case too.
    for (const auto& [typed, batch] : {std::pair{"2", "«batch 1»"}, std::pair{"1", "«batch 2»"},
                                       std::pair{"лнк2-0002", "«batch 1»"}}) {
        journal->protocolEdit()->setText(QString::fromUtf8(typed));
        ASSERT_TRUE(testing::WaitFor([&] { return journal->settled(); }));
        // Without this check an empty journal would pass the loop below with nothing compared.
        ASSERT_GT(journal->table()->rowCount(), 0);
        for (int row = 0; row < journal->table()->rowCount(); ++row)
            EXPECT_TRUE(JournalCell(*journal, row, JournalWindow::Download)
                            .contains(QString::fromUtf8(batch)))
                << typed << ": "
                << JournalCell(*journal, row, JournalWindow::Download).toStdString();
    }
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('|').toStdString();
}

TEST_F(ArchiveChangesWindowTest, AnObjectTypedIsChosenAndTextNamingNoneGivesWay) {
    // The worker opens a store of its own on the test's archive file. It is declared before the
    // chooser that refers to it, and so is destroyed after it.
    ArchiveWorker worker([this] { return std::make_unique<ArchiveStore>(path_); });
    ObjectChooser chooser(worker, ObjectChooser::Use::Naming);
    chooser.show();
    ASSERT_TRUE(testing::WaitFor([&] { return chooser.settled(); }));
    EXPECT_EQ(chooser.box()->currentText(), QStringLiteral("Без объекта"));
    // "All objects" makes sense for a filter, but not where a download's object is being named.
    EXPECT_EQ(chooser.box()->findText(QStringLiteral("Все объекты")), -1);
    QLineEdit* edit = chooser.box()->lineEdit();
    // The cases run in order on one chooser, and the second leans on the first: "Шест" only begins
    // a name, so it selects nothing and the text returns to Shaft, chosen just before. Whole names
    // match regardless of case.
    struct Case {
        QString typed;
        std::optional<TestObject> chosen;
        QString shown;
    } cases[] = {
        {"вал — вал ведущий", TestObject{Shaft, "\xc2\xe0\xeb \xe2\xe5\xe4\xf3\xf9\xe8\xe9"},
         "Вал — Вал ведущий"},
        {"Шест", TestObject{Shaft, "\xc2\xe0\xeb \xe2\xe5\xe4\xf3\xf9\xe8\xe9"},
         "Вал — Вал ведущий"},
        {"шестерня", TestObject{Gear, ""}, "Шестерня"},
        {"без объекта", std::nullopt, "Без объекта"},
    };
    for (const Case& c : cases) {
        edit->setText(c.typed);
        // Setting the text from code does not emit this signal, which otherwise comes when the
        // user presses Enter or leaves the field.
        emit edit->editingFinished();
        EXPECT_EQ(chooser.chosen(), c.chosen) << c.typed.toStdString();
        EXPECT_EQ(edit->text(), c.shown) << c.typed.toStdString();
    }
}

// "Вал 1" for "Вал": a new object that reads like a known one is added only
// when the inspector says so; otherwise the known one is chosen.
TEST_F(ArchiveChangesWindowTest, ANewObjectLikeAKnownOneIsAddedOnlyWhenTheInspectorSaysSo) {
    ASSERT_TRUE(store_.addObject({text::ToCp1251(QStringLiteral("Вал-12")), ""}).ok());
    ArchiveWorker worker([this] { return std::make_unique<ArchiveStore>(path_); });
    ObjectChooser chooser(worker, ObjectChooser::Use::Naming);
    chooser.show();
    ASSERT_TRUE(testing::WaitFor([&] { return chooser.settled(); }));
    // Taking the known object comes first because it leaves the archive as it was. Had "вал 12"
    // been added first, the second pass would be typing a name the archive already holds.
    for (const bool addIt : {false, true}) {
        SCOPED_TRACE(addIt);
        QString asked;
        bool named = false;
        bool answered = false;
        testing::WhenModal(
            [&](QWidget& shown) {
                auto* dialog = qobject_cast<NewObjectDialog*>(&shown);
                ASSERT_NE(dialog, nullptr);
                dialog->designationEdit()->setText(QStringLiteral("вал 12"));
                // The handler for the question is registered inside the first dialog's handler, so
                // the two are answered in turn. `answered` belongs to the question, so the wait
                // below cannot end on the first dialog alone.
                dialog->okButton()->click();
                // Then the question, once the archive was asked.
                testing::WhenModal(
                    [&](QWidget& question) {
                        auto* box = qobject_cast<QMessageBox*>(&question);
                        ASSERT_NE(box, nullptr);
                        // The question quotes names typed by users. As plain text, a name that
                        // looks like markup is shown as it was typed.
                        EXPECT_EQ(box->textFormat(), Qt::PlainText);
                        asked = box->text();
                        for (QAbstractButton* button : box->buttons())
                            if (button->text() == (addIt ? QStringLiteral("Завести новый")
                                                         : QStringLiteral("Взять объект архива")))
                                button->click();
                    },
                    answered);
                named = true;
            },
            named);
        chooser.addButton()->click();
        ASSERT_TRUE(testing::WaitFor([&] { return answered && chooser.settled(); }));
        EXPECT_TRUE(asked.contains(QStringLiteral("«Вал-12»"))) << asked.toStdString();
        // An empty name stands for nothing chosen, so that case fails the comparison instead of
        // reading an empty optional.
        const std::string chosen = chooser.chosen() ? chooser.chosen()->designation : "";
        EXPECT_EQ(text::FromCp1251(chosen),
                  addIt ? QStringLiteral("вал 12") : QStringLiteral("Вал-12"));
    }
    // SetUp's two and "Вал-12" make three, and only the pass that insisted on a new object added a
    // fourth.
    EXPECT_EQ(store_.objects(QString(), 10).value().size(), 4u);  // with Вал and Шестерня
}

// A reason is the user's text: the journal shows it as typed in its cell
// and its tooltip, never as markup, and its direction controls are gone.
TEST_F(ArchiveChangesWindowTest, TheJournalShowsAReasonAsTyped) {
    Batch(1, 480, Shaft);
    ArchiveWindow window(store_, {}, log_.Seam());
    ASSERT_TRUE(Settle(window));
    const QTemporaryDir folder;
    const QString markup = MarkupTexts(folder.filePath(QStringLiteral("picture.png"))).join(' ');
    // U+202E turns the text after it right to left and U+202C ends that. Both are invisible but
    // would change how the entry reads, so the journal must keep just " on" of this part.
    log_.reason = markup + QString::fromUtf16(u" \u202Eon\u202C");
    Select(window, 0);
    window.deleteButton()->click();
    ASSERT_TRUE(Settle(window));
    JournalWindow* journal = Journal(window);
    ASSERT_NE(journal, nullptr);
    ASSERT_GE(journal->table()->rowCount(), 1);
    const QTableWidgetItem* reason = journal->table()->item(0, JournalWindow::Reason);
    EXPECT_EQ(reason->text(), markup + " on");
    // Qt shows a tooltip that looks like HTML as HTML, so the raw string may differ from the
    // reason. The comparison is made on what a person would read.
    EXPECT_EQ(ShownText(reason->toolTip()), markup + " on");
    journal->close();
}

TEST(ReasonDialog, OkWaitsForAReason) {
    ReasonDialog dialog(ReasonFor::Deleting, QStringLiteral("Удалить измерение из архива?"));
    dialog.show();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.reasonEdit(), QStringLiteral("   "));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // The three spaces typed before are still in the field, so the text is now "   брак датчика ".
    // `reason()` gives it without the spaces at either end.
    dialog.reasonEdit()->insertPlainText(QStringLiteral("брак датчика "));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.reason(), QStringLiteral("брак датчика"));
    testing::Picture(dialog, QStringLiteral("deletion-reason"));
    dialog.reasonEdit()->clear();
    // The button follows the text both ways: emptying the field disables it again.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
}

// Each thing a reason is asked for says so in the title and on its button.
TEST(ReasonDialog, SaysWhatTheReasonIsFor) {
    const struct {
        ReasonFor what;
        const char* title;
        const char* action;
        const char* picture;
    } cases[] = {
        {ReasonFor::Deleting, "Удаление из архива", "Удалить", "reason-deleting"},
        {ReasonFor::Restoring, "Восстановление в списке", "Восстановить", "reason-restoring"},
        {ReasonFor::Changing, "Изменение после выпуска протокола", "Изменить", "reason-changing"},
    };
    for (const auto& each : cases) {
        ReasonDialog dialog(each.what, QStringLiteral("Для этого измерения выпущен протокол № 1."));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(each.title));
        EXPECT_EQ(dialog.okButton()->text(), QString::fromUtf8(each.action));
        testing::Picture(dialog, QString::fromLatin1(each.picture));
    }
}

}  // namespace
}  // namespace archive::ui
