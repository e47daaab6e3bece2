// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LabDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace ui {

namespace {

// Edits a laboratory's details in a form filled from the given values; nothing is written back
// until the caller asks details() for the result. The prefix gets special care: typing is limited
// by a validator, a fixed one is read-only, and an unusable one is replaced by the value kept in
// given_.
QLineEdit* Edit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMinimumWidth(360);
    return edit;
}

}  // namespace

LabDetailsDialog::LabDetailsDialog(const archive::LabDetails& details, QWidget* parent)
    : QDialog(parent),
      organisation_(Edit(details.organisation, this)),
      department_(Edit(details.department, this)),
      address_(Edit(details.address, this)),
      accreditation_(Edit(details.accreditation, this)),
      logo_(Edit(details.logoPath, this)),
      prefix_(Edit(details.protocolPrefix, this)),
      given_(details) {
    setWindowTitle(tr("Реквизиты лаборатории"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Организация:"), organisation_);
    form->addRow(tr("Подразделение:"), department_);
    form->addRow(tr("Адрес:"), address_);
    form->addRow(tr("Аттестат аккредитации №:"), accreditation_);
    auto* logoRow = new QHBoxLayout;
    auto* chooseLogo = new QPushButton(tr("Выбрать…"), this);
    logoRow->addWidget(logo_, 1);
    logoRow->addWidget(chooseLogo);
    form->addRow(tr("Логотип:"), logoRow);
    prefix_->setMaxLength(archive::LongestProtocolPrefix);
    // Starts with a letter or digit of any alphabet; hyphens may follow. "ЛНК-" is let through so
    // that "ЛНК-2" can be typed, while "-ЛНК" is refused.
    prefix_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]+(-[\\p{L}\\p{N}]*)*"),
                           QRegularExpression::UseUnicodePropertiesOption),
        prefix_));
    // Numbers already issued carry this prefix, so it can be seen and copied but not edited.
    if (details.prefixFixed) {
        prefix_->setReadOnly(true);
        prefix_->setToolTip(tr("Префикс закреплён: под ним уже выпущены протоколы."));
    } else {
        prefix_->setToolTip(
            tr("Префикс номеров протоколов этой станции, например ЛНК2 для ЛНК2-0017. "
               "Первый выпущенный протокол закрепляет его."));
    }
    form->addRow(tr("Префикс номеров протоколов:"), prefix_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chooseLogo, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Логотип"), logo_->text(), tr("Рисунки (*.png *.jpg *.jpeg *.bmp *.svg)"));
        // A cancelled file dialog returns an empty path, and the logo chosen before stays.
        if (!path.isEmpty()) logo_->setText(path);
    });
}

archive::LabDetails LabDetailsDialog::details() const {
    // A prefix left unfinished ("ЛНК-") keeps the one the dialog was given.
    const QString prefix = prefix_->text().trimmed().toUpper();
    // prefixFixed is passed through as given: the dialog shows its effect but cannot change it.
    return {organisation_->text().trimmed(),
            department_->text().trimmed(),
            address_->text().trimmed(),
            accreditation_->text().trimmed(),
            logo_->text().trimmed(),
            archive::IsProtocolPrefix(prefix) ? prefix : given_.protocolPrefix,
            given_.prefixFixed};
}

}  // namespace ui
