// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/StatisticsWindow.h"

#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/CsvExport.h"
#include "archive/StatisticsText.h"
#include "text/Cp1251.h"
#include "ui/archive/ReadingsModel.h"
#include "ui/archive/StatisticsCharts.h"

namespace archive::ui {

namespace {

QString Number(double value, int decimals) {
    return QString::fromStdString(FormatScaleValue(value, decimals));
}

QString Limit(const std::optional<double>& limit) {
    return QString::fromStdString(LimitText(limit));
}

// Empty is no limit; a comma reads as the decimal point too.
std::optional<std::optional<double>> ParseLimit(QString text) {
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty()) return std::optional<double>();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::optional<double>(value);
}

QTableWidgetItem* Cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidget* Table(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

QChartView* ChartView(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 240);
    return view;
}

}  // namespace

StatisticsWindow::StatisticsWindow(std::vector<Download> downloads, ArchiveWorker& worker,
                                   ArchiveUiSeam seam, QWidget* parent)
    : QWidget(parent),
      downloads_(std::move(downloads)),
      worker_(worker),
      seam_(std::move(seam)),
      scales_(Table({QCoreApplication::translate("StatisticsWindow", "Шкала"),
                     QCoreApplication::translate("StatisticsWindow", "Число"),
                     QCoreApplication::translate("StatisticsWindow", "Среднее"),
                     QCoreApplication::translate("StatisticsWindow", "СКО"),
                     QCoreApplication::translate("StatisticsWindow", "Минимум"),
                     QCoreApplication::translate("StatisticsWindow", "Максимум"),
                     QCoreApplication::translate("StatisticsWindow", "Размах"),
                     QCoreApplication::translate("StatisticsWindow", "Коэф. вариации, %"),
                     QCoreApplication::translate("StatisticsWindow", "Нижний допуск"),
                     QCoreApplication::translate("StatisticsWindow", "Верхний допуск"),
                     QCoreApplication::translate("StatisticsWindow", "Вне допуска")},
                    this)),
      readings_(new QTableView(this)),
      choice_(new QComboBox(this)),
      runChart_(ChartView(this)),
      histogram_(ChartView(this)),
      copy_(new QPushButton(QCoreApplication::translate("StatisticsWindow", "Копировать"), this)),
      saveRun_(new QPushButton(QCoreApplication::translate("StatisticsWindow", "Сохранить график…"),
                               this)),
      saveHistogram_(new QPushButton(
          QCoreApplication::translate("StatisticsWindow", "Сохранить гистограмму…"), this)) {
    setWindowTitle(QCoreApplication::translate("StatisticsWindow", "Статистика"));
    // Within a 1366×768 laptop screen, and no larger than the screen it opens on.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    resize(std::min(1200, screen.width() - 40), std::min(680, screen.height() - 60));
    for (size_t d = 0; d < downloads_.size(); ++d) {
        for (const StoredResult& result : downloads_[d].results) {
            results_.push_back(result);
            downloadOf_.push_back(d);
        }
    }
    statistics_ = ComputeStatistics(results_);
    ++awaited_;
    worker_.post<Outcome<ToleranceTable>>(
        this, ArchiveWorker::Kind::Read, [](ArchiveStore& store) { return store.tolerances(); },
        [this](Outcome<ToleranceTable> stored) {
            --awaited_;
            if (!stored.ok()) {
                if (seam_.showError) seam_.showError(stored.error().Message());
                return;
            }
            // Limits typed before the archive's came stay as typed.
            for (const auto& [name, tolerance] : tolerances_) stored.value()[name] = tolerance;
            tolerances_ = std::move(stored.value());
            showLimits();
            judge();
        });

    auto* controls = new QHBoxLayout;
    controls->addWidget(
        new QLabel(QCoreApplication::translate("StatisticsWindow", "Шкала для графиков:"), this));
    controls->addWidget(choice_);
    controls->addStretch(1);
    for (QPushButton* button : {copy_, saveRun_, saveHistogram_}) controls->addWidget(button);

    // One chart at a time at full height: two stacked charts leave neither
    // readable on a 600-pixel screen.
    auto* charts = new QTabWidget(this);
    charts->addTab(runChart_,
                   QCoreApplication::translate("StatisticsWindow", "Показания по порядку"));
    charts->addTab(histogram_, QCoreApplication::translate("StatisticsWindow", "Распределение"));
    showReadings();
    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->setChildrenCollapsible(false);
    lower->addWidget(readings_);
    lower->addWidget(charts);
    lower->setStretchFactor(1, 1);
    lower->setSizes({readings_->minimumWidth(), width() - readings_->minimumWidth()});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("StatisticsWindow", "Загрузок: %1, показаний: %2")
                       .arg(downloads_.size())
                       .arg(results_.size()),
                   this));
    layout->addWidget(scales_);
    layout->addLayout(controls);
    layout->addWidget(lower, 1);

    fillScales();
    judge();
    for (size_t i = 0; i < statistics_.size(); ++i) choice_->addItem(scaleTitle(i));

    connect(scales_, &QTableWidget::cellChanged, this, &StatisticsWindow::toleranceEdited);
    connect(scales_, &QTableWidget::cellClicked, this,
            [this](int row) { choice_->setCurrentIndex(row); });
    connect(choice_, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showScale);
    connect(copy_, &QPushButton::clicked, this, &StatisticsWindow::copyToClipboard);
    connect(saveRun_, &QPushButton::clicked, this, &StatisticsWindow::saveRunChart);
    connect(saveHistogram_, &QPushButton::clicked, this, &StatisticsWindow::saveHistogram);
    showScale(0);
}

