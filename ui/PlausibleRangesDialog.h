// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Правдоподобные диапазоны": the lab's table of the values each scale can
// plausibly show (archive/PlausibleRange), reached from the protocol dialog
// beside the lab's details. A row that cannot be used is named under the
// table and keeps the dialog from being accepted.
#include <QDialog>
#include <optional>

#include "archive/PlausibleRange.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {

class PlausibleRangesDialog : public QDialog {
    Q_OBJECT

public:
    enum Column { Prefix, Lower, Upper, ColumnCount };

    explicit PlausibleRangesDialog(const archive::PlausibleRanges& ranges,
                                   QWidget* parent = nullptr);

    // The table as typed; none while a row cannot be used.
    std::optional<archive::PlausibleRanges> ranges() const;

    QTableWidget* table() const { return table_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* defaultsButton() const { return defaults_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* problemLabel() const { return problem_; }

private:
    void fill(const archive::PlausibleRanges& ranges);
    archive::PlausibleRanges typed() const;
    void check();

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* defaults_;
    QPushButton* ok_ = nullptr;
    QLabel* problem_;
};

}  // namespace ui
