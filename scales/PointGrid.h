// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale editor's point grid and the editor state its point commands
// change, as seen by code that needs no widget: the editor's commands work on
// these interfaces, the editor window implements them with its controls and
// the tests with plain memory.
#include <cstdint>
#include <string>

namespace scales {

// Two columns of cell texts, column 0 the HL reading, column 1 the reading
// in the scale; one row per point, 1 to 16 rows (a scale record's points).
class PointGrid {
public:
    virtual ~PointGrid() = default;

    virtual int RowCount() const = 0;
    // A value below 1 gives 1, above 16 gives 16. Rows are added and removed at the end; an
    // added row starts with empty texts.
    virtual void SetRowCount(int rows) = 0;

    // Windows-1251 texts; col 0 or 1, row below RowCount().
    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;

    // The grid's option set: the default set, or the default set plus
    // editing of the cells in place.
    virtual bool Editing() const = 0;
    virtual void SetEditing(bool on) = 0;
};

// The editor as adding and deleting points reach it.
class PointEditor {
public:
    virtual ~PointEditor() = default;

    virtual PointGrid& Grid() = 0;
    // Whether the editor holds points: 1 when row 0 holds a point. With two or
    // more rows every row holds one; only a single row can be empty.
    virtual int32_t& HasPoints() = 0;
    // The point-count box.
    virtual void SetPointCountText(const std::string& text) = 0;
};

}  // namespace scales
