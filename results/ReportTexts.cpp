// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportTexts.h"

#include <QCoreApplication>

#include "text/Cp1251.h"

namespace results {

// Supplies the report's fixed labels, translated at each call and converted to Windows-1251.
std::string CountLabel() {
    return text::ToCp1251(
        QCoreApplication::translate("Report", "Число измерений, проведенных прибором : "));
}

std::string AverageLabel() {
    return text::ToCp1251(QCoreApplication::translate("Report", "    Среднее значение : "));
}

// BuildReport appends the date directly, so the trailing blank separates the two.
std::string DateLabel() {
    return text::ToCp1251(QCoreApplication::translate("Report", "Дата : "));
}

}  // namespace results
