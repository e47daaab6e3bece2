// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArchiveChecks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "cli/ArchiveArguments.h"
#include "text/Cp1251.h"

namespace cli {

namespace {

struct Check {
    archive::Download download;
    std::optional<archive::ReferenceBlock> block;  // none: the archive no longer has it
    std::optional<archive::CheckOutcome> outcome;  // none: no reading of the block's scale
};

QJsonValue Figure(const std::optional<archive::CheckOutcome>& outcome,
                  std::string (*text)(const archive::CheckOutcome&, char)) {
    return outcome ? QJsonValue(QString::fromStdString(text(*outcome, '.'))) : QJsonValue();
}

std::string Json(const std::vector<Check>& checks) {
    QJsonArray list;
    for (const Check& c : checks) {
        const archive::Instrument& used = c.download.conditions.instrument;
        list.append(QJsonObject{
            {"id", *c.download.id},
            {"time", JsonTime(c.download.localTime)},
            {"utc", JsonTime(c.download.utcTime)},
            {"block", text::FromCp1251(c.download.checkBlock)},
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

std::string Text(const std::vector<Check>& checks) {
    QString text = QCoreApplication::translate(
                       "viran3k-cli",
                       "Номер\tВремя\tМера\tШкала\tПрибор\tПоказаний\tСреднее\tСмещение\tРазмах\t"
                       "Итог") +
                   QStringLiteral("\r\n");
    const QString dash = QStringLiteral("—");
    for (const Check& c : checks) {
        const auto figure = [&](std::string (*of)(const archive::CheckOutcome&, char)) {
            return c.outcome ? QString::fromStdString(of(*c.outcome, '.')) : dash;
        };
        const QString verdict = c.block
                                    ? archive::CheckVerdictText(c.outcome && c.outcome->passed)
                                    : QCoreApplication::translate("viran3k-cli", "мера неизвестна");
        text += QStringList{QString::number(*c.download.id),
                            TextTime(c.download.localTime),
                            text::FromCp1251(c.download.checkBlock),
                            c.block ? text::FromCp1251(c.block->scaleName) : dash,
                            archive::InstrumentText(c.download.conditions.instrument),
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
    std::vector<Check> checks;
    std::map<std::string, std::optional<archive::ReferenceBlock>> blocks;
    std::optional<archive::ListPosition> after;
    for (;;) {
        const auto page = store.list({.checks = true}, after, 1000);
        if (!page.ok()) return Failed(console, page.error());
        for (const archive::DownloadSummary& summary : page.value()) {
            auto loaded = store.load(summary.id);
            if (!loaded.ok()) return Failed(console, loaded.error());
            if (!blocks.contains(summary.checkBlock)) {
                const auto block = store.block(summary.checkBlock);
                if (!block.ok()) return Failed(console, block.error());
                blocks[summary.checkBlock] = block.value();
            }
            Check check{std::move(loaded.value()), blocks[summary.checkBlock], std::nullopt};
            if (check.block)
                check.outcome = archive::OutcomeOf(*check.block, check.download.results);
            checks.push_back(std::move(check));
        }
        if (page.value().size() < 1000u) break;
        after = page.value().back().position();
    }
    return Emit(console, output, format == Format::Json ? Json(checks) : Text(checks));
}

}  // namespace cli
