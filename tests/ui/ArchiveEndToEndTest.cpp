// SPDX-License-Identifier: GPL-3.0-or-later
// Downloads from the simulated instrument in the archive: kept across runs,
// reopened byte for byte, saved as the main window saves, and never at the
// cost of a report when the archive fails.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "archive/ArchiveStore.h"
#include "archive/DownloadListModel.h"
#include "documents/ProtocolSettings.h"
#include "tests/support/StallProbe.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/DayObjectPrompt.h"
#include "tests/ui/WithArchive.h"
#include "ui/ArchivedReportWindow.h"
#include "ui/archive/ConditionsEditor.h"
#include "ui/archive/InstrumentChooser.h"
#include "ui/archive/JournalWindow.h"
#include "ui/archive/NewObjectDialog.h"
#include "ui/archive/ObjectChooser.h"
#include "ui/archive/StatisticsWindow.h"

namespace {

// The archive window and the object chooser read the archive on a worker:
// waits until nothing one of them asked is still awaited.
template <typename Reader>
bool Settled(const Reader* reader) {
    for (QDeadlineTimer limit(60000); reader && !limit.hasExpired(); QThread::msleep(5)) {
        QApplication::processEvents();
        if (reader->settled()) return true;
    }
    return false;
}

class ArchiveEndToEnd : public WithArchive {
protected:
    void SetUp() override {
        WithArchive::SetUp();
        instrument.SetResults({M("HRC", 455, 1), M("HRC", 468, 1), M("HB", 201, 0)});
        form->descriptionEdit->setText(QString::fromUtf8("Вал №7"));
        form->operatorEdit->setText(QString::fromUtf8("Петров"));
    }

    // A new main window on the same archive: the program started again;
    // between the two runs, `meanwhile` happens to the archive file.
    void Restart(const std::function<void()>& meanwhile = [] {}) {
        form.reset();
        meanwhile();
        form = std::make_unique<ui::MainWindow>(ui, real.conversations);
        form->show();
    }

    QByteArray RestartOnDamagedArchive();
    QString KeptDamagedFile();

    // A download from the instrument, stored (or not) in the archive on its
    // worker, with what the windows show of it. The first of the day with an
    // object to choose asks which one; it is kept.
    void Download(bool asksForTheObject = false) {
        EXPECT_EQ(AnsweringDayObject([this] { form->readResultsButton->click(); }, KeepDaysObject),
                  asksForTheObject);
        ASSERT_TRUE(StoringEnded());
    }
};

TEST_F(ArchiveEndToEnd, ADownloadIsKeptAcrossRunsAndReopensAsItWasShown) {
    Download();
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    const std::vector<std::string> shown = form->reportDisplayLines();
    QTemporaryDir saved;
    ui.fileAnswers = {saved.filePath(QStringLiteral("main.txt"))};
    form->saveButton->click();

    Restart();
    form->archiveItem->trigger();
    auto* window = form->inspectionArchive().ArchiveWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Settled(window));
    ASSERT_EQ(window->model().rowCount(), 1);
    EXPECT_EQ(window->model().index(0, 1).data().toString(), QString::fromUtf8("Вал №7"));
    EXPECT_EQ(window->model().index(0, 4).data().toInt(), 3);

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    archive::ArchiveStore store(archivePath);
    const auto download = store.load(stored[0].id);
    ASSERT_TRUE(download.ok());
    ui::ArchivedReportWindow reopened(download.value());
    reopened.show();
    EXPECT_EQ(reopened.DisplayLines(), shown);

    // Saved from the archive: the same bytes as from the main window.
    window->table()->selectRow(0);
    ui.fileAnswers = {saved.filePath(QStringLiteral("archive.txt"))};
    window->saveButton()->click();
    ASSERT_TRUE(FileWritten(saved.filePath(QStringLiteral("archive.txt"))));
    EXPECT_EQ(TempFolder::Contents(saved.filePath(QStringLiteral("archive.txt"))),
              TempFolder::Contents(saved.filePath(QStringLiteral("main.txt"))));

    // Printed from the archive: the stored results and the texts typed then.
    ui.printToPdf = saved.filePath(QStringLiteral("archive.pdf"));
    window->printButton()->click();
    ASSERT_TRUE(FileWritten(*ui.printToPdf));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {*ui.printToPdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains(QStringLiteral("3) 201 HB"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Вал №7"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Оператор ______________/ Петров")))
        << printed.toStdString();
}

