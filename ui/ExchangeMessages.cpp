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

namespace {

// "how many [of how many]" of `what` (genitive plural) for a data phase the
// operator or the cap stopped; nothing for one the instrument ended.
void TellCut(UserDialogs& dialogs, instrument::DataEnd end, const char* what, size_t received,
             int64_t announced, const char* caption) {
    const std::string got =
        std::to_string(received) +
        (announced >= 0 ? text::Cp1251(" из ") + std::to_string(announced) : "") + ".";
    const std::string noun = text::Cp1251(what);
    if (end == instrument::DataEnd::Cancelled)
        dialogs.Tell(text::Cp1251("Чтение ") + noun + text::Cp1251(" прервано.\nПолучено ") + noun +
                         ": " + got,
                     text::Cp1251(caption));
    if (end == instrument::DataEnd::Cap)
        dialogs.Tell(text::Cp1251("Прибор передаёт больше ") + noun +
                         text::Cp1251(", чем может хранить.\nЧтение остановлено, получено ") +
                         noun + ": " + got,
                     text::Cp1251(caption));
}

}  // namespace

void TellResultsCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received,
                    int64_t announced) {
    TellCut(dialogs, end, "результатов", received, announced, "Чтение результатов");
}

void TellScalesCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received) {
    TellCut(dialogs, end, "шкал", received, -1, "Считать шкалы");
}

}  // namespace ui
