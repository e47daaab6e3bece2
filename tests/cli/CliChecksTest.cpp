// SPDX-License-Identifier: GPL-3.0-or-later
// viran3k-cli blocks, instruments, results --check and archive checks: the
// lab's registers, a check of the tester on a block with its own exit
// status, and the checks listed apart from the batches.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>

#include "tests/cli/CliFixture.h"

namespace {

// Runs viran3k-cli as a process of its own against one simulated tester and one archive file, then
// judges it by exit status, standard error and what the archive lists afterwards. SetUp registers
// a block and a tester through the program itself, so the tests start with МТ-760 and serial 1234
// known. A test loads readings into the simulator before the run that is to fetch them, and reads
// the registers, batches and checks back as JSON. The batch and check lists come newest first, so
// the order of runs within a test decides which index holds which result.
class CliChecks : public CliFixture {
protected:
    // The base goes first: Cli() takes the simulator's port and the archive's path from it. A
    // failed ASSERT here keeps the test body from running, so no test goes on without its block or
    // tester.
    void SetUp() override {
        CliFixture::SetUp();
        // The two limits of 6 are what the later checks are judged by: a bias within ±6 and a
        // range of at most 6.
        const CliRun added =
            Cli({"blocks", "add", "--id", QString::fromUtf8("МТ-760"), "--scale", "HLD", "--value",
                 "760", "--uncertainty", "4", "--max-error", "6", "--max-range", "6",
                 "--certificate", "C-17", "--valid-until", "2027-06-30"});
        ASSERT_EQ(added.exitCode, 0) << added.Err().toStdString();
        const CliRun tester = Cli({"instruments", "add", "--serial", "1234", "--model",
                                   QString::fromUtf8("ВИРАН-3К"), "--device-type", "D"});
        ASSERT_EQ(tester.exitCode, 0) << tester.Err().toStdString();
    }
    // Anything that is not a JSON array, failed output included, comes back as an empty array. The
    // exit status is therefore expected here too, or a test for an empty list could pass on a
    // failed run. It is EXPECT because ASSERT cannot be used in a function that returns a value.
    QJsonArray Json(const QStringList& arguments) const {
        const CliRun run = Cli(arguments + QStringList{"--format", "json"});
        EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
        return QJsonDocument::fromJson(run.out).array();
    }
};

TEST_F(CliChecks, BlocksAndInstrumentsAreRegisteredAndWhatCannotBeUsedIsRefused) {
    // The one valid registration, from which most of the refused rows are made by a single change.
    // Its value has a decimal comma, which must be read as 45.5 although the program runs under
    // LC_ALL=C.UTF-8.
    const QStringList block = {"blocks",      "add",  "--id",          "B",   "--scale",     "HRC",
                               "--value",     "45,5", "--uncertainty", "0.3", "--max-error", "0.5",
                               "--max-range", "1"};
    // QStringList(block) is a copy because replaceInStrings edits in place. mid(0, 8) ends after
    // "45,5", which drops the uncertainty along with both limits. Replacing HRC by nothing leaves
    // --scale with an empty argument, not without one.
    const struct {
        QStringList arguments;
        int exitCode;
    } table[] = {
        {block, 0},
        {block.mid(0, 8), 2},                                        // no limits
        {QStringList(block).replaceInStrings("45,5", "высоко"), 2},  // not a number
        {QStringList(block).replaceInStrings("0.3", "-1"), 2},       // a negative uncertainty
        {block + QStringList{"--valid-until", "30.06.2027"}, 2},     // not an ISO date
        {QStringList(block).replaceInStrings("HRC", ""), 2},         // no scale
        {{"blocks", "remove"}, 2},
        {{"instruments", "add", "--model", "X"}, 2},  // no serial
    };
    for (const auto& row : table) {
        const CliRun run = Cli(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.arguments.join(' ').toStdString() << "\n"
                                              << run.Err().toStdString();
    }
    // B and the block of SetUp, nothing more. The refused rows reuse the id B, so its value of
    // 45.5 and its null validUntil also show that none of them altered the stored block. B comes
    // before МТ-760 although it was registered later.
    const QJsonArray blocks = Json({"blocks", "list"});
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].toObject()["id"].toString(), "B");
    EXPECT_EQ(blocks[0].toObject()["value"].toDouble(), 45.5);
    EXPECT_TRUE(blocks[0].toObject()["validUntil"].isNull());
    EXPECT_EQ(blocks[1].toObject()["id"].toString(), QString::fromUtf8("МТ-760"));
    EXPECT_EQ(blocks[1].toObject()["validUntil"].toString(), "2027-06-30");
    EXPECT_EQ(blocks[1].toObject()["certificate"].toString(), "C-17");
    const QJsonArray instruments = Json({"instruments", "list"});
    ASSERT_EQ(instruments.size(), 1);
    EXPECT_EQ(instruments[0].toObject()["serial"].toString(), "1234");
    EXPECT_EQ(instruments[0].toObject()["deviceType"].toString(), "D");
}

