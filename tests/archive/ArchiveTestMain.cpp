// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's tests run inside a QCoreApplication: Qt loads the SQLite
// driver as a plugin, and that needs one.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("viran3k"));
    QCoreApplication::setApplicationName(QStringLiteral("viran3k"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
