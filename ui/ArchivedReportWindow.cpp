// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ArchivedReportWindow.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "archive/FromInstrument.h"
#include "ui/Fonts.h"
#include "ui/ReportMemo.h"

namespace ui {

ArchivedReportWindow::ArchivedReportWindow(const archive::Download& download) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("ArchivedReportWindow", "Архив измерений — %1")
                       .arg(download.localTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    // The main window's font and memo size, so lines wrap where they did there.
    setFont(SansSerif(11));
    setFixedSize(377, 257);
    memo_ = MakeReportMemo(this, QRect(0, 0, 377, 257));
    ShowLines(*memo_, archive::ReportOf(download).lines);
}

std::vector<std::string> ArchivedReportWindow::DisplayLines() const {
    return ui::DisplayLines(*memo_);
}

}  // namespace ui
