// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Прибор": the instruments registered in the archive, read on its worker
// when the list is first opened, and "+" to register one ("Новый прибор"), saved on the worker too. The
// first item is "без прибора".
#include <QDialog>
#include <QWidget>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/TestConditions.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace archive::ui {

// "Новый прибор": the tester's model and serial number (required), its
// impact device's type and serial number.
class InstrumentDialog : public QDialog {
    Q_OBJECT

public:
    explicit InstrumentDialog(QWidget* parent = nullptr);

    // As typed, Windows-1251, without surrounding blanks.
    Instrument instrument() const;
    QLineEdit* modelEdit() const { return model_; }
    QLineEdit* serialEdit() const { return serial_; }
    QComboBox* deviceTypeBox() const { return deviceType_; }
    QLineEdit* deviceSerialEdit() const { return deviceSerial_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLineEdit* model_;
    QLineEdit* serial_;
    QComboBox* deviceType_;
    QLineEdit* deviceSerial_;
    QPushButton* ok_;
};

class InstrumentChooser : public QWidget {
    Q_OBJECT

public:
    explicit InstrumentChooser(ArchiveWorker& worker, QWidget* parent = nullptr);

    // None named: an empty instrument.
    Instrument chosen() const;
    // Chooses it, registered or not; an empty one: "без прибора".
    void choose(const Instrument& instrument);
    // Reads the registered instruments.
    void reload();
    bool settled() const { return awaited_ == 0; }

    QComboBox* box() const { return box_; }
    QToolButton* addButton() const { return add_; }

signals:
    void chosenChanged();
    void failed(const QString& message);

private:
    void fill(const std::vector<Instrument>& instruments);
    void addNew();

    ArchiveWorker& worker_;
    QComboBox* box_;
    QToolButton* add_;
    std::vector<Instrument> listed_;
    int awaited_ = 0;
};

}  // namespace archive::ui
