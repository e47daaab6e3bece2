// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Архив измерений": the list of stored downloads, searched by text and
// narrowed to a period, with the commands on the selected ones. Every
// command is a callback; the window itself only lists and selects.
#include <QWidget>
#include <functional>
#include <vector>

#include "archive/DownloadListModel.h"
#include "ui/archive/ArchiveUiSeam.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace archive::ui {

struct ArchiveActions {
    std::function<void(DownloadId)> open;  // double click or Enter on a line
    std::function<void(DownloadId)> saveToFile;
    std::function<void(DownloadId)> print;
    std::function<void(const std::vector<DownloadId>&)> exportCsv;
    std::function<void(const std::vector<DownloadId>&)> statistics;
    std::function<void(const std::vector<DownloadId>&)> remove;
};

class ArchiveWindow : public QWidget {
    Q_OBJECT

public:
    ArchiveWindow(ArchiveStore& store, ArchiveActions actions, ArchiveUiSeam seam,
                  QWidget* parent = nullptr);

    // Reads the list again, after the archive changed.
    void reload();
    std::vector<DownloadId> selectedIds() const;

    // The parts, for the program's keyboard handling and for tests.
    DownloadListModel& model() { return model_; }
    QTableView* table() const { return table_; }
    QLineEdit* searchBox() const { return search_; }
    QCheckBox* periodBox() const { return period_; }
    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* statisticsButton() const { return statistics_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    void applyFilter();
    void updateButtons();
    void openRow(int row);

    DownloadListModel model_;
    ArchiveActions actions_;
    ArchiveUiSeam seam_;
    QTableView* table_;
    QLineEdit* search_;
    QCheckBox* period_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* save_;
    QPushButton* print_;
    QPushButton* export_;
    QPushButton* statistics_;
    QPushButton* delete_;
};

}  // namespace archive::ui
