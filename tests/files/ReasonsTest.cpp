// SPDX-License-Identifier: GPL-3.0-or-later
// A failure's cause in the program's language: its own words for the causes
// an operator meets most, the system's for the rest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTranslator>
#include <cerrno>
#include <cstring>

#include "files/Reasons.h"

namespace {

struct Case {
    int error;
    const char* russian;
    const char* english;
};

const Case kCases[] = {
    {ENOSPC, "Нет места на устройстве", "No space left on device"},
    {EACCES, "Нет прав доступа", "Permission denied"},
    {EPERM, "Нет прав доступа", "Permission denied"},
    {EROFS, "Файловая система только для чтения", "Read-only file system"},
    {ENOENT, "Нет такого файла или папки", "No such file or directory"},
    {ENODEV, "Нет такого устройства", "No such device"},
    {EBUSY, "Устройство занято", "Device or resource busy"},
    {ETIMEDOUT, "Время ожидания истекло", "Connection timed out"},
    {ECONNREFUSED, "В соединении отказано", "Connection refused"},
    {EHOSTUNREACH, "Узел не найден или недоступен", "Host not found or unreachable"},
    {EIO, "Ошибка ввода-вывода", "Input/output error"},
};

TEST(Reasons, TheCommonCausesInTheProgramsLanguageTheRestAsTheSystemSaysThem) {
    for (const Case& c : kCases) EXPECT_EQ(files::SystemReason(c.error), c.russian) << c.error;
    EXPECT_EQ(files::NotRegularReason(S_IFIFO), "FIFO, а не обычный файл");
    // A rare cause: the system's words, whatever the program's language.
    EXPECT_EQ(files::SystemReason(ELOOP), std::strerror(ELOOP));

    // Translators are installed in a running application.
    int argc = 1;
    char name[] = "files_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("viran3k_en"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&english);
    for (const Case& c : kCases) EXPECT_EQ(files::SystemReason(c.error), c.english) << c.error;
    EXPECT_EQ(files::NotRegularReason(S_IFIFO), "a FIFO, not a regular file");
    EXPECT_EQ(files::SystemReason(ELOOP), std::strerror(ELOOP));
    QCoreApplication::removeTranslator(&english);
}

}  // namespace
