// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Статистика": per-scale figures of the chosen downloads, tolerance limits
// the inspector types per scale (kept in the archive), the readings with
// those outside marked, and for the chosen scale a run chart and a
// histogram, each saveable as a picture.
#include <QWidget>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/Statistics.h"
#include "ui/archive/ArchiveUiSeam.h"

class QChartView;
class QComboBox;
class QPushButton;
class QTableView;
class QTableWidget;

namespace archive::ui {

class StatisticsWindow : public QWidget {
    Q_OBJECT

public:
    enum ScaleColumn {
        Scale,
        Count,
        Mean,
        Deviation,
        Minimum,
        Maximum,
        Range,
        Variation,
        LowerLimit,
        UpperLimit,
        Outside,
        ScaleColumnCount
    };

    StatisticsWindow(std::vector<Download> downloads, ArchiveStore& store, ArchiveUiSeam seam,
                     QWidget* parent = nullptr);

    // The figures as the clipboard gets them.
    QString text() const;
    void copyToClipboard() const;
    // Ask for a file and save the chart there as PNG; true when saved.
    bool saveRunChart();
    bool saveHistogram();
    void showScale(int index);

    QTableWidget* scaleTable() const { return scales_; }
    QTableView* readingTable() const { return readings_; }
    QComboBox* scaleChoice() const { return choice_; }
    QChartView* runChartView() const { return runChart_; }
    QChartView* histogramView() const { return histogram_; }
    QPushButton* copyButton() const { return copy_; }

private:
    void fillScales();
    void showLimits();
    void showReadings();
    void judge();
    void toleranceEdited(int row, int column);
    bool saveChart(QChartView* view, const QString& what);
    QString scaleTitle(size_t index) const;

    std::vector<Download> downloads_;
    ArchiveStore& store_;
    ArchiveUiSeam seam_;
    std::vector<StoredResult> results_;  // of all downloads, in order
    std::vector<size_t> downloadOf_;     // which download each result came from
    std::vector<ScaleStatistics> statistics_;
    ToleranceTable tolerances_;
    Verdicts verdicts_;
    bool filling_ = false;

    QTableWidget* scales_;
    QTableView* readings_;
    class ReadingsModel* readingsModel_ = nullptr;
    QComboBox* choice_;
    QChartView* runChart_;
    QChartView* histogram_;
    QPushButton* copy_;
    QPushButton* saveRun_;
    QPushButton* saveHistogram_;
};

}  // namespace archive::ui
