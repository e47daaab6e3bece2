// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Статистика": per-scale figures of the chosen downloads, each judged by
// its own limits; the limits they share per scale, or word that they
// differ; limits the inspector types set those of every download shown
// with readings of that scale (after asking, on the archive's worker), and
// when those downloads share one object (or none has one), the limits the
// downloads of that object (or without one) stored later get; the
// readings with those outside marked, how many readings of each scale lie
// outside its plausible range, and for the chosen scale a run chart and a
// histogram, each saveable as a picture.
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/ArchiveWorker.h"
#include "archive/PlausibleRange.h"
#include "archive/ScaleCheck.h"
#include "archive/Statistics.h"
#include "ui/archive/ArchiveUiSeam.h"

class QComboBox;
class QPushButton;
class QTableView;
class QTableWidget;
class QTableWidgetItem;

namespace archive::ui {

class ChartPane;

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
        Suspect,
        Uncertainty,
        ScaleColumnCount
    };

    // changes: the worker of the archive the downloads were read from, where
    // limits typed are set; none: they cannot be changed from here.
    // plausible: the lab's ranges; none: no reading is counted suspect.
    // checks: the one download's, that its means' uncertainty comes from;
    // none: no uncertainty is stated.
    StatisticsWindow(std::vector<Download> downloads, ArchiveWorker* changes, ArchiveUiSeam seam,
                     PlausibleRanges plausible = {},
                     std::optional<std::vector<ScaleCheck>> checks = {}, QWidget* parent = nullptr);

    // Limits typed are being set in the archive.
    bool settingLimits() const { return settingLimits_; }

signals:
    // Downloads' own limits were set in the archive: their verdicts changed.
    void limitsChanged();

public:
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
    // The charts' views; null when the charts cannot be shown.
    QWidget* runChartView() const;
    QWidget* histogramView() const;
    QPushButton* copyButton() const { return copy_; }

private:
    void fillScales();
    QTableWidgetItem* suspectCell(const ScaleKey& key) const;
    QTableWidgetItem* uncertaintyCell(const ScaleStatistics& statistics) const;
    void showLimits();
    void showReadings();
    void judge();
    void toleranceEdited(int row, int column);
    // Sets the limits of the scale name in every download with readings of
    // it, and for the downloads stored later of the object they share.
    void setLimits(const std::string& name, const Tolerance& limits);
    void limitsSet(const std::vector<std::pair<size_t, ToleranceTable>>& changed,
                   const std::optional<QString>& failure);
    bool saveChart(const ChartPane* pane, const QString& what);
    QString scaleTitle(size_t index) const;

    std::vector<Download> downloads_;
    ArchiveWorker* changes_;
    ArchiveUiSeam seam_;
    PlausibleRanges plausible_;
    std::optional<std::vector<ScaleCheck>> checks_;
    std::vector<StoredResult> results_;  // of all downloads, in order
    std::vector<size_t> downloadOf_;     // which download each result came from
    std::vector<ScaleStatistics> statistics_;
    LimitsOfDownloads limits_;
    Verdicts verdicts_;
    bool filling_ = false;
    bool settingLimits_ = false;

    QTableWidget* scales_;
    QTableView* readings_;
    class ReadingsModel* readingsModel_ = nullptr;
    QComboBox* choice_;
    ChartPane* runChart_;
    ChartPane* histogram_;
    QPushButton* copy_;
    QPushButton* saveRun_;
    QPushButton* saveHistogram_;
};

}  // namespace archive::ui