QString StatisticsWindow::scaleTitle(size_t index) const {
    return ScaleTitle(statistics_, index);
}

void StatisticsWindow::fillScales() {
    filling_ = true;
    scales_->setRowCount(static_cast<int>(statistics_.size()));
    for (size_t i = 0; i < statistics_.size(); ++i) {
        const ScaleStatistics& s = statistics_[i];
        const int d = s.key.decimals;
        const int row = static_cast<int>(i);
        const QString dash = QStringLiteral("—");
        const QString cells[] = {
            scaleTitle(i),
            QString::number(s.count),
            QString::fromStdString(MeanText(s)),
            s.standardDeviation ? Number(*s.standardDeviation, d + 1) : dash,
            Number(s.minimum, d),
            Number(s.maximum, d),
            Number(s.range, d),
            s.variationPercent ? Number(*s.variationPercent, 1) : dash,
        };
        for (int column = 0; column < LowerLimit; ++column) {
            auto* item = Cell(cells[column]);
            if (column != Scale) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            scales_->setItem(row, column, item);
        }
        scales_->setItem(row, LowerLimit, Cell(QString(), true));
        scales_->setItem(row, UpperLimit, Cell(QString(), true));
        scales_->setItem(row, Outside, Cell(QString()));
    }
    filling_ = false;
    showLimits();
    scales_->resizeColumnsToContents();
    scales_->setMaximumHeight(scales_->horizontalHeader()->height() +
                              scales_->verticalHeader()->defaultSectionSize() *
                                  (std::min<int>(scales_->rowCount(), 6) + 1));
}

void StatisticsWindow::showLimits() {
    filling_ = true;
    for (size_t i = 0; i < statistics_.size(); ++i) {
        const Tolerance tolerance = ToleranceOf(tolerances_, statistics_[i].key.name);
        scales_->item(static_cast<int>(i), LowerLimit)->setText(Limit(tolerance.lower));
        scales_->item(static_cast<int>(i), UpperLimit)->setText(Limit(tolerance.upper));
    }
    filling_ = false;
}

void StatisticsWindow::showReadings() {
    readingsModel_ = new ReadingsModel(downloads_, results_, downloadOf_, this);
    readings_->setModel(readingsModel_);
    readings_->verticalHeader()->hide();
    readings_->verticalHeader()->setDefaultSectionSize(readings_->fontMetrics().height() + 8);
    readings_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Widths from the font rather than from the cells: measuring a million
    // cells would take longer than the statistics.
    const QFontMetrics metrics = readings_->fontMetrics();
    int total = 0;
    for (const auto& [column, sample] :
         {std::pair{ReadingsModel::Time, QStringLiteral("00.00.0000 00:00")},
          std::pair{ReadingsModel::Number, QStringLiteral("00000")},
          std::pair{ReadingsModel::Scale, QCoreApplication::translate("StatisticsWindow", "Шкала")},
          std::pair{ReadingsModel::Value,
                    QCoreApplication::translate("StatisticsWindow", "Значение")}}) {
        const int width = metrics.horizontalAdvance(sample) + 18;
        readings_->setColumnWidth(column, width);
        total += width;
    }
    readings_->setMinimumWidth(total + readings_->verticalScrollBar()->sizeHint().width() +
                               2 * readings_->frameWidth() + 4);
}

// Marks what the tolerances leave outside, in both tables and the charts.
void StatisticsWindow::judge() {
    verdicts_ = Judge(results_, tolerances_);
    filling_ = true;
    for (size_t i = 0; i < verdicts_.perScale.size(); ++i)
        scales_->item(static_cast<int>(i), Outside)
            ->setText(text::FromCp1251(OutsideText(verdicts_.perScale[i])));
    filling_ = false;
    readingsModel_->setOutside(verdicts_.outside);
    showScale(choice_->currentIndex());
}

