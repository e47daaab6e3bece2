// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Статистика": per-scale figures of the chosen downloads, tolerance limits
// the inspector types per scale (kept in the archive), the readings with
// those outside marked, and for the chosen scale a run chart and a
// histogram, each saveable as a picture. The tolerances are read and kept
// on the archive's worker: the window shows them when they come, and puts
// a limit the archive refused back as it was.
#include <QWidget>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ArchiveWorker.h"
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

    // worker: of the archive that keeps the tolerances; it must outlive the window.
    StatisticsWindow(std::vector<Download> downloads, ArchiveWorker& worker, ArchiveUiSeam seam,
                     QWidget* parent = nullptr);

    // The tolerances have come and every limit typed has been kept or refused.
    bool settled() const { return awaited_ == 0; }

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
    void keepTolerance(const std::string& name, const Tolerance& tolerance);
    void applyTolerance(const std::string& name, const Tolerance& tolerance);
    bool saveChart(QChartView* view, const QString& what);
    QString scaleTitle(size_t index) const;

    std::vector<Download> downloads_;
    ArchiveWorker& worker_;
    ArchiveUiSeam seam_;
    int awaited_ = 0;                    // answers of the worker not yet come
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
