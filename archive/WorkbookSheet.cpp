// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/WorkbookSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace archive::workbook {

namespace {

// Widest a column is made, in characters: a long description leaves the
// columns after it in sight.
constexpr int WidestColumn = 50;
// The most decimals a number format shows; readings with more have no
// value the report could show anyway.
constexpr int MostDecimals = 15;
// About as many as a number in the general format shows after its point.
constexpr int GeneralDecimals = 6;
// Wider than this the general format writes a number with an exponent.
constexpr double LargestWhole = 1e11;
// "2026-09-01 07:00:00"
constexpr int TimeWidth = 19;

// How many characters a number takes shown with these decimals.
int NumberWidth(double value, int decimals) {
    int width = value < 0 ? 2 : 1;
    for (double whole = std::min(std::abs(value), LargestWhole); whole >= 10; whole /= 10) ++width;
    return width + (decimals > 0 ? decimals + 1 : 0);
}

}  // namespace

double SpreadsheetTime(const QDateTime& time) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(time.date())) +
           time.time().msecsSinceStartOfDay() / 86400000.0;
}

Text TextOf(const QString& text) {
    return {text.toUtf8(), static_cast<int>(text.size())};
}

Formats::Formats(lxw_workbook* book)
    : book_(book), header_(workbook_add_format(book)), time_(workbook_add_format(book)) {
    format_set_bold(header_);
    format_set_num_format(time_, "yyyy-mm-dd hh:mm:ss");
}

lxw_format* Formats::decimals(std::optional<int> count) {
    if (!count) return nullptr;
    const int shown = std::min(*count, MostDecimals);
    lxw_format*& format = decimals_[shown];
    if (!format) {
        format = workbook_add_format(book_);
        const std::string pattern =
            shown > 0 ? "0." + std::string(static_cast<size_t>(shown), '0') : "0";
        format_set_num_format(format, pattern.c_str());
    }
    return format;
}

Sheet::Sheet(lxw_workbook* book, const QString& name, const QStringList& header, Formats& formats)
    : sheet_(workbook_add_worksheet(book, name.toUtf8().constData())),
      formats_(formats),
      widths_(static_cast<size_t>(header.size()), 0) {
    for (int column = 0; column < header.size(); ++column) {
        note(worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(column),
                                    header[column].toUtf8().constData(), formats.header()));
        widen(column, static_cast<int>(header[column].size()));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
}

void Sheet::text(int column, const Text& text) {
    if (text.utf8.isEmpty()) return;
    note(worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(column), text.utf8.constData(),
                                nullptr));
    widen(column, text.width);
}

void Sheet::number(int column, double value) {
    write(column, value, NumberWidth(value, 0), nullptr);
}

void Sheet::time(int column, double time) {
    write(column, time, TimeWidth, formats_.time());
}

void Sheet::decimal(int column, double value, std::optional<int> decimals) {
    write(column, value, NumberWidth(value, decimals.value_or(GeneralDecimals)),
          formats_.decimals(decimals));
}

void Sheet::finish() {
    const auto last = static_cast<lxw_col_t>(widths_.size() - 1);
    for (lxw_col_t column = 0; column <= last; ++column)
        worksheet_set_column(sheet_, column, column, std::min(widths_[column] + 2, WidestColumn),
                             nullptr);
    worksheet_autofilter(sheet_, 0, 0, row_, last);
}

void Sheet::write(int column, double value, int width, lxw_format* format) {
    note(worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), value, format));
    widen(column, width);
}

void Sheet::note(lxw_error error) {
    if (refused_ == LXW_NO_ERROR) refused_ = error;
}

void Sheet::widen(int column, int width) {
    int& widest = widths_[static_cast<size_t>(column)];
    widest = std::max(widest, width);
}

}  // namespace archive::workbook
