// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive/StatisticsWindow.h"

#include <QBuffer>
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
#include <algorithm>

#include "archive/CsvExport.h"
#include "archive/StatisticsText.h"
#include "archive/UncertaintyText.h"
#include "files/WholeFile.h"
#include "text/Cp1251.h"
#include "ui/archive/ChartPane.h"
#include "ui/archive/ReadingsModel.h"
#include "ui/archive/StatisticsCharts.h"

namespace archive::ui {

namespace {

// Shows the statistics of a fixed set of downloads and lets their limits be edited when a worker
// is given. The constructor flattens the downloads into one list of results and computes the
// statistics from it once; after that, row i of the scales table, item i of the scale choice and
// statistics_[i] all mean the same scale. A typed limit is checked, confirmed by the user and
// written by the worker, and only its answer changes the downloads held here, after which
// everything is judged and drawn again. filling_ is raised while code writes cells, so that those
// writes are not taken for the user's.
QString Number(double value, int decimals) {
    return QString::fromStdString(FormatScaleValue(value, decimals));
}

QString Limit(const std::optional<double>& limit) {
    return QString::fromStdString(LimitText(limit));
}

// Table items are editable by default, so the flag has to be taken away unless editing is asked
// for. The item has no owner yet: the caller must pass it to setItem, which takes it over.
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
    // The row height follows the font; fillScales multiplies this same default height to limit how
    // tall the table may grow.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

ChartPane* ChartView(QWidget* parent) {
    auto* pane = new ChartPane(parent);
    pane->setMinimumSize(360, 240);
    return pane;
}

}  // namespace

// A null changes makes the window read-only: the limit cells cannot be edited and setLimits writes
// nothing. The steps of the body depend on each other: results before statistics and model, table
// rows before verdicts, and signals last, so that the first filling calls no slot.
StatisticsWindow::StatisticsWindow(std::vector<Download> downloads, ArchiveWorker* changes,
                                   ArchiveUiSeam seam, PlausibleRanges plausible,
                                   std::optional<std::vector<ScaleCheck>> checks, QWidget* parent)
    : QWidget(parent),
      downloads_(std::move(downloads)),
      changes_(changes),
      seam_(std::move(seam)),
      plausible_(std::move(plausible)),
      checks_(std::move(checks)),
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
                     QCoreApplication::translate("StatisticsWindow", "Вне допуска"),
                     QCoreApplication::translate("StatisticsWindow", "Сомнительные"),
                     QCoreApplication::translate("StatisticsWindow", "U (k = 2)")},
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
    // With 1366×768 available the result is the full 1200×680; with 1024×600 it is 984×540.
    resize(std::min(1200, screen.width() - 40), std::min(680, screen.height() - 60));
    // Downloads with 3 and 2 results give downloadOf_ the values 0 0 0 1 1. It stays parallel to
    // results_, and the outside flags of the verdicts are looked up by the same index.
    for (size_t d = 0; d < downloads_.size(); ++d) {
        for (const StoredResult& result : downloads_[d].results) {
            results_.push_back(result);
            downloadOf_.push_back(d);
        }
    }
    // Computed once: the statistics come from the readings alone, so edited limits call for new
    // verdicts but not for new statistics.
    statistics_ = ComputeStatistics(results_);

    auto* controls = new QHBoxLayout;
    controls->addWidget(
        new QLabel(QCoreApplication::translate("StatisticsWindow", "Шкала для графиков:"), this));
    controls->addWidget(choice_);
    controls->addStretch(1);
    for (QPushButton* button : {copy_, saveRun_, saveHistogram_}) controls->addWidget(button);
    // Both panes are made by the same ChartView, so the run chart answers for the histogram too;
    // without a view there is no picture to save.
    for (QPushButton* button : {saveRun_, saveHistogram_})
        button->setEnabled(runChart_->view() != nullptr);

    // One chart at a time at full height: two stacked charts leave neither
    // readable on a 600-pixel screen.
    auto* charts = new QTabWidget(this);
    charts->addTab(runChart_,
                   QCoreApplication::translate("StatisticsWindow", "Показания по порядку"));
    charts->addTab(histogram_, QCoreApplication::translate("StatisticsWindow", "Распределение"));
    // Has to come before the splitter is sized, since it sets the minimum width of the readings
    // that the sizes are taken from.
    showReadings();
    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->setChildrenCollapsible(false);
    lower->addWidget(readings_);
    lower->addWidget(charts);
    // Only the charts have a stretch factor, so they take the width gained when the window grows.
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

    // Creates the cells that judge writes into, so it must run first.
    fillScales();
    // The scale choice is still empty, so the showScale at the end of judge gets index -1 and
    // returns; the charts are first drawn at the end of this constructor.
    judge();
    for (size_t i = 0; i < statistics_.size(); ++i) choice_->addItem(scaleTitle(i));

    connect(scales_, &QTableWidget::cellChanged, this, &StatisticsWindow::toleranceEdited);
    // Goes through the choice rather than calling showScale, so the combo box and the charts stay
    // on the same scale.
    connect(scales_, &QTableWidget::cellClicked, this,
            [this](int row) { choice_->setCurrentIndex(row); });
    connect(choice_, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showScale);
    connect(copy_, &QPushButton::clicked, this, &StatisticsWindow::copyToClipboard);
    connect(saveRun_, &QPushButton::clicked, this, &StatisticsWindow::saveRunChart);
    connect(saveHistogram_, &QPushButton::clicked, this, &StatisticsWindow::saveHistogram);
    // The first addItem already made item 0 current, before the signal was connected, so nothing
    // else would draw the first scale. With no scales at all this returns at once.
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
        // The texts must stand in the order of the columns before LowerLimit, as the loop below
        // uses the column as their index. The standard deviation gets one decimal more than the
        // readings, so two for readings with one; it and the variation can be missing and then
        // show a dash.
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
        // Limits and verdicts start as empty cells: showLimits and judge only set the text of
        // items that already exist.
        scales_->setItem(row, LowerLimit, Cell(QString(), changes_ != nullptr));
        scales_->setItem(row, UpperLimit, Cell(QString(), changes_ != nullptr));
        scales_->setItem(row, Outside, Cell(QString()));
        scales_->setItem(row, Suspect, suspectCell(s.key));
        scales_->setItem(row, Uncertainty, uncertaintyCell(s));
    }
    // Lowered before showLimits, which raises and lowers the flag itself; it is a plain bool and
    // does not nest.
    filling_ = false;
    // Filled before the columns are measured, so that their widths allow for the limits.
    showLimits();
    scales_->resizeColumnsToContents();
    // Room for the header and one row more than there are scales, but for seven rows at most: 3
    // scales get 4 rows, 10 scales get 7 and scroll. The rest of the height is left to the
    // readings and charts.
    scales_->setMaximumHeight(scales_->horizontalHeader()->height() +
                              scales_->verticalHeader()->defaultSectionSize() *
                                  (std::min<int>(scales_->rowCount(), 6) + 1));
}

