// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's registers kept in the station's archive: its reference blocks
// and its instruments, added once and listed.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "archive/ArchiveStore.h"
#include "archive/CheckText.h"
#include "archive/ConditionsText.h"
#include "archive/StatisticsText.h"
#include "cli/ArchiveArguments.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "text/Cp1251.h"

namespace cli {

namespace {

// An empty register still gives a valid document, an empty array, so a script can parse the output
// without a special case.
std::string JsonText(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

// A default QJsonValue is null, so a detail left blank reads as null rather than "". Used for the
// optional texts only; a block's id and scale and an instrument's serial go out as plain strings.
QJsonValue TextOrNull(const std::string& bytes) {
    return bytes.empty() ? QJsonValue() : QJsonValue(text::FromCp1251(bytes));
}

// A number typed, with "." or ","; said and nothing when it is none.
std::optional<double> Number(const QCommandLineParser& parser, const char* name,
                             const Console& console) {
    // The result has two layers: the outer one is empty when the text could not be read, the inner
    // one when it gives no value. Both must be filled here, because each number of a block is
    // required.
    const auto typed = archive::ParseLimitText(parser.value(name));
    if (!typed || !*typed) {
        // Both texts go in through one arg call. With two chained calls, a typed value or name
        // holding "%2" would itself be taken for a placeholder.
        Say(console, QCoreApplication::translate("viran3k-cli", "--%1: нужно число, а не «%2».")
                         .arg(QLatin1String(name), parser.value(name)));
        return std::nullopt;
    }
    return **typed;
}

// Each text completes "Мера не записана: %1" in AddBlock, hence the small first letter and the
// full stop. The switch has no default, so a compiler that checks enum switches can point out a
// fault added later; until then such a fault gives an empty text.
QString BlockFaultText(archive::BlockFault fault) {
    switch (fault) {
        case archive::BlockFault::NoId:
            return QCoreApplication::translate("viran3k-cli", "не указан --id меры.");
        case archive::BlockFault::NoScale:
            return QCoreApplication::translate("viran3k-cli", "не указана --scale меры.");
        case archive::BlockFault::NotFinite:
            return QCoreApplication::translate("viran3k-cli", "значение не является числом.");
        case archive::BlockFault::NegativeUncertainty:
            return QCoreApplication::translate("viran3k-cli",
                                               "неопределённость меры не может быть меньше нуля.");
        case archive::BlockFault::NegativeLimit:
            return QCoreApplication::translate(
                "viran3k-cli", "допускаемые погрешность и размах не могут быть меньше нуля.");
    }
    return {};
}

// Takes the block from the options, has CheckBlock judge it as a whole, and only then saves it, so
// a refused block leaves the register as it was. Saving a block whose id is already there replaces
// it. What was typed wrongly ends in BadCommandLine; an archive error gets its status from Failed.
ExitCode AddBlock(archive::ArchiveStore& store, const QCommandLineParser& parser,
                  const Console& console) {
    const auto id = Cp1251Option(parser, "id", console);
    const auto scale = Cp1251Option(parser, "scale", console);
    const auto certificate = Cp1251Option(parser, "certificate", console);
    // values[i] belongs to names[i], and the block below takes the values by index, so a change of
    // order in one place has to be made in all three.
    std::optional<double> values[4];
    const char* names[4] = {"value", "uncertainty", "max-error", "max-range"};
    bool numbers = true;
    // Number stands on the left of && on purpose: it must run for each option, even after an
    // earlier one failed. With --value abc and --max-range x, i = 0 makes numbers false, and i = 3
    // is still parsed and reported, so one run names both mistakes.
    for (int i = 0; i < 4; ++i)
        numbers = (values[i] = Number(parser, names[i], console)) && numbers;
    // Every optional dereferenced below is checked here; an empty one must not get past this line.
    if (!id || !scale || !certificate || !numbers) return BadCommandLine;
    // Filled by position. The four numbers in the middle share one type, so swapping two of them,
    // say the permitted error and the permitted range, would still compile and store wrong limits.
    archive::ReferenceBlock block{*id,        *scale,     *values[0],   *values[1],
                                  *values[2], *values[3], *certificate, std::nullopt};
    // Left out, the date stays nullopt and the JSON list shows null. isSet tells that apart from
    // an option given with a blank value, which is refused as not being a date.
    if (parser.isSet("valid-until")) {
        // An impossible day such as 2026-02-30 gives an invalid QDate and is refused. A date
        // already past is accepted by this test.
        const QDate until = QDate::fromString(parser.value("valid-until"), Qt::ISODate);
        if (!until.isValid()) {
            Say(console, QCoreApplication::translate(
                             "viran3k-cli", "--valid-until: нужна дата ГГГГ-ММ-ДД, а не «%1».")
                             .arg(parser.value("valid-until")));
            return BadCommandLine;
        }
        block.validUntil = until;
    }
    // The numbers have been parsed by now; this judges what they mean, such as a negative
    // uncertainty, and also catches a missing id or scale.
    if (const auto fault = archive::CheckBlock(block)) {
        Say(console, QCoreApplication::translate("viran3k-cli", "Мера не записана: %1")
                         .arg(BlockFaultText(*fault)));
        return BadCommandLine;
    }
    const auto saved = store.saveBlock(block);
    return saved.ok() ? Success : Failed(console, saved.error());
}

// Reads the whole register before anything is written, so a failed read returns its status without
// reaching Emit.
ExitCode ListBlocks(archive::ArchiveStore& store, Format format,
                    const std::optional<QString>& output, const Console& console) {
    const auto blocks = store.blocks();
    if (!blocks.ok()) return Failed(console, blocks.error());
    if (format == Format::Json) {
        QJsonArray list;
        // Numbers go in as JSON numbers, independent of the locale, and the date in the ISO form
        // that --valid-until takes. A block without a date gets null, so the key is present in
        // each entry.
        for (const archive::ReferenceBlock& b : blocks.value())
            list.append(QJsonObject{
                {"id", text::FromCp1251(b.id)},
                {"scale", text::FromCp1251(b.scaleName)},
                {"value", b.certified},
                {"uncertainty", b.uncertainty},
                {"maxError", b.maxError},
                {"maxRange", b.maxRange},
                {"certificate", TextOrNull(b.certificate)},
                {"validUntil",
                 b.validUntil ? QJsonValue(b.validUntil->toString(Qt::ISODate)) : QJsonValue()}});
        return Emit(console, output, JsonText(list));
    }
    // Tab-separated with CR LF line ends. The eight headings must stay in step with the fields
    // BlockFields returns, since nothing else ties a column to its name.
    QString text =
        QCoreApplication::translate(
            "viran3k-cli",
            "Мера\tШкала\tЗначение\tНеопределённость\tПогрешность\tРазмах\tСвидетельство\t"
            "Действительно до") +
        QStringLiteral("\r\n");
    for (const archive::ReferenceBlock& b : blocks.value())
        text += archive::BlockFields(b, QStringLiteral("yyyy-MM-dd")).join(QLatin1Char('\t')) +
                QStringLiteral("\r\n");
    // toStdString gives UTF-8, so both forms of the list are in UTF-8; there is no encoding option
    // here.
    return Emit(console, output, text.toStdString());
}

// Only the serial number is required, as it is what "results --instrument" looks the instrument up
// by. The other three may stay empty and then appear as null in the JSON list.
ExitCode AddInstrument(archive::ArchiveStore& store, const QCommandLineParser& parser,
                       const Console& console) {
    const auto model = Cp1251Option(parser, "model", console);
    const auto serial = Cp1251Option(parser, "serial", console);
    const auto type = Cp1251Option(parser, "device-type", console);
    const auto deviceSerial = Cp1251Option(parser, "device-serial", console);
    if (!model || !serial || !type || !deviceSerial) return BadCommandLine;
    if (serial->empty()) {
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Прибор не записан: не указан --serial."));
        return BadCommandLine;
    }
    // Filled by position with four strings: model, serial, device type, device serial. A swapped
    // pair would compile, and the instrument would be filed under the wrong number.
    const auto saved = store.saveInstrument({*model, *serial, *type, *deviceSerial});
    return saved.ok() ? Success : Failed(console, saved.error());
}

// Works as ListBlocks does: a failed read returns before any output, and both forms are UTF-8.
ExitCode ListInstruments(archive::ArchiveStore& store, Format format,
                         const std::optional<QString>& output, const Console& console) {
    const auto instruments = store.instruments();
    if (!instruments.ok()) return Failed(console, instruments.error());
    if (format == Format::Json) {
        QJsonArray list;
        for (const archive::Instrument& i : instruments.value())
            list.append(QJsonObject{{"model", TextOrNull(i.model)},
                                    {"serial", text::FromCp1251(i.serial)},
                                    {"deviceType", TextOrNull(i.deviceType)},
                                    {"deviceSerial", TextOrNull(i.deviceSerial)}});
        return Emit(console, output, JsonText(list));
    }
    QString text = QCoreApplication::translate("viran3k-cli", "Заводской номер\tПрибор") +
                   QStringLiteral("\r\n");
    // The serial number has the first column to itself, so it can be copied as it stands into
    // --instrument.
    for (const archive::Instrument& i : instruments.value())
        text += text::FromCp1251(i.serial) + QLatin1Char('\t') + archive::InstrumentText(i) +
                QStringLiteral("\r\n");
    return Emit(console, output, text.toStdString());
}

}  // namespace

// Serves both registers: the first word picks one, and anything but "blocks" means the
// instruments. value(0) gives an empty string for an empty list instead of reading past its end.
// The choice then decides the help text, the options and the functions called below.
ExitCode RunRegistry(const QStringList& arguments, const Console& console) {
    const bool blocks = arguments.value(0) == QLatin1String("blocks");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        blocks ? QCoreApplication::translate(
                     "viran3k-cli",
                     "Меры твёрдости лаборатории: add — записать меру (та же --id заменяет её), "
                     "list — список.")
               : QCoreApplication::translate(
                     "viran3k-cli",
                     "Приборы лаборатории: add — записать прибор по заводскому номеру, list — "
                     "список."));
    parser.addPositionalArgument(QStringLiteral("add|list"),
                                 QCoreApplication::translate("viran3k-cli", "Что сделать."));
    parser.addOption({"format",
                      QCoreApplication::translate("viran3k-cli", "Вид вывода list: text или json."),
                      "FORMAT", "text"});
    parser.addOption(
        {"output",
         QCoreApplication::translate("viran3k-cli", "Записать в файл, а не на стандартный вывод."),
         "FILE"});
    // Just the chosen register's options are declared, so --serial is unknown to "blocks".
    // AddBlock and AddInstrument may ask only for options declared here: QCommandLineParser gives
    // an empty value for others.
    if (blocks)
        parser.addOptions({
            {"id", QCoreApplication::translate("viran3k-cli", "Обозначение меры."), "ID"},
            {"scale", QCoreApplication::translate("viran3k-cli", "Шкала, как её называет прибор."),
             "NAME"},
            {"value", QCoreApplication::translate("viran3k-cli", "Аттестованное значение."), "X"},
            {"uncertainty",
             QCoreApplication::translate("viran3k-cli",
                                         "Расширенная неопределённость значения (k = 2)."),
             "U"},
            {"max-error",
             QCoreApplication::translate("viran3k-cli", "Допускаемая погрешность среднего, ±."),
             "E"},
            {"max-range",
             QCoreApplication::translate("viran3k-cli", "Допускаемый размах показаний."), "R"},
            {"certificate", QCoreApplication::translate("viran3k-cli", "Номер свидетельства."),
             "TEXT"},
            {"valid-until",
             QCoreApplication::translate("viran3k-cli",
                                         "Свидетельство действительно до (ГГГГ-ММ-ДД)."),
             "DATE"},
        });
    else
        parser.addOptions({
            {"model", QCoreApplication::translate("viran3k-cli", "Модель прибора."), "TEXT"},
            {"serial", QCoreApplication::translate("viran3k-cli", "Заводской номер прибора."),
             "TEXT"},
            {"device-type", QCoreApplication::translate("viran3k-cli", "Тип ударного устройства."),
             "TYPE"},
            {"device-serial",
             QCoreApplication::translate("viran3k-cli", "Номер ударного устройства."), "TEXT"},
        });
    ExitCode exit = Success;
    // When Parse returns false the command is over, with the status it left in exit.
    if (!Parse(parser, arguments, console, exit)) return exit;
    const QStringList words = parser.positionalArguments();
    // Checked before the action is known, so an unusable --format also stops an add, which prints
    // no list.
    const auto format = FormatOption(parser, console);
    if (!format) return BadCommandLine;
    archive::ArchiveStore store(archive::ArchivePathFromEnvironment());
    // Stays in force when neither action matches, so the usage text below goes with
    // BadCommandLine.
    ExitCode done = BadCommandLine;
    // The whole list of words is compared, not just its first. "blocks add extra" gives two words,
    // equals neither list, and gets the usage text without anything being saved.
    if (words == QStringList{QStringLiteral("add")})
        done = blocks ? AddBlock(store, parser, console) : AddInstrument(store, parser, console);
    else if (words == QStringList{QStringLiteral("list")})
        done = blocks ? ListBlocks(store, *format, OutputOption(parser), console)
                      : ListInstruments(store, *format, OutputOption(parser), console);
    else
        Say(console, blocks ? QCoreApplication::translate(
                                  "viran3k-cli",
                                  "Нужно: viran3k-cli blocks add --id ID --scale ШКАЛА --value X "
                                  "--uncertainty U --max-error E --max-range R | blocks list")
                            : QCoreApplication::translate(
                                  "viran3k-cli",
                                  "Нужно: viran3k-cli instruments add --serial НОМЕР [--model "
                                  "МОДЕЛЬ] [--device-type ТИП] [--device-serial НОМЕР] | "
                                  "instruments list"));
    // Asked last, after the store has been used. A damaged archive that was set aside outranks the
    // action's own result: a list may then come from a fresh, empty archive, and Success would
    // hide that from a script.
    if (const auto setAside = store.takeSetAside()) {
        Say(console, setAside->Message());
        return ArchiveOrFileFailure;
    }
    return done;
}

}  // namespace cli
