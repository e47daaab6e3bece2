// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PainterCanvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <stdexcept>

#include "text/Cp1251.h"

namespace ui {

// Draws text and horizontal lines through a borrowed QPainter, which with its device must outlive
// the canvas. SetFont changes the painter's current font, on which the later measuring and text
// drawing depend, so it has to come first. Text arrives in CP1251 and is converted for Qt.
PainterCanvas::PainterCanvas(QPainter& painter, QPagedPaintDevice& pages)
    : painter_(painter), pages_(pages) {
    // Solid, black, one device unit wide, whatever the resolution.
    painter_.setPen(QPen(Qt::black, 1));
}

void PainterCanvas::SetFont(const std::string& family, int points, bool italic) {
    QFont font(QString::fromStdString(family));
    font.setPointSize(points);
    font.setItalic(italic);
    painter_.setFont(font);
}

int PainterCanvas::TextWidth(const std::string& text) {
    return painter_.fontMetrics().horizontalAdvance(text::FromCp1251(text));
}

int PainterCanvas::TextHeight(const std::string&) {
    return painter_.fontMetrics().height();
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
    // Callers give the top of the line, but Qt draws from the baseline: with y = 100 and an ascent
    // of 12 the baseline lies at 112.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text::FromCp1251(text));
}

void PainterCanvas::Line(int x0, int x1, int y) {
    painter_.drawLine(x0, y, x1, y);
}

void PainterCanvas::NewPage() {
    if (!pages_.newPage()) throw std::runtime_error("the printer took no new page");
}

int PainterCanvas::PageWidth() {
    return painter_.device()->width();
}

int PainterCanvas::PageHeight() {
    return painter_.device()->height();
}

}  // namespace ui
