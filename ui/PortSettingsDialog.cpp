// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PortSettingsDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "instrument/TcpLine.h"
#include "ports/PortSettings.h"
#include "ports/PortState.h"
#include "ports/SerialDevices.h"
#include "ui/PlainText.h"

namespace ui {

namespace {

// "ttyUSB0: FTDI FT232R USB UART, A50285BI": what the system knows of it.
QString Describe(const ports::SerialDevice& device) {
    // Vendor and model are optional, so the colon appears only when at least one is known, and the
    // serial is added on its own. A device with only a serial reads "ttyUSB0, A50285BI"; one with
    // nothing known is just "ttyUSB0".
    QStringList known;
    for (const std::string& part : {device.vendor, device.model})
        if (!part.empty()) known << QString::fromStdString(part).replace('_', ' ');
    QString text = QString::fromStdString(device.kernelName);
    if (!known.isEmpty()) text += QStringLiteral(": ") + known.join(' ');
    if (!device.serial.empty())
        text += QStringLiteral(", ") + QString::fromStdString(device.serial);
    return text;
}

}  // namespace

// Builds two grid lines per port, then lets Refresh fill the lists, the notes and the watch. The
// text fields hold the choices, and Chosen reads them back from there, so every row must have its
// widgets before the first Refresh.
PortSettingsDialog::PortSettingsDialog(Conversations& instrument, QWidget* parent)
    : QDialog(parent), instrument_(instrument) {
    setWindowTitle(QCoreApplication::translate("PortSettingsDialog", "Настройка портов"));
    auto* grid = new QGridLayout;
    const instrument::ChosenDevices chosen = ports::LoadChosenDevices();
    for (int number = 1; number <= instrument::PortCount; ++number) {
        const std::string name = instrument::PortName(number);
        Row& row = rows_[number - 1];
        row.device = new QLineEdit(QString::fromStdString(chosen[number - 1]));
        row.device->setObjectName(QString::fromStdString(name));
        // The default device shows through while the field is empty.
        row.device->setPlaceholderText(QString::fromStdString(instrument::DefaultDeviceFor(name)));
        row.device->setMinimumWidth(460);
        row.present = new QComboBox;
        row.note = new QLabel;
        row.note->setWordWrap(true);
        row.note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int line = 2 * (number - 1);
        grid->addWidget(new QLabel(QString::fromStdString(name)), line, 0);
        grid->addWidget(row.device, line, 1);
        grid->addWidget(row.present, line, 2);
        grid->addWidget(row.note, line + 1, 1, 1, 2);
        // activated comes only from the user's own pick, so refilling the list in ListPresent or
        // resetting its index does not run this handler.
        connect(row.present, &QComboBox::activated, this, [this, number](int index) {
            Row& chosenRow = rows_[number - 1];
            // Entry 0 is the heading and carries no path; taking it would empty the field.
            if (index <= 0) return;
            chosenRow.device->setText(chosenRow.present->itemData(index).toString());
            // The list goes back to its heading because the field keeps the choice. setText does
            // not emit editingFinished, so the note has to be updated here.
            chosenRow.present->setCurrentIndex(0);
            UpdateNote(number);
        });
        // A path typed by hand takes effect on Enter or when the field loses focus, not at each
        // keystroke.
        connect(row.device, &QLineEdit::editingFinished, this, &PortSettingsDialog::Refresh);
    }
    // This first pass runs before the dialog has a layout, a state ShowNote checks for.
    Refresh();
    connect(&watch_, &PortWatch::Changed, this, &PortSettingsDialog::Refresh);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// Surrounding spaces are dropped, so a field holding only spaces counts as empty.
instrument::ChosenDevices PortSettingsDialog::Chosen() const {
    instrument::ChosenDevices chosen;
    for (int number = 1; number <= instrument::PortCount; ++number)
        chosen[number - 1] = Device(number)->text().trimmed().toStdString();
    return chosen;
}

// Checks the ports in order and stops at the first bad address, putting the focus in its field.
// Local paths and empty fields pass unchecked. Nothing is stored here: the choices stay in the
// fields for Chosen.
void PortSettingsDialog::accept() {
    for (int number = 1; number <= instrument::PortCount; ++number) {
        const QString device = Device(number)->text().trimmed();
        const std::string path = device.toStdString();
        if (!instrument::IsNetworkDevice(path) || instrument::ParseTcpAddress(path)) continue;
        ShowNote(number, QCoreApplication::translate("PortSettingsDialog",
                                                     "«%1» не адрес сервера устройств: нужно "
                                                     "tcp://УЗЕЛ:ПОРТ, порт от 1 до 65535.")
                             .arg(device));
        Device(number)->setFocus();
        return;
    }
    QDialog::accept();
}

// Rebuilds the list from nothing. The heading must go in first, since the handler of activated
// treats index 0 as no choice.
void PortSettingsDialog::ListPresent(Row& row, const std::vector<ports::SerialDevice>& present) {
    row.present->clear();
    row.present->addItem(
        QCoreApplication::translate("PortSettingsDialog", "Подключённые устройства…"));
    for (const ports::SerialDevice& device : present) {
        // The stable name keeps the choice when the adapter comes back
        // under another number.
        const std::string& path = device.stableName.empty() ? device.path : device.stableName;
        // The path travels as item data, which the handler copies into the field; the description
        // is only for reading.
        row.present->addItem(Describe(device), QString::fromStdString(path));
        row.present->setItemData(row.present->count() - 1,
                                 PlainToolTip(QString::fromStdString(path)), Qt::ToolTipRole);
    }
}

// Scans the devices once for all the rows. The typed texts are left alone, so a refresh while the
// operator is editing loses nothing.
void PortSettingsDialog::Refresh() {
    const std::vector<ports::SerialDevice> present = ports::PresentSerialDevices();
    std::vector<std::string> devices;
    for (int number = 1; number <= instrument::PortCount; ++number) {
        ListPresent(rows_[number - 1], present);
        UpdateNote(number);
        devices.push_back(instrument::DevicePathFor(instrument::PortName(number), Chosen()));
    }
    // Called once after the loop, with the devices of all ports together, because each call
    // replaces the folders watched before.
    watch_.WatchDevices(devices);
}

// An environment variable wins over the field, so in that case the note names it and the device is
// not probed.
void PortSettingsDialog::UpdateNote(int number) {
    const std::string name = instrument::PortName(number);
    if (const auto overridden = instrument::EnvironmentDeviceFor(name)) {
        ShowNote(number,
                 QCoreApplication::translate("PortSettingsDialog",
                                             "Задано переменной окружения %1: %2. Выбор здесь "
                                             "действует, когда она не задана.")
                     .arg(QString::fromStdString(instrument::EnvironmentVariableFor(name)),
                          QString::fromStdString(*overridden)));
        return;
    }
    const std::string device = instrument::DevicePathFor(name, Chosen());  // as it would be kept
    const instrument::PortProbe probe = instrument_.ProbeDevice(device);
    // An empty text clears an earlier complaint once the device opens.
    ShowNote(number, probe.Opens() ? QString() : ports::PortStateText(probe));
}

void PortSettingsDialog::ShowNote(int number, const QString& text) {
    ShowPlain(*Note(number), text);
    if (!layout()) return;  // still being built: it is sized as it first shows
    // The new text has changed the label's size hint; activating the layout makes the height below
    // count it.
    layout()->activate();
    // Wrapped notes make the height depend on the width, so it is asked for at the present width.
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalSizeHint().height();
    // The dialog only grows: at height 300, a need of 340 resizes it, while a need of 260 leaves
    // it as it is.
    if (needed > height()) resize(width(), needed);
}

}  // namespace ui
