// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExchangeMessages.h"

#include <string>

#include "text/Cp1251.h"

namespace ui {

void TellWriteFailure(UserDialogs& dialogs) {
    dialogs.Tell("INVALID_WriteFile!", std::string("INVALID_WriteFile!"));
}

bool TellExchangeStart(UserDialogs& dialogs, const instrument::ExchangeStart& start) {
    using instrument::ExchangeOutcome;
    if (start.outcome == ExchangeOutcome::PortFailure) {
        dialogs.Tell("Error RS 232", std::string("Error RS 232"));
        return false;
    }
    if (start.commandWriteFailed) TellWriteFailure(dialogs);
    if (start.outcome == ExchangeOutcome::Connected) return true;
    if (!start.cancelled)
        dialogs.Tell(text::Cp1251("Проверьте: \n1. подключен ли прибор к компьютеру\n"
                                  "2. включено ли питание рпибора"),
                     text::Cp1251("Нет соединения"));
    return false;
}

void TellResultsCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received,
                    int64_t announced) {
    const std::string got = std::to_string(received);
    const std::string of = announced >= 0 ? text::Cp1251(" из ") + std::to_string(announced) : "";
    if (end == instrument::DataEnd::Cancelled)
        dialogs.Tell(
            text::Cp1251("Чтение результатов прервано.\nПолучено результатов: ") + got + of + ".",
            text::Cp1251("Чтение результатов"));
    if (end == instrument::DataEnd::Cap)
        dialogs.Tell(text::Cp1251("Прибор передаёт больше результатов, чем может хранить.\n"
                                  "Чтение остановлено, получено результатов: ") +
                         got + of + ".",
                     text::Cp1251("Чтение результатов"));
}

void TellScalesCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received) {
    const std::string got = std::to_string(received);
    if (end == instrument::DataEnd::Cancelled)
        dialogs.Tell(text::Cp1251("Чтение шкал прервано.\nПолучено шкал: ") + got + ".",
                     text::Cp1251("Считать шкалы"));
    if (end == instrument::DataEnd::Cap)
        dialogs.Tell(text::Cp1251("Прибор передаёт больше шкал, чем может хранить.\n"
                                  "Чтение остановлено, получено шкал: ") +
                         got + ".",
                     text::Cp1251("Считать шкалы"));
}

}  // namespace ui
