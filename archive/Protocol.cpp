// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/Protocol.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "archive/BatchVerdict.h"
#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "archive/DownloadShortfall.h"
#include "archive/Statistics.h"
#include "archive/StatisticsText.h"
#include "archive/UncertaintyText.h"
#include "results/FormatValue.h"
#include "text/Cp1251.h"

namespace archive {

namespace {

// Lays a hardness protocol out on a canvas twice with the same code: first through PageCounter,
// which measures and draws nothing, to learn the number of pages, then on the real canvas with
// that number in the footers. Layout moves a cursor down the page; its parts ask Ensure for room,
// draw and move the cursor on, and Ensure closes a full page with a footer and opens the next
// under a short header. Both passes must measure alike, or the printed total is wrong. The
// functions at the end word the protocol's number, title and state.
constexpr int BodyPoints = 10;
constexpr int SmallPoints = 8;
constexpr int HeadingPoints = 11;
constexpr int TitlePoints = 14;

// An empty text becomes a dash, so that a label never stands with nothing after it.
QString Typed(const std::string& cp1251) {
    const QString text = text::FromCp1251(cp1251);
    return text.isEmpty() ? QStringLiteral("—") : text;
}

QString Day(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// Measures as the real canvas does and draws nothing: the first pass, which
// finds how many pages there are before any "Лист N из M" is written.
class PageCounter : public ProtocolCanvas {
public:
    // Keeps a reference only, so the real canvas must outlive the counter.
    explicit PageCounter(ProtocolCanvas& real) : real_(real) {}
    int PageWidth() override { return real_.PageWidth(); }
    int PageHeight() override { return real_.PageHeight(); }
    int Units(double millimetres) override { return real_.Units(millimetres); }
    // Passed on because widths and line heights depend on the font. The real canvas is therefore
    // left with whatever font the measuring run set last, and drawing code has to set its own
    // afterwards.
    void SetFont(int points, bool bold) override { real_.SetFont(points, bold); }
    int TextWidth(const QString& text) override { return real_.TextWidth(text); }
    int LineHeight() override { return real_.LineHeight(); }
    void Text(int, int, const QString&) override {}
    void Line(CanvasPoint, CanvasPoint, Ink, bool) override {}
    void Polyline(const std::vector<CanvasPoint>&, Ink) override {}
    void Dot(CanvasPoint, Ink) override {}
    void Triangle(CanvasPoint, bool, Ink) override {}
    // Answered by the real canvas, since the logo's height decides where the text below it begins.
    int PictureHeight(const QString& path, int width, int height) override {
        return real_.PictureHeight(path, width, height);
    }
    void Picture(const QString&, int, int, int, int) override {}
    // Leaves the real canvas on its page; Layout counts the pages itself.
    void NewPage() override {}

private:
    ProtocolCanvas& real_;
};

// One pass over the protocol, good for a single Run. It holds the canvas and the inputs by
// reference, and its measurements depend on the font last set on that canvas, so a part sets the
// font before it wraps or measures.
class Layout {
public:
    Layout(ProtocolCanvas& canvas, const ProtocolInputs& inputs, int pages, bool drawing)
        : c_(canvas), in_(inputs), total_(pages), drawing_(drawing) {
        c_.SetFont(SmallPoints, false);
        // Measured in the small font the constructor has just set, as the footer is. With a page
        // 1000 high and small lines of 20 the body ends at 960 and the footer's text starts at
        // 980, with its rule between the two.
        bottom_ = c_.PageHeight() - 2 * c_.LineHeight();
    }

    int Run() {
        LabHeader();
        Title();
        Inspected();
        const std::vector<ScaleStatistics> statistics = ComputeStatistics(in_.download.results);
        const Verdicts verdicts = Judge(in_.download.results, in_.tolerances, in_.download.conditions.acceptance);
        // Statistics and verdicts are paired by index, so both must list the scales in the same
        // order and number.
        for (size_t i = 0; i < statistics.size(); ++i) Scale(statistics, i, verdicts.perScale[i]);
        Conclusion(verdicts.perScale);
        Signatures();
        // Ensure draws a footer only when it turns a page, so the last page gets its own here.
        Footer();
        return page_;
    }

private:
    int Width() { return c_.PageWidth(); }

    // Room for `height` more on this page, or the next page.
    void Ensure(int height) {
        // Turns one page at most, so a part that may be taller than a page has to break itself up,
        // as Readings does. A height that ends exactly at bottom_ still fits.
        if (y_ + height <= bottom_) return;
        // The footer prints page_ for the page being closed, so it must come before the count goes
        // up and before the canvas moves on.
        Footer();
        c_.NewPage();
        ++page_;
        // A half row left open belongs to the page just closed; its y means nothing on the new
        // one.
        halfRow_ = -1;
        PageHeader();
    }

    // The height the part takes when laid out from the top of a page that
    // never ends; nothing is drawn.
    template <typename Part>
    int HeightOf(Part part) {
        PageCounter measure(c_);
        Layout dry(measure, in_, 0, false);
        // Half the largest int is beyond what a part reaches, so Ensure never turns a page, and
        // adding a height to y_ still cannot overflow.
        dry.bottom_ = std::numeric_limits<int>::max() / 2;
        part(dry);
        // The dry layout starts at y 0, so where it ends is the height. It starts with pairing off
        // as well, whatever the state of the layout that asks.
        return dry.y_;
    }

    // A figure with decimals, in the protocol's decimal mark.
    QString Figure(double value, int decimals) const {
        return QString::fromStdString(FormatScaleValue(value, decimals, in_.decimalMark));
    }

    // Does not ask for room; a gap that passes the end of the page is noticed by the next Ensure.
    void Gap(double millimetres) { y_ += c_.Units(millimetres); }

    // Words that fit the width, line by line; a word wider than the width
    // is cut where it must be.
    QStringList Wrap(const QString& text, int width) {
        // Measures in the current font, so the caller sets that first. There is always at least
        // one line, even for an empty text, and so an empty value still takes up its row.
        QStringList lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '))) {
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (c_.TextWidth(tried) <= width) {
                line = tried;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line = word;
            // Cuts a word that is too wide and keeps its tail as the current line, which following
            // words may join. A run of 25 characters where 10 fit gives two full lines and a tail
            // of 5.
            for (qsizetype fits; (fits = LongestFit(line, width)) < line.size();) {
                lines << line.left(fits);
                line = line.mid(fits);
            }
        }
        lines << line;
        return lines;
    }

    // How many of the text's first characters fit the width, at least one.
    // Only prefixes up to twice the answer are measured, so cutting a long
    // unbroken run into lines costs time in proportion to its length.
    qsizetype LongestFit(const QString& text, int width) {
        // Doubling first, then halving the interval. For 25 equally wide characters where 10 fit,
        // lengths 2, 4 and 8 fit and 16 does not; then 12 fails, 10 fits, 11 fails, and the answer
        // is 10.
        qsizetype fits = 1;  // known to fit, or the one character a line must take
        qsizetype tried = 2;
        while (tried <= text.size() && c_.TextWidth(text.left(tried)) <= width) {
            fits = tried;
            tried *= 2;
        }
        // Doubling ran past the end, so the whole text is measured once. Returning its size ends
        // the loop in Wrap; a single character wider than the width also returns 1, its own size,
        // and so cannot keep that loop going.
        if (tried > text.size()) {
            if (c_.TextWidth(text) <= width) return text.size();
            tried = text.size();
        }
        // fits fits, tried does not.
        while (tried - fits > 1) {
            const qsizetype middle = fits + (tried - fits) / 2;
            (c_.TextWidth(text.left(middle)) <= width ? fits : tried) = middle;
        }
        return fits;
    }

    // Text from x to the right edge, wrapped; returns nothing, moves y.
    void Paragraph(const QString& text, int points, bool bold, int x = 0) {
        // Set before Wrap, which measures in the canvas's current font.
        c_.SetFont(points, bold);
        for (const QString& line : Wrap(text, Width() - x)) {
            Ensure(c_.LineHeight());
            c_.Text(x, y_, line);
            y_ += c_.LineHeight();
        }
    }

    void Centred(const QString& text, int points, bool bold) {
        c_.SetFont(points, bold);
        for (const QString& line : Wrap(text, Width())) {
            Ensure(c_.LineHeight());
            c_.Text((Width() - c_.TextWidth(line)) / 2, y_, line);
            y_ += c_.LineHeight();
        }
    }

    void Rule() {
        c_.Line({0, y_}, {Width(), y_}, Ink::Black, false);
        Gap(2);
    }

    // A label in bold and its value after it, wrapped under the value. While
    // pairing, one that fits half the width shares its row with the next
    // that does: two columns, as the figures.
    void Field(const QString& label, const QString& value) {
        c_.SetFont(BodyPoints, true);
        const QString shown = label + QStringLiteral(": ");
        // The label is drawn in bold and must be measured in bold, before the font changes for the
        // value.
        const int indent = c_.TextWidth(shown);
        if (pairing_ && HalfField(shown, indent, value)) return;
        // A full-width field closes any open half row. HalfField has already moved y_ below that
        // row, so this field starts on a row of its own.
        halfRow_ = -1;
        c_.SetFont(BodyPoints, true);
        Ensure(c_.LineHeight());
        c_.Text(0, y_, shown);
        c_.SetFont(BodyPoints, false);
        const QStringList lines = Wrap(value, Width() - indent);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) Ensure(c_.LineHeight());
            c_.Text(indent, y_, lines[i]);
            y_ += c_.LineHeight();
        }
    }

