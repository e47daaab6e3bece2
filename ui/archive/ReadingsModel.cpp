// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ReadingsModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include "archive/Statistics.h"
#include "text/Cp1251.h"

namespace archive::ui {

namespace {

// Presents results held elsewhere as a flat, read-only table and keeps only one flag per row of
// its own. data() finds the result by row, reaches its download through downloadOf_ and formats
// the cell on request. setOutside() replaces the flags and tells the views to repaint, which
// changes ink and paper but not the text.
const QColor OutsideInk(150, 0, 0);
const QColor OutsidePaper(255, 215, 215);

}  // namespace

// The vectors are kept by reference, and the flags are sized from results as it stands now. Fill
// the vectors first and leave their sizes alone afterwards: the model announces no added or
// removed rows.
ReadingsModel::ReadingsModel(const std::vector<Download>& downloads,
                             const std::vector<StoredResult>& results,
                             const std::vector<size_t>& downloadOf, QObject* parent)
    : QAbstractTableModel(parent),
      downloads_(downloads),
      results_(results),
      downloadOf_(downloadOf),
      outside_(results.size(), false) {}

// Resizing keeps one flag per result whatever length comes in: missing flags count as inside the
// tolerance, extra ones are dropped. data() relies on this when it indexes outside_ without a
// check.
void ReadingsModel::setOutside(std::vector<bool> outside) {
    outside_ = std::move(outside);
    outside_.resize(results_.size(), false);
    // With no results the last row would be -1, which makes no valid index.
    if (!results_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// A valid parent is a cell, and cells in a table have no children.
int ReadingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

int ReadingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReadingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<size_t>(index.row());
    const StoredResult& result = results_[row];
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Time:
                    // With downloadOf_ {0, 0, 1}, rows 0 and 1 show the time of the first download
                    // and row 2 that of the second.
                    return downloads_[downloadOf_[row]].localTime.toString(
                        QStringLiteral("dd.MM.yyyy hh:mm"));
                case Number:
                    return result.number;
                case Scale:
                    return text::FromCp1251(result.scaleName);
                case Value:
                    return QString::fromStdString(FormatScaleValue(
                        ScaleValue(result.reading, result.decimals), result.decimals));
                default:
                    return {};
            }
        case Qt::TextAlignmentRole:
            if (index.column() == Value || index.column() == Number)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::BackgroundRole:
            // An empty value leaves the view's own colours in place, including alternating rows.
            return outside_[row] ? QVariant(QBrush(OutsidePaper)) : QVariant();
        case Qt::ForegroundRole:
            return outside_[row] ? QVariant(QBrush(OutsideInk)) : QVariant();
        default:
            return {};
    }
}

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Time:
            return QCoreApplication::translate("ReadingsModel", "Загрузка");
        case Number:
            return QCoreApplication::translate("ReadingsModel", "№");
        case Scale:
            return QCoreApplication::translate("ReadingsModel", "Шкала");
        case Value:
            return QCoreApplication::translate("ReadingsModel", "Значение");
        default:
            return {};
    }
}

}  // namespace archive::ui
