# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the two programs like any desktop program and describes the
# Debian package built from that install: `cpack -G DEB` in a build tree.
include(GNUInstallDirs)

set(_viran_packaging "${CMAKE_CURRENT_LIST_DIR}")
set(_viran_packaging_build "${CMAKE_BINARY_DIR}/packaging")

# Who answers for the package: the Maintainer field, the copyright file,
# the changelog, the manual pages and the AppStream metadata all name them.
set(VIRAN3K_MAINTAINER_NAME "viran3k developers")
set(VIRAN3K_MAINTAINER_EMAIL "viran3k@example.org")
set(VIRAN3K_MAINTAINER "${VIRAN3K_MAINTAINER_NAME} <${VIRAN3K_MAINTAINER_EMAIL}>")
# Software centres want a reverse domain name (the maintainer's mail
# domain) as the program's id; the desktop entry is installed under that
# name, which must also be the desktop file name the program gives Qt
# (QGuiApplication::setDesktopFileName) for its windows to match it.
set(VIRAN3K_APP_ID "org.example.viran3k")

include("${_viran_packaging}/Gzip.cmake")
include("${_viran_packaging}/DebianDocs.cmake")
include("${_viran_packaging}/man/ManPages.cmake")
add_custom_target(viran3k-package-docs ALL DEPENDS ${VIRAN3K_GZIPPED})

install(TARGETS viran3k viran3k-cli viran3k-sim RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The charts and the printing, which the program loads when first used.
install(TARGETS viran3k-charts viran3k-printing
        LIBRARY DESTINATION "${VIRAN3K_MODULES_INSTALL_DIR}")
install(FILES "${_viran_packaging}/completion/viran3k-cli"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
install(FILES "${_viran_packaging}/viran3k.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        RENAME "${VIRAN3K_APP_ID}.desktop")
configure_file("${_viran_packaging}/viran3k.metainfo.xml.in"
               "${_viran_packaging_build}/${VIRAN3K_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${_viran_packaging_build}/${VIRAN3K_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_viran_packaging}/viran3k.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# Serial access is the administrator's decision (the dialout group), so the
# package only explains it instead of changing groups or udev rules.
install(FILES "${_viran_packaging}/README.serial" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${_viran_packaging}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME "${PROJECT_NAME}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "viran3k")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${VIRAN3K_DEBIAN_REVISION}")
set(CPACK_PACKAGE_VENDOR "viran3k")
set(CPACK_PACKAGE_CONTACT "${VIRAN3K_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "desktop program of the ВИРАН-3к portable Leeb hardness tester")
# CPack puts the summary above this as the package's synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Downloads the measurements stored in the tester over a serial port and lays
them out as a report, saved as a text file or printed on one page. Composes
calibration scales (HL reading to scale reading), keeps them in .sc files,
writes them into the tester and reads all scales out of it. viran3k-cli
does the same from scripts, without a display. viran3k-sim
plays the tester on a pseudo-terminal for trying the program without one.
Serial access needs the dialout group: see
/usr/share/doc/viran3k/README.serial.

Программа для портативного твердомера ВИРАН-3к: чтение результатов
измерений через последовательный порт, отчёт в файл или на печать,
составление шкал, запись шкал в прибор и чтение их из прибора.")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The architecture is dpkg's own (CPack asks dpkg --print-architecture);
# the libraries come from dpkg-shlibdeps, which names the Qt, C and C++
# runtime packages (and libxlsxwriter's, for the workbook export) with the
# versions the binaries were linked against.
# Debian 12 ships the xcb platform plugin in libqt6gui6 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every caption and the printed report are laid out for the Liberation
# metrics that stand in for the instrument's original Windows fonts; Qt's
# own buttons and dialogs speak Russian through Qt's translations. The
# archive opens its SQLite file (and a lab's shared PostgreSQL server)
# through Qt SQL's driver plugins, and loads libpq when a server is first
# named, neither of which any shared-library check can see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, qt6-translations-l10n, libqt6sql6-sqlite, libqt6sql6-psql, libpq5")
set(CPACK_STRIP_FILES ON)

include(CPack)
