// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that end up in a spreadsheet's cells (the CSV export, the
// statistics for the clipboard or from the command line): a text as typed
// or as the tester sent it must read as text there, never run as a formula.
#include <string>
#include <string_view>

namespace archive {

// A spreadsheet takes a cell beginning with = + - @, a tab or a carriage
// return for a formula.
bool ReadsAsFormula(std::string_view cell);

// The cell as it is, or after an apostrophe when it would read as a
// formula: the spreadsheet then shows it as the text it is.
std::string TextCell(std::string_view cell);

}  // namespace archive
