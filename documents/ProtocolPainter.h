// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The protocol's canvas on a QPainter active on a paged device (a PDF
// writer, a printer): fonts in points, lengths from the device's resolution.
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include "archive/ProtocolCanvas.h"

namespace documents {

class ProtocolPainter : public archive::ProtocolCanvas {
public:
    ProtocolPainter(QPainter& painter, QPagedPaintDevice& pages);

    int PageWidth() override;
    int PageHeight() override;
    int Units(double millimetres) override;
    void SetFont(int points, bool bold) override;
    int TextWidth(const QString& text) override;
    int LineHeight() override;
    void Text(int x, int y, const QString& text) override;
    void Line(archive::CanvasPoint from, archive::CanvasPoint to, archive::Ink ink,
              bool dashed) override;
    void Polyline(const std::vector<archive::CanvasPoint>& points, archive::Ink ink) override;
    void Dot(archive::CanvasPoint centre, archive::Ink ink) override;
    void Triangle(archive::CanvasPoint centre, bool pointingUp, archive::Ink ink) override;
    int PictureHeight(const QString& path, int width, int height) override;
    void Picture(const QString& path, int x, int y, int width, int height) override;
    // Throws std::runtime_error when the device takes no new page.
    void NewPage() override;

private:
    QPen Pen(archive::Ink ink, bool dashed);
    QSize Fitted(const QString& path, int width, int height);

    QPainter& painter_;
    QPagedPaintDevice& pages_;
    // The one picture a protocol holds (the lab's logo), read once for both
    // the measuring and the drawing pass.
    QString picturePath_;
    QImage picture_;
};

}  // namespace documents