// The object named before a download goes with it into the archive and
// stays chosen for the next ones, also when the program starts again.
TEST_F(ArchiveEndToEnd, TheObjectChosenGoesWithEachDownloadAndStaysChosenAfterARestart) {
    ASSERT_TRUE(Settled(form->objectChooser));
    EXPECT_FALSE(form->objectChooser->chosen());
    const archive::TestObject shaft{"\xc2\xe0\xeb-12", "\xc2\xe0\xeb \xe2\xe5\xe4\xf3\xf9\xe8\xe9"};
    bool added = false;
    // The new object's dialog, answered once it is up.
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<archive::ui::NewObjectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->designationEdit()->setText(QString::fromUtf8("Вал-12"));
        dialog->nameEdit()->setText(QString::fromUtf8("Вал ведущий"));
        dialog->okButton()->click();
        added = true;
    });
    form->objectChooser->addButton()->click();
    ASSERT_TRUE(added);
    ASSERT_TRUE(Settled(form->objectChooser));
    EXPECT_EQ(form->objectChooser->chosen(), shaft);

    Download(true);
    Restart();
    ASSERT_TRUE(Settled(form->objectChooser));
    EXPECT_EQ(form->objectChooser->chosen(), shaft);
    Download();
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    for (const archive::DownloadSummary& download : stored)
        EXPECT_EQ(download.object, shaft.designation);

    // Without an object from now on, also after a restart.
    form->objectChooser->choose(std::nullopt);
    Restart();
    ASSERT_TRUE(Settled(form->objectChooser));
    EXPECT_FALSE(form->objectChooser->chosen());
    Download();
    EXPECT_EQ(Stored().front().object, std::string());
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();

    // The journal opens from the main window's menu.
    form->journalItem->trigger();
    bool journalShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<archive::ui::JournalWindow*>(top) && top->isVisible()) journalShown = true;
    EXPECT_TRUE(journalShown);
}

// A new object's default conditions and the instrument registered and
// chosen in the main window go with each download, also after a restart.
TEST_F(ArchiveEndToEnd, TheInstrumentChosenAndTheObjectsConditionsGoWithEachDownload) {
    ASSERT_TRUE(Settled(form->instrumentChooser));
    EXPECT_EQ(form->instrumentChooser->chosen(), archive::Instrument{});
    const archive::Instrument tester{"\xc2\xc8\xd0\xc0\xcd-3\xca", "1234", "DC", "567"};
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<archive::ui::InstrumentDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->okButton()->isEnabled());  // a serial number is needed
        dialog->serialEdit()->setText(QStringLiteral(" 1234 "));
        dialog->deviceTypeBox()->setEditText(QStringLiteral("DC"));
        dialog->deviceSerialEdit()->setText(QStringLiteral("567"));
        dialog->okButton()->click();
        answered = true;
    });
    form->instrumentChooser->addButton()->click();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(Settled(form->instrumentChooser));
    EXPECT_EQ(form->instrumentChooser->chosen(), tester);

    answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog =
            qobject_cast<archive::ui::NewObjectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->designationEdit()->setText(QStringLiteral("КВ-101"));
        dialog->conditionsEditor()->materialBox()->setEditText(QStringLiteral("сталь 40Х"));
        dialog->okButton()->click();
        answered = true;
    });
    form->objectChooser->addButton()->click();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(Settled(form->objectChooser));

    Download(true);
    Restart();
    ASSERT_TRUE(Settled(form->instrumentChooser));
    EXPECT_EQ(form->instrumentChooser->chosen(), tester);
    // The registered ones are read when the list opens.
    form->instrumentChooser->box()->showPopup();
    ASSERT_TRUE(Settled(form->instrumentChooser));
    EXPECT_EQ(form->instrumentChooser->box()->count(), 2);
    EXPECT_EQ(form->instrumentChooser->box()->itemText(1),
              QStringLiteral("ВИРАН-3К № 1234, датчик DC № 567"));
    form->instrumentChooser->box()->hidePopup();
    Download();
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    archive::ArchiveStore store(archivePath);
    for (const archive::DownloadSummary& line : stored) {
        const auto download = store.load(line.id);
        ASSERT_TRUE(download.ok());
        EXPECT_EQ(download.value().conditions.instrument, tester);
        EXPECT_EQ(download.value().conditions.impactDevice, "DC");
        EXPECT_EQ(download.value().conditions.material, "\xf1\xf2\xe0\xeb\xfc 40\xd5");
    }
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
}

