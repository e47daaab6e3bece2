// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A workbook's sheet as the export fills it, over libxlsxwriter: written a
// row at a time under a frozen header row, with a filter over header and
// rows and each column as wide as its widest cell (up to a limit); numbers
// in a format by their decimals, times as dates.
#include <xlsxwriter.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace archive::workbook {

// Spreadsheets count days from 30 December 1899, the time of day as the
// day's fraction; the time is the wall clock the inspector saw.
double SpreadsheetTime(const QDateTime& time);

// A text cell's bytes and how many characters it shows.
struct Text {
    QByteArray utf8;
    int width = 0;
};
Text TextOf(const QString& text);

// The formats the cells use, each made once: the header's, the time's, and
// a number's with each count of decimals ("0", "0.0", "0.00" ...).
class Formats {
public:
    explicit Formats(lxw_workbook* book);
    lxw_format* header() const { return header_; }
    lxw_format* time() const { return time_; }
    // None: the spreadsheet's general format.
    lxw_format* decimals(std::optional<int> count);

private:
    lxw_workbook* book_;
    lxw_format* header_;
    lxw_format* time_;
    std::map<int, lxw_format*> decimals_;
};

class Sheet {
public:
    // name: one the workbook takes (workbook_validate_sheet_name).
    Sheet(lxw_workbook* book, const QString& name, const QStringList& header, Formats& formats);

    void nextRow() { ++row_; }
    // Nothing for an empty text: the cell stays empty.
    void text(int column, const Text& text);
    // Integers: in the general format.
    void number(int column, double value);
    void time(int column, double time);
    // Shown with these decimals; none: as the general format shows it.
    void decimal(int column, double value, std::optional<int> decimals);

    // The first cell the library refused (a text longer than a cell
    // holds), if any: the workbook would lack it.
    lxw_error refused() const { return refused_; }

    // The widths, and the filter over the header and every row.
    void finish();

private:
    void write(int column, double value, int width, lxw_format* format);
    void note(lxw_error error);
    void widen(int column, int width);

    lxw_worksheet* sheet_;
    Formats& formats_;
    lxw_row_t row_ = 0;
    std::vector<int> widths_;
    lxw_error refused_ = LXW_NO_ERROR;
};

}  // namespace archive::workbook
