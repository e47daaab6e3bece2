// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed texts that the on-screen report and the printout share, in the
// program's language, Windows-1251.
#include <string>

namespace results {

// "Число измерений, проведенных прибором : "
std::string CountLabel();
// "    Среднее значение : "
std::string AverageLabel();
// "Дата : ", before the date of inspection
std::string DateLabel();

}  // namespace results
