// SPDX-License-Identifier: GPL-3.0-or-later
// Why a port does not open, as the operator is told it: each cause named,
// and the right to a device explained by who owns it.
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "ports/PortState.h"
#include "tests/support/TempFolder.h"

namespace {

struct Cause {
    instrument::PortProbe probe;
    const char* text;
};

TEST(PortState, NamesEachCause) {
    const Cause causes[] = {
        {{"/dev/ttyUSB0", 0}, "/dev/ttyUSB0"},
        {{"/dev/ttyUSB0", ENOENT}, "Устройства /dev/ttyUSB0 нет."},
        {{"/dev/ttyUSB0", EBUSY}, "Устройство /dev/ttyUSB0 занято другой программой."},
        {{"/dev/ttyUSB0", EBUSY, 4242},
         "Устройство /dev/ttyUSB0 занято другой программой (процесс 4242)."},
        {{"/dev/ttyUSB0", EIO}, "Устройство /dev/ttyUSB0 не открывается: Ошибка ввода-вывода."},
        {{"tcp://lab-box:4001", ECONNREFUSED},
         "Устройство tcp://lab-box:4001 не открывается: В соединении отказано."},
        {{"tcp://no-such-host:4001", EHOSTUNREACH},
         "Устройство tcp://no-such-host:4001 не открывается: Узел не найден или недоступен."},
        {{"/dev/ttyUSB0", ETIMEDOUT},
         "Устройство /dev/ttyUSB0 не открывается: Время ожидания истекло."},
    };
    for (const Cause& c : causes)
        EXPECT_EQ(ports::PortStateText(c.probe), QString::fromUtf8(c.text)) << c.probe.error;
}

// Joining "dialout" is suggested only for a device that group may open (or
// whose owner cannot be told): for any other group the text names the
// device's owner and group instead.
TEST(PortState, TheDialoutHintOnlyForADeviceOfThatGroup) {
    TempFolder folder;
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    const struct {
        const char* name;
        std::optional<gid_t> group;  // none: no such device to look at
        bool suggestsDialout;
        const char* names;
    } cases[] = {{"dialout", dialout->gr_gid, true, "dialout"},
                 {"root", 0, false, "пользователю root и группе root"},
                 {"unknown", std::nullopt, true, "dialout"}};
    for (const auto& each : cases) {
        const QString device = folder.File(QStringLiteral("ttyUSB-%1").arg(each.name));
        if (each.group) {
            ASSERT_TRUE(QFile(device).open(QIODevice::WriteOnly));
            ASSERT_EQ(::chown(device.toLocal8Bit().constData(), 0, *each.group), 0);
        }
        const QString text = ports::PortStateText({device.toStdString(), EACCES});
        EXPECT_TRUE(text.startsWith(QStringLiteral("Нет доступа к устройству ") + device))
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("sudo usermod -aG dialout ") + ports::UserName()),
                  each.suggestsDialout)
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(each.names))) << text.toStdString();
    }
}

}  // namespace
