// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before a protocol is made: the lab's details ("Реквизиты лаборатории")
// and the "Метод контроля", prefilled with what was used last, and whether
// the protocol goes to a PDF file or to the printer.
#include <QDialog>

#include "ui/ProtocolSettings.h"
#include "ui/UserDialogs.h"

class QLineEdit;
class QPushButton;

namespace ui {

class ProtocolDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProtocolDialog(const ProtocolDetails& details, QWidget* parent = nullptr);

    ProtocolDetails details() const;
    // Where the operator sent it: set once the dialog is accepted.
    ProtocolOutput output() const { return output_; }

    QLineEdit* organisationEdit() const { return organisation_; }
    QLineEdit* methodEdit() const { return method_; }
    QPushButton* pdfButton() const { return pdf_; }
    QPushButton* printButton() const { return print_; }

private:
    QLineEdit* organisation_;
    QLineEdit* department_;
    QLineEdit* address_;
    QLineEdit* accreditation_;
    QLineEdit* logo_;
    QLineEdit* method_;
    QPushButton* pdf_;
    QPushButton* print_;
    ProtocolOutput output_ = ProtocolOutput::Pdf;
};

}  // namespace ui