void StatisticsWindow::toleranceEdited(int row, int column) {
    if (filling_ || (column != LowerLimit && column != UpperLimit)) return;
    const std::string& name = statistics_[static_cast<size_t>(row)].key.name;
    const auto lower = ParseLimit(scales_->item(row, LowerLimit)->text());
    const auto upper = ParseLimit(scales_->item(row, UpperLimit)->text());
    QString problem;
    if (!lower || !upper) {
        problem = QCoreApplication::translate("StatisticsWindow",
                                              "Допуск должен быть числом, например 45,5");
    } else if (*lower && *upper && **lower > **upper) {
        problem = QCoreApplication::translate("StatisticsWindow", "Нижний допуск больше верхнего");
    }
    if (!problem.isEmpty()) {
        if (seam_.showError) seam_.showError(problem);
    } else {
        keepTolerance(name, {*lower, *upper});
        applyTolerance(name, {*lower, *upper});
    }
    // Every row of this name shows the limits now in force; a refused
    // entry goes back to what it was.
    showLimits();
    judge();
}

// Kept in the archive on its worker; a limit the archive refuses is said,
// and the window goes back to the one it had.
void StatisticsWindow::keepTolerance(const std::string& name, const Tolerance& tolerance) {
    const Tolerance before = ToleranceOf(tolerances_, name);
    ++awaited_;
    worker_.post<Outcome<Done>>(
        this, ArchiveWorker::Kind::Write,
        [name, tolerance](ArchiveStore& store) { return store.setTolerance(name, tolerance); },
        [this, name, before](const Outcome<Done>& saved) {
            --awaited_;
            if (saved.ok()) return;
            if (seam_.showError) seam_.showError(saved.error().Message());
            applyTolerance(name, before);
            showLimits();
            judge();
        });
}

void StatisticsWindow::applyTolerance(const std::string& name, const Tolerance& tolerance) {
    if (tolerance.lower || tolerance.upper)
        tolerances_[name] = tolerance;
    else
        tolerances_.erase(name);
}

void StatisticsWindow::showScale(int index) {
    if (index < 0 || static_cast<size_t>(index) >= statistics_.size()) return;
    const ScaleStatistics& s = statistics_[static_cast<size_t>(index)];
    std::vector<double> values;
    std::vector<bool> outside;
    for (size_t i = 0; i < results_.size(); ++i) {
        if (results_[i].decimals != s.key.decimals || results_[i].scaleName != s.key.name) continue;
        values.push_back(ScaleValue(results_[i].reading, results_[i].decimals));
        outside.push_back(verdicts_.outside[i]);
    }
    const Tolerance tolerance = ToleranceOf(tolerances_, s.key.name);
    const QString title = scaleTitle(static_cast<size_t>(index));
    // The views own their charts and delete the one they replace.
    QChart* oldRun = runChart_->chart();
    runChart_->setChart(MakeRunChart(title, values, outside, s, tolerance));
    delete oldRun;
    QChart* oldHistogram = histogram_->chart();
    histogram_->setChart(MakeHistogramChart(title, values, s.key.decimals));
    delete oldHistogram;
}

QString StatisticsWindow::text() const {
    return text::FromCp1251(StatisticsText(statistics_, verdicts_.perScale, tolerances_,
                                           CsvFormatFor(QLocale()).decimalMark));
}

void StatisticsWindow::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(text());
}

bool StatisticsWindow::saveChart(QChartView* view, const QString& what) {
    if (!seam_.chooseSaveFile) return false;
    const auto path =
        seam_.chooseSaveFile(QCoreApplication::translate("StatisticsWindow", "Сохранить рисунок"),
                             QStringLiteral("%1-%2.png").arg(choice_->currentText(), what),
                             QStringLiteral("PNG (*.png)"));
    if (!path) return false;
    if (!view->grab().save(*path, "PNG")) {
        if (seam_.showError)
            seam_.showError(
                QCoreApplication::translate("StatisticsWindow", "%1: не удалось записать рисунок")
                    .arg(*path));
        return false;
    }
    return true;
}

bool StatisticsWindow::saveRunChart() {
    return saveChart(runChart_, QCoreApplication::translate("StatisticsWindow", "показания"));
}
bool StatisticsWindow::saveHistogram() {
    return saveChart(histogram_, QCoreApplication::translate("StatisticsWindow", "распределение"));
}

}  // namespace archive::ui
