// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/CheckText.h"

#include <QCoreApplication>

#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"

namespace archive {

// Puts a tester's check on a reference block into words: the block, the figures, the outcome, and
// the reason a check does not support a scale's results. The sentences share one path: a caller
// builds the lead, then Figures or WithoutReadings completes it, so a fresh check and one cited
// later read alike after the lead. CheckWarningText works from the check's standing instead, and
// RefusalWithoutValidCheck turns its first warning into an error, so having a warning and blocking
// a protocol follow the same cases.
QString BlockText(const ReferenceBlock& block, char decimalMark) {
    return QCoreApplication::translate("CheckText", "%1 (%2 %3)")
        .arg(text::FromCp1251(block.id), text::FromCp1251(block.scaleName),
             QString::fromStdString(LimitText(block.certified, decimalMark)));
}

QStringList BlockFields(const ReferenceBlock& b, const QString& dayFormat) {
    // No decimal mark is passed on here, so the numbers in these fields do not follow a caller's
    // choice, unlike those in BlockText.
    const auto number = [](double value) { return QString::fromStdString(LimitText(value)); };
    return {text::FromCp1251(b.id),
            text::FromCp1251(b.scaleName),
            number(b.certified),
            number(b.uncertainty),
            number(b.maxError),
            number(b.maxRange),
            text::FromCp1251(b.certificate),
            b.validUntil ? b.validUntil->toString(dayFormat) : QString()};
}

// The extra digit shows a mean that falls between two possible readings: with decimals 0 the mean
// reads 762.0 while the range stays 4.
std::string CheckMeanText(const CheckOutcome& outcome, char decimalMark) {
    return FormatScaleValue(outcome.mean, outcome.decimals + 1, decimalMark);
}

std::string CheckBiasText(const CheckOutcome& outcome, char decimalMark) {
    const std::string bias = FormatScaleValue(outcome.bias, outcome.decimals + 1, decimalMark);
    // The sign is taken from the formatted text, which already has a minus when negative. A bias
    // of 2 at decimals 0 becomes +2.0, and a zero bias +0.0. front() needs the text not to be
    // empty.
    return bias.front() == '-' ? bias : "+" + bias;
}

std::string CheckRangeText(const CheckOutcome& outcome, char decimalMark) {
    return FormatScaleValue(outcome.range, outcome.decimals, decimalMark);
}

QString CheckVerdictText(bool passed) {
    return passed ? QCoreApplication::translate("CheckText", "проверка пройдена")
                  : QCoreApplication::translate("CheckText", "проверка не пройдена");
}

namespace {

// The lead, then the figures against the block's limits and the verdict.
QString Figures(const QString& lead, const ReferenceBlock& block, const CheckOutcome& outcome,
                char decimalMark) {
    // The values go in through one arg call, which replaces the markers in a single pass. A
    // percent sign and digit inside the lead, which holds the block's id, are therefore not taken
    // for a marker.
    return QCoreApplication::translate(
               "CheckText",
               "%1: среднее %2, смещение %3 (допускается ±%4), размах %5 (допускается %6): %7.")
        .arg(lead, QString::fromStdString(CheckMeanText(outcome, decimalMark)),
             QString::fromStdString(CheckBiasText(outcome, decimalMark)),
             QString::fromStdString(LimitText(block.maxError, decimalMark)),
             QString::fromStdString(CheckRangeText(outcome, decimalMark)),
             QString::fromStdString(LimitText(block.maxRange, decimalMark)),
             CheckVerdictText(outcome.passed));
}

// The verdict is fixed at false: a check that has no readings of the block's scale counts as not
// passed, though there is no mean or range to print.
QString WithoutReadings(const QString& lead, const ReferenceBlock& block) {
    return QCoreApplication::translate("CheckText", "%1: в проверке нет показаний шкалы %2: %3.")
        .arg(lead, text::FromCp1251(block.scaleName), CheckVerdictText(false));
}

// The day format is fixed here and does not follow the locale; BlockFields takes its format from
// the caller.
QString Day(const QDateTime& time) {
    return time.toString(QStringLiteral("dd.MM.yyyy"));
}

// This lead has no time in it. CheckMadeText builds its own, because there the reader has to know
// which check is meant.
QString BlockLead(const ReferenceBlock& block, char decimalMark) {
    return QCoreApplication::translate("CheckText", "Мера %1").arg(BlockText(block, decimalMark));
}

}  // namespace

QString CheckOutcomeText(const ReferenceBlock& block, const CheckOutcome& outcome,
                         char decimalMark) {
    return Figures(BlockLead(block, decimalMark), block, outcome, decimalMark);
}

QString CheckWithoutReadingsText(const ReferenceBlock& block, char decimalMark) {
    return WithoutReadings(BlockLead(block, decimalMark), block);
}

std::optional<QString> CheckMadeText(const ScaleCheck& check, char decimalMark) {
    // Must stay ahead of the lead, which dereferences the block.
    if (!check.block) return std::nullopt;
    const QString lead = QCoreApplication::translate("CheckText", "Мера %1, проверка %2")
                             .arg(BlockText(*check.block, decimalMark),
                                  check.time.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    // A block without an outcome means the check exists but gave no figures for the scale, so it
    // is reported as not passed instead of being left out.
    if (!check.outcome) return WithoutReadings(lead, *check.block);
    return Figures(lead, *check.block, *check.outcome, decimalMark);
}

std::optional<QString> CheckWarningText(const ScaleCheck& check) {
    const QString scale = text::FromCp1251(check.scaleName);
    // An absent block gives an empty id. The NoInstrument and NoCheck texts do not use it.
    const QString block = check.block ? text::FromCp1251(check.block->id) : QString();
    switch (check.standing) {
        case CheckStanding::Valid:
            return std::nullopt;
        case CheckStanding::NoInstrument:
            return QCoreApplication::translate(
                "CheckText", "прибор не указан, поэтому его проверка по мере не подтверждена.");
        case CheckStanding::NoCheck:
            return QCoreApplication::translate(
                       "CheckText", "нет проверки прибора по мере шкалы %1 до этого измерения.")
                .arg(scale);
        case CheckStanding::Failed:
            return QCoreApplication::translate(
                       "CheckText", "последняя проверка прибора по мере %1 (%2) не пройдена.")
                .arg(block, Day(check.time));
        case CheckStanding::Expired:
            // Both the block and its last day are optional and are tested before use; without them
            // the date is left empty.
            return QCoreApplication::translate("CheckText",
                                               "срок действия свидетельства меры %1 истёк %2.")
                .arg(block, check.block && check.block->validUntil
                                ? check.block->validUntil->toString(QStringLiteral("dd.MM.yyyy"))
                                : QString());
        case CheckStanding::Outdated:
            // With a period of one day or less the text speaks of the day of measurement, since a
            // count of days would say little. A period of 30 goes to the second text and is named
            // there.
            if (check.periodDays <= 1)
                return QCoreApplication::translate(
                           "CheckText",
                           "последняя проверка прибора по мере %1 была %2, не в день измерения.")
                    .arg(block, Day(check.time));
            return QCoreApplication::translate(
                       "CheckText",
                       "последняя проверка прибора по мере %1 была %2, раньше принятого срока "
                       "в %3 дн.")
                .arg(block, Day(check.time))
                .arg(check.periodDays);
    }
    // A standing without a case ends here as no warning, and RefusalWithoutValidCheck then does
    // not refuse. A new CheckStanding value needs its own case above.
    return std::nullopt;
}

std::optional<ArchiveError> RefusalWithoutValidCheck(bool onlyWithValidCheck,
                                                     const std::vector<ScaleCheck>& checks,
                                                     const ProtocolIssue& issue,
                                                     const QString& path) {
    // The setting and the reprint are tested before the checks, so a reprint passes whatever its
    // checks say.
    if (!onlyWithValidCheck || issue.reprint) return std::nullopt;
    // The first warning in the order given decides, and later ones are not reported: if the second
    // and third scales both warn, the error names the second's reason. An empty list gives no
    // refusal.
    for (const ScaleCheck& check : checks)
        if (const auto warning = CheckWarningText(check))
            return ArchiveError{Problem::CheckNotValid, path, *warning};
    return std::nullopt;
}

}  // namespace archive
