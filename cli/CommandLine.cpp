// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QCoreApplication>

#include "text/Cp1251.h"

namespace cli {

// Reads a command's line and turns the texts of its options into checked values. Parse comes
// first, once the command has added its own options, since the other functions ask the parser what
// was set; it writes `exit` only when it returns false. An empty result from FormatOption,
// EncodingOption or Cp1251Option means that the message has been shown, while from OutputOption it
// means that the option was absent.
bool Parse(QCommandLineParser& parser, const QStringList& arguments, const Console& console,
           ExitCode& exit) {
    const QCommandLineOption help(
        QStringList{"h", "help"},
        QCoreApplication::translate("viran3k-cli", "Показать эту справку."));
    parser.addOption(help);
    // parse() only reports an error, where process() would print it and end the program past the
    // console and the exit codes. Errors are looked at before help, so --help beside an unknown
    // option still ends in BadCommandLine.
    if (!parser.parse(arguments)) {
        Say(console, parser.errorText());
        Say(console, QCoreApplication::translate("viran3k-cli", "Справка: viran3k-cli %1 --help")
                         .arg(arguments.value(0)));
        exit = BadCommandLine;
        return false;
    }
    if (parser.isSet(help)) {
        // Named as it is typed, not by the path it was started from.
        QString text = parser.helpText();
        const QString program = QCoreApplication::arguments().value(0);
        // For "archive" started as "./viran3k-cli", the first "./viran3k-cli" becomes "viran3k-cli
        // archive". An empty name has to be skipped, because indexOf finds it at 0 and the new
        // text would be put before the help.
        if (const qsizetype at = text.indexOf(program); at >= 0 && !program.isEmpty())
            text.replace(at, program.size(), "viran3k-cli " + arguments.value(0));
        std::fputs(text.toUtf8().constData(), console.out);
        exit = Success;
        return false;
    }
    return true;
}

std::optional<Format> FormatOption(const QCommandLineParser& parser, const Console& console) {
    if (!parser.isSet(QStringLiteral("format"))) return Format::Text;
    const QString name = parser.value(QStringLiteral("format"));
    const std::optional<Format> format = FormatNamed(name);
    if (!format)
        Say(console, QCoreApplication::translate(
                         "viran3k-cli", "Неизвестный формат «%1»: нужен text, csv или json.")
                         .arg(name));
    return format;
}

std::optional<Encoding> EncodingOption(const QCommandLineParser& parser, const Console& console,
                                       Encoding byDefault) {
    if (!parser.isSet(QStringLiteral("encoding"))) return byDefault;
    const QString name = parser.value(QStringLiteral("encoding"));
    const std::optional<Encoding> encoding = EncodingNamed(name);
    if (!encoding)
        Say(console, QCoreApplication::translate(
                         "viran3k-cli", "Неизвестная кодировка «%1»: нужна cp1251 или utf-8.")
                         .arg(name));
    return encoding;
}

std::optional<std::string> Cp1251Option(const QCommandLineParser& parser, const QString& name,
                                        const Console& console) {
    const QString value = parser.value(name);
    if (!text::IsCp1251Encodable(value)) {
        Say(console, QCoreApplication::translate(
                         "viran3k-cli",
                         "Текст --%1 «%2» содержит знаки, которых нет в кодировке Windows-1251.")
                         .arg(name, value));
        return std::nullopt;
    }
    return text::ToCp1251(value);
}

// An empty path still counts as given; Emit takes only an empty optional for standard output.
std::optional<QString> OutputOption(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("output"))) return std::nullopt;
    return parser.value(QStringLiteral("output"));
}

}  // namespace cli
