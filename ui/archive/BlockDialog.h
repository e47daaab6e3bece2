// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Мера твёрдости": a reference block's fields, a new one's or a registered
// one's (its id then fixed). The form names what keeps the block from being
// used, and OK waits until nothing does.
#include <QDialog>
#include <optional>
#include <set>
#include <string>

#include "archive/ReferenceBlock.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace archive::ui {

class BlockDialog : public QDialog {
    Q_OBJECT

public:
    // A new block, whose id must not be one of those registered.
    explicit BlockDialog(std::set<std::string> registered, QWidget* parent = nullptr);
    // The registered block, to be changed.
    explicit BlockDialog(const ReferenceBlock& block, QWidget* parent = nullptr);

    // As typed, Windows-1251; none while something keeps it from being used.
    std::optional<ReferenceBlock> block() const;
    // What keeps it from being used, in a sentence; empty when nothing does.
    QString problem() const;

    QLineEdit* idEdit() const { return id_; }
    QComboBox* scaleBox() const { return scale_; }
    QLineEdit* certifiedEdit() const { return certified_; }
    QLineEdit* uncertaintyEdit() const { return uncertainty_; }
    QLineEdit* maxErrorEdit() const { return maxError_; }
    QLineEdit* maxRangeEdit() const { return maxRange_; }
    QLineEdit* certificateEdit() const { return certificate_; }
    QCheckBox* validUntilBox() const { return limited_; }
    QDateEdit* validUntilEdit() const { return validUntil_; }
    QLabel* problemLabel() const { return problem_; }
    QPushButton* okButton() const { return ok_; }

private:
    BlockDialog(std::set<std::string> registered, bool changing, QWidget* parent);
    void fill(const ReferenceBlock& block);
    // The fields as typed, a number that is none as NaN.
    ReferenceBlock typed() const;
    void check();

    std::set<std::string> registered_;
    QLineEdit* id_;
    QComboBox* scale_;
    QLineEdit* certified_;
    QLineEdit* uncertainty_;
    QLineEdit* maxError_;
    QLineEdit* maxRange_;
    QLineEdit* certificate_;
    QCheckBox* limited_;
    QDateEdit* validUntil_;
    QLabel* problem_;
    QPushButton* ok_;
};

}  // namespace archive::ui
