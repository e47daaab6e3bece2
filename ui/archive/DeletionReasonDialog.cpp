// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/DeletionReasonDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PlainText.h"

namespace archive::ui {

// Builds a modal question with a reason field and OK and Cancel buttons, and keeps OK disabled
// until the field holds more than blanks. AskDeletionReason runs it and turns the outcome into an
// optional string. The button state, the check on acceptance and the returned text all go through
// reason(), so they agree on what counts as empty.
DeletionReasonDialog::DeletionReasonDialog(const QString& question, QWidget* parent)
    : QDialog(parent),
      reason_(new QPlainTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QCoreApplication::translate("DeletionReasonDialog", "Удаление из архива"));
    auto* label = new QLabel(this);
    ::ui::ShowPlain(*label, question);
    label->setWordWrap(true);
    auto* prompt = new QLabel(
        QCoreApplication::translate(
            "DeletionReasonDialog",
            "Укажите причину удаления. Измерение останется в архиве с отметкой об удалении, "
            "причина будет записана в журнал."),
        this);
    prompt->setWordWrap(true);
    reason_->setTabChangesFocus(true);
    reason_->setFixedHeight(reason_->fontMetrics().height() * 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(prompt);
    layout->addWidget(reason_);
    layout->addWidget(buttons_);
    okButton()->setText(QCoreApplication::translate("DeletionReasonDialog", "Удалить"));
    // The field starts empty and textChanged comes only with an edit, so the first state is set by
    // hand.
    okButton()->setEnabled(false);
    connect(reason_, &QPlainTextEdit::textChanged, this,
            [this] { okButton()->setEnabled(!reason().isEmpty()); });
    // Tests the reason again, so acceptance from the button box does not rest on the button's
    // state alone.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (!reason().isEmpty()) accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

// Trimming makes a text of spaces or line breaks count as no reason.
QString DeletionReasonDialog::reason() const {
    return reason_->toPlainText().trimmed();
}

QPushButton* DeletionReasonDialog::okButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

// Cancelling or closing the dialog gives nullopt, which callers can tell from a reason.
std::optional<QString> AskDeletionReason(const QString& question, QWidget* parent) {
    DeletionReasonDialog dialog(question, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.reason();
}

}  // namespace archive::ui