// How many readings lie outside the scale's plausible range, "—" when it
// has none; the range in the tooltip.
QTableWidgetItem* StatisticsWindow::suspectCell(const ScaleKey& key) const {
    // The range is looked up by the scale's name alone, while the count is given the whole key,
    // decimals included.
    const auto range = PlausibleRangeOf(plausible_, key.name);
    auto* item = Cell(range ? QString::number(SuspectCount(plausible_, results_, key))
                            : QStringLiteral("—"));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(
        range ? QCoreApplication::translate("StatisticsWindow",
                                            "Показания вне правдоподобного диапазона шкалы %1: "
                                            "проверьте прибор и выбранную на нём шкалу.")
                    .arg(PlausibleRangeText(*range))
              : QCoreApplication::translate("StatisticsWindow",
                                            "Для этой шкалы правдоподобный диапазон не задан."));
    return item;
}

// The expanded uncertainty of the mean, as the protocol states it, from the
// one download's check in the scale; "—" with the reason when there is none.
QTableWidgetItem* StatisticsWindow::uncertaintyCell(const ScaleStatistics& statistics) const {
    // Without any checks the answer is the same for every scale, so nothing is computed.
    if (!checks_) {
        auto* item = Cell(QStringLiteral("—"));
        item->setToolTip(QCoreApplication::translate(
            "StatisticsWindow",
            "Неопределённость среднего указывается для одного измерения из архива станции."));
        return item;
    }
    // Holds either the figure or the reason why there is none; which of the two it is decides both
    // the cell and its tooltip.
    const auto worked = UncertaintyOfMean(statistics, CheckOf(*checks_, statistics.key.name));
    const bool known = std::holds_alternative<double>(worked);
    auto* item =
        Cell(known ? QString::fromStdString(UncertaintyFigure(statistics, std::get<double>(worked)))
                   : QStringLiteral("—"));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(known ? MeanWithUncertaintyText(statistics, std::get<double>(worked))
                           : NoUncertaintyText(std::get<NoUncertainty>(worked)));
    return item;
}