// A passed check exits 0, a failed one 10, each saying its figures; both
// are kept as checks, never among the batches.
TEST_F(CliChecks, ACheckSaysItsOutcomeAndExitsByIt) {
    // Worked for the first row: the mean of 761, 763 and 759 is 761, the bias 761 - 760 = +1, the
    // range 763 - 759 = 4, both within 6. In the second the mean is 767, so the bias of +7 fails
    // the check although the range of 2 passes. In the third the HB reading does not count for an
    // HLD block, which leaves no readings and fails as well.
    const struct {
        std::vector<sim::Measurement> readings;
        int exitCode;
        const char* said;
    } table[] = {
        {{M("HLD", 761, 0), M("HLD", 763, 0), M("HLD", 759, 0)},
         0,
         "Мера МТ-760 (HLD 760): среднее 761.0, смещение +1.0 (допускается ±6), размах 4 "
         "(допускается 6): проверка пройдена."},
        {{M("HLD", 766, 0), M("HLD", 768, 0)},
         10,
         "смещение +7.0 (допускается ±6), размах 2 (допускается 6): проверка не пройдена."},
        {{M("HB", 200, 0)}, 10, "в проверке нет показаний шкалы HLD: проверка не пройдена."},
    };
    for (const auto& row : table) {
        instrument.SetResults(row.readings);
        const CliRun run = Cli({"results", "--check", QString::fromUtf8("МТ-760"), "--instrument",
                                "1234", "--format", "json"});
        EXPECT_EQ(run.exitCode, row.exitCode) << run.Err().toStdString();
        // The sentence is looked for on standard error, even with --format json. A row may give
        // just a part of it, as this is a substring match.
        EXPECT_TRUE(run.Err().contains(QString::fromUtf8(row.said))) << run.Err().toStdString();
    }
    EXPECT_TRUE(Json({"archive", "list"}).isEmpty());
    // The table's rows in reverse: index 0 is the HB row with no counted reading, 1 the bias of
    // +7, 2 the passed check.
    const QJsonArray checks = Json({"archive", "checks"});
    ASSERT_EQ(checks.size(), 3);
    // Newest first.
    EXPECT_EQ(checks[0].toObject()["count"].toInt(), 0);
    EXPECT_FALSE(checks[0].toObject()["passed"].toBool());
    EXPECT_EQ(checks[1].toObject()["bias"].toString(), "+7.0");
    EXPECT_FALSE(checks[1].toObject()["passed"].toBool());
    const QJsonObject passed = checks[2].toObject();
    EXPECT_EQ(passed["block"].toString(), QString::fromUtf8("МТ-760"));
    EXPECT_EQ(passed["scale"].toString(), "HLD");
    EXPECT_EQ(passed["instrument"].toString(), "1234");
    EXPECT_EQ(passed["mean"].toString(), "761.0");
    EXPECT_EQ(passed["range"].toString(), "4");
    EXPECT_TRUE(passed["passed"].toBool());
    EXPECT_TRUE(passed["time"].toString().contains(QLatin1Char('+')) ||
                passed["time"].toString().endsWith(QLatin1Char('Z')));
}

// What the archive does not know, or a check that names an object, is
// refused before the tester is asked.
TEST_F(CliChecks, ACheckOnAnUnknownBlockOrWithAnObjectIsRefusedBeforeTheTesterIsAsked) {
    // Readings are ready, so a run that did ask the tester would have something to fetch and would
    // show in the count of conversations.
    instrument.SetResults({M("HLD", 760, 0)});
    // In turn: a block not registered, a serial not registered, a check given an object, and a
    // check told to keep out of the archive.
    for (const QStringList& arguments :
         {QStringList{"results", "--check", "none"},
          QStringList{"results", "--check", QString::fromUtf8("МТ-760"), "--instrument", "999"},
          QStringList{"results", "--check", QString::fromUtf8("МТ-760"), "--object", "X"},
          QStringList{"results", "--check", QString::fromUtf8("МТ-760"), "--no-archive"}}) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    }
    // The count covers the whole test, so the registrations in SetUp must not have opened a
    // conversation either.
    EXPECT_EQ(instrument.Conversations(), 0u);
    EXPECT_TRUE(Json({"archive", "checks"}).isEmpty());
}

