// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ProtocolNumber.h"

#include <QRegularExpression>

#include "text/Cp1251.h"

namespace archive {

namespace {

// Builds, checks and parses the prefix and sequence that make up a protocol number. Typed text is
// split and upper-cased, then its prefix must pass the same check that limits length, form and
// encoding.
const QRegularExpression& PrefixPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}]+(-[\\p{L}\\p{N}]+)*$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

}  // namespace

QString DesignationOf(const ProtocolNumber& number) {
    if (number.prefix.isEmpty()) return QString::number(number.sequence);
    // Four digits at least, so a lab's designations sort as they were issued.
    return QStringLiteral("%1-%2").arg(number.prefix).arg(number.sequence, 4, 10, QLatin1Char('0'));
}

std::optional<ProtocolNumber> ParseProtocolNumber(const QString& typed) {
    const QString text = typed.trimmed();
    const qsizetype hyphen = text.lastIndexOf(QLatin1Char('-'));
    ProtocolNumber number;
    // Splitting at the last hyphen lets a prefix hold hyphens itself: "lab-2-17" gives "LAB-2" and
    // 17.
    if (hyphen > 0) number.prefix = text.left(hyphen).toUpper();
    bool digits = false;
    // With no hyphen the index is -1, so the whole text is taken as the sequence.
    number.sequence = text.mid(hyphen + 1).toLongLong(&digits);
    // toLongLong accepts a leading plus, so it is refused separately; overflow clears digits.
    if (!digits || number.sequence <= 0 || text.mid(hyphen + 1).startsWith(QLatin1Char('+')))
        return std::nullopt;
    // "-17" fails here because its prefix is empty, while plain "17" skips the check.
    if (hyphen >= 0 && !IsProtocolPrefix(number.prefix)) return std::nullopt;
    return number;
}

bool IsProtocolPrefix(const QString& prefix) {
    return prefix.size() <= LongestProtocolPrefix && PrefixPattern().match(prefix).hasMatch() &&
           text::IsCp1251Encodable(prefix);
}

QString DefaultProtocolPrefix(const QString& stationName) {
    QString prefix;
    for (const QChar c : stationName.toUpper()) {
        // Other characters vanish and repeated hyphens collapse, so "lab_1--a" gives "LAB1-A".
        if (c.isLetterOrNumber() && text::IsCp1251Encodable(QString(c)))
            prefix += c;
        else if (c == QLatin1Char('-') && !prefix.isEmpty() && !prefix.endsWith(QLatin1Char('-')))
            prefix += c;
    }
    // The end of a long name, where a lab's stations usually differ
    // ("lab-station-1", "lab-station-2").
    prefix = prefix.right(LongestProtocolPrefix);
    while (prefix.startsWith(QLatin1Char('-'))) prefix.remove(0, 1);
    while (prefix.endsWith(QLatin1Char('-'))) prefix.chop(1);
    // "lab-station-1" has 13 characters and ends up as "AB-STATION-1".
    return prefix.isEmpty() ? QStringLiteral("ST") : prefix;
}

}  // namespace archive
