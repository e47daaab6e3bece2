// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArchiveChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "archive/StoredChecks.h"
#include "cli/ArchiveArguments.h"
#include "text/Cp1251.h"

namespace cli {

namespace {

// The figure comes as a string, not a JSON number, with a point in it whatever the locale. No
// outcome gives null, which a reader can tell from a measured zero.
QJsonValue Figure(const std::optional<archive::CheckOutcome>& outcome,
                  std::string (*text)(const archive::CheckOutcome&, char)) {
    return outcome ? QJsonValue(QString::fromStdString(text(*outcome, '.'))) : QJsonValue();
}

std::string Json(const std::vector<archive::StoredCheck>& checks) {
    QJsonArray list;
    for (const archive::StoredCheck& c : checks) {
        const archive::Instrument& used = c.instrument;
        // Without an outcome count is 0 while mean, bias and range are null. passed then has two
        // readings: false when the block is known, null when it is not; with an outcome it is the
        // outcome's own answer.
        list.append(QJsonObject{
            {"id", c.id},
            {"time", JsonTime(c.localTime)},
            {"utc", JsonTime(c.utcTime)},
            {"block", text::FromCp1251(c.blockId)},
            {"scale", c.block ? QJsonValue(text::FromCp1251(c.block->scaleName)) : QJsonValue()},
            {"instrument",
             used.serial.empty() ? QJsonValue() : QJsonValue(text::FromCp1251(used.serial))},
            {"count",
             c.outcome ? QJsonValue(static_cast<qint64>(c.outcome->count)) : QJsonValue(0)},
            {"mean", Figure(c.outcome, archive::CheckMeanText)},
            {"bias", Figure(c.outcome, archive::CheckBiasText)},
            {"range", Figure(c.outcome, archive::CheckRangeText)},
            {"passed", c.outcome ? QJsonValue(c.outcome->passed)
                                 : QJsonValue(c.block ? QJsonValue(false) : QJsonValue())},
        });
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented).toStdString();
}

// The same checks as a table: tabs between columns, CRLF after each row, in UTF-8. The header's
// order and that of the list in the loop must change together, as nothing else ties a figure to
// its column.
std::string Text(const std::vector<archive::StoredCheck>& checks) {
    QString text = QCoreApplication::translate(
                       "viran3k-cli",
                       "Номер\tВремя\tМера\tШкала\tПрибор\tПоказаний\tСреднее\tСмещение\tРазмах\t"
                       "Итог") +
                   QStringLiteral("\r\n");
    const QString dash = QStringLiteral("—");
    for (const archive::StoredCheck& c : checks) {
        // Takes c by reference, so it serves this row only; a dash stands where there is no
        // outcome.
        const auto figure = [&](std::string (*of)(const archive::CheckOutcome&, char)) {
            return c.outcome ? QString::fromStdString(of(*c.outcome, '.')) : dash;
        };
        // The block is asked first: an unknown one is reported as such even if there is an
        // outcome. A known block without an outcome gets the verdict text for not passed, as JSON
        // gives false.
        const QString verdict = c.block
                                    ? archive::CheckVerdictText(c.outcome && c.outcome->passed)
                                    : QCoreApplication::translate("viran3k-cli", "мера неизвестна");
        text += QStringList{QString::number(c.id),
                            TextTime(c.localTime),
                            text::FromCp1251(c.blockId),
                            c.block ? text::FromCp1251(c.block->scaleName) : dash,
                            archive::InstrumentText(c.instrument),
                            QString::number(c.outcome ? c.outcome->count : 0),
                            figure(archive::CheckMeanText),
                            figure(archive::CheckBiasText),
                            figure(archive::CheckRangeText),
                            verdict}
                    .join(QLatin1Char('\t')) +
                QStringLiteral("\r\n");
    }
    return text.toStdString();
}

}  // namespace

ExitCode ListChecks(archive::ArchiveStore& store, Format format,
                    const std::optional<QString>& output, const Console& console) {
    // Reading comes before Emit, so a failed read leaves the output untouched.
    const auto checks = archive::ReadChecks(store, {});
    if (!checks.ok()) return Failed(console, checks.error());
    // Any format but JSON, CSV included, gives the table.
    return Emit(console, output,
                format == Format::Json ? Json(checks.value()) : Text(checks.value()));
}

}  // namespace cli
