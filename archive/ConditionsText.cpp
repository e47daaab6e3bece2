// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ConditionsText.h"

#include <QCoreApplication>
#include <QLocale>

#include "archive/StatisticsText.h"
#include "text/Cp1251.h"

namespace archive {

// Turns stored test conditions into labelled, translated text, and supplies the lists a user may
// pick from. An empty string is the shared sign for "not stated": the direction, rule and
// instrument texts return it, and StatedConditions and ConditionsLine leave such entries out.
// ConditionsLine builds on StatedConditions, then adds the instrument and the acceptance terms.
// Numbers take the locale's decimal mark unless the caller hands one in. Text stored as
// Windows-1251 bytes is converted on the way.
QString DirectionText(ImpactDirection direction) {
    switch (direction) {
        case ImpactDirection::Down:
            return QCoreApplication::translate("ConditionsText", "вертикально вниз");
        case ImpactDirection::DownSlant:
            return QCoreApplication::translate("ConditionsText", "под 45° вниз");
        case ImpactDirection::Horizontal:
            return QCoreApplication::translate("ConditionsText", "горизонтально");
        case ImpactDirection::UpSlant:
            return QCoreApplication::translate("ConditionsText", "под 45° вверх");
        case ImpactDirection::Up:
            return QCoreApplication::translate("ConditionsText", "вертикально вверх");
        case ImpactDirection::NotStated:
            break;
    }
    // NotStated arrives here. The empty result is what makes StatedConditions drop the direction,
    // so a placeholder word would show up as a stated condition.
    return {};
}

QString AcceptanceText(AcceptanceRule rule) {
    switch (rule) {
        case AcceptanceRule::EveryReading:
            return QCoreApplication::translate("ConditionsText", "каждое показание в допуске");
        case AcceptanceRule::Mean:
            return QCoreApplication::translate("ConditionsText", "среднее в допуске");
        case AcceptanceRule::NotStated:
            break;
    }
    return {};
}

std::vector<std::pair<QString, QString>> AcceptanceInForce(const TestConditions& conditions) {
    // RuleInForce and MinimumImpactsOf are asked here, so both rows appear even when the batch
    // states neither. ConditionsLine reads the raw fields and shows just what was stated.
    return {{QCoreApplication::translate("ConditionsText", "Правило приёмки"),
             AcceptanceText(RuleInForce(conditions))},
            {QCoreApplication::translate("ConditionsText", "Минимум показаний на шкалу"),
             QString::number(MinimumImpactsOf(conditions))}};
}

QString TypedNumberText(double value) {
    QLocale locale;
    // The option is set on a local copy, so the program's default locale keeps its separators.
    // Without it 1234.5 could read "1 234,5" in Russian, which is harder to type back.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form that reads back as the same double: 0.1 stays 0.1, without a tail of
    // rounding digits. Very large or small values may come out with an exponent.
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

QString TemperatureText(double celsius, std::optional<char> decimalMark) {
    // A given mark goes through LimitText, so a report can fix its notation; otherwise the number
    // follows the user's locale.
    return QCoreApplication::translate("ConditionsText", "%1 °C")
        .arg(decimalMark ? QString::fromStdString(LimitText(celsius, *decimalMark))
                         : TypedNumberText(celsius));
}

QString InstrumentText(const Instrument& instrument) {
    QStringList parts;
    const QString model = text::FromCp1251(instrument.model);
    const QString serial = text::FromCp1251(instrument.serial);
    // The number sign appears only with a serial: model and serial give "ВИРАН-3К № 1234", the
    // serial alone "№ 1234", the model alone just its name.
    if (!serial.isEmpty())
        parts
            << (model.isEmpty()
                    ? QCoreApplication::translate("ConditionsText", "№ %1").arg(serial)
                    : QCoreApplication::translate("ConditionsText", "%1 № %2").arg(model, serial));
    else if (!model.isEmpty())
        parts << model;
    const QString type = text::FromCp1251(instrument.deviceType);
    const QString deviceSerial = text::FromCp1251(instrument.deviceSerial);
    // Either field is enough to mention the probe. Type D with serial 567 gives "датчик D № 567",
    // and the serial alone gives "датчик № 567".
    if (!type.isEmpty() || !deviceSerial.isEmpty()) {
        QString device = type.isEmpty()
                             ? QCoreApplication::translate("ConditionsText", "датчик")
                             : QCoreApplication::translate("ConditionsText", "датчик %1").arg(type);
        if (!deviceSerial.isEmpty())
            device =
                QCoreApplication::translate("ConditionsText", "%1 № %2").arg(device, deviceSerial);
        parts << device;
    }
    return parts.join(QStringLiteral(", "));
}

std::vector<std::pair<QString, QString>> StatedConditions(const TestConditions& c,
                                                          std::optional<char> decimalMark) {
    std::vector<std::pair<QString, QString>> stated;
    // The label reaches translate as a variable, which Qt's string extraction cannot read.
    // QT_TRANSLATE_NOOP at the calls marks the literals for it, so a new label needs the macro
    // too.
    const auto add = [&](const char* label, const QString& value) {
        if (!value.isEmpty())
            stated.emplace_back(QCoreApplication::translate("ConditionsText", label), value);
    };
    add(QT_TRANSLATE_NOOP("ConditionsText", "Материал"), text::FromCp1251(c.material));
    add(QT_TRANSLATE_NOOP("ConditionsText", "Тип ударного устройства"),
        text::FromCp1251(c.impactDevice));
    add(QT_TRANSLATE_NOOP("ConditionsText", "Направление удара"), DirectionText(c.direction));
    add(QT_TRANSLATE_NOOP("ConditionsText", "Нормативный документ"), text::FromCp1251(c.standard));
    add(QT_TRANSLATE_NOOP("ConditionsText", "Состояние поверхности"), text::FromCp1251(c.surface));
    // Presence is tested, not the value, so a stated 0 °C is listed. An absent temperature becomes
    // an empty string, which add drops.
    add(QT_TRANSLATE_NOOP("ConditionsText", "Температура"),
        c.temperature ? TemperatureText(*c.temperature, decimalMark) : QString());
    return stated;
}

QString ConditionsLine(const TestConditions& conditions) {
    QStringList parts;
    // No decimal mark is passed, so the temperature on this line follows the locale.
    for (const auto& [label, value] : StatedConditions(conditions))
        parts << QCoreApplication::translate("ConditionsText", "%1: %2").arg(label, value);
    // StatedConditions leaves the instrument out, so it has to be added here.
    const QString instrument = InstrumentText(conditions.instrument);
    if (!instrument.isEmpty())
        parts << QCoreApplication::translate("ConditionsText", "Прибор: %1").arg(instrument);
    // The stated rule is tested, not the one in force; otherwise a batch with no conditions would
    // list the default and not reach the "not stated" text below.
    if (conditions.acceptance != AcceptanceRule::NotStated)
        parts << QCoreApplication::translate("ConditionsText", "Правило приёмки: %1")
                     .arg(AcceptanceText(conditions.acceptance));
    if (conditions.minimumImpacts)
        parts << QCoreApplication::translate("ConditionsText", "Минимум показаний на шкалу: %1")
                     .arg(*conditions.minimumImpacts);
    if (parts.isEmpty()) return QCoreApplication::translate("ConditionsText", "условия не указаны");
    // A semicolon parts the conditions because the instrument text already has a comma between
    // tester and probe.
    return parts.join(QStringLiteral("; "));
}

// The names are translated at each call, so the list follows the translator installed at that
// moment.
QStringList MaterialGroups() {
    return {QCoreApplication::translate("ConditionsText", "сталь и стальное литьё"),
            QCoreApplication::translate("ConditionsText", "легированная инструментальная сталь"),
            QCoreApplication::translate("ConditionsText", "нержавеющая сталь"),
            QCoreApplication::translate("ConditionsText", "серый чугун"),
            QCoreApplication::translate("ConditionsText", "чугун с шаровидным графитом"),
            QCoreApplication::translate("ConditionsText", "литейные алюминиевые сплавы"),
            QCoreApplication::translate("ConditionsText", "латунь"),
            QCoreApplication::translate("ConditionsText", "бронза"),
            QCoreApplication::translate("ConditionsText", "медь")};
}

// Type designations, like the standards below, are left untranslated and read the same in each
// language.
QStringList ImpactDeviceTypes() {
    return {QStringLiteral("D"), QStringLiteral("DC"), QStringLiteral("DL"), QStringLiteral("D+15"),
            QStringLiteral("C"), QStringLiteral("G"),  QStringLiteral("E"),  QStringLiteral("S")};
}

QStringList TestStandards() {
    return {QStringLiteral("ISO 16859-1"), QStringLiteral("ASTM A956")};
}

}  // namespace archive
