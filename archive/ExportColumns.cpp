// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ExportColumns.h"

#include <QCoreApplication>

#include "archive/BatchVerdict.h"
#include "archive/ConditionsText.h"
#include "archive/VerdictText.h"
#include "text/Cp1251.h"

namespace archive {

// Each text's place is its ResultColumn value, so a column added to the enum needs its text at the
// same place here. One left out would still compile: the later headers would move up by one and
// the last would be empty.
std::array<QString, ResultColumnCount> ResultColumnNames() {
    // The context is the CSV export's, which named them first.
    return {
        QCoreApplication::translate("CsvExport", "Номер"),
        QCoreApplication::translate("CsvExport", "Шкала"),
        QCoreApplication::translate("CsvExport", "Значение"),
        QCoreApplication::translate("CsvExport", "Отсчёт"),
        QCoreApplication::translate("CsvExport", "Знаков после запятой"),
        QCoreApplication::translate("CsvExport", "Время"),
        QCoreApplication::translate("CsvExport", "Описание"),
        QCoreApplication::translate("CsvExport", "Оператор"),
        QCoreApplication::translate("CsvExport", "Дата контроля"),
        QCoreApplication::translate("CsvExport", "Объект"),
        QCoreApplication::translate("CsvExport", "Нижняя граница"),
        QCoreApplication::translate("CsvExport", "Верхняя граница"),
        QCoreApplication::translate("CsvExport", "Заключение по показанию"),
        QCoreApplication::translate("CsvExport", "Заключение по партии"),
        QCoreApplication::translate("CsvExport", "Идентификатор"),
        QCoreApplication::translate("CsvExport", "Номер протокола"),
        QCoreApplication::translate("CsvExport", "Материал"),
        QCoreApplication::translate("CsvExport", "Тип ударного устройства"),
        QCoreApplication::translate("CsvExport", "Направление удара"),
        QCoreApplication::translate("CsvExport", "Нормативный документ"),
        QCoreApplication::translate("CsvExport", "Состояние поверхности"),
        QCoreApplication::translate("CsvExport", "Прибор"),
        QCoreApplication::translate("CsvExport", "Температура, °C"),
    };
}

// The fields are filled by position and are all QString, so two swapped entries would compile
// unnoticed.
DownloadTexts TextsOf(const Download& download) {
    return {text::FromCp1251(download.description), text::FromCp1251(download.operatorName),
            text::FromCp1251(download.inspectionDate),
            download.object ? text::FromCp1251(download.object->designation) : QString(),
            VerdictText(VerdictOf(download))};
}

// Entry i belongs to column MaterialColumn + i, six in all (21 - 16 + 1). Direction and instrument
// are not plain typed bytes and get their words from functions of their own.
std::array<QString, ConditionTextColumns> ConditionTexts(const TestConditions& conditions) {
    return {text::FromCp1251(conditions.material), text::FromCp1251(conditions.impactDevice),
            DirectionText(conditions.direction),   text::FromCp1251(conditions.standard),
            text::FromCp1251(conditions.surface),  InstrumentText(conditions.instrument)};
}

QByteArray ExportLimitText(const std::optional<double>& limit, char decimalMark) {
    if (!limit) return {};
    // Fifteen significant digits give back a typed decimal without its binary remainder: 0.1 stays
    // "0.1", where 17 digits would show 0.10000000000000001. QByteArray::number writes a point
    // whatever the locale, so the replacement finds it: 45.5 with ',' gives "45,5".
    return QByteArray::number(*limit, 'g', 15).replace('.', decimalMark);
}

QString ReadingVerdictText(const Verdicts& verdicts, std::size_t index) {
    // Checked first, since an unjudged reading would otherwise still be worded as within or
    // outside. The index is not checked against the size, so it must be that of a result the
    // verdicts were made for.
    if (!verdicts.judged[index]) return {};
    return VerdictText(verdicts.outside[index] ? Verdict::Outside : Verdict::Within);
}

}  // namespace archive
