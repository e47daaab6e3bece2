// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed texts that the on-screen report and the printout share, Windows-1251.
#include <string>

namespace results {

// "Число измерений, проведенных прибором : "
const std::string& CountLabel();
// "    Среднее значение : "
const std::string& AverageLabel();
// "Дата : ", before the date of inspection
const std::string& DateLabel();

}  // namespace results