// Writes the cells anew from the limits held in downloads_. As those change only once the archive
// has stored them, a call after a refused or cancelled entry puts the former text back.
void StatisticsWindow::showLimits() {
    limits_ = LimitsAcross(downloads_);
    filling_ = true;
    for (size_t i = 0; i < statistics_.size(); ++i) {
        const std::string& name = statistics_[i].key.name;
        const Tolerance tolerance = ToleranceOf(limits_.shared, name);
        // Where the downloads disagree, both cells show the same fixed text instead of a number;
        // toleranceEdited compares against that text to tell it from a typed limit.
        const bool differ = limits_.differing.contains(name);
        const int row = static_cast<int>(i);
        scales_->item(row, LowerLimit)
            ->setText(differ ? DifferingLimitsText() : Limit(tolerance.lower));
        scales_->item(row, UpperLimit)
            ->setText(differ ? DifferingLimitsText() : Limit(tolerance.upper));
    }
    filling_ = false;
}

void StatisticsWindow::showReadings() {
    // The model keeps references to these three members, so they must be filled by now and must
    // not be replaced by shorter ones later; limitsSet changes only the limits inside the
    // downloads.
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
        // Each column is as wide as its sample text plus some padding, whatever the cells hold.
        const int width = metrics.horizontalAdvance(sample) + 18;
        readings_->setColumnWidth(column, width);
        total += width;
    }
    // Columns, scroll bar and frame together, so that all four columns can be seen without
    // scrolling sideways.
    readings_->setMinimumWidth(total + readings_->verticalScrollBar()->sizeHint().width() +
                               2 * readings_->frameWidth() + 4);
}

// Marks what each download's own limits leave outside, in both tables and
// the charts.
void StatisticsWindow::judge() {
    // Both parts are used by position: perScale must follow the order of statistics_, outside that
    // of results_.
    verdicts_ = JudgeEach(downloads_);
    filling_ = true;
    for (size_t i = 0; i < verdicts_.perScale.size(); ++i)
        scales_->item(static_cast<int>(i), Outside)
            ->setText(text::FromCp1251(OutsideText(verdicts_.perScale[i])));
    filling_ = false;
    readingsModel_->setOutside(verdicts_.outside);
    // The charts carry the outside marks too, so the scale on show is drawn again with the new
    // verdicts.
    showScale(choice_->currentIndex());
}

void StatisticsWindow::toleranceEdited(int row, int column) {
    // cellChanged reports every changed cell, whoever wrote it; only a limit changed by the user
    // may go on to the archive.
    if (filling_ || (column != LowerLimit && column != UpperLimit)) return;
    const std::string name = statistics_[static_cast<size_t>(row)].key.name;
    // The other limit of a scale whose downloads differ is none until typed.
    const auto typed = [&](int at) {
        const QString text = scales_->item(row, at)->text();
        return ParseLimitText(text == DifferingLimitsText() ? QString() : text);
    };
    // Two levels of optional: an empty outer one means the text is no number, an empty inner one
    // means no limit. The order is therefore checked only when both limits are there: 45 and 50
    // pass, equal limits pass, 50 and 45 are refused.
    const auto lower = typed(LowerLimit);
    const auto upper = typed(UpperLimit);
    QString problem;
    if (!lower || !upper) {
        problem = QCoreApplication::translate("StatisticsWindow",
                                              "Допуск должен быть числом, например 45,5");
    } else if (*lower && *upper && **lower > **upper) {
        problem = QCoreApplication::translate("StatisticsWindow", "Нижний допуск больше верхнего");
    }
    if (!problem.isEmpty() && seam_.showError) seam_.showError(problem);
    // Both limits go together even if one cell was edited, since setLimits replaces the scale's
    // whole tolerance.
    if (problem.isEmpty()) return setLimits(name, {*lower, *upper});
    // A refused entry goes back to what it was.
    showLimits();
}

