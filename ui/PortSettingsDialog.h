// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Настройка портов…": the device each of COM1 ... COM4 stands for, chosen
// from the serial devices present (built-in ports and adapters, by their
// stable names) or typed as a path, tcp://HOST:PORT for a device server.
// Under each port a note tells when an environment variable overrides the
// choice, or why the device cannot be used. Both follow adapters plugged in
// or pulled out while the dialog is open.
#include <QDialog>
#include <array>

#include "instrument/PortMap.h"
#include "ports/SerialDevices.h"
#include "ui/Conversations.h"
#include "ui/PortWatch.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {

class PortSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Opens with the user's choices as kept.
    PortSettingsDialog(Conversations& instrument, QWidget* parent = nullptr);

    // For 1 ... 4: the device typed or chosen, and the note under it.
    QLineEdit* Device(int number) const { return rows_[number - 1].device; }
    QLabel* Note(int number) const { return rows_[number - 1].note; }

    // The choices as they stand in the dialog; an empty one keeps the default.
    instrument::ChosenDevices Chosen() const;

    // Closes with the choices kept, unless a device server's address lacks
    // its port or is not one: that row's note then says so, and the dialog
    // stays open.
    void accept() override;

private:
    struct Row {
        QLineEdit* device = nullptr;
        QComboBox* present = nullptr;
        QLabel* note = nullptr;
    };
    void UpdateNote(int number);
    // A note as plain text; the dialog grows when the notes need more room
    // than it had, so that no line of one runs under the next port.
    void ShowNote(int number, const QString& text);
    // The devices present listed again under every port, the notes told
    // again, and the watch on the devices as they stand in the dialog.
    void Refresh();
    void ListPresent(Row& row, const std::vector<ports::SerialDevice>& present);

    Conversations& instrument_;
    std::array<Row, instrument::PortCount> rows_;
    // Adapters plugged in or pulled out while the dialog is open.
    PortWatch watch_;
};

}  // namespace ui
