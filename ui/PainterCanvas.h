#pragma once
// The print canvas on a QPainter that is active on a device (a printer, or
// an image). Fonts are sized in points and so keep their size on paper;
// positions are the device's own units.
#include <QPainter>

#include "results/PrintCanvas.h"

namespace ui {

class PainterCanvas : public results::PrintCanvas {
public:
    explicit PainterCanvas(QPainter& painter);

    void SetFont(const std::string& family, int points, bool italic) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Line(int x0, int x1, int y) override;
    int PageWidth() override;
    int PageHeight() override;

private:
    QPainter& painter_;
};

}  // namespace ui