    // The field on the right half of the row a half field began, or on the
    // left half of a new row; false when it needs more than half the width.
    bool HalfField(const QString& shown, int indent, const QString& value) {
        const int half = Width() / 2;
        c_.SetFont(BodyPoints, false);
        // Three millimetres stay free, so that a value in the left half does not run up against
        // the label in the right one.
        if (indent + c_.TextWidth(value) > half - c_.Units(3)) return false;
        const int lh = c_.LineHeight();
        int x = half;
        int y = halfRow_;
        // A new row is begun when no half is free or when something has moved y_ since. With lines
        // of 20 and y_ at 100, the first field goes left at 100, y_ becomes 120 and halfRow_ 100;
        // the next finds 100 + 20 equal to 120 and goes right at 100.
        if (halfRow_ < 0 || halfRow_ + lh != y_) {
            Ensure(lh);
            x = 0;
            // Read after Ensure, which may have moved to a new page.
            y = y_;
            y_ += lh;
        }
        // Only a field on the left leaves a free half; one on the right completes the row.
        halfRow_ = x == 0 ? y : -1;
        c_.SetFont(BodyPoints, true);
        c_.Text(x, y, shown);
        c_.SetFont(BodyPoints, false);
        c_.Text(x + indent, y, value);
        return true;
    }

