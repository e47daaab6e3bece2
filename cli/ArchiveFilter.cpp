// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArchiveFilter.h"

#include "cli/CommandLine.h"

namespace cli {

// Turns the archive list's options into one archive::ListFilter. FilterOption takes them in turn,
// passing dates through DateOrTime and the verdict's word through VerdictOption. A value it cannot
// read leaves a message and clears `readable` instead of ending the function, so one run reports
// all the mistakes of a line. VerdictOption and VerdictWord search the same table in opposite
// directions.
std::optional<QDateTime> DateOrTime(const QString& text, bool wholeDay) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate day = QDate::fromString(trimmed, QLatin1String(format));
        // With `wholeDay`, "2026-03-14" gives 2026-03-15 00:00, without it 2026-03-14 00:00. A
        // text that carries a time matches neither format here and is taken by the loop below,
        // where `wholeDay` changes nothing.
        if (day.isValid()) return QDateTime(wholeDay ? day.addDays(1) : day, QTime(0, 0));
    }
    for (const char* format : {"yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm",
                               "yyyy-MM-ddTHH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy HH:mm:ss"}) {
        const QDateTime time = QDateTime::fromString(trimmed, QLatin1String(format));
        if (time.isValid()) return time;
    }
    return std::nullopt;
}

namespace {

// A verdict left out of this table cannot be asked for with --verdict and is printed as "unknown",
// a word VerdictOption does not read back.
constexpr std::pair<archive::Verdict, const char*> VerdictWords[] = {
    {archive::Verdict::Within, "within"},
    {archive::Verdict::Outside, "outside"},
    {archive::Verdict::NotJudged, "none"},
};

}  // namespace

// The comparison is exact, so "Within" is refused.
std::optional<archive::Verdict> VerdictOption(const QString& word) {
    for (const auto& [verdict, name] : VerdictWords)
        if (word == QLatin1String(name)) return verdict;
    return std::nullopt;
}

QString VerdictWord(archive::Verdict verdict) {
    for (const auto& [known, name] : VerdictWords)
        if (known == verdict) return QLatin1String(name);
    return QStringLiteral("unknown");
}

std::optional<archive::ListFilter> FilterOption(const QCommandLineParser& parser,
                                                const Console& console) {
    archive::ListFilter filter;
    filter.text = parser.value(QStringLiteral("search"));
    bool readable = true;
    for (const char* name : {"since", "until"}) {
        if (!parser.isSet(QLatin1String(name))) continue;
        const QString given = parser.value(QLatin1String(name));
        const bool until = std::string_view(name) == "until";
        const std::optional<QDateTime> instant = DateOrTime(given, until);
        if (!instant) {
            Say(console,
                QCoreApplication::translate(
                    "viran3k-cli", "Дата --%1 «%2» не читается: нужна ГГГГ-ММ-ДД [ЧЧ:ММ[:СС]].")
                    .arg(QLatin1String(name), given));
            readable = false;
        }
        (until ? filter.to : filter.from) = instant;
    }
    // Cp1251Option does not ask whether the option was set, so this test keeps an absent --object
    // from becoming a value to filter by.
    if (parser.isSet(QStringLiteral("object"))) {
        filter.object = Cp1251Option(parser, QStringLiteral("object"), console);
        readable = readable && filter.object.has_value();
    }
    if (parser.isSet(QStringLiteral("verdict"))) {
        filter.verdict = VerdictOption(parser.value(QStringLiteral("verdict")));
        if (!filter.verdict)
            Say(console, QCoreApplication::translate(
                             "viran3k-cli", "--verdict «%1»: нужно within, outside или none.")
                             .arg(parser.value(QStringLiteral("verdict"))));
        readable = readable && filter.verdict.has_value();
    }
    filter.withDeleted = parser.isSet(QStringLiteral("deleted"));
    if (!readable) return std::nullopt;
    return filter;
}

}  // namespace cli
