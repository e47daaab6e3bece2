// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PointGridWidget.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

#include "instrument/ScaleRecord.h"
#include "text/Cp1251.h"
#include "ui/Cp1251Validator.h"
#include "ui/Fonts.h"

namespace {

// The in-place editor refuses what a cell's Windows-1251 text cannot hold.
class Cp1251CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new ui::Cp1251Validator(line));
        return editor;
    }
};

constexpr QAbstractItemView::EditTriggers InPlaceEditing = QAbstractItemView::DoubleClicked |
                                                           QAbstractItemView::EditKeyPressed |
                                                           QAbstractItemView::AnyKeyPressed;

}  // namespace

PointGridWidget::PointGridWidget(QWidget* parent) : QTableWidget(1, 2, parent) {
    setFont(ui::SansSerif(11, true));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setColumnWidth(0, ColumnWidth);
    setColumnWidth(1, ColumnWidth);
    // Tab leaves the grid for the next control, as it does from any other.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setItemDelegate(new Cp1251CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first cell is current from the start, shown by its focus frame;
    // selecting it as well would paint it as a selected range.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int PointGridWidget::RowCount() const {
    return rowCount();
}

void PointGridWidget::SetRowCount(int rows) {
    // Removed rows take their texts with them, so added rows start empty.
    // The view moves a current cell whose row is removed to the row above
    // the removed ones, the new last row, and reports the move.
    setRowCount(std::clamp(rows, 1, instrument::MaxPoints));
}

std::string PointGridWidget::Cell(int col, int row) const {
    const QTableWidgetItem* cell = item(row, col);
    return cell ? text::ToCp1251(cell->text()) : std::string();
}

void PointGridWidget::SetCell(int col, int row, const std::string& text) {
    if (QTableWidgetItem* cell = item(row, col))
        cell->setText(text::FromCp1251(text));
    else
        setItem(row, col, new QTableWidgetItem(text::FromCp1251(text)));
}

bool PointGridWidget::Editing() const {
    return editTriggers() != QAbstractItemView::NoEditTriggers;
}

void PointGridWidget::SetEditing(bool on) {
    setEditTriggers(on ? InPlaceEditing : QAbstractItemView::NoEditTriggers);
}
