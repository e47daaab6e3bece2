// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PaintPages.h"

#include <exception>

namespace documents {

bool PaintPages(QPagedPaintDevice& device, const std::function<void(QPainter&)>& layOut) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool laidOut = true;
    // A throw from layOut, such as ProtocolPainter::NewPage's, must not skip painter.end() below,
    // which closes the document.
    try {
        layOut(painter);
    } catch (const std::exception&) {
        laidOut = false;
    }
    const bool ended = painter.end();
    return laidOut && ended;
}

}  // namespace documents
