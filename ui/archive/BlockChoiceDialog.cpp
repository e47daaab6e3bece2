// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/BlockChoiceDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/CheckText.h"

namespace archive::ui {

// The constructor asks for the blocks through the inherited reload(); the answer comes to
// listed(), which fills the list, and chosenChanged() then sets the note and the button. Whether a
// row may be used is decided in block() alone, and the button, the double click and the caller all
// go by it.
BlockChoiceDialog::BlockChoiceDialog(ArchiveWorker& worker, const QDate& today,
                                     std::function<void()> registerBlocks, QWidget* parent)
    : BlockListDialog(worker, parent),
      today_(today),
      list_(new QListWidget(this)),
      note_(new QLabel(this)) {
    setWindowTitle(tr("Проверка по мере"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    check_ = buttons->addButton(tr("Читать результаты"), QDialogButtonBox::AcceptRole);
    check_->setDefault(true);
    blocks_ = buttons->addButton(tr("Меры твёрдости…"), QDialogButtonBox::ActionRole);
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Мера, на которой проверяется прибор:"), this));
    layout->addWidget(list_);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    connect(list_, &QListWidget::currentRowChanged, this, &BlockChoiceDialog::chosenChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click on a block whose certificate has ended leaves the dialog open, with the
        // note saying why.
        if (block()) accept();
    });
    connect(blocks_, &QPushButton::clicked, this,
            [this, registerBlocks = std::move(registerBlocks)] {
                // The list is read again as soon as registerBlocks returns, so it has to return
                // only after the registering is finished for new blocks to appear.
                registerBlocks();
                reload();
            });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 300);
    // reload() goes first because it marks a read as awaited: settled() is then false, and
    // chosenChanged() does not report an empty archive before the answer is in.
    reload();
    chosenChanged();
}

void BlockChoiceDialog::listed() {
    list_->clear();
    for (const ReferenceBlock& each : blocks()) list_->addItem(BlockText(each));
    if (!blocks().empty()) list_->setCurrentRow(0);
    // Needed for an empty list, where no row is selected above. It also settles the note after any
    // row signals sent while the list was cleared and refilled.
    chosenChanged();
}

std::optional<ReferenceBlock> BlockChoiceDialog::block() const {
    const int row = list_->currentRow();
    // The list shows blocks() in the same order, so the row is the index; it is -1 when nothing is
    // selected. The upper bound matters while listed() clears the list, as blocks() is then
    // already the new one.
    if (row < 0 || row >= static_cast<int>(blocks().size())) return std::nullopt;
    const ReferenceBlock& chosen = blocks()[static_cast<size_t>(row)];
    if (!CertificateValidOn(chosen, today_)) return std::nullopt;
    return chosen;
}

void BlockChoiceDialog::chosenChanged() {
    const int row = list_->currentRow();
    QString note;
    // In the second branch the row is valid yet block() is empty, which leaves the certificate as
    // the only cause. Reading validUntil there relies on CertificateValidOn refusing no block that
    // lacks an end date.
    if (settled() && blocks().empty())
        note = tr("В архиве нет мер твёрдости. Зарегистрируйте меру: «Меры твёрдости…».");
    else if (row >= 0 && row < static_cast<int>(blocks().size()) && !block())
        note = tr("Сертификат меры %1 действовал до %2: проверка на ней не проводится.")
                   .arg(BlockText(blocks()[static_cast<size_t>(row)]),
                        blocks()[static_cast<size_t>(row)].validUntil->toString(
                            QStringLiteral("dd.MM.yyyy")));
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    check_->setEnabled(block().has_value());
}

}  // namespace archive::ui
