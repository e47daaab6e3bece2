// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Cp1251.h"

#include <QHash>
#include <QStringDecoder>

namespace text {

namespace {

// Each UTF-16 unit Windows-1251 can hold, with its byte: made once by
// decoding all 256 bytes.
const QHash<char16_t, char>& EncodingTable() {
    // A function-local static is built on the first call, once even if several threads arrive
    // together; later calls only read the finished table, and the returned reference stays valid.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            // A byte without a character decodes to the replacement mark and gets no entry, so the
            // mark itself counts as not encodable.
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                t.insert(decoded.at(0).unicode(), byte);
        }
        return t;
    }();
    return table;
}

}  // namespace

std::string ToCp1251(const QString& text) {
    const auto& table = EncodingTable();
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character and costs one mark.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // After a pair was skipped, i stands on its low surrogate, which no byte decodes to, so
        // the lookup fails and one '?' is written: 'A' and an emoji give "A?".
        const auto found = table.constFind(text.at(i).unicode());
        out.push_back(found != table.constEnd() ? *found : '?');
    }
    return out;
}

QString FromCp1251(std::string_view bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Cp1251(std::string_view utf8) {
    return ToCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// Stops at the first unit without a byte, using the same table as ToCp1251, so true means that
// function replaces nothing. An empty text gives true.
bool IsCp1251Encodable(const QString& text) {
    const auto& table = EncodingTable();
    for (QChar c : text)
        if (!table.contains(c.unicode())) return false;
    return true;
}

}  // namespace text
