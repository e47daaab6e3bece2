// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProtocolDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QLineEdit* Edit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMinimumWidth(360);
    return edit;
}

}  // namespace

ProtocolDialog::ProtocolDialog(const ProtocolDetails& details, QWidget* parent)
    : QDialog(parent),
      organisation_(Edit(details.lab.organisation, this)),
      department_(Edit(details.lab.department, this)),
      address_(Edit(details.lab.address, this)),
      accreditation_(Edit(details.lab.accreditation, this)),
      logo_(Edit(details.lab.logoPath, this)),
      method_(Edit(details.method, this)),
      pdf_(new QPushButton(tr("Сохранить PDF…"), this)),
      print_(new QPushButton(tr("Печать…"), this)) {
    setWindowTitle(tr("Протокол контроля твёрдости"));

    auto* lab = new QGroupBox(tr("Реквизиты лаборатории"), this);
    auto* labForm = new QFormLayout(lab);
    labForm->addRow(tr("Организация:"), organisation_);
    labForm->addRow(tr("Подразделение:"), department_);
    labForm->addRow(tr("Адрес:"), address_);
    labForm->addRow(tr("Аттестат аккредитации №:"), accreditation_);
    auto* logoRow = new QHBoxLayout;
    auto* chooseLogo = new QPushButton(tr("Выбрать…"), lab);
    logoRow->addWidget(logo_, 1);
    logoRow->addWidget(chooseLogo);
    labForm->addRow(tr("Логотип:"), logoRow);

    auto* method = new QFormLayout;
    method->addRow(tr("Метод контроля:"), method_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(pdf_, QDialogButtonBox::AcceptRole);
    buttons->addButton(print_, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lab);
    layout->addLayout(method);
    layout->addWidget(buttons);

    connect(pdf_, &QPushButton::clicked, this, [this] { output_ = ProtocolOutput::Pdf; });
    connect(print_, &QPushButton::clicked, this, [this] { output_ = ProtocolOutput::Printer; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chooseLogo, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Логотип"), logo_->text(), tr("Рисунки (*.png *.jpg *.jpeg *.bmp *.svg)"));
        if (!path.isEmpty()) logo_->setText(path);
    });
}

ProtocolDetails ProtocolDialog::details() const {
    return {{organisation_->text().trimmed(), department_->text().trimmed(),
             address_->text().trimmed(), accreditation_->text().trimmed(), logo_->text().trimmed()},
            method_->text().trimmed()};
}

}  // namespace ui
