// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExchangeMessages.h"

#include <QCoreApplication>

#include "ports/PortState.h"

namespace ui {

// Turns the state of an instrument exchange into boxes shown through UserDialogs.
// TellExchangeStart covers how the exchange began, and its result tells the caller whether there
// is a data phase to deal with. TellResultsCut and TellScalesCut cover how that phase ended: they
// speak for Cancelled and Cap and stay silent for any other end.
void TellWriteFailure(UserDialogs& dialogs) {
    dialogs.Tell(QStringLiteral("INVALID_WriteFile!"), QStringLiteral("INVALID_WriteFile!"));
}

// Looks at the port first, then at the command write, then at the answer. Only Connected gives
// true. A cancelled start gives false without the no-connection box, as the operator already knows
// why it stopped.
bool TellExchangeStart(UserDialogs& dialogs, const instrument::ExchangeStart& start) {
    using instrument::ExchangeOutcome;
    if (start.outcome == ExchangeOutcome::PortFailure) {
        // The box says what it always said; why, where the line told it,
        // is in its details.
        Box box;
        box.text = QStringLiteral("Error RS 232");
        box.caption = QStringLiteral("Error RS 232");
        // An error of 0 carries no reason to show, so the details are left as they are.
        if (start.port.error != 0) box.details = ports::PortStateText(start.port);
        dialogs.ShowBox(box);
        return false;
    }
    // Does not return: the instrument may have answered all the same. If it did not, and nobody
    // cancelled, the no-connection box follows this one.
    if (start.commandWriteFailed) TellWriteFailure(dialogs);
    if (start.outcome == ExchangeOutcome::Connected) return true;
    if (!start.cancelled)
        dialogs.Tell(

            QCoreApplication::translate("ExchangeMessages",
                                        "Проверьте: \n1. подключен ли прибор к компьютеру\n"
                                        "2. включено ли питание рпибора"),
            QCoreApplication::translate("ExchangeMessages", "Нет соединения"));
    return false;
}

namespace {

// "Received N" or "Received N of M": the sentence with the count or with both.
QString Counted(const QString& withoutTotal, const QString& withTotal, size_t received,
                int64_t announced) {
    // An announced total of 0 is still a known total; only a negative one drops the second number.
    // Each arg call fills the lowest place left, so received must come first: 12 and 40 give "12
    // из 40", while 12 and -1 give just "12".
    return announced >= 0 ? withTotal.arg(received).arg(announced) : withoutTotal.arg(received);
}

}  // namespace

// The caller passes a negative announced when the instrument gave no total, and the sentence then
// names only the received count.
void TellResultsCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received,
                    int64_t announced) {
    const QString caption = QCoreApplication::translate("ExchangeMessages", "Чтение результатов");
    if (end == instrument::DataEnd::Cancelled)
        dialogs.Tell(Counted(QCoreApplication::translate(
                                 "ExchangeMessages",
                                 "Чтение результатов прервано.\nПолучено результатов: %1."),
                             QCoreApplication::translate(
                                 "ExchangeMessages",
                                 "Чтение результатов прервано.\nПолучено результатов: %1 из %2."),
                             received, announced),
                     caption);
    // Here the download was stopped at the limit on how many results are accepted, so the text
    // blames the amount sent and not the operator.
    if (end == instrument::DataEnd::Cap)
        dialogs.Tell(Counted(QCoreApplication::translate(
                                 "ExchangeMessages",
                                 "Прибор передаёт больше результатов, чем может хранить.\nЧтение "
                                 "остановлено, получено результатов: %1."),
                             QCoreApplication::translate(
                                 "ExchangeMessages",
                                 "Прибор передаёт больше результатов, чем может хранить.\nЧтение "
                                 "остановлено, получено результатов: %1 из %2."),
                             received, announced),
                     caption);
}

// Takes no announced total, unlike TellResultsCut, so its sentences have a single place for the
// received count.
void TellScalesCut(UserDialogs& dialogs, instrument::DataEnd end, size_t received) {
    const QString caption = QCoreApplication::translate("ExchangeMessages", "Считать шкалы");
    if (end == instrument::DataEnd::Cancelled)
        dialogs.Tell(QCoreApplication::translate("ExchangeMessages",
                                                 "Чтение шкал прервано.\nПолучено шкал: %1.")
                         .arg(received),
                     caption);
    if (end == instrument::DataEnd::Cap)
        dialogs.Tell(
            QCoreApplication::translate("ExchangeMessages",
                                        "Прибор передаёт больше шкал, чем может хранить.\nЧтение "
                                        "остановлено, получено шкал: %1.")
                .arg(received),
            caption);
}

}  // namespace ui
