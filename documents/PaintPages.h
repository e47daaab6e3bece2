// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One document painted on a paged device (a printer, a PDF writer).
#include <QPagedPaintDevice>
#include <QPainter>
#include <functional>

namespace documents {

// Begins the document, lets layOut paint it and ends it. A failure after the
// document has begun (layOut throwing) still ends it, so the printing system
// is not left with a half-open job. True when every step worked.
bool PaintPages(QPagedPaintDevice& device, const std::function<void(QPainter&)>& layOut);

}  // namespace documents
