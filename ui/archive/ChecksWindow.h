// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Проверки прибора": the testers' checks on the reference blocks, newest
// first, narrowed to one instrument and one block; for the two chosen, the
// bias of each check over time inside the block's ± E. The checks are read
// on a worker of the window's own.
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveWorker.h"
#include "archive/StoredChecks.h"

class QComboBox;
class QTableWidget;

namespace archive::ui {

class ChartPane;

class ChecksWindow : public QWidget {
    Q_OBJECT

public:
    enum Column {
        Time,
        Block,
        Scale,
        Instrument,
        Readings,
        Mean,
        Bias,
        Range,
        Result,
        ColumnCount
    };

    // Over the archive file path; serial: the instrument chosen at first
    // (its serial number, Windows-1251), empty for every one.
    ChecksWindow(const QString& path, const QString& station, const std::string& serial = {},
                 QWidget* parent = nullptr);
    ~ChecksWindow() override;

    // Reads the checks again.
    void reload();
    bool settled() const { return awaited_ == 0; }

    QComboBox* instrumentBox() const { return instrument_; }
    QComboBox* blockBox() const { return block_; }
    QTableWidget* table() const { return table_; }
    ChartPane* chart() const { return chart_; }

signals:
    void failed(const QString& message);

private:
    void fillFilters();
    void showChecks();
    // The checks the filters let through, newest first.
    std::vector<StoredCheck> shown() const;

    std::unique_ptr<ArchiveWorker> worker_;
    std::optional<std::string> wantedSerial_;
    std::vector<StoredCheck> checks_;
    QComboBox* instrument_;
    QComboBox* block_;
    QTableWidget* table_;
    ChartPane* chart_;
    int awaited_ = 0;
};

}  // namespace archive::ui
