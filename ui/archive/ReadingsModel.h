// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readings of the statistics window, one line each, those outside their
// tolerance in red. Cells are made when a view asks for them, so a window
// over a million readings costs no more than the lines in sight.
#include <QAbstractTableModel>
#include <vector>

#include "archive/Download.h"

namespace archive::ui {

class ReadingsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Time, Number, Scale, Value, ColumnCount };

    // The model reads these vectors, which must outlive it: the downloads,
    // all their results in order, and for each result its download's index.
    ReadingsModel(const std::vector<Download>& downloads, const std::vector<StoredResult>& results,
                  const std::vector<size_t>& downloadOf, QObject* parent = nullptr);

    // One flag per result, as Judge gives them.
    void setOutside(std::vector<bool> outside);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const std::vector<Download>& downloads_;
    const std::vector<StoredResult>& results_;
    const std::vector<size_t>& downloadOf_;
    std::vector<bool> outside_;
};

}  // namespace archive::ui
