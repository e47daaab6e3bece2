// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names that the instrument supplies arrive as raw bytes (Windows-1251) and
// may hold anything its memory held: zero bytes, line ends, escape codes.
// Before such a name goes into a report line, the memo, the results file,
// the printout or a scale file, it is made visible here, so that it can
// neither break a line nor hide itself.
#include <QString>
#include <string>
#include <string_view>

namespace text {

// Every control byte (below 0x20, and 0x7F) becomes '?'; every other byte,
// Cyrillic included, stays as it is. The length never changes.
std::string VisibleName(std::string_view bytes);

// The stem of a scale file named after a scale from the instrument (the
// caller adds ".sc"). The name ends at its first zero byte. A name that is
// then empty gives "_", so the file is "_.sc" and never the hidden ".sc";
// a leading '.' becomes '_' for the same reason. Control bytes and the
// characters no common file system takes in a name (/ \ : * ? " < > |)
// become '_', so the file always lies in the chosen folder and can also be
// written to a memory stick. Other bytes are kept.
std::string VisibleFileStem(std::string_view nameBytes);

// A text typed by a user or received, as shown on screen or printed: the
// characters that steer the direction of the text around them (the left-to-
// right and right-to-left marks, embeddings, overrides and isolates, and the
// Arabic letter mark) are removed, so that the text reads in the order it is
// stored and a reversed word cannot pass for another. Letters of either
// direction are kept and read as they naturally do.
QString WithoutDirectionControls(const QString& text);

}  // namespace text
