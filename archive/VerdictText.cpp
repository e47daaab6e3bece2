// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/VerdictText.h"

#include <QCoreApplication>

namespace archive {

QString VerdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Within:
            return QCoreApplication::translate("VerdictText", "в допуске");
        case Verdict::Outside:
            return QCoreApplication::translate("VerdictText", "вне допуска");
        case Verdict::NotJudged:
            // Leaves the switch for the last return, which also covers a value outside the
            // enumeration. Unknown has its own word, so an unrecognised stored code is not shown
            // as "not judged".
            break;
        case Verdict::Unknown:
            return QCoreApplication::translate("VerdictText", "неизвестно");
    }
    return QCoreApplication::translate("VerdictText", "не оценено");
}

}  // namespace archive