// First collects the downloads whose limits would really change, then asks the user, then posts
// the write. The window's own data stays as it was until the worker answers in limitsSet.
void StatisticsWindow::setLimits(const std::string& name, const Tolerance& limits) {
    std::vector<std::pair<size_t, ToleranceTable>> changes;
    // The object every download of this scale shares (none: downloads
    // without an object); the limits typed become those of the downloads
    // stored later for it. Downloads of several objects leave it unset.
    std::optional<std::optional<TestObject>> shared;
    bool severalObjects = false;
    for (size_t d = 0; d < downloads_.size(); ++d) {
        const Download& download = downloads_[d];
        const bool hasScale =
            std::any_of(download.results.begin(), download.results.end(),
                        [&](const StoredResult& result) { return result.scaleName == name; });
        // A download without the scale has nothing to judge by these limits, and one without an id
        // cannot be addressed in the archive. Neither counts for the shared object.
        if (!hasScale || !download.id) continue;
        // Each download is compared with the one before it that counted. That finds any
        // difference: objects A, A, B and A, B, A both raise the flag.
        if (shared && *shared != download.object) severalObjects = true;
        shared = download.object;
        // A copy of the whole table, because the store is given the whole table: the limits of the
        // other scales have to go along unchanged. When both limits are none, the entry is removed
        // instead of being kept empty.
        ToleranceTable own = download.limits;
        if (limits.lower || limits.upper)
            own[name] = limits;
        else
            own.erase(name);
        // Typing the limits a download already has is no change. If no download is left, nobody is
        // asked and the cells are restored below.
        if (own != download.limits) changes.emplace_back(d, std::move(own));
    }
    const QString shown = QCoreApplication::translate("StatisticsWindow", "%1 … %2")
                              .arg(Limit(limits.lower), Limit(limits.upper));
    QString question =
        limits.lower || limits.upper
            ? QCoreApplication::translate(
                  "StatisticsWindow",
                  "Установить допуски %1 для шкалы %2 у измерений: %3? Они будут оценены заново.")
                  .arg(shown, text::FromCp1251(name))
                  .arg(changes.size())
            : QCoreApplication::translate(
                  "StatisticsWindow",
                  "Снять допуски шкалы %1 у измерений: %2? Они будут оценены заново.")
                  .arg(text::FromCp1251(name))
                  .arg(changes.size());
    // Must come before the text about later downloads is made, and before the task copies shared:
    // left unset, it both drops that sentence and keeps the worker from storing limits for later
    // downloads.
    if (severalObjects) shared.reset();
    const QString later =
        !shared   ? QString()
        : *shared ? QCoreApplication::translate(
                        "StatisticsWindow",
                        "Новые измерения объекта %1 по шкале %2 получат те же допуски.")
                        .arg(text::FromCp1251((*shared)->designation), text::FromCp1251(name))
                  : QCoreApplication::translate(
                        "StatisticsWindow",
                        "Новые измерения без объекта по шкале %1 получат те же допуски.")
                        .arg(text::FromCp1251(name));
    if (!later.isEmpty()) question += QLatin1Char(' ') + later;
    // Counts only the downloads that would change, not every one in the window that has a
    // protocol.
    const auto issued = std::count_if(changes.begin(), changes.end(), [this](const auto& change) {
        return downloads_[change.first].protocolNumber.has_value();
    });
    // Once a protocol was issued, a change needs a reason, which its next
    // revision states.
    QString reason;
    bool goAhead = false;
    // The question for a reason also serves as the confirmation, and a reason of blanks counts as
    // a refusal. If a protocol was issued but there is no way to ask for a reason, the plain
    // confirmation does not step in, as it requires issued to be 0; goAhead then stays false.
    if (!changes.empty() && changes_ && issued > 0 && seam_.askReason) {
        const auto given = seam_.askReason(
            ReasonFor::Changing,
            question + QLatin1Char('\n') +
                QCoreApplication::translate("StatisticsWindow",
                                            "Протоколы выпущены для измерений: %1. Следующий "
                                            "выпуск каждого из них станет новой редакцией.")
                    .arg(issued));
        reason = given.value_or(QString()).trimmed();
        goAhead = !reason.isEmpty();
    } else if (!changes.empty() && changes_ && issued == 0 && seam_.confirm) {
        goAhead = seam_.confirm(question);
    }
    if (!goAhead) {
        showLimits();
        return;
    }
    struct Answer {
        std::vector<std::pair<size_t, ToleranceTable>> changed;
        std::optional<QString> failure;
    };
    // The task gets ids and copies, so it does not reach into downloads_ from the worker. byId
    // keeps the order of changes, which lets one index serve both in the loop.
    std::vector<std::pair<DownloadId, ToleranceTable>> byId;
    for (const auto& [d, own] : changes) byId.emplace_back(*downloads_[d].id, own);
    settingLimits_ = true;
    // Disabled until the answer comes, so that no second edit is worked out from limits that are
    // about to change.
    scales_->setEnabled(false);
    changes_->post<Answer>(
        this, ArchiveWorker::Kind::Write,
        [changes, byId, shared, name, limits, reason](ArchiveStore& store) {
            Answer answer;
            // Stops at the first failure but reports what was stored before it: if the second of
            // three fails, changed holds the first alone. The limits for later downloads are then
            // not written either.
            for (size_t i = 0; i < byId.size(); ++i) {
                const auto set = store.setLimits(byId[i].first, byId[i].second, reason);
                if (!set.ok()) {
                    answer.failure = set.error().Message();
                    return answer;
                }
                answer.changed.push_back(changes[i]);
            }
            if (!shared) return answer;
            // Comes last, when every download has its limits. A failure here leaves changed
            // complete, so the window takes over the new limits and shows the error as well.
            const auto kept = *shared
                                  ? store.setObjectTolerance((*shared)->designation, name, limits)
                                  : store.setTolerance(name, limits);
            if (!kept.ok()) answer.failure = kept.error().Message();
            return answer;
        },
        [this](const Answer& answer) { limitsSet(answer.changed, answer.failure); });
}

