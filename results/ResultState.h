// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a download leaves behind for saving and printing.
#include <cstdint>
#include <string>
#include <vector>

namespace results {

// The texts of the description, operator and date edits, Windows-1251.
struct ReportEdits {
    std::string description;     // "Описание"
    std::string operatorName;    // "Оператор"
    std::string inspectionDate;  // "Дата контроля"
};

// The formatted result lines of a download, one per record received and in
// the order received. There is no upper limit: every record has its line.
struct ResultTable {
    std::vector<std::string> ResultLines;  // Windows-1251
    int32_t ResultCount = 0;               // the number of lines
};

// The summary texts of a download, Windows-1251; empty before the first one.
struct Summary {
    std::string AverageText;  // "218.2 HB; 46.83 HRC" (ExactMean); "-" when no complete record came
    std::string CountText;    // the count as received; "-" when fewer than 4 count bytes came
};

}  // namespace results
