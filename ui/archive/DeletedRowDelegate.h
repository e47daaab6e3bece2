// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the lines of deleted downloads greyed and struck through, so they
// stand apart when the list shows them too.
#include <QStyledItemDelegate>

namespace archive::ui {

class DeletedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Public for the tests: the look of the cell at index.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace archive::ui
