# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check on small trees of its own: a tree where every folder
# includes what its layer may passes, and the same tree with one include
# that reaches where it may not fails, naming that file.
#   cmake -DCHECKER=.../CheckLayers.cmake -DWORK_DIR=... -P CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

# path|line (no ";": the entries are a CMake list), one per file of the tree that passes: each folder's allowed
# includes at their edges.
set(allowed_tree
  "instrument/Line.cpp|#include <termios.h>"
  "text/Cp1251.cpp|#include <QString>"
  "files/WholeFile.cpp|#include \"files/Reasons.h\""
  "settings/UserSettings.cpp|#include <QSettings>"
  "ports/PortSettings.cpp|#include \"instrument/PortMap.h\""
  "ports/Choices.cpp|#include \"settings/UserSettings.h\""
  "results/Report.cpp|#include \"instrument/ResultRecord.h\""
  "results/Report.h|#include <text/Cp1251.h>"
  "scales/EditorScale.cpp|#include \"files/RegularFile.h\""
  "typeset/Fonts.cpp|#include \"text/Cp1251.h\""
  "archive/ArchiveStore.cpp|#include \"results/Report.h\""
  "documents/ProtocolDocument.cpp|#include \"archive/Protocol.h\""
  "cli/Cli.cpp|#include \"typeset/ReportLayout.h\""
  "cli/main.cpp|    QGuiApplication::setApplicationName(name)"
  "ui/MainWindow.cpp|#include \"ui/archive/ObjectChooser.h\""
  "ui/archive/ArchiveWindow.cpp|#include \"ui/PlainText.h\""
  "ui/archive/ChartPane.cpp|#include \"ui/modules/LoadModule.h\""
  "ui/modules/charts/ChartsModule.cpp|#include \"ui/modules/ChartModule.h\""
  "sim/main.cpp|#include \"sim/Instrument.h\""
  "app/main.cpp|#include \"ui/MainWindow.h\""
  "tools/stall-bench/main.cpp|#include \"tests/support/StallProbe.h\""
  "tests/ui/Test.cpp|#include \"tools/archive-bench/SampleDownloads.h\""
  "tests/app/Test.cpp|#include \"app/main.cpp\""
  "docs/picture.png|not a source"
  # A build tree's generated sources are not the project's.
  "build/CMakeCache.txt|"
  "build/archive/moc_Store.cpp|#include <QWidget>")

# path|line added to that tree, each on its own: every one must fail.
set(upward_includes
  "instrument/Up.cpp|#include <QString>"
  "instrument/Up.cpp|#include \"text/Cp1251.h\""
  "text/Up.cpp|#include \"files/WholeFile.h\""
  "files/Up.cpp|#include \"text/Cp1251.h\""
  "settings/Up.cpp|#include \"ports/PortSettings.h\""
  "ports/Up.cpp|#include \"archive/ArchiveStore.h\""
  "results/Up.h|#include \"archive/ArchiveStore.h\""
  "results/Up.h|#include <scales/EditorScale.h>"
  "scales/Up.cpp|#include \"results/Report.h\""
  "typeset/Up.cpp|#include \"results/Report.h\""
  "archive/Up.cpp|#include \"documents/ProtocolDocument.h\""
  "archive/Up.cpp|#include <QWidget>"
  "documents/Up.cpp|#include \"typeset/Fonts.h\""
  "documents/Up.cpp|  qApp->quit()"
  "cli/Up.cpp|#include \"ui/MainWindow.h\""
  "cli/Up.cpp|    QApplication::beep()"
  "ui/Up.cpp|#include \"cli/Commands.h\""
  "ui/Up.cpp|#include \"tests/support/StallProbe.h\""
  "ui/archive/Up.cpp|#include \"ui/MainWindow.h\""
  "ui/modules/charts/Up.cpp|#include \"ui/PlainText.h\""
  "ui/modules/printing/Up.cpp|#include \"documents/PaintPages.h\""
  "sim/Up.cpp|#include \"instrument/Protocol.h\""
  "app/Up.cpp|#include \"tools/archive-bench/SampleDownloads.h\""
  "tools/bench/Up.cpp|#include \"app/main.cpp\""
  "tools/bench/Up.cpp|#include \"tests/ui/MainWindowTest.cpp\""
  "files/Up.cpp|#include \"../ui/MainWindow.h\""
  "extras/New.cpp|#include <string>")

function(write_tree root entries)
  file(REMOVE_RECURSE "${root}")
  foreach(entry IN LISTS entries)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 line)
    file(APPEND "${root}/${path}" "${line}\n")
  endforeach()
endfunction()

function(check root result output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -P "${CHECKER}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
set(tree "${WORK_DIR}/tree")
write_tree("${tree}" "${allowed_tree}")
check("${tree}" code output)
if(NOT code EQUAL 0)
  list(APPEND failures "the tree of allowed includes failed:\n${output}")
endif()

foreach(upward IN LISTS upward_includes)
  write_tree("${tree}" "${allowed_tree};${upward}")
  string(FIND "${upward}" "|" bar)
  string(SUBSTRING "${upward}" 0 ${bar} path)
  get_filename_component(folder "${path}" DIRECTORY)
  check("${tree}" code output)
  if(code EQUAL 0)
    list(APPEND failures "passed with ${upward}")
  elseif(NOT output MATCHES "Layers reached upwards" OR
         (NOT output MATCHES "${path}" AND NOT output MATCHES "${folder}/: a folder of sources"))
    list(APPEND failures "failed without naming ${path} for ${upward}:\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE "${tree}")

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
list(LENGTH upward_includes cases)
message(STATUS "The layering check passes the allowed tree and fails each of ${cases} upward includes")
