# Installs the two programs like any desktop program and describes the
# Debian package built from that install: `cpack -G DEB` in a build tree.
include(GNUInstallDirs)

set(_viran_packaging "${CMAKE_CURRENT_LIST_DIR}")

install(TARGETS viran3k viran3k-sim RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${_viran_packaging}/viran3k.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_viran_packaging}/viran3k.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# Serial access is the administrator's decision (the dialout group), so the
# package only explains it instead of changing groups or udev rules.
install(FILES "${_viran_packaging}/README.serial" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "viran3k")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "viran3k")
set(CPACK_PACKAGE_CONTACT "viran3k maintainers <viran3k@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "desktop program of the ВИРАН-3к portable Leeb hardness tester")
# CPack puts the summary above this as the package's synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Downloads the measurements stored in the tester over a serial port and lays
them out as a report, saved as a text file or printed on one page. Composes
calibration scales (HL reading to scale reading), keeps them in .sc files,
writes them into the tester and reads all scales out of it. viran3k-sim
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
# runtime packages with the versions the binaries were linked against.
# Debian 12 ships the xcb platform plugin in libqt6gui6 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every caption and the printed report are laid out for the Liberation
# metrics that stand in for the instrument's original Windows fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)

include(CPack)
