// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProtocolDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ui/LabDetailsDialog.h"
#include "ui/PlainText.h"
#include "ui/PlausibleRangesDialog.h"

namespace ui {

// Collects what a protocol is issued with and which output was asked for, PDF or printer. It works
// on its own copies of the lab's details and the plausible ranges, which two nested dialogs
// replace only when accepted; the other values stay in their widgets. After the dialog closes the
// caller reads everything back through details().
ProtocolDialog::ProtocolDialog(const documents::ProtocolDetails& details, QWidget* parent)
    : QDialog(parent),
      lab_(details.lab),
      plausible_(details.plausible),
      plausibleButton_(new QPushButton(tr("Правдоподобные диапазоны…"), this)),
      labSummary_(new QLabel(this)),
      method_(new QLineEdit(details.method, this)),
      checkPeriod_(new QSpinBox(this)),
      onlyWithValidCheck_(
          new QCheckBox(tr("Выпускать протокол только при действительной проверке прибора"), this)),
      pdf_(new QPushButton(tr("Сохранить PDF…"), this)),
      print_(new QPushButton(tr("Печать…"), this)) {
    setWindowTitle(tr("Протокол контроля твёрдости"));
    method_->setMinimumWidth(360);
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a period of
    // 365 days to 99. A stored value outside 1 to 366 is moved to the nearer end.
    checkPeriod_->setRange(1, 366);
    checkPeriod_->setValue(details.checkPeriodDays);
    onlyWithValidCheck_->setChecked(details.onlyWithValidCheck);
    checkPeriod_->setToolTip(
        tr("Проверка прибора по мере действительна столько дней, считая день проверки; 1 — только в "
           "день проверки."));
    auto* editLab = new QPushButton(tr("Реквизиты лаборатории…"), this);
    auto* buttons = new QDialogButtonBox(this);
    // Both buttons have the accept role, so either closes the dialog as accepted, and only output_
    // tells them apart.
    buttons->addButton(pdf_, QDialogButtonBox::AcceptRole);
    buttons->addButton(print_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Лаборатория:"), labSummary_);
    form->addRow(QString(), editLab);
    form->addRow(QString(), plausibleButton_);
    form->addRow(tr("Метод контроля:"), method_);
    form->addRow(tr("Проверка прибора действительна, дней:"), checkPeriod_);
    form->addRow(QString(), onlyWithValidCheck_);
    form->addRow(buttons);
    showLab();

    connect(editLab, &QPushButton::clicked, this, [this] {
        LabDetailsDialog dialog(lab_, this);
        if (dialog.exec() != QDialog::Accepted) return;
        lab_ = dialog.details();
        showLab();
    });
    connect(plausibleButton_, &QPushButton::clicked, this, [this] {
        PlausibleRangesDialog dialog(plausible_, this);
        if (dialog.exec() != QDialog::Accepted) return;
        // ranges() is empty while a row cannot be used; the ranges held so far are then kept.
        plausible_ = dialog.ranges().value_or(plausible_);
    });
    // The button box connected to the click in addButton, so accept() runs before this handler.
    // exec() returns only after the click is handled, with output_ set, but a slot on accepted()
    // would still see the earlier value.
    connect(pdf_, &QPushButton::clicked, this, [this] { output_ = ProtocolOutput::Pdf; });
    connect(print_, &QPushButton::clicked, this, [this] { output_ = ProtocolOutput::Printer; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ProtocolDialog::showLab() {
    ShowPlain(*labSummary_, lab_.organisation.isEmpty() ? tr("не указана") : lab_.organisation);
}

documents::ProtocolDetails ProtocolDialog::details() const {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of ProtocolDetails.
    return {lab_, method_->text().trimmed(), plausible_, checkPeriod_->value(),
            onlyWithValidCheck_->isChecked()};
}

}  // namespace ui
