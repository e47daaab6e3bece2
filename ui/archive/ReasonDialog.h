// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks why downloads are deleted, restored, or changed once they have a
// protocol: none of these happens without a reason, which the journal keeps.
#include <QDialog>
#include <QString>
#include <optional>

#include "ui/archive/ArchiveUiSeam.h"

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

namespace archive::ui {

class ReasonDialog : public QDialog {
    Q_OBJECT

public:
    ReasonDialog(ReasonFor what, const QString& question, QWidget* parent = nullptr);

    // The reason typed, without surrounding blanks.
    QString reason() const;
    QPlainTextEdit* reasonEdit() const { return reason_; }
    QPushButton* okButton() const;

private:
    QPlainTextEdit* reason_;
    QDialogButtonBox* buttons_;
};

// Shows the dialog; the reason once it is given and the dialog accepted.
std::optional<QString> AskReason(ReasonFor what, const QString& question,
                                 QWidget* parent = nullptr);

}  // namespace archive::ui