    QString Identity() const {
        return QCoreApplication::translate("Protocol", "Протокол контроля твёрдости № %1 от %2")
            .arg(ProtocolDesignation(in_.issue.number, in_.issue.revision), Day(in_.issuedAt));
    }

    void LabHeader() {
        int x = 0;
        int pictureHeight = 0;
        if (!in_.lab.logoPath.isEmpty()) {
            pictureHeight = c_.PictureHeight(in_.lab.logoPath, c_.Units(35), c_.Units(22));
            // A height of zero counts as no picture: nothing is drawn, and the text starts at the
            // left edge instead of 40 mm in, clear of the 35 mm logo box.
            if (pictureHeight > 0) {
                c_.Picture(in_.lab.logoPath, 0, y_, c_.Units(35), c_.Units(22));
                x = c_.Units(40);
            }
        }
        const int top = y_;
        if (!in_.lab.organisation.isEmpty()) Paragraph(in_.lab.organisation, 12, true, x);
        for (const QString& line : {in_.lab.department, in_.lab.address})
            if (!line.isEmpty()) Paragraph(line, BodyPoints, false, x);
        if (!in_.lab.accreditation.isEmpty())
            Paragraph(QCoreApplication::translate("Protocol", "Аттестат аккредитации № %1")
                          .arg(in_.lab.accreditation),
                      BodyPoints, false, x);
        // The header ends below the taller of the two. With the top at 0, a logo 220 high and text
        // ending at 150, the rule is drawn from 220.
        y_ = std::max(y_, top + pictureHeight);
        Gap(2);
        Rule();
    }

    void Title() {
        Gap(3);
        Centred(ProtocolTitle(in_.issue), TitlePoints, true);
        Centred(QCoreApplication::translate("Protocol", "Дата выдачи: %1").arg(Day(in_.issuedAt)),
                BodyPoints, false);
        // The revision replaced is taken to be the one just before: revision 3 names "изм. 2",
        // while revision 2 names the bare number, since a first revision carries no suffix.
        if (in_.issue.replacedIssued) {
            Centred(QCoreApplication::translate("Protocol", "Заменяет %1 от %2.")
                        .arg(ProtocolDesignation(in_.issue.number, in_.issue.revision - 1),
                             Day(*in_.issue.replacedIssued)),
                    BodyPoints, false);
            if (!in_.issue.reason.isEmpty())
                Centred(QCoreApplication::translate("Protocol", "Причина изменения: %1")
                            .arg(in_.issue.reason),
                        BodyPoints, false);
        }
        Gap(4);
    }

