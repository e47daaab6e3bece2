# SPDX-License-Identifier: GPL-3.0-or-later
# The layers depend one way: windows -> domain -> instrument -> nothing of
# ours. A domain or instrument source that reaches up (a widget, a message
# box, the application object, the windows' folder) fails this check.
#   cmake -DSOURCE_DIR=... -P CheckLayers.cmake
set(forbidden_everywhere_below_ui
  "#include <QtWidgets" "#include <QWidget" "#include <QApplication" "#include <QMessageBox"
  "#include <QDialog" "#include <QFileDialog" "#include <QPrintDialog" "#include <QMainWindow"
  "#include \"ui/" "qApp" "QApplication::")
set(layers
  "instrument:results/|scales/|files/|text/|archive/|ports/|Q[A-Z]"
  "text:instrument/|results/|scales/|files/|archive/"
  "files:instrument/|results/|scales/|text/|archive/"
  "results:scales/|files/|archive/"
  "scales:results/|archive/"
  "archive:ui/|typeset/|documents/"
  "documents:ui/|cli/|typeset/"
  "typeset:instrument/|results/|scales/|files/|archive/"
  "ports:results/|scales/|files/|archive/"
  "cli:ui/")
set(failures "")
foreach(entry IN LISTS layers)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 layer)
  list(GET parts 1 above)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^#include|qApp|QApplication::")
    foreach(line IN LISTS lines)
      foreach(pattern IN LISTS forbidden_everywhere_below_ui)
        string(FIND "${line}" "${pattern}" at)
        if(NOT at EQUAL -1)
          list(APPEND failures "${source}: ${line}")
        endif()
      endforeach()
      if(line MATCHES "^#include [\"<](${above})")
        list(APPEND failures "${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Layers reached upwards:\n${report}")
endif()
message(STATUS "Every layer depends only on the ones below it")