TEST_F(ArchiveEndToEnd, StatisticsAndExportAreThereForTheLastDownload) {
    EXPECT_FALSE(form->statisticsItem->isEnabled());
    Download();
    ASSERT_TRUE(form->statisticsItem->isEnabled());
    form->statisticsItem->trigger();
    // It opens once the archive has found the download's checks.
    archive::ui::StatisticsWindow* statistics = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<archive::ui::StatisticsWindow*>(top);
                window && window->isVisible())
                statistics = window;
        return statistics != nullptr;
    }));
    // The download names no tester: its means have no uncertainty, and say why.
    ASSERT_NE(statistics, nullptr);
    const QTableWidgetItem* uncertainty =
        statistics->scaleTable()->item(0, archive::ui::StatisticsWindow::Uncertainty);
    ASSERT_NE(uncertainty, nullptr);
    EXPECT_EQ(uncertainty->text(), QStringLiteral("—"));
    EXPECT_EQ(uncertainty->toolTip(),
              QStringLiteral("не определена: нет проверки прибора по мере этой шкалы"));

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("batch.csv"));
    ui.fileAnswers = {csv};
    form->csvItem->trigger();
    ASSERT_TRUE(FileWritten(csv));
    const QByteArray bytes = TempFolder::Contents(csv);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.left(20).toStdString();
    EXPECT_EQ(bytes.count('\n'), 4);  // the header and three results
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
}

// The program started again on an archive whose middle pages were
// overwritten meanwhile; the damaged bytes.
QByteArray ArchiveEndToEnd::RestartOnDamagedArchive() {
    Download();
    QByteArray damaged;
    Restart([&] {
        // Enough downloads for pages in the middle to hold them.
        {
            archive::ArchiveStore store(archivePath);
            const auto download = store.load(Stored().at(0).id);
            ASSERT_TRUE(download.ok());
            ASSERT_TRUE(store.storeAll(std::vector(100, download.value())).ok());
        }
        damaged = TempFolder::Contents(archivePath);
        ASSERT_GT(damaged.size(), 3 * 8192);
        const qsizetype start = damaged.size() / 2 / 4096 * 4096;
        for (qsizetype i = start; i < start + 8192; ++i)
            damaged[i] = static_cast<char>(i * 7919 % 251);
        TempFolder::Write(archivePath, damaged);
    });
    return damaged;
}

