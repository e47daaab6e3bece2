// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print canvas on a QPainter that is active on a paged device (a
// printer, a PDF writer). Fonts are sized in points and so keep their size
// on paper; positions are the device's own units.
#include <QPagedPaintDevice>
#include <QPainter>

#include "results/PrintCanvas.h"

namespace ui {

class PainterCanvas : public results::PrintCanvas {
public:
    // `pages` is the device the painter is active on.
    PainterCanvas(QPainter& painter, QPagedPaintDevice& pages);

    void SetFont(const std::string& family, int points, bool italic) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Line(int x0, int x1, int y) override;
    // Throws std::runtime_error when the device takes no new page (a
    // printer that has failed), so the job ends as a failed one.
    void NewPage() override;
    int PageWidth() override;
    int PageHeight() override;

private:
    QPainter& painter_;
    QPagedPaintDevice& pages_;
};

}  // namespace ui
