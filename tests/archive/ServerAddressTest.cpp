// The server's address as a lab writes it: either form libpq reads, the
// waits added where the setting says nothing, what Qt's driver cannot pass
// on refused, and the station's name.
#include <gtest/gtest.h>

#include <QSysInfo>

#include "archive/ArchiveStore.h"
#include "archive/ServerAddress.h"

namespace archive {
namespace {

TEST(ServerAddressTest, BothFormsBecomeTheSameSettingsWithTheWaitsAdded) {
    const struct {
        QString setting;
        QString conninfo;
        QString display;
        int timeout;
    } cases[] = {
        {QStringLiteral("postgresql://inspector@lab-db/viran3k"),
         QStringLiteral("connect_timeout='5' dbname='viran3k' host='lab-db' keepalives_count='3' "
                        "keepalives_idle='10' keepalives_interval='5' user='inspector'"),
         QStringLiteral("inspector@lab-db/viran3k"), 5},
        {QStringLiteral("  host=lab-db port=5433 dbname=viran3k sslmode=verify-full  "),
         QStringLiteral("connect_timeout='5' dbname='viran3k' host='lab-db' keepalives_count='3' "
                        "keepalives_idle='10' keepalives_interval='5' port='5433' "
                        "sslmode='verify-full'"),
         QStringLiteral("lab-db:5433/viran3k"), 5},
        // The station's own timeout wins; a socket folder in a URI is
        // percent-encoded; quotes and backslashes travel escaped.
        {QStringLiteral("postgres://st%2001@%2Frun%2Fpg:6000/lab%27s?connect_timeout=12&"
                        "keepalives_idle=30&application_name=a%5Cb"),
         QStringLiteral("application_name='a\\\\b' connect_timeout='12' dbname='lab\\'s' "
                        "host='/run/pg' keepalives_count='3' keepalives_idle='30' "
                        "keepalives_interval='5' port='6000' user='st 01'"),
         QStringLiteral("st 01@/run/pg:6000/lab's"), 12},
    };
    for (const auto& each : cases) {
        const auto address = ServerAddress::Parse(each.setting);
        ASSERT_TRUE(address.ok()) << each.setting.toStdString() << ": "
                                  << address.error().Message().toStdString();
        EXPECT_EQ(address.value().conninfo, each.conninfo) << each.setting.toStdString();
        EXPECT_EQ(address.value().display, each.display);
        EXPECT_EQ(address.value().connectTimeoutSeconds, each.timeout);
        // What was made reads back as itself.
        EXPECT_EQ(ServerAddress::Parse(address.value().conninfo).value().conninfo, each.conninfo);
    }
}

TEST(ServerAddressTest, APasswordIsNeverShown) {
    const auto address =
        ServerAddress::Parse(QStringLiteral("postgresql://inspector:secret@lab-db/viran3k"));
    ASSERT_TRUE(address.ok());
    EXPECT_FALSE(address.value().display.contains(QStringLiteral("secret")));
}

// Whatever goes wrong there, the server is named as the server, by its
// address without the password, never as a file.
TEST(ServerAddressTest, EveryArchiveMessageNamesTheServerAsTheServer) {
    const auto address =
        ServerAddress::Parse(QStringLiteral("postgresql://inspector:secret@lab-db/viran3k"));
    ASSERT_TRUE(address.ok());
    const ArchiveStore server(address.value());
    for (const Problem problem :
         {Problem::CannotOpen, Problem::ReadOnly, Problem::DiskFull, Problem::Busy,
          Problem::Damaged, Problem::TooNew, Problem::NotFound, Problem::Unreachable,
          Problem::AccessDenied, Problem::Other}) {
        const QString message =
            ArchiveError{problem, server.path(), QString(), server.isServer()}.Message();
        SCOPED_TRACE(message.toStdString());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Сервер архива ") + address.value().display +
                                       QStringLiteral(": ")));
        EXPECT_FALSE(message.contains(QStringLiteral("файл")));
        EXPECT_FALSE(message.contains(QStringLiteral("secret")));
    }
    // The station's own archive is a file.
    const ArchiveError file{Problem::TooNew, QStringLiteral("/a.sqlite"), QString()};
    EXPECT_TRUE(file.Message().contains(QStringLiteral("файл создан более новой версией")));
}

TEST(ServerAddressTest, SettingsThatCannotBeUsedAreRefusedWithTheReason) {
    const struct {
        QString setting;
        QString reason;
    } cases[] = {
        {QStringLiteral("host=lab-db colour=blue"), QStringLiteral("colour")},
        {QStringLiteral("host='lab-db"), QStringLiteral("quote")},
        {QStringLiteral("postgresql://lab-db/vir%zzan"), QStringLiteral("percent")},
        {QStringLiteral("host=lab-db options='-c search_path=a;b'"), QStringLiteral("options")},
    };
    for (const auto& each : cases) {
        const auto address = ServerAddress::Parse(each.setting);
        ASSERT_FALSE(address.ok()) << each.setting.toStdString();
        EXPECT_TRUE(address.error().Message().startsWith(QStringLiteral("VIRAN3K_ARCHIVE_SERVER")));
        EXPECT_TRUE(address.error().detail.contains(each.reason))
            << address.error().detail.toStdString();
    }
}

TEST(ServerAddressTest, TheSettingAndTheStationComeFromTheEnvironment) {
    qputenv("VIRAN3K_ARCHIVE_SERVER", "  ");
    EXPECT_FALSE(ServerSettingFromEnvironment().has_value());
    qunsetenv("VIRAN3K_ARCHIVE_SERVER");
    EXPECT_FALSE(ServerSettingFromEnvironment().has_value());
    qputenv("VIRAN3K_ARCHIVE_SERVER", "host=lab-db");
    EXPECT_EQ(ServerSettingFromEnvironment(), QStringLiteral("host=lab-db"));
    qunsetenv("VIRAN3K_ARCHIVE_SERVER");

    EXPECT_EQ(StationName(QStringLiteral(" Цех 2 ")), QStringLiteral("Цех 2"));
    EXPECT_EQ(StationName(QStringLiteral(" ")), QSysInfo::machineHostName());
    qputenv("VIRAN3K_STATION", "bench-3");
    EXPECT_EQ(StationNameFromEnvironment(), QStringLiteral("bench-3"));
    qunsetenv("VIRAN3K_STATION");
    EXPECT_EQ(StationNameFromEnvironment(), QSysInfo::machineHostName());
}

}  // namespace
}  // namespace archive
