// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportTexts.h"

#include "text/Cp1251.h"

namespace results {

const std::string& CountLabel() {
    static const std::string text = text::Cp1251("Число измерений, проведенных прибором : ");
    return text;
}

const std::string& AverageLabel() {
    static const std::string text = text::Cp1251("    Среднее значение : ");
    return text;
}

const std::string& DateLabel() {
    static const std::string text = text::Cp1251("Дата : ");
    return text;
}

}  // namespace results
