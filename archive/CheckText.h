// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check of a tester on a reference block in the user's words, the same
// in the windows, the command line and the protocol.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "archive/ArchiveStore.h"
#include "archive/ReferenceBlock.h"
#include "archive/ScaleCheck.h"

namespace archive {

// "МТ-760 (HLD 760)"
QString BlockText(const ReferenceBlock& block, char decimalMark = '.');
// The block's fields as the registers list them: id, scale, value, U, E, R,
// certificate, the last day (in `dayFormat`) or empty.
QStringList BlockFields(const ReferenceBlock& block, const QString& dayFormat);
// The figures, each as the windows show it: the mean one digit beyond the
// readings, the bias signed, the range as the readings.
std::string CheckMeanText(const CheckOutcome& outcome, char decimalMark = '.');
std::string CheckBiasText(const CheckOutcome& outcome, char decimalMark = '.');
std::string CheckRangeText(const CheckOutcome& outcome, char decimalMark = '.');
// "проверка пройдена" / "проверка не пройдена"
QString CheckVerdictText(bool passed);
// "Мера МТ-760 (HLD 760): среднее 762.0, смещение +2.0 (допускается ±6),
// размах 4 (допускается 6): проверка пройдена."
QString CheckOutcomeText(const ReferenceBlock& block, const CheckOutcome& outcome,
                         char decimalMark = '.');
// "Мера МТ-760 (HLD 760): в проверке нет показаний шкалы HLD: проверка не пройдена."
QString CheckWithoutReadingsText(const ReferenceBlock& block, char decimalMark = '.');

// A batch's scale's check as its protocol states it: "Мера МТ-760 (HLD 760),
// проверка 05.01.2027 08:02: среднее …: проверка пройдена."; none when no
// check was found.
std::optional<QString> CheckMadeText(const ScaleCheck& check, char decimalMark = '.');
// Why the check does not back the scale's results; none when it does.
std::optional<QString> CheckWarningText(const ScaleCheck& check);

// A new revision refused where the lab issues protocols only with a valid
// check of the tester and a scale has none, naming why; none otherwise. A
// reprint of a revision issued before is never refused.
std::optional<ArchiveError> RefusalWithoutValidCheck(bool onlyWithValidCheck,
                                                     const std::vector<ScaleCheck>& checks,
                                                     const ProtocolIssue& issue,
                                                     const QString& path);

}  // namespace archive
