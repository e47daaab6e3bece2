// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While it lives, the operator's input reaches no window but the one
// allowed (a progress dialog), or none at all: no second command starts
// while the windows wait for a worker.
#include <QObject>

class QWidget;

namespace ui {

class InputHold : public QObject {
public:
    explicit InputHold(QWidget* allowed = nullptr);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    QWidget* allowed_;
};

}  // namespace ui
