// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/SpreadsheetCell.h"

namespace archive {

bool ReadsAsFormula(std::string_view cell) {
    // The empty test must come first, because front() on an empty view is undefined.
    return !cell.empty() &&
           std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

std::string TextCell(std::string_view cell) {
    // "=1+2" becomes "'=1+2", while "12" stays unchanged.
    return ReadsAsFormula(cell) ? "'" + std::string(cell) : std::string(cell);
}

}  // namespace archive
