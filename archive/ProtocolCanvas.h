// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surface the inspection protocol is laid out on: pages of a fixed
// printable area, positions in device units from its top-left corner, y
// growing downwards; lengths on paper are asked for in millimetres.
#include <QString>
#include <vector>

namespace archive {

struct CanvasPoint {
    int x = 0;
    int y = 0;
};

enum class Ink { Black, Grey, Red, Green };

class ProtocolCanvas {
public:
    virtual ~ProtocolCanvas() = default;
    virtual int PageWidth() = 0;   // the printable area, inside the margins
    virtual int PageHeight() = 0;  //
    virtual int Units(double millimetres) = 0;

    virtual void SetFont(int points, bool bold) = 0;
    virtual int TextWidth(const QString& text) = 0;
    virtual int LineHeight() = 0;  // the current font's
    // Draws the text with its top-left corner at (x, y).
    virtual void Text(int x, int y, const QString& text) = 0;
    virtual void Line(CanvasPoint from, CanvasPoint to, Ink ink, bool dashed) = 0;
    virtual void Polyline(const std::vector<CanvasPoint>& points, Ink ink) = 0;
    virtual void Dot(CanvasPoint centre, Ink ink) = 0;
    // A filled triangle around the centre, larger than a dot, its point up
    // or down: a shape a black-and-white print tells from a dot.
    virtual void Triangle(CanvasPoint centre, bool pointingUp, Ink ink) = 0;
    // The height of the picture in the file scaled to fit width × height,
    // keeping its proportions; 0 when the file is no picture.
    virtual int PictureHeight(const QString& path, int width, int height) = 0;
    // Draws it so, from (x, y).
    virtual void Picture(const QString& path, int x, int y, int width, int height) = 0;
    // Ends this page and begins the next.
    virtual void NewPage() = 0;
};

}  // namespace archive
