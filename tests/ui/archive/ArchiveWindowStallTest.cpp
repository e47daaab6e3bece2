// SPDX-License-Identifier: GPL-3.0-or-later
// The archive window never waits on the archive: a probe timer on the
// window thread records the longest gap between its ticks while a server
// says nothing, while the server's backends are stopped, and while a search
// is typed over a hundred thousand downloads.
#include <signal.h>
#include <sys/types.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include "archive/Uploader.h"
#include "tests/archive/ServerFixture.h"
#include "tests/support/StallProbe.h"
#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ArchiveWindow.h"

namespace archive::ui {
namespace {

using namespace std::chrono_literals;

// A page of the lab's list may take this long before this station's own is
// shown: shorter than the program's own, so the tests need not wait it out.
constexpr std::chrono::milliseconds ShortPatience{300};
using archive::testing::WaitUntil;

const UploaderOptions Quick{.firstRetry = 50ms, .longestRetry = 400ms, .batch = 50};

// Stops processes with SIGSTOP and lets them go on, at the latest when it
// goes, whatever the test did meanwhile.
class Stopped {
public:
    explicit Stopped(std::vector<qint64> pids) : pids_(std::move(pids)) {
        for (const qint64 pid : pids_) EXPECT_EQ(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
    }
    ~Stopped() { resume(); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;
    void resume() {
        for (const qint64 pid : pids_) ::kill(static_cast<pid_t>(pid), SIGCONT);
        pids_.clear();
    }

private:
    std::vector<qint64> pids_;
};

Download Sample(int day, const std::string& description) {
    return samples::MakeDownload(
        samples::VariedReadings(1, static_cast<unsigned>(day)),
        QDateTime(QDate(2026, 9, 1).addDays(day % 300), QTime(10, 30), QTimeZone::systemTimeZone()),
        description, "\xd1\xe8\xe4\xee\xf0\xee\xe2");
}

void Type(QLineEdit* box, const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::qWait(40);
    }
}

class ArchiveWindowStallTest : public ::testing::Test {
protected:
    QStringList Descriptions(ArchiveWindow& window) {
        QStringList cells;
        for (int row = 0; row < window.model().rowCount(); ++row)
            cells << window.model()
                         .data(window.model().index(row, DownloadListModel::Description))
                         .toString();
        return cells;
    }
    bool Settled(ArchiveWindow& window, bool onServer) {
        return WaitUntil([&] { return window.settled() && window.showsServer() == onServer; }, 60s);
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("archive.sqlite"));
    ArchiveStore store_{path_, {.station = QStringLiteral("bench-1")}};
    testing::SeamLog log_;
    ArchiveActions actions_;
};

// A server that takes the connection and says nothing: the list says it
// waits, the search goes on, and this station's own list comes instead.
TEST_F(ArchiveWindowStallTest, AServerThatSaysNothingNeverHoldsTheWindow) {
    ASSERT_TRUE(store_.store(Sample(1, "Shaft")).ok());
    ASSERT_TRUE(store_.store(Sample(2, "Gear")).ok());
    archive::testing::SilentServer silent;
    Uploader uploader(path_, silent.address(5), Quick);
    uploader.start();
    ArchiveWindow window(store_, actions_, log_.Seam(), ShortPatience);
    window.show();
    QApplication::processEvents();

    StallProbe probe;
    window.shareThrough(uploader);
    EXPECT_TRUE(window.sourceLabel()->text().startsWith(QStringLiteral("Ожидание")))
        << window.sourceLabel()->text().toStdString();
    Type(window.searchBox(), QStringLiteral("Gear"));
    ASSERT_TRUE(Settled(window, false));
    EXPECT_EQ(Descriptions(window), QStringList{"Gear"});
    EXPECT_EQ(window.sourceLabel()->text(),
              QStringLiteral("Сервер архива недоступен, показаны только измерения этой станции"));
    EXPECT_EQ(window.sourceLabel()->toolTip(),
              QStringLiteral("Сервер архива не ответил за 0.3 с."));
    EXPECT_LT(probe.longestMs(), LongestStallMs);
}

// The server's backends stopped mid-work: the window goes on with this
// station's list and turns back to the server once it answers again.
TEST_F(ArchiveWindowStallTest, AStoppedServerNeverHoldsTheWindowAndIsShownAgainOnceItAnswers) {
    archive::testing::ServerDatabase database;
    ASSERT_TRUE(store_.store(Sample(1, "Shaft")).ok());
    ASSERT_TRUE(store_.store(Sample(2, "Gear")).ok());
    Uploader uploader(path_, database.address(), Quick);
    uploader.start();
    ASSERT_TRUE(
        WaitUntil([&] { return uploader.status().lastSuccess && uploader.status().pending == 0; }));
    ArchiveWindow window(store_, actions_, log_.Seam(), ShortPatience);
    window.shareThrough(uploader);
    window.show();
    ASSERT_TRUE(Settled(window, true));
    ASSERT_EQ(Descriptions(window), (QStringList{"Gear", "Shaft"}));

    std::vector<qint64> backends;
    archive::testing::WithServer(database.address(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(
            QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                           " AND pid <> pg_backend_pid()")));
        while (query.next()) backends.push_back(query.value(0).toLongLong());
    });
    ASSERT_FALSE(backends.empty());
    Stopped stopped(backends);

    StallProbe probe;
    Type(window.searchBox(), QStringLiteral("Gear"));
    ASSERT_TRUE(Settled(window, false));
    EXPECT_EQ(Descriptions(window), QStringList{"Gear"});
    EXPECT_LT(probe.longestMs(), LongestStallMs);

    stopped.resume();
    ASSERT_TRUE(Settled(window, true));
    EXPECT_EQ(Descriptions(window), QStringList{"Gear"});
    EXPECT_TRUE(window.sourceLabel()->text().startsWith(
        QStringLiteral("Сервер архива снова доступен. Общий архив лаборатории")))
        << window.sourceLabel()->text().toStdString();
    EXPECT_TRUE(log_.errors.isEmpty()) << log_.errors.join('|').toStdString();
}

// Typing a search over a hundred thousand downloads: the list follows the
// typing a page at a time and the window never waits for it.
TEST_F(ArchiveWindowStallTest, TypingASearchOverAHundredThousandDownloads) {
    std::vector<Download> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back(Sample(i, i % 7 == 0 ? "\xc2\xe0\xeb \xb9" + std::to_string(i)
                                            : std::string("\xca\xee\xf0\xef\xf3\xf1")));
    ASSERT_TRUE(store_.storeAll(many).ok());
    ArchiveWindow window(store_, actions_, log_.Seam());
    window.show();
    ASSERT_TRUE(Settled(window, false));
    ASSERT_EQ(window.model().rowCount(), DownloadListModel::PageSize);

    StallProbe probe;
    Type(window.searchBox(), QStringLiteral("вал"));
    ASSERT_TRUE(Settled(window, false));
    const QStringList found = Descriptions(window);
    ASSERT_EQ(found.size(), DownloadListModel::PageSize);
    for (const QString& description : found)
        ASSERT_TRUE(description.startsWith(QStringLiteral("Вал №"))) << description.toStdString();
    EXPECT_LT(probe.longestMs(), LongestStallMs);
}

}  // namespace
}  // namespace archive::ui