// The damaged file, kept in a folder beside the archive under its own name.
QString ArchiveEndToEnd::KeptDamagedFile() {
    const QStringList kept =
        QDir(folder.path())
            .entryList({QStringLiteral("archive-damaged-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(kept.size(), 1);
    return kept.isEmpty() ? QString()
                          : folder.filePath(kept[0] + QStringLiteral("/archive.sqlite"));
}

TEST_F(ArchiveEndToEnd, ADamagedArchiveIsToldOnceKeptAsItWasAndTheDownloadsGoToAFreshOne) {
    const QByteArray damaged = RestartOnDamagedArchive();
    Download();
    Download();
    EXPECT_EQ(form->lastResults.ResultCount, 3);
    ASSERT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    const QString told = ui.BoxTexts()[0];
    EXPECT_TRUE(told.contains(archivePath)) << told.toStdString();
    const QString kept = KeptDamagedFile();
    EXPECT_TRUE(told.contains(kept)) << told.toStdString();
    EXPECT_EQ(TempFolder::Contents(kept), damaged);
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(ArchiveEndToEnd, ADamagedArchiveFoundByTheArchiveWindowIsToldThenAndOnlyThen) {
    RestartOnDamagedArchive();
    form->archiveItem->trigger();
    // The main window's object chooser and the archive window look at the
    // archive at the same time; whichever finds the damage tells it.
    ASSERT_TRUE(Settled(form->inspectionArchive().ArchiveWindow()));
    ASSERT_TRUE(Settled(form->objectChooser));
    ASSERT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    EXPECT_TRUE(ui.BoxTexts()[0].contains(KeptDamagedFile())) << ui.BoxTexts()[0].toStdString();
    EXPECT_EQ(form->inspectionArchive().ArchiveWindow()->model().rowCount(), 0);
    Download();
    EXPECT_EQ(ui.boxes.size(), 1u) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(Stored().size(), 1u);
}

// The protocol from the main window after a download, and again from the
// archive window: one number, shown in the list; the lab's details and the
// method come from the user's settings when it is first issued, and a
// reprint says exactly what the first print said, even after the lab's
// details and plausible ranges were edited.
TEST_F(ArchiveEndToEnd, AProtocolFromTheMainWindowAndReprintedFromTheArchiveSaysTheSame) {
    QTemporaryDir out;
    const QString settingsFile = out.filePath(QStringLiteral("viran3k.conf"));
    ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("lab/organisation"),
                          QString::fromUtf8("ООО «Лаборатория»"));
        settings.setValue(QStringLiteral("protocol/method"), QStringLiteral("ISO 16859-1"));
        settings.setValue(QStringLiteral("protocol/prefix"), QString::fromUtf8("ЛНК2"));
        documents::SavePlausibleRanges(settings, {{QStringLiteral("HRC"), 20, 46}});
    }
    EXPECT_FALSE(form->protocolItem->isEnabled());
    Download();
    ASSERT_TRUE(form->protocolItem->isEnabled());
    ui.fileAnswers = {out.filePath(QStringLiteral("first"))};
    form->protocolItem->trigger();
    ASSERT_TRUE(FileWritten(out.filePath(QStringLiteral("first.pdf"))));
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    auto text = [](const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    };
    const QString first = text(out.filePath(QStringLiteral("first.pdf")));
    for (const char* expected :
         {"ООО «Лаборатория»", "Протокол контроля твёрдости № ЛНК2-0001",
          "Метод контроля: ISO 16859-1", "Описание: Вал №7", "1) 45,5", "2) 46,8 ?", "3) 201",
          "Среднее: 46,15", "Среднее: 201,0", "правдоподобного диапазона шкалы HRC (20–46): 1;"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << first.toStdString();

    form->archiveItem->trigger();
    auto* window = form->inspectionArchive().ArchiveWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Settled(window));
    ASSERT_EQ(window->model().rowCount(), 1);
    EXPECT_EQ(window->model().index(0, archive::DownloadListModel::Protocol).data().toString(),
              QStringLiteral("ЛНК2-0001"));
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("lab/organisation"), QString::fromUtf8("ООО «Новая»"));
        documents::SavePlausibleRanges(settings, archive::DefaultPlausibleRanges());
    }
    window->table()->selectRow(0);
    ui.fileAnswers = {out.filePath(QStringLiteral("again.pdf"))};
    window->protocolButton()->click();
    ASSERT_TRUE(FileWritten(out.filePath(QStringLiteral("again.pdf"))));
    EXPECT_EQ(text(out.filePath(QStringLiteral("again.pdf"))), first);
    ::unsetenv("VIRAN3K_SETTINGS");
}

// Another program holding the archive file while a download is stored: the
// windows go on meanwhile, and the download is stored once the file is
// free, exactly once.
TEST_F(ArchiveEndToEnd, AnArchiveHeldByAnotherProgramNeverHoldsTheWindows) {
    Download();
    const QString holder = QStringLiteral("another-program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        other.setDatabaseName(archivePath);
        ASSERT_TRUE(other.open());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        StallProbe probe;
        form->readResultsButton->click();
        for (QDeadlineTimer held(1500); !held.hasExpired(); QThread::msleep(2))
            QApplication::processEvents();
        EXPECT_TRUE(form->inspectionArchive().Storing());
        EXPECT_FALSE(form->protocolItem->isEnabled());
        EXPECT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
        EXPECT_LT(probe.longestMs(), LongestStallMs);
    }
    QSqlDatabase::removeDatabase(holder);
    ASSERT_TRUE(StoringEnded());
    EXPECT_TRUE(form->protocolItem->isEnabled());
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(Stored().size(), 2u);
}

struct BrokenArchive {
    const char* label;
    bool damaged;  // garbage instead of a database; otherwise read-only
    friend void PrintTo(const BrokenArchive& c, std::ostream* out) { *out << c.label; }
};

class ArchiveFailure : public ArchiveEndToEnd,
                       public ::testing::WithParamInterface<BrokenArchive> {};

TEST_P(ArchiveFailure, CostsNoReportAndIsToldOnceWithTheFileAndTheNextDownloadTriesAgain) {
    Download();  // one download in the archive before it breaks
    ASSERT_EQ(Stored().size(), 1u);
    std::optional<ImmutableFile> readOnly;
    Restart([&] {
        if (GetParam().damaged) {
            QFile::remove(archivePath + QStringLiteral("-wal"));
            QFile::remove(archivePath + QStringLiteral("-shm"));
            TempFolder::Write(archivePath, QByteArray(8192, '\x5A'));
        } else {
            readOnly.emplace(archivePath);
        }
    });
    if (readOnly && !readOnly->Available()) GTEST_SKIP() << "chattr +i is not available here";
    const QByteArray before = TempFolder::Contents(archivePath);
    Download();
    EXPECT_EQ(form->lastResults.ResultCount, 3);
    EXPECT_TRUE(MemoLines().contains("                3)   201 HB"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.BoxTexts()[0].startsWith(
        QString::fromUtf8("Результаты не сохранены в архиве измерений:\n") + archivePath))
        << ui.BoxTexts()[0].toStdString();
    EXPECT_EQ(TempFolder::Contents(archivePath), before);

    readOnly.reset();
    if (GetParam().damaged) QFile::remove(archivePath);
    ui.boxes.clear();
    Download();
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts().join('|').toStdString();
    EXPECT_EQ(Stored().size(), GetParam().damaged ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Archives, ArchiveFailure,
                         ::testing::Values(BrokenArchive{"readOnly", false},
                                           BrokenArchive{"damaged", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
