// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before a protocol is made: the "Метод контроля", prefilled with the one
// used last, the lab whose header it carries ("Реквизиты лаборатории…" to
// change it, "Правдоподобные диапазоны…" for the scales' ranges), and
// whether the protocol goes to a PDF file or the printer.
#include <QDialog>

#include "documents/ProtocolSettings.h"
#include "ui/UserDialogs.h"

class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QSpinBox;

namespace ui {

class ProtocolDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProtocolDialog(const documents::ProtocolDetails& details, QWidget* parent = nullptr);

    documents::ProtocolDetails details() const;
    // Where the operator sent it: set once the dialog is accepted.
    ProtocolOutput output() const { return output_; }

    QLineEdit* methodEdit() const { return method_; }
    QPushButton* pdfButton() const { return pdf_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* plausibleButton() const { return plausibleButton_; }
    QSpinBox* checkPeriodBox() const { return checkPeriod_; }
    QCheckBox* onlyWithValidCheckBox() const { return onlyWithValidCheck_; }

private:
    void showLab();

    archive::LabDetails lab_;
    archive::PlausibleRanges plausible_;
    QPushButton* plausibleButton_;
    QLabel* labSummary_;
    QLineEdit* method_;
    QSpinBox* checkPeriod_;
    QCheckBox* onlyWithValidCheck_;
    QPushButton* pdf_;
    QPushButton* print_;
    ProtocolOutput output_ = ProtocolOutput::Pdf;
};

}  // namespace ui
