// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface the printout is laid out on. Positions are device
// units with the origin at the top-left of the printable area and y growing
// downwards; font sizes are points. Texts are Windows-1251.
#include <string>

namespace results {

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;
    virtual void SetFont(const std::string& family, int points, bool italic) = 0;
    virtual int TextWidth(const std::string& text) = 0;   // leading blanks included
    virtual int TextHeight(const std::string& text) = 0;  // the current font's line height
    // Draws the text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // One horizontal line, one unit wide, solid black, from x0 to x1.
    virtual void Line(int x0, int x1, int y) = 0;
    // Ends this page and begins the next, of the same size; positions are
    // then on the new page.
    virtual void NewPage() = 0;
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
};

}  // namespace results