// A batch taken with a checked tester: its protocol states the check and
// the mean with its expanded uncertainty, worked by hand: u_x = u_H =
// 1.3213 · 2 / √3, u_CRM = 2, u_ms = 1 / (2√3), U = 5.91, stated as 6,0. A
// batch that names no tester says why nothing backs it.
TEST_F(CliChecks, TheProtocolStatesTheCheckAndTheMeanWithItsUncertainty) {
    // The check has to be archived before the batch is taken and its protocol issued. Its readings
    // have a standard deviation of 2, the same as those of the batch, hence u_x = u_H ≈ 1.526.
    instrument.SetResults({M("HLD", 761, 0), M("HLD", 763, 0), M("HLD", 759, 0)});
    ASSERT_EQ(
        Cli({"results", "--check", QString::fromUtf8("МТ-760"), "--instrument", "1234"}).exitCode,
        0);
    // Takes one batch with the given options, issues its protocol and returns the text of the PDF.
    // The batch just taken is entry 0 of the list, and its id in the file name keeps the two
    // protocols apart. pdftotext must be on the PATH; simplified() turns line breaks into single
    // spaces, so a phrase wrapped on the page still matches.
    const auto protocolOf = [&](const QStringList& options) {
        instrument.SetResults({M("HLD", 750, 0), M("HLD", 752, 0), M("HLD", 754, 0)});
        EXPECT_EQ(Cli(QStringList{"results"} + options).exitCode, 0);
        const QString id =
            QString::number(Json({"archive", "list"})[0].toObject()["id"].toInteger());
        const QString pdf = folder.File(QStringLiteral("protocol-%1.pdf").arg(id));
        const CliRun issued = Cli({"archive", "protocol", id, "--output", pdf});
        EXPECT_EQ(issued.exitCode, 0) << issued.Err().toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    };
    const QString checked = protocolOf({"--instrument", "1234"});
    // The match stops before the time of the check, which differs from run to run; the figures
    // after it are matched separately.
    EXPECT_TRUE(
        checked.contains(QString::fromUtf8("Проверка прибора: Мера МТ-760 (HLD 760), проверка ")))
        << checked.toStdString();
    EXPECT_TRUE(checked.contains(QString::fromUtf8(
        "среднее 761,0, смещение +1,0 (допускается ±6), размах 4 (допускается 6): проверка "
        "пройдена.")));
    // U = 2 · √(1.526² + 1.526² + 2² + 0.289²) ≈ 5.91. The bias of +1,0 is neither added to U nor
    // taken off the mean, which stays (750 + 752 + 754) / 3 = 752. The protocol writes decimal
    // commas where the JSON below has points.
    EXPECT_TRUE(
        checked.contains(QString::fromUtf8("Среднее с неопределённостью: 752,0 ± 6,0 HLD (k = 2)")))
        << checked.toStdString();
    for (const char* warned : {"не подтверждена", "нет проверки прибора", "не в день измерения"})
        EXPECT_FALSE(checked.contains(QString::fromUtf8(warned))) << warned;
    // Same readings and the same archive, which already holds a passed check on this scale.
    // Without a named tester that check must not be applied to the batch.
    const QString unchecked = protocolOf({});
    EXPECT_TRUE(unchecked.contains(QString::fromUtf8(
        "Внимание: прибор не указан, поэтому его проверка по мере не подтверждена.")))
        << unchecked.toStdString();
    EXPECT_TRUE(unchecked.contains(QString::fromUtf8(
        "Среднее с неопределённостью: не определена: нет проверки прибора по мере этой шкалы")));

    // The same figure for lab systems, with the check it comes from.
    const QJsonArray batches = Json({"archive", "list"});
    // Newest first, so the batch taken first, with the tester named, is at index 1.
    const QString checkedId = QString::number(batches[1].toObject()["id"].toInteger());
    const QString uncheckedId = QString::number(batches[0].toObject()["id"].toInteger());
    // Parsed here and not through Json(), since stats gives an object at the top level and Json()
    // would return an empty array for it.
    const auto scaleOf = [&](const QStringList& ids) {
        const CliRun run =
            Cli(QStringList{"archive", "stats"} + ids + QStringList{"--format", "json"});
        EXPECT_EQ(run.exitCode, 0) << run.Err().toStdString();
        return QJsonDocument::fromJson(run.out).object()["statistics"].toArray()[0].toObject();
    };
    const QJsonObject uncertainty = scaleOf({checkedId})["uncertainty"].toObject();
    EXPECT_EQ(uncertainty["expanded"].toString(), "6.0");
    EXPECT_EQ(uncertainty["k"].toInt(), 2);
    EXPECT_EQ(uncertainty["check"].toInteger(),
              Json({"archive", "checks"})[0].toObject()["id"].toInteger());
    // The second pair includes the checked batch: asked for together with another, it no longer
    // gets an uncertainty, and the reason is the number of downloads, not the missing check.
    for (const auto& [ids, reason] :
         {std::pair{QStringList{uncheckedId}, "no-check"},
          std::pair{QStringList{checkedId, uncheckedId}, "several-downloads"}}) {
        const QJsonObject scale = scaleOf(ids);
        EXPECT_TRUE(scale["uncertainty"].isNull());
        EXPECT_EQ(scale["uncertaintyReason"].toString(), QLatin1String(reason));
    }
}

