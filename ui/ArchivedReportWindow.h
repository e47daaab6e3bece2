// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stored download's report, rebuilt from the bytes the instrument sent by
// the code that built it in the main window, in the same kind of memo: it
// shows, saves and prints the same lines.
#include <QWidget>
#include <string>
#include <vector>

#include "archive/Download.h"

class QPlainTextEdit;

namespace ui {

class ArchivedReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ArchivedReportWindow(const archive::Download& download);

    // As the memo displays them, for the results file.
    std::vector<std::string> DisplayLines() const;

private:
    QPlainTextEdit* memo_;
};

}  // namespace ui
