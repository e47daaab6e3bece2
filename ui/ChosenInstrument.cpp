// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChosenInstrument.h"

#include <array>

namespace ui {

namespace {

// Windows-1251 bytes, as the archive keeps them.
struct Key {
    const char* name;
    // Load and save both walk the table through this member pointer, so a field listed in Keys is
    // read and written under the same key.
    std::string archive::Instrument::*member;
};
constexpr std::array<Key, 4> Keys = {{
    {"instrument/model", &archive::Instrument::model},
    {"instrument/serial", &archive::Instrument::serial},
    {"instrument/device-type", &archive::Instrument::deviceType},
    {"instrument/device-serial", &archive::Instrument::deviceSerial},
}};

}  // namespace

archive::Instrument LoadChosenInstrument(QSettings& settings) {
    archive::Instrument instrument;
    // A key missing from the settings reads as an empty byte array, so its field comes back as an
    // empty string.
    for (const Key& key : Keys)
        instrument.*key.member =
            settings.value(QLatin1String(key.name)).toByteArray().toStdString();
    return instrument;
}

void SaveChosenInstrument(QSettings& settings, const archive::Instrument& instrument) {
    for (const Key& key : Keys) {
        // An empty field removes its key; skipping it instead would let the previous instrument's
        // value come back at the next load.
        if ((instrument.*key.member).empty())
            settings.remove(QLatin1String(key.name));
        else
            settings.setValue(QLatin1String(key.name),
                              QByteArray::fromStdString(instrument.*key.member));
    }
    settings.sync();
}

}  // namespace ui
