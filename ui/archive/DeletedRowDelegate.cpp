// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/DeletedRowDelegate.h"

#include "archive/DownloadListModel.h"

namespace archive::ui {

// Starts from the base class's style and, for a row the model marks as deleted, strikes the font
// through and takes the palette's disabled text colours.
void DeletedRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(DownloadListModel::DeletedRole).toBool()) return;
    option->font.setStrikeOut(true);
    option->palette.setColor(QPalette::Text,
                             option->palette.color(QPalette::Disabled, QPalette::Text));
    // Selected cells are drawn with this role, so without it selecting a deleted row would hide
    // its grey.
    option->palette.setColor(QPalette::HighlightedText,
                             option->palette.color(QPalette::Disabled, QPalette::HighlightedText));
}

}  // namespace archive::ui
