// SPDX-License-Identifier: GPL-3.0-or-later
// Removal as the archive window's button runs it, answered through the seam.
#include <QTimeZone>

#include "tests/ui/archive/ArchiveUiFixture.h"
#include "tools/archive-bench/SampleDownloads.h"
#include "ui/archive/ArchiveCommands.h"

namespace archive::ui {
namespace {

class ArchiveCommandsTest : public testing::ArchiveUiTest {
protected:
    void SetUp() override {
        testing::StoreParts(store_);
    }
};

TEST_F(ArchiveCommandsTest, DeleteAsksFirst) {
    log_.answer = false;
    EXPECT_EQ(DeleteDownloads(store_, {1, 2}, log_.Seam()), 0);
    EXPECT_EQ(log_.questions, QStringList{QStringLiteral("Удалить из архива измерений: 2?")});
    EXPECT_TRUE(store_.load(1).ok());

    log_.answer = true;
    EXPECT_EQ(DeleteDownloads(store_, {2}, log_.Seam()), 1);
    EXPECT_EQ(log_.questions.last(), QStringLiteral("Удалить измерение из архива?"));
    EXPECT_EQ(store_.load(2).error().problem, Problem::NotFound);
    EXPECT_TRUE(store_.load(1).ok());

    // Removed meanwhile: said through the seam, the rest left alone.
    EXPECT_EQ(DeleteDownloads(store_, {2, 3}, log_.Seam()), 0);
    ASSERT_EQ(log_.errors.size(), 1);
    EXPECT_TRUE(store_.load(3).ok());
}

}  // namespace
}  // namespace archive::ui