// Takes the worker's answer. Only the downloads really stored get their new limits, so after a
// failure halfway the window still agrees with what the archive accepted.
void StatisticsWindow::limitsSet(const std::vector<std::pair<size_t, ToleranceTable>>& changed,
                                 const std::optional<QString>& failure) {
    for (const auto& [d, own] : changed) downloads_[d].limits = own;
    settingLimits_ = false;
    scales_->setEnabled(true);
    // Both calls read downloads_, so they must follow the assignment above. The cells are written
    // even if nothing was stored, which takes back the text typed.
    showLimits();
    judge();
    // Shown once the window is up to date again. A failure does not hold back limitsChanged, as
    // some downloads may have been stored before it.
    if (failure && seam_.showError) seam_.showError(*failure);
    if (!changed.empty()) emit limitsChanged();
}

void StatisticsWindow::showScale(int index) {
    // An empty choice gives -1, and a window without readings has no scale 0.
    if (index < 0 || static_cast<size_t>(index) >= statistics_.size()) return;
    const ScaleStatistics& s = statistics_[static_cast<size_t>(index)];
    std::vector<double> values;
    std::vector<bool> outside;
    for (size_t i = 0; i < results_.size(); ++i) {
        // A scale is its name together with its decimals: readings of the same name with other
        // decimals belong to another row and must not enter this chart. The flags are picked by
        // the same index i, so judge must have run before.
        if (results_[i].decimals != s.key.decimals || results_[i].scaleName != s.key.name) continue;
        values.push_back(ScaleValue(results_[i].reading, results_[i].decimals));
        outside.push_back(verdicts_.outside[i]);
    }
    // The limit lines come from the limits the downloads share, whereas the outside flags follow
    // each download's own limits.
    const Tolerance tolerance = ToleranceOf(limits_.shared, s.key.name);
    const QString title = scaleTitle(static_cast<size_t>(index));
    runChart_->showChart(RunChart(title, values, outside, s, tolerance));
    histogram_->showChart(HistogramChart(title, values, s.key.decimals));
}

QWidget* StatisticsWindow::runChartView() const {
    return runChart_->view();
}

QWidget* StatisticsWindow::histogramView() const {
    return histogram_->view();
}

QString StatisticsWindow::text() const {
    // Numbers get the decimal mark of the user's locale. The text is put together in Cp1251, the
    // encoding of the scale names, and converted once as a whole.
    return text::FromCp1251(StatisticsText(statistics_, verdicts_.perScale, limits_.shared,
                                           CsvFormatFor(QLocale()).decimalMark, limits_.differing));
}

void StatisticsWindow::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(text());
}

// False means cancelled, no view or a failed write alike; only the failed write is reported to the
// user, so callers need not show anything.
bool StatisticsWindow::saveChart(const ChartPane* pane, const QString& what) {
    QWidget* view = pane->view();
    if (!seam_.chooseSaveFile || !view) return false;
    // The proposed name joins the chosen scale and the kind of chart: for a scale shown as HRC the
    // run chart is offered as HRC-показания.png.
    const auto path =
        seam_.chooseSaveFile(QCoreApplication::translate("StatisticsWindow", "Сохранить рисунок"),
                             QStringLiteral("%1-%2.png").arg(choice_->currentText(), what),
                             QStringLiteral("PNG (*.png)"));
    if (!path) return false;
    // The picture is encoded in memory first, so a failure to encode leaves the chosen file
    // untouched. The buffer writes into png, which has to outlive it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Written as every save is: whole or not at all, never over a FIFO or a device.
    if (!view->grab().save(&buffer, "PNG") ||
        !files::WriteWholeFile(
            *path, std::string_view(png.constData(), static_cast<size_t>(png.size())))) {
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
