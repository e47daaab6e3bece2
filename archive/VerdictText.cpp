// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/VerdictText.h"

#include <QCoreApplication>
#include <QStringList>

#include "text/Cp1251.h"

namespace archive {

// Words a verdict for display, the second overload adding the names of the scales that had no
// limits. NotJudged leaves the switch for the shared last line, which also serves a value outside
// the enumeration.
QString VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Within:
            return QCoreApplication::translate("VerdictText", "в допуске");
        case Verdict::Outside:
            return QCoreApplication::translate("VerdictText", "вне допуска");
        case Verdict::NotJudged:
            break;
        case Verdict::Unknown:
            return QCoreApplication::translate("VerdictText", "неизвестно");
    }
    return QCoreApplication::translate("VerdictText", "не оценено");
}

QString VerdictText(Verdict verdict, const std::vector<std::string>& unjudgedScales) {
    // The names matter only for NotJudged; another verdict, or an empty list, gets the plain
    // wording, so the brackets are never left empty.
    if (verdict != Verdict::NotJudged || unjudgedScales.empty()) return VerdictText(verdict);
    QStringList names;
    for (const std::string& name : unjudgedScales) names << text::FromCp1251(name);
    return QCoreApplication::translate("VerdictText", "не оценено (без допусков: %1)")
        .arg(names.join(QStringLiteral(", ")));
}

}  // namespace archive