// A lab that issues protocols only with a valid check: a batch no check
// backs gets no protocol (status 8, the reason named, no file, no number);
// one its tester's passed check of the day backs gets one.
TEST_F(CliChecks, ALabThatAsksForAValidCheckIssuesNoProtocolWithoutOne) {
    const QString settingsFile = folder.File(QStringLiteral("viran3k.conf"));
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the setting is on disk before the program starts. The program finds it through the
    // variable set next, which it inherits from this process.
    QSettings(settingsFile, QSettings::IniFormat)
        .setValue(QStringLiteral("protocol/only-with-valid-check"), true);
    ::setenv("VIRAN3K_SETTINGS", settingsFile.toLocal8Bit().constData(), 1);
    // The setting does not stop a batch from being taken and archived; the refusal comes when its
    // protocol is asked for.
    instrument.SetResults({M("HLD", 750, 0), M("HLD", 752, 0)});
    ASSERT_EQ(Cli({"results"}).exitCode, 0);
    const QString unchecked =
        QString::number(Json({"archive", "list"})[0].toObject()["id"].toInteger());
    const CliRun refused =
        Cli({"archive", "protocol", unchecked, "--output", folder.File(QStringLiteral("u.pdf"))});
    EXPECT_EQ(refused.exitCode, 8);
    EXPECT_TRUE(refused.Err().contains(QString::fromUtf8(
        "протокол выпускается только при действительной проверке прибора по мере (прибор не "
        "указан")))
        << refused.Err().toStdString();
    EXPECT_FALSE(QFile::exists(folder.File(QStringLiteral("u.pdf"))));
    EXPECT_TRUE(Json({"archive", "list"})[0].toObject()["protocol"].isNull());

    // Mean 760, bias 0, range 2: a passed check. The batch after it names the same serial, which
    // ties it to this check, and becomes entry 0 of the list in place of the refused one.
    instrument.SetResults({M("HLD", 761, 0), M("HLD", 759, 0)});
    ASSERT_EQ(
        Cli({"results", "--check", QString::fromUtf8("МТ-760"), "--instrument", "1234"}).exitCode,
        0);
    instrument.SetResults({M("HLD", 750, 0), M("HLD", 752, 0)});
    ASSERT_EQ(Cli({"results", "--instrument", "1234"}).exitCode, 0);
    const QString checked =
        QString::number(Json({"archive", "list"})[0].toObject()["id"].toInteger());
    const CliRun issued =
        Cli({"archive", "protocol", checked, "--output", folder.File(QStringLiteral("c.pdf"))});
    EXPECT_EQ(issued.exitCode, 0) << issued.Err().toStdString();
    EXPECT_TRUE(QFile::exists(folder.File(QStringLiteral("c.pdf"))));
    ::unsetenv("VIRAN3K_SETTINGS");
}

}  // namespace
