// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Проверка по мере": which registered block the tester is checked on, read
// on the archive's worker. Without a block registered it says so and offers
// "Меры твёрдости…"; a block whose certificate has ended cannot be chosen.
#include <QDate>
#include <functional>
#include <optional>

#include "ui/archive/BlockListDialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace archive::ui {

class BlockChoiceDialog : public BlockListDialog {
    Q_OBJECT

public:
    // registerBlocks: opens "Меры твёрдости", after which the list is read again.
    BlockChoiceDialog(ArchiveWorker& worker, const QDate& today,
                      std::function<void()> registerBlocks, QWidget* parent = nullptr);

    // The block chosen; none while none usable is.
    std::optional<ReferenceBlock> block() const;

    QListWidget* list() const { return list_; }
    QLabel* noteLabel() const { return note_; }
    QPushButton* checkButton() const { return check_; }
    QPushButton* blocksButton() const { return blocks_; }

private:
    void listed() override;
    void chosenChanged();

    QDate today_;
    QListWidget* list_;
    QLabel* note_;
    QPushButton* check_;
    QPushButton* blocks_;
};

}  // namespace archive::ui
