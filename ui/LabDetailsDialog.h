// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Реквизиты лаборатории": the lab's organisation, department, address,
// accreditation number and logo, as every protocol's header shows them,
// and the prefix of the station's protocol numbers, which only the first
// protocol issued fixes.
#include <QDialog>

#include "archive/Protocol.h"

class QLineEdit;

namespace ui {

class LabDetailsDialog : public QDialog {
    Q_OBJECT

public:
    explicit LabDetailsDialog(const archive::LabDetails& details, QWidget* parent = nullptr);

    archive::LabDetails details() const;
    QLineEdit* organisationEdit() const { return organisation_; }
    QLineEdit* prefixEdit() const { return prefix_; }

private:
    QLineEdit* organisation_;
    QLineEdit* department_;
    QLineEdit* address_;
    QLineEdit* accreditation_;
    QLineEdit* logo_;
    QLineEdit* prefix_;
    archive::LabDetails given_;
};

}  // namespace ui
