// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asks why downloads are taken out of the archive's list: a download is
// never deleted without a reason, which the journal keeps.
#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

namespace archive::ui {

class DeletionReasonDialog : public QDialog {
    Q_OBJECT

public:
    explicit DeletionReasonDialog(const QString& question, QWidget* parent = nullptr);

    // The reason typed, without surrounding blanks.
    QString reason() const;
    QPlainTextEdit* reasonEdit() const { return reason_; }
    QPushButton* okButton() const;

private:
    QPlainTextEdit* reason_;
    QDialogButtonBox* buttons_;
};

// Shows the dialog; the reason once it is given and the dialog accepted.
std::optional<QString> AskDeletionReason(const QString& question, QWidget* parent = nullptr);

}  // namespace archive::ui
