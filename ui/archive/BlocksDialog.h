// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Меры твёрдости": the lab's reference blocks as registered in the archive,
// read and saved on its worker, with "Добавить…" and "Изменить…".
#include "ui/archive/BlockListDialog.h"

class QPushButton;
class QTableWidget;

namespace archive::ui {

class BlocksDialog : public BlockListDialog {
    Q_OBJECT

public:
    explicit BlocksDialog(ArchiveWorker& worker, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }

private:
    void listed() override;
    void addBlock();
    void changeBlock();
    void save(const ReferenceBlock& block);

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* change_;
};

}  // namespace archive::ui
