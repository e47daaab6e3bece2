// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/BlocksDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "archive/CheckText.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/archive/BlockDialog.h"

namespace archive::ui {

// The table is a view of blocks() and is not edited in place. Adding and changing go through a
// BlockDialog, whose result save() writes to the archive; the table changes only when the read
// that follows a successful write arrives in listed().
BlocksDialog::BlocksDialog(ArchiveWorker& worker, QWidget* parent)
    : BlockListDialog(worker, parent), table_(new QTableWidget(0, 8, this)) {
    setWindowTitle(tr("Меры твёрдости"));
    table_->setHorizontalHeaderLabels({tr("Обозначение"), tr("Шкала"), tr("Значение"),
                                       tr("U (k = 2)"), tr("±E"), tr("R"), tr("Сертификат"),
                                       tr("Действует до")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    add_ = buttons->addButton(tr("Добавить…"), QDialogButtonBox::ActionRole);
    change_ = buttons->addButton(tr("Изменить…"), QDialogButtonBox::ActionRole);
    change_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    connect(add_, &QPushButton::clicked, this, &BlocksDialog::addBlock);
    connect(change_, &QPushButton::clicked, this, &BlocksDialog::changeBlock);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { change_->setEnabled(table_->currentRow() >= 0); });
    // The signal's row and column are dropped; changeBlock() works from the table's current row,
    // just as it does for the button.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &BlocksDialog::changeBlock);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 320);
    reload();
}

void BlocksDialog::listed() {
    table_->setRowCount(static_cast<int>(blocks().size()));
    // Row n shows blocks()[n], and changeBlock() relies on this, so sorting the table itself would
    // open the wrong block.
    for (int row = 0; row < table_->rowCount(); ++row) {
        // The cells must come in the order of the header labels, and no more than the eight
        // columns the table was made with.
        const QStringList cells =
            BlockFields(blocks()[static_cast<size_t>(row)], QStringLiteral("dd.MM.yyyy"));
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
    // The new list may be shorter and take the current row away, so the button is set again here
    // and does not depend on a selection signal.
    change_->setEnabled(table_->currentRow() >= 0);
}

void BlocksDialog::addBlock() {
    std::set<std::string> registered;
    // These are the ids as last read, so the form can only turn down a duplicate that this list
    // already knows.
    for (const ReferenceBlock& each : blocks()) registered.insert(each.id);
    BlockDialog form(std::move(registered), this);
    if (form.exec() == QDialog::Accepted) save(*form.block());
}

void BlocksDialog::changeBlock() {
    const int row = table_->currentRow();
    // A guard for a missing current row, which is -1, and for a row beyond the list.
    if (row < 0 || row >= static_cast<int>(blocks().size())) return;
    // The form copies the block into its fields while it is constructed and keeps no reference to
    // it, so a read that replaces blocks() while exec() runs does not disturb it.
    BlockDialog form(blocks()[static_cast<size_t>(row)], this);
    if (form.exec() == QDialog::Accepted) save(*form.block());
}

void BlocksDialog::save(const ReferenceBlock& block) {
    // A write counts as awaited too, so settled() is false until it is answered.
    ++awaited_;
    worker_.post<Outcome<Done>>(
        this, ArchiveWorker::Kind::Write,
        [block](ArchiveStore& store) { return store.saveBlock(block); },
        [this](const Outcome<Done>& saved) {
            --awaited_;
            if (!saved.ok()) return emit failed(saved.error().Message());
            // On success the read is requested within the same callback, so awaited_ rises again
            // before control returns. A failed write leaves the table as it was.
            reload();
        });
}

}  // namespace archive::ui
