// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>

#include "cli/Commands.h"

namespace cli {

namespace {

QString Usage() {
    return QCoreApplication::translate(
        "viran3k-cli",
        "Использование: viran3k-cli КОМАНДА [ПАРАМЕТРЫ]\n"
        "\n"
        "Команды:\n"
        "  results      считать результаты из прибора, вывести отчёт, сохранить в архиве\n"
        "  scales read  считать шкалы прибора в файлы ИМЯ.sc\n"
        "  scales write ФАЙЛ.sc  записать шкалу в прибор\n"
        "  archive list | show НОМЕР | export --output ФАЙЛ.csv|ФАЙЛ.xlsx |\n"
        "          stats НОМЕР… | protocol НОМЕР --output ФАЙЛ.pdf |\n"
        "          delete НОМЕР --reason ПРИЧИНА | restore НОМЕР --reason ПРИЧИНА |\n"
        "          limits НОМЕР --scale ШКАЛА (--lower X --upper Y | --clear) [--reason ПРИЧИНА] "
        "|\n"
        "          object НОМЕР --object ОБОЗНАЧЕНИЕ [--reason ПРИЧИНА] | journal [НОМЕР] |\n"
        "          checks\n"
        "  blocks add --id ID --scale ШКАЛА --value X --uncertainty U --max-error E --max-range R |\n"
        "          blocks list  меры твёрдости лаборатории\n"
        "  instruments add --serial НОМЕР … | instruments list  приборы лаборатории\n"
        "  results --check ID [--instrument НОМЕР]  проверка прибора по мере\n"
        "\n"
        "viran3k-cli КОМАНДА --help описывает параметры команды.\n"
        "Коды выхода: 0 — успешно; 2 — неверная командная строка; 3 — порт не открывается;\n"
        "4 — прибор не отвечает; 5 — передача прервана (полученное записано);\n"
        "6 — ошибка архива или файла; 7 — в архиве нет измерения с таким номером;\n"
        "8 — отказано для этого измерения (протокол удалённого);\n"
        "9 — объект results --object похож на объект архива (ничего не считано);\n"
        "10 — проверка прибора по мере не пройдена (проверка сохранена).\n"
        "Изменение измерения, у которого есть протокол, удаление и восстановление без\n"
        "--reason завершаются кодом 2 и ничего не меняют.\n");
}

}  // namespace

ExitCode RunCli(const QStringList& arguments, const Console& console) {
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(1);
    if (command == "results") return RunResults(rest, console);
    if (command == "scales") return RunScales(rest, console);
    if (command == "archive") return RunArchive(rest, console);
    if (command == "blocks" || command == "instruments") return RunRegistry(rest, console);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(Usage().toUtf8().constData(), console.out);
        return Success;
    }
    if (command == "--version" || command == "-v") {
        std::fputs(QStringLiteral("viran3k-cli %1\n")
                       .arg(QCoreApplication::applicationVersion())
                       .toUtf8()
                       .constData(),
                   console.out);
        return Success;
    }
    if (command.isEmpty())
        Say(console, QCoreApplication::translate("viran3k-cli", "Не указана команда."));
    else
        Say(console,
            QCoreApplication::translate("viran3k-cli", "Неизвестная команда «%1».").arg(command));
    std::fputs(Usage().toUtf8().constData(), console.err);
    return BadCommandLine;
}

}  // namespace cli
