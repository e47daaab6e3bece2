// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/ReasonDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PlainText.h"

namespace archive::ui {

namespace {

// Asks for a reason in words suited to the action: deleting, restoring, or changing after a
// protocol was issued. WordingFor() picks the title, prompt and button text, the constructor puts
// them into one common layout, and AskReason() runs the dialog and returns the reason or nothing.
// reason() is the single measure of an empty answer, used for the button, for acceptance and for
// the result.
struct Wording {
    QString title;
    QString prompt;
    QString action;
};

Wording WordingFor(ReasonFor what) {
    switch (what) {
        case ReasonFor::Deleting:
            return {QCoreApplication::translate("ReasonDialog", "Удаление из архива"),
                    QCoreApplication::translate(
                        "ReasonDialog",
                        "Укажите причину удаления. Измерение останется в архиве с отметкой об "
                        "удалении, причина будет записана в журнал."),
                    QCoreApplication::translate("ReasonDialog", "Удалить")};
        case ReasonFor::Restoring:
            return {
                QCoreApplication::translate("ReasonDialog", "Восстановление в списке"),
                QCoreApplication::translate(
                    "ReasonDialog", "Укажите причину восстановления. Она будет записана в журнал."),
                QCoreApplication::translate("ReasonDialog", "Восстановить")};
        // Leaves the switch for the return below it, so the function has a result on every path,
        // even for a value that is none of the enumerators.
        case ReasonFor::Changing:
            break;
    }
    return {QCoreApplication::translate("ReasonDialog", "Изменение после выпуска протокола"),
            QCoreApplication::translate(
                "ReasonDialog",
                "Укажите причину изменения. Она будет записана в журнал и в следующую редакцию "
                "протокола."),
            QCoreApplication::translate("ReasonDialog", "Изменить")};
}

}  // namespace

// The question and the prompt are separate labels: the first is the caller's text and is shown as
// plain text, the second is fixed by what.
ReasonDialog::ReasonDialog(ReasonFor what, const QString& question, QWidget* parent)
    : QDialog(parent),
      reason_(new QPlainTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    const Wording wording = WordingFor(what);
    setWindowTitle(wording.title);
    auto* label = new QLabel(this);
    ::ui::ShowPlain(*label, question);
    label->setWordWrap(true);
    auto* prompt = new QLabel(wording.prompt, this);
    prompt->setWordWrap(true);
    // Tab moves on to the buttons instead of typing a tab into the reason.
    reason_->setTabChangesFocus(true);
    reason_->setFixedHeight(reason_->fontMetrics().height() * 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(prompt);
    layout->addWidget(reason_);
    layout->addWidget(buttons_);
    okButton()->setText(wording.action);
    // No textChanged comes before the first edit, so the empty field's state is set here.
    okButton()->setEnabled(false);
    connect(reason_, &QPlainTextEdit::textChanged, this,
            [this] { okButton()->setEnabled(!reason().isEmpty()); });
    // Closes the dialog only with a reason, even if acceptance is signalled while the field is
    // blank.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (!reason().isEmpty()) accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

// A text of blanks alone trims to an empty string and so is no reason.
QString ReasonDialog::reason() const {
    return reason_->toPlainText().trimmed();
}

QPushButton* ReasonDialog::okButton() const {
    return buttons_->button(QDialogButtonBox::Ok);
}

// Blocks in a modal loop until the dialog closes. Cancel, Escape and closing the window all give
// nullopt, and the caller should then leave the action undone.
std::optional<QString> AskReason(ReasonFor what, const QString& question, QWidget* parent) {
    ReasonDialog dialog(what, question, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.reason();
}

}  // namespace archive::ui
