// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ProtocolPainter.h"

#include <QPolygon>
#include <stdexcept>

#include "documents/Logo.h"
#include "text/VisibleText.h"

namespace documents {

namespace {

// Draws the protocol's canvas calls on the QPainter it is handed, in whole device units that
// Units() derives from millimetres. The layout sets a font first, because TextWidth, LineHeight
// and Text all work from the painter's current font. Pen and brush belong to that shared painter
// too, so each drawing method sets the pen it needs, and the filled shapes clear their brush
// afterwards. PictureHeight and Picture both go through Fitted, so the height measured is the
// height drawn.
QColor ColorOf(archive::Ink ink) {
    switch (ink) {
        case archive::Ink::Grey:
            return QColor(150, 150, 150);
        case archive::Ink::Red:
            return QColor(200, 30, 30);
        case archive::Ink::Green:
            return QColor(30, 130, 30);
        case archive::Ink::Black:
            break;
    }
    return Qt::black;
}

}  // namespace

// The picture scaled to fit the box, keeping its proportions; read once.
QSize ProtocolPainter::Fitted(const QString& path, int width, int height) {
    // The path is remembered even when loading fails, so a logo that cannot be had is not tried
    // again on each call. An empty path equals the initial picturePath_ and loads nothing.
    if (path != picturePath_) {
        picture_ = LoadLogo(path).picture;
        picturePath_ = path;
    }
    if (picture_.isNull()) return {};
    // A small picture is enlarged as well: 400 by 100 in a box of 300 by 300 gives 300 by 75.
    return picture_.size().scaled(width, height, Qt::KeepAspectRatio);
}

ProtocolPainter::ProtocolPainter(QPainter& painter, QPagedPaintDevice& pages)
    : painter_(painter), pages_(pages) {}

int ProtocolPainter::PageWidth() {
    return painter_.device()->width();
}

int ProtocolPainter::PageHeight() {
    return painter_.device()->height();
}

int ProtocolPainter::Units(double millimetres) {
    // Adding 0.5 before the cast rounds to the nearest unit: at 1200 dpi, 20 mm is 944.88 and
    // gives 945. The vertical resolution serves both directions.
    return static_cast<int>(millimetres / 25.4 * painter_.device()->logicalDpiY() + 0.5);
}

void ProtocolPainter::SetFont(int points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    painter_.setFont(font);
}

int ProtocolPainter::TextWidth(const QString& text) {
    // Strips the same characters as Text, so the width measured is that of the text drawn.
    return painter_.fontMetrics().horizontalAdvance(text::WithoutDirectionControls(text));
}

int ProtocolPainter::LineHeight() {
    return painter_.fontMetrics().lineSpacing();
}

void ProtocolPainter::Text(int x, int y, const QString& text) {
    // Dot and Triangle leave the painter with no pen, which would make the text invisible.
    painter_.setPen(Qt::black);
    // The lab's details, a description or an object's name never steer how
    // the protocol reads.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()),
                      text::WithoutDirectionControls(text));
}

QPen ProtocolPainter::Pen(archive::Ink ink, bool dashed) {
    QPen pen(ColorOf(ink), Units(0.3));
    if (dashed) pen.setStyle(Qt::DashLine);
    return pen;
}

void ProtocolPainter::Line(archive::CanvasPoint from, archive::CanvasPoint to, archive::Ink ink,
                           bool dashed) {
    painter_.setPen(Pen(ink, dashed));
    painter_.drawLine(from.x, from.y, to.x, to.y);
}

void ProtocolPainter::Polyline(const std::vector<archive::CanvasPoint>& points, archive::Ink ink) {
    QPolygon polygon;
    for (const archive::CanvasPoint& point : points) polygon << QPoint(point.x, point.y);
    painter_.setPen(Pen(ink, false));
    painter_.drawPolyline(polygon);
}

void ProtocolPainter::Dot(archive::CanvasPoint centre, archive::Ink ink) {
    const int radius = Units(0.6);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColorOf(ink));
    painter_.drawEllipse(QPoint(centre.x, centre.y), radius, radius);
    painter_.setBrush(Qt::NoBrush);
}

void ProtocolPainter::Triangle(archive::CanvasPoint centre, bool pointingUp, archive::Ink ink) {
    const int half = Units(1.3);
    // y grows downwards, so a negative tip points up. With half 61 and centre y 500, the tip is at
    // 439 and the base at 561.
    const int tip = pointingUp ? -half : half;
    const QPoint corners[] = {{centre.x, centre.y + tip},
                              {centre.x - half, centre.y - tip},
                              {centre.x + half, centre.y - tip}};
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColorOf(ink));
    painter_.drawPolygon(corners, 3);
    painter_.setBrush(Qt::NoBrush);
}

int ProtocolPainter::PictureHeight(const QString& path, int width, int height) {
    return Fitted(path, width, height).height();
}

void ProtocolPainter::Picture(const QString& path, int x, int y, int width, int height) {
    const QSize size = Fitted(path, width, height);
    if (size.isEmpty()) return;
    painter_.drawImage(QRect(QPoint(x, y), size), picture_);
}

void ProtocolPainter::NewPage() {
    // The method returns nothing, so only the exception stops the layout from painting on over the
    // old page.
    if (!pages_.newPage()) throw std::runtime_error("the device took no new page");
}

}  // namespace documents
