// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChosenObject.h"

namespace ui {

namespace {

// Windows-1251 bytes, as the archive keeps them.
const QString DesignationKey = QStringLiteral("object/designation");
const QString NameKey = QStringLiteral("object/name");
const QString ConfirmedKey = QStringLiteral("object/confirmed");

}  // namespace

std::optional<archive::TestObject> LoadChosenObject(QSettings& settings) {
    const QByteArray designation = settings.value(DesignationKey).toByteArray();
    // The designation alone decides whether an object is chosen: without it a stored name is
    // ignored, while a missing name merely loads empty.
    if (designation.isEmpty()) return std::nullopt;
    return archive::TestObject{designation.toStdString(),
                               settings.value(NameKey).toByteArray().toStdString()};
}

void SaveChosenObject(QSettings& settings, const std::optional<archive::TestObject>& object) {
    // Both keys go together, but the confirmed day is left as it was.
    if (!object) {
        settings.remove(DesignationKey);
        settings.remove(NameKey);
    } else {
        settings.setValue(DesignationKey, QByteArray::fromStdString(object->designation));
        settings.setValue(NameKey, QByteArray::fromStdString(object->name));
    }
    settings.sync();
}

QDate LoadObjectConfirmedDay(QSettings& settings) {
    // A missing or unreadable value parses to a null date, which equals no real day.
    return QDate::fromString(settings.value(ConfirmedKey).toString(), Qt::ISODate);
}

void SaveObjectConfirmedDay(QSettings& settings, const QDate& day) {
    // ISO text such as 2026-01-05 reads back the same under any locale; a null date is stored as
    // empty text and loads as null again.
    settings.setValue(ConfirmedKey, day.toString(Qt::ISODate));
    settings.sync();
}

}  // namespace ui