    void Inspected() {
        const Download& d = in_.download;
        Paragraph(QCoreApplication::translate("Protocol", "Объект контроля"), HeadingPoints, true);
        Gap(1);
        // Holds for this block only. Fields printed later, under the scales and in the conclusion,
        // take the full width.
        pairing_ = true;
        Field(QCoreApplication::translate("Protocol", "Описание"), Typed(d.description));
        if (d.object)
            Field(QCoreApplication::translate("Protocol", "Объект"),
                  d.object->name.empty()
                      ? Typed(d.object->designation)
                      : QCoreApplication::translate("Protocol", "%1 — %2")
                            .arg(Typed(d.object->designation), Typed(d.object->name)));
        // Trimmed once here, both for the comparison with the stated standard and for the line
        // printed below; a method of blanks alone prints as a dash.
        const QString method = in_.method.trimmed();
        for (const auto& [label, value] : StatedConditions(d.conditions, in_.decimalMark)) {
            // The standard followed is the method when the batch named it.
            if (value == method && value == text::FromCp1251(d.conditions.standard)) continue;
            Field(label, value);
        }
        Field(QCoreApplication::translate("Protocol", "Оператор"), Typed(d.operatorName));
        Field(QCoreApplication::translate("Protocol", "Дата контроля"), Typed(d.inspectionDate));
        Field(QCoreApplication::translate("Protocol", "Загрузка из прибора"),
              d.localTime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        Field(QCoreApplication::translate("Protocol", "Станция"),
              d.station.isEmpty() ? QStringLiteral("—") : d.station);
        Field(QCoreApplication::translate("Protocol", "Порт"),
              QStringLiteral("%1 (%2)").arg(Typed(d.portName), Typed(d.devicePath)));
        const QString instrument = InstrumentText(d.conditions.instrument);
        Field(QCoreApplication::translate("Protocol", "Прибор"),
              instrument.isEmpty() ? QCoreApplication::translate("Protocol", "ВИРАН-3К v1.02")
                                   : instrument);
        Field(QCoreApplication::translate("Protocol", "Метод контроля"),
              method.isEmpty() ? QStringLiteral("—") : method);
        for (const auto& [label, value] : AcceptanceInForce(d.conditions)) Field(label, value);
        Field(QCoreApplication::translate("Protocol", "Получено результатов"),
              QString::number(d.results.size()));
        // Their values are unknown, so no figure and no verdict counts them.
        const auto undefined = std::count_if(
            d.results.begin(), d.results.end(),
            [](const StoredResult& r) { return !results::HasDecimalValue(r.decimals); });
        if (undefined > 0)
            Field(QCoreApplication::translate("Protocol",
                                              "Не учтены показания с неопределённым числом знаков"),
                  QString::number(undefined));
        if (const auto shortfall = ShortfallText(d))
            Field(QCoreApplication::translate("Protocol", "Загрузка неполная"), *shortfall);
        pairing_ = false;
        // An odd last field may have left a half row open. y_ already lies below it, so forgetting
        // it loses no space.
        halfRow_ = -1;
        Gap(4);
    }

    // The measuring lambda must repeat the heading and the gap just as they are drawn after it, or
    // the reserved room is wrong. RunChart asks for the chart's height once more and finds it
    // already there. The readings are left out of the sum because they break across pages
    // themselves.
    void Scale(const std::vector<ScaleStatistics>& statistics, size_t index,
               const ScaleVerdict& verdict) {
        const ScaleStatistics& s = statistics[index];
        // The heading, the figures and the chart stay together on one page.
        Ensure(HeightOf([&](Layout& dry) {
                   dry.ScaleHead(statistics, index, verdict);
                   dry.Gap(2);
               }) +
               ChartHeight());
        ScaleHead(statistics, index, verdict);
        Gap(2);
        RunChart(s, ToleranceOf(in_.tolerances, s.key.name));
        Readings(s.key);
        Gap(5);
    }

    // The scale's heading, its figures, its limits and verdict.
    void ScaleHead(const std::vector<ScaleStatistics>& statistics, size_t index,
                   const ScaleVerdict& verdict) {
        const ScaleStatistics& s = statistics[index];
        // The spread gets one decimal more than the readings: for a scale with one decimal the
        // minimum, maximum and range print one, and the standard deviation two.
        const int d = s.key.decimals;
        Paragraph(
            QCoreApplication::translate("Protocol", "Шкала %1").arg(ScaleTitle(statistics, index)),
            HeadingPoints, true);
        Gap(1);
        const QString dash = QStringLiteral("—");
        auto number = [](const std::string& text) { return QString::fromStdString(text); };
        const Tolerance tolerance = ToleranceOf(in_.tolerances, s.key.name);
        std::vector<std::pair<QString, QString>> figures = {
            {QCoreApplication::translate("Protocol", "Число показаний"), QString::number(s.count)},
            {QCoreApplication::translate("Protocol", "Среднее"),
             number(MeanText(s, in_.decimalMark))},
            {QCoreApplication::translate("Protocol", "СКО"),
             s.standardDeviation ? Figure(*s.standardDeviation, d + 1) : dash},
            {QCoreApplication::translate("Protocol", "Минимум"), Figure(s.minimum, d)},
            {QCoreApplication::translate("Protocol", "Максимум"), Figure(s.maximum, d)},
            {QCoreApplication::translate("Protocol", "Размах"), Figure(s.range, d)},
            {QCoreApplication::translate("Protocol", "Коэф. вариации, %"),
             s.variationPercent ? Figure(*s.variationPercent, 1) : dash},
        };
        // Seven figures are printed in every case; the limits and the count outside them join only
        // for a scale that was judged, as does the conclusion further down.
        if (verdict.judged) {
            figures.push_back({QCoreApplication::translate("Protocol", "Допуск"),
                               LimitsText(tolerance, in_.decimalMark)});
            figures.push_back({QCoreApplication::translate("Protocol", "Вне допуска"),
                               text::FromCp1251(OutsideText(verdict, in_.decimalMark))});
        }
        TwoColumns(figures);
        if (ConvertedFromLeeb(s.key.name))
            Field(QCoreApplication::translate("Protocol", "Пересчёт"), ConversionText(s.key.name));
        if (verdict.judged)
            Field(QCoreApplication::translate("Protocol", "Заключение"),
                  ConclusionWord(VerdictOf(verdict)));
        // Too few impacts for a mean and a spread to stand for the part.
        const int minimum = MinimumImpactsOf(in_.download.conditions);
        // Reaching the minimum is enough: with a minimum of 5, four readings are warned about and
        // five are not.
        if (s.count < minimum)
            Field(QCoreApplication::translate("Protocol", "Внимание"),
                  QCoreApplication::translate(
                      "Protocol", "показаний %1, меньше принятого минимума %2 на шкалу.")
                      .arg(s.count)
                      .arg(minimum));
        SuspectWarning(s.key);
        CheckAndUncertainty(s);
    }

    // The tester's check the scale's results rely on, said prominently when
    // it does not back them, and how sure the mean is. A revision from
    // before checks were kept says nothing of either.
    void CheckAndUncertainty(const ScaleStatistics& s) {
        if (!in_.checks) return;
        // Null when the kept checks hold none for this scale. The uncertainty line is still
        // printed then, as a figure or as the reason why there is none.
        const ScaleCheck* check = CheckOf(*in_.checks, s.key.name);
        if (check) {
            if (const auto made = CheckMadeText(*check, in_.decimalMark))
                Field(QCoreApplication::translate("Protocol", "Проверка прибора"), *made);
            if (const auto warning = CheckWarningText(*check))
                Field(QCoreApplication::translate("Protocol", "Внимание"), *warning);
        }
        const auto uncertainty = UncertaintyOfMean(s, check);
        Field(QCoreApplication::translate("Protocol", "Среднее с неопределённостью"),
              std::holds_alternative<double>(uncertainty)
                  ? MeanWithUncertaintyText(s, std::get<double>(uncertainty), in_.decimalMark)
                  : NoUncertaintyText(std::get<NoUncertainty>(uncertainty)));
    }

    // Readings no scale can hold stay in the figures, since the tester gave
    // them, and are named so that nobody signs them unawares.
    void SuspectWarning(const ScaleKey& key) {
        const auto range = PlausibleRangeOf(in_.plausible, key.name);
        const int64_t suspect = SuspectCount(in_.plausible, in_.download.results, key);
        if (!range || suspect == 0) return;
        Field(QCoreApplication::translate("Protocol", "Внимание"),
              QCoreApplication::translate(
                  "Protocol",
                  "показаний вне правдоподобного диапазона шкалы %1 (%2): %3; они отмечены «?» "
                  "и учтены в статистике. Проверьте прибор и выбранную на нём шкалу.")
                  .arg(text::FromCp1251(key.name), PlausibleRangeText(*range, in_.decimalMark))
                  .arg(suspect));
    }

    // A converted value is never presented as a direct measurement.
    static QString ConversionText(const std::string& scaleName) {
        const QString name = text::FromCp1251(scaleName);
        // Only the comparison is made in upper case; the text shows the name as the tester gave
        // it.
        const QString upper = name.toUpper();
        QString method;
        if (upper.startsWith(QStringLiteral("HB")))
            method = QCoreApplication::translate("Protocol", "по Бринеллю");
        else if (upper.startsWith(QStringLiteral("HR")))
            method = QCoreApplication::translate("Protocol", "по Роквеллу");
        else if (upper.startsWith(QStringLiteral("HV")))
            method = QCoreApplication::translate("Protocol", "по Виккерсу");
        // A converted scale outside the three families still gets the notice, worded without
        // naming a method.
        if (method.isEmpty())
            return QCoreApplication::translate(
                       "Protocol",
                       "значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; "
                       "это не прямые измерения по этой шкале.")
                .arg(name);
        return QCoreApplication::translate(
                   "Protocol",
                   "значения пересчитаны прибором из твёрдости по Либу по шкале прибора «%1»; "
                   "это не прямые измерения %2.")
            .arg(name, method);
    }

    // Expects at least one limit, because the last branch words the upper one without looking
    // whether it is there. It is called only for a judged scale.
    static QString LimitsText(const Tolerance& tolerance, char mark) {
        const QString lower = QString::fromStdString(LimitText(tolerance.lower, mark));
        const QString upper = QString::fromStdString(LimitText(tolerance.upper, mark));
        if (tolerance.lower && tolerance.upper)
            return QCoreApplication::translate("Protocol", "от %1 до %2").arg(lower, upper);
        if (tolerance.lower)
            return QCoreApplication::translate("Protocol", "не менее %1").arg(lower);
        return QCoreApplication::translate("Protocol", "не более %1").arg(upper);
    }

    // Label and value pairs in two columns across the page, row by row.
    void TwoColumns(const std::vector<std::pair<QString, QString>>& figures) {
        const int half = Width() / 2;
        // Takes two pairs a row, and k - i, being 0 or 1, picks the column. Seven figures take
        // four rows and nine take five, the last row holding one figure on the left.
        for (size_t i = 0; i < figures.size(); i += 2) {
            c_.SetFont(BodyPoints, false);
            Ensure(c_.LineHeight());
            for (size_t k = i; k < std::min(i + 2, figures.size()); ++k) {
                const int x = static_cast<int>(k - i) * half;
                // Set again for each cell, since the value before it was printed in regular type
                // and a page turned by Ensure leaves the header's small font behind.
                c_.SetFont(BodyPoints, true);
                const QString label = figures[k].first + QStringLiteral(": ");
                c_.Text(x, y_, label);
                const int indent = c_.TextWidth(label);
                c_.SetFont(BodyPoints, false);
                c_.Text(x + indent, y_, figures[k].second);
            }
            y_ += c_.LineHeight();
        }
    }

    static constexpr double ChartMm = 40;
    static QString ChartCaption() {
        return QCoreApplication::translate(
            "Protocol",
            "Показания по порядку измерения; зелёная линия — среднее, красные — границы допуска, "
            "треугольники — показания вне допуска.");
    }

    // The chart with its axis labels and caption.
    int ChartHeight() {
        // The sum mirrors the steps of RunChart: half a line above the frame, the frame, 1 mm, the
        // row of reading numbers, the caption and 2 mm. A change to one needs the same change in
        // the other, or the chart may run past the room reserved for it.
        c_.SetFont(SmallPoints, false);
        const int lh = c_.LineHeight();
        const auto captionLines = static_cast<int>(Wrap(ChartCaption(), Width()).size());
        return lh / 2 + c_.Units(ChartMm) + c_.Units(1) + lh + captionLines * lh + c_.Units(2);
    }

    // Whether the value has no more than these decimals.
    static bool ExactAt(double value, int decimals) {
        // The small tolerance absorbs binary rounding. For 45.25, one decimal gives 452.5, which
        // is half a unit off, while two give 4525, so the value is exact at two decimals.
        const double scaled = value * std::pow(10.0, decimals);
        return std::fabs(scaled - std::round(scaled)) < 1e-6;
    }

    void RunChart(const ScaleStatistics& s, const Tolerance& tolerance) {
        std::vector<double> values;
        std::vector<bool> outside;
        // Fills two lists that stay index for index together. Decimals and name both have to
        // match, because the same name with other decimals is a different scale.
        for (const StoredResult& r : in_.download.results) {
            if (r.decimals != s.key.decimals || r.scaleName != s.key.name) continue;
            values.push_back(ScaleValue(r.reading, r.decimals));
            outside.push_back(!tolerance.Admits(values.back()));
        }
        c_.SetFont(SmallPoints, false);
        const int lh = c_.LineHeight();
        const int height = c_.Units(ChartMm);
        Ensure(ChartHeight());
        const int d = s.key.decimals;
        std::vector<double> limits;
        for (const auto& limit : {tolerance.lower, tolerance.upper})
            if (limit) limits.push_back(*limit);
        double low = s.minimum;
        double high = s.maximum;
        // Limits beyond the readings widen the axis, so their lines fall within the frame.
        for (const double limit : limits) {
            low = std::min(low, limit);
            high = std::max(high, limit);
        }
        // When all values coincide the axis would have no height and level would divide by zero.
        // Readings all equal to 45 get an axis from 44 to 46.
        if (high <= low) {
            low -= 1;
            high += 1;
        }
        // The labels have as many decimals as the limits drawn need to read
        // as they are: at least the scale's own, at most two more; a limit
        // with more still is labelled as typed, never rounded.
        int decimals = d;
        // With one decimal on the scale, a limit of 45.25 raises all labels to two decimals. A
        // limit of 45.1234 stops at three, is still not exact, and gets its own text from the
        // function below.
        for (const double limit : limits)
            while (decimals < d + 2 && !ExactAt(limit, decimals)) ++decimals;
        auto label = [&](double value) {
            // Exact comparison works here because a value that stands for a limit is a copy of it,
            // also when it comes in as high or low.
            for (const double limit : limits)
                if (value == limit && !ExactAt(limit, decimals))
                    return QString::fromStdString(LimitText(limit, in_.decimalMark));
            return Figure(value, decimals);
        };
        // Labels are centred on their level, so one at the top edge needs half a line above the
        // frame.
        const int top = y_ + lh / 2;
        const int base = top + height;
        // Canvas y grows downwards, so low falls on base and high on top. With an axis from 40 to
        // 60 and a height of 400, the value 45 lies 100 above base.
        auto level = [&](double v) {
            return base - static_cast<int>((v - low) / (high - low) * height);
        };
        // Each limit line is labelled at its level, the upper one's label
        // moved up when the two would touch; the top and the bottom are
        // where they leave room, so no label stands beside another's line.
        std::vector<std::pair<int, QString>> labels;
        if (tolerance.lower) labels.emplace_back(level(*tolerance.lower), label(*tolerance.lower));
        if (tolerance.upper) {
            int y = level(*tolerance.upper);
            if (tolerance.lower) {
                // Only the labels move; the lines stay at their levels. With lines of 20 and top
                // at 0, limits at levels 90 and 100 get labels at 80 and 100. With levels 0 and 10
                // the upper label cannot rise, so the next line pushes the lower one down to 20.
                y = std::max(top, std::min(y, labels.front().first - lh));
                labels.front().first = std::max(labels.front().first, y + lh);
            }
            labels.emplace_back(y, label(*tolerance.upper));
        }
        // An extreme is labelled only when a full line away from every label already placed. One
        // that is itself a limit lies at that limit's level and is usually left out for that
        // reason.
        for (const double extreme : {high, low}) {
            const int y = level(extreme);
            if (std::all_of(labels.begin(), labels.end(),
                            [&](const auto& placed) { return std::abs(placed.first - y) >= lh; }))
                labels.emplace_back(y, label(extreme));
        }
        int labelWidth = 0;
        for (const auto& [y, text] : labels) labelWidth = std::max(labelWidth, c_.TextWidth(text));
        const int left = labelWidth + c_.Units(2);
        const int right = Width();
        const int count = static_cast<int>(values.size());
        auto at = [&](int i, double v) {
            // A single reading stands in the middle, which also avoids dividing by zero. Otherwise
            // the first lies on the left edge and the last on the right: five readings between 100
            // and 500 stand 100 apart.
            const int x = count > 1 ? left + (right - left) * i / (count - 1) : (left + right) / 2;
            return CanvasPoint{x, level(v)};
        };
        for (const auto& [from, to] :
             {std::pair{CanvasPoint{left, top}, CanvasPoint{right, top}},
              std::pair{CanvasPoint{left, base}, CanvasPoint{right, base}},
              std::pair{CanvasPoint{left, top}, CanvasPoint{left, base}},
              std::pair{CanvasPoint{right, top}, CanvasPoint{right, base}}})
            c_.Line(from, to, Ink::Grey, false);
        for (const auto& [y, text] : labels)
            c_.Text(left - c_.Units(2) - c_.TextWidth(text), y - lh / 2, text);
        c_.Line({left, level(s.mean)}, {right, level(s.mean)}, Ink::Green, true);
        for (const double limit : limits)
            c_.Line({left, level(limit)}, {right, level(limit)}, Ink::Red, true);
        std::vector<CanvasPoint> points;
        for (int i = 0; i < count; ++i) points.push_back(at(i, values[static_cast<size_t>(i)]));
        if (count > 1) c_.Polyline(points, Ink::Black);
        // Outside: a triangle pointing the way the reading left its limits,
        // as the list's signs do.
        for (size_t i = 0; i < points.size(); ++i) {
            // The flag is true for a reading above the upper limit; any other reading marked
            // outside has left by the lower one.
            if (outside[i])
                c_.Triangle(points[i], tolerance.upper && values[i] > *tolerance.upper, Ink::Red);
            else
                c_.Dot(points[i], Ink::Black);
        }
        y_ = base + c_.Units(1);
        // These count the scale's own readings from 1, unlike the numbers in the list below, which
        // are the tester's and may skip where scales alternate.
        c_.Text(left, y_, QStringLiteral("1"));
        const QString last = QString::number(count);
        c_.Text(right - c_.TextWidth(last), y_, last);
        y_ += lh;
        Paragraph(ChartCaption(), SmallPoints, false);
        Gap(2);
    }

    // A reading outside its limits is marked by a sign, not by a colour
    // alone, so that a black-and-white print still shows it.
    QString OutsideMark(const StoredResult& r) const {
        const Tolerance tolerance = ToleranceOf(in_.tolerances, r.scaleName);
        const double value = ScaleValue(r.reading, r.decimals);
        // A value equal to a limit gets no sign: with an upper limit of 50, a reading of 50,0
        // stays plain and 50,1 is marked.
        if (tolerance.upper && value > *tolerance.upper) return QStringLiteral(" \u25B2");
        if (tolerance.lower && value < *tolerance.lower) return QStringLiteral(" \u25BC");
        return {};
    }

    // "12) 45,5" in columns down the page, continued on the next pages;
    // "12) 52,0 ▲" above the upper limit, "▼" below the lower; "12) 0,0 ?"
    // outside the scale's plausible range. The tester's digits, with the
    // protocol's decimal mark.
    void Readings(const ScaleKey& key) {
        const auto plausible = PlausibleRangeOf(in_.plausible, key.name);
        QStringList cells;
        bool marked = false;
        for (const StoredResult& r : in_.download.results) {
            if (r.decimals != key.decimals || r.scaleName != key.name) continue;
            // Without a known number of decimals the reading has no value to hold against the
            // limits, so it gets no sign.
            const QString mark = results::HasDecimalValue(r.decimals) ? OutsideMark(r) : QString();
            marked = marked || !mark.isEmpty();
            const bool suspect = plausible && !plausible->Admits(ScaleValue(r.reading, r.decimals));
            cells << QStringLiteral("%1) %2%3%4")
                         .arg(r.number)
                         .arg(text::FromCp1251(r.valueText)
                                  .replace(QLatin1Char('.'), QLatin1Char(in_.decimalMark)),
                              mark, suspect ? QStringLiteral(" ?") : QString());
        }
        // The heading with at least a row under it.
        c_.SetFont(BodyPoints, true);
        Ensure(2 * c_.LineHeight());
        Paragraph(QCoreApplication::translate("Protocol", "Показания"), BodyPoints, true);
        c_.SetFont(BodyPoints, false);
        int cellWidth = 0;
        // All columns are as wide as the widest cell plus 6 mm, so the list lines up on every page
        // it covers.
        for (const QString& cell : cells) cellWidth = std::max(cellWidth, c_.TextWidth(cell));
        cellWidth += c_.Units(6);
        // One column at the least, even for a cell wider than the page; zero would make the
        // division for the rows below fail.
        const int columns = std::max(1, Width() / cellWidth);
        const int lh = c_.LineHeight();
        qsizetype done = 0;
        while (done < cells.size()) {
            // Needed on every round: when the list goes on to a new page, the page header has left
            // the small font set.
            c_.SetFont(BodyPoints, false);
            Ensure(lh);
            const int rowsHere = std::max(1, (bottom_ - y_) / lh);
            const qsizetype take =
                std::min<qsizetype>(cells.size() - done, qsizetype{rowsHere} * columns);
            // Rounded up, and the cells run down the columns. With 23 cells, 5 columns and room
            // for 10 rows, 5 rows are used; the cell at index 6 lands in column 1, row 1, and the
            // last column holds 3 cells.
            const int rows = static_cast<int>((take + columns - 1) / columns);
            for (qsizetype k = 0; k < take; ++k) {
                const int column = static_cast<int>(k / rows);
                const int row = static_cast<int>(k % rows);
                c_.Text(column * cellWidth, y_ + row * lh, cells[done + k]);
            }
            done += take;
            y_ += rows * lh;
            // Asking for the whole body height forces a new page, because y_ is above zero by now.
            if (done < cells.size()) Ensure(bottom_);  // the page is full
        }
        // The key to the signs is printed only when at least one was used.
        if (marked)
            Paragraph(
                QCoreApplication::translate(
                    "Protocol", "\u25B2 — выше верхней границы допуска, \u25BC — ниже нижней."),
                SmallPoints, false);
    }

    static QString ConclusionWord(Verdict verdict) {
        switch (verdict) {
            case Verdict::Within:
                return QCoreApplication::translate("Protocol", "соответствует");
            case Verdict::Outside:
                return QCoreApplication::translate("Protocol", "не соответствует");
            default:
                return QCoreApplication::translate("Protocol", "не оценено");
        }
    }

    // One conclusion over every scale, naming those that had no limits; it
    // and the signatures under it stay together on one page.
    void Conclusion(const std::vector<ScaleVerdict>& scales) {
        QString text = ConclusionWord(OverallVerdict(scales));
        QStringList unjudged;
        for (const std::string& name : UnjudgedScales(scales)) unjudged << text::FromCp1251(name);
        if (!unjudged.isEmpty())
            text = QCoreApplication::translate("Protocol", "%1; без допусков не оценены шкалы: %2")
                       .arg(text, unjudged.join(QStringLiteral(", ")));
        // One lambda serves the dry run and the print, so the measured and the drawn text cannot
        // differ. Run must call Signatures straight after this, as the reserved height counts on
        // it.
        const auto field = [&text](Layout& on) {
            on.Gap(2);
            on.Field(QCoreApplication::translate("Protocol", "Общее заключение"), text);
        };
        Ensure(HeightOf([&](Layout& dry) {
            field(dry);
            dry.Signatures();
        }));
        field(*this);
    }

    void Signatures() {
        c_.SetFont(BodyPoints, false);
        const int lh = c_.LineHeight();
        // Six millimetres and three lines are what the steps below use up: two lines for the
        // operator's row and one for the checker's. Asking before the gap keeps them all on one
        // page.
        Ensure(c_.Units(6) + 3 * lh);
        Gap(6);
        const QString blank(24, QLatin1Char('_'));
        c_.Text(0, y_,
                QCoreApplication::translate("Protocol", "Оператор  %1 / %2")
                    .arg(blank, Typed(in_.download.operatorName)));
        y_ += 2 * lh;
        c_.Text(0, y_,
                QCoreApplication::translate("Protocol", "Проверил  %1 / %2").arg(blank, blank));
        y_ += lh;
    }

    void PageHeader() {
        // Starts the cursor afresh after a page turn. The first page never comes here and has the
        // lab's header instead.
        y_ = 0;
        c_.SetFont(SmallPoints, false);
        c_.Text(0, y_, Identity());
        y_ += c_.LineHeight();
        Rule();
    }

    void Footer() {
        c_.SetFont(SmallPoints, false);
        const int lh = c_.LineHeight();
        // Lies below bottom_ and leaves y_ alone, so the footer can be drawn whatever the body has
        // reached.
        const int y = c_.PageHeight() - lh;
        c_.Line({0, y - c_.Units(1)}, {Width(), y - c_.Units(1)}, Ink::Grey, false);
        c_.Text(0, y, QStringLiteral("%1 · %2").arg(in_.program, Identity()));
        // The counting pass has no total yet and puts 0 there, which no canvas draws.
        const QString sheet = QCoreApplication::translate("Protocol", "Лист %1 из %2")
                                  .arg(page_)
                                  .arg(drawing_ ? total_ : 0);
        c_.Text(Width() - c_.TextWidth(sheet), y, sheet);
    }

    ProtocolCanvas& c_;
    const ProtocolInputs& in_;
    const int total_;
    const bool drawing_;
    // The page being filled, counted from 1; after Run it is also the number of pages.
    int page_ = 1;
    // Where the next row begins, in canvas units from the top of the page.
    int y_ = 0;
    // The end of the body. Not constant, because HeightOf pushes it out of reach for a dry run.
    int bottom_ = 0;
    // Fields short enough share rows (the inspection's block).
    bool pairing_ = false;
    int halfRow_ = -1;  // the y of a row whose right half is free; -1: none
};

}  // namespace

char ProtocolDecimalMark() {
    // The translation says which mark its language writes.
    const QString mark = QCoreApplication::translate("Protocol", ",", "decimal mark");
    // Only a translation that is exactly a point gives a point. Without a translation the source
    // text comes back, and the mark is a comma.
    return mark == QStringLiteral(".") ? '.' : ',';
}

QString ProtocolDesignation(const ProtocolNumber& number, int revision) {
    // A first issue shows its bare number; with number 12, revision 2 reads "12, изм. 2".
    if (revision <= 1) return DesignationOf(number);
    return QCoreApplication::translate("Protocol", "%1, изм. %2")
        .arg(DesignationOf(number))
        .arg(revision);
}

QString ProtocolTitle(const ProtocolIssue& issue) {
    return QCoreApplication::translate("Protocol", "Протокол контроля твёрдости № %1")
        .arg(ProtocolDesignation(issue.number, issue.revision));
}

QString ProtocolStateText(const ProtocolState& state) {
    const QString designation = ProtocolDesignation(state.number, state.revision);
    if (!state.withdrawn) return designation;
    return QCoreApplication::translate("Protocol", "%1 (аннулирован)").arg(designation);
}

int LayOutProtocol(ProtocolCanvas& canvas, const ProtocolInputs& inputs) {
    PageCounter counter(canvas);
    // The counter never passes NewPage on, so the real canvas is still on its first page when the
    // drawing pass begins.
    const int pages = Layout(counter, inputs, 0, false).Run();
    return Layout(canvas, inputs, pages, true).Run();
}

}  // namespace archive
