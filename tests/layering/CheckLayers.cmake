# SPDX-License-Identifier: GPL-3.0-or-later
# The layers depend one way: windows -> domain -> instrument -> nothing of
# ours. Every folder of sources has a rule: the folders of ours it may
# include besides its own (an entry is a prefix, so "ui/PlainText.h" or
# "tests/support/" narrows it), and whether it may include Qt at all and
# the windows' part of it (widgets, dialogs, the application object). A
# source follows the rule of the deepest folder that has one; a top-level
# folder of sources without a rule fails the check, so no new folder
# escapes it. Build trees (they hold a CMakeCache.txt) and hidden folders
# are not sources. ARCHITECTURE.md states the same table; keep them alike.
#   cmake -DSOURCE_DIR=... -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

set(domain archive/ documents/ files/ instrument/ ports/ results/ scales/ settings/ text/ typeset/)
set(may_include_instrument "")
set(may_include_text "")
set(may_include_files "")
set(may_include_settings "")
set(may_include_ports files/ instrument/ settings/)
set(may_include_results instrument/ text/)
set(may_include_scales instrument/ files/ text/)
set(may_include_typeset text/)
set(may_include_archive instrument/ files/ results/ text/)
set(may_include_documents archive/ instrument/ files/ results/ settings/ text/)
set(may_include_cli ${domain})
set(may_include_ui ${domain})
# The archive's windows are a library below the rest of ui/: of it they use
# only the plain-text labels, the Windows-1251 line edits and the chart
# module with its loader.
set(may_include_ui/archive archive/ instrument/ files/ results/ text/ ui/PlainText.h
    ui/Cp1251Validator.h ui/modules/ChartModule.h ui/modules/LoadModule.h)
# The modules loaded on first use link Qt alone, so they include nothing of
# ours but their interfaces.
set(may_include_ui/modules "")
# The simulated instrument shares nothing with the program, so that a
# mistake on either side of the line shows in the tests.
set(may_include_sim "")
set(may_include_app ${domain} ui/)
# The stall benchmark borrows the tests' probe of the window thread.
set(may_include_tools ${domain} cli/ sim/ ui/ tests/support/)
set(may_include_tests ANYTHING)
set(rules instrument text files settings ports results scales typeset archive documents cli ui
          ui/archive ui/modules sim app tools tests)
# Not even Qt: the instrument's code is plain C++ and POSIX.
set(without_qt instrument)
# No widget, dialog or application object: everything that is not a window.
set(without_windows instrument text files settings ports results scales typeset archive documents cli sim)
set(windows_includes
  "<QtWidgets" "<QWidget" "<QApplication" "<QMessageBox" "<QDialog" "<QFileDialog"
  "<QPrintDialog" "<QMainWindow")

# The folders of sources: every top-level folder but hidden ones and build
# trees.
file(GLOB children LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(ours "")
foreach(child IN LISTS children)
  if(IS_DIRECTORY "${SOURCE_DIR}/${child}" AND NOT child MATCHES "^\\."
     AND NOT EXISTS "${SOURCE_DIR}/${child}/CMakeCache.txt")
    list(APPEND ours "${child}")
  endif()
endforeach()
list(JOIN ours "|" ours_pattern)

set(failures "")
foreach(folder IN LISTS ours)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp"
       "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.cc")
  if(sources AND NOT folder IN_LIST rules)
    list(APPEND failures "${folder}/: a folder of sources with no rule of what it may include")
    continue()
  endif()
  foreach(source IN LISTS sources)
    # The deepest folder with a rule.
    get_filename_component(rule "${source}" DIRECTORY)
    while(NOT rule IN_LIST rules)
      get_filename_component(rule "${rule}" DIRECTORY)
    endwhile()
    if(may_include_${rule} STREQUAL "ANYTHING")
      continue()
    endif()
    set(allowed ${may_include_${rule}} "${rule}/")
    list(JOIN allowed ", " allowed_text)
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include|qApp|QApplication::")
    foreach(line IN LISTS lines)
      set(reason "")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "(^|/)\\.\\./")
          set(reason "a path up out of the folder escapes this check")
        elseif(included MATCHES "^(${ours_pattern})/")
          set(reason "${rule}/ may include only ${allowed_text}")
          foreach(prefix IN LISTS allowed)
            string(FIND "${included}" "${prefix}" at)
            if(at EQUAL 0)
              set(reason "")
            endif()
          endforeach()
        elseif(rule IN_LIST without_qt AND included MATCHES "^Q[A-Za-z]")
          set(reason "${rule}/ uses no Qt")
        endif()
      endif()
      if(rule IN_LIST without_windows)
        foreach(window IN LISTS windows_includes)
          string(FIND "${line}" "#include ${window}" at)
          if(NOT at EQUAL -1)
            set(reason "${rule}/ is no window")
          endif()
        endforeach()
        if(line MATCHES "(^|[^A-Za-z0-9_])qApp([^A-Za-z0-9_]|$)"
           OR line MATCHES "(^|[^A-Za-z0-9_])QApplication::")
          set(reason "${rule}/ is no window")
        endif()
      endif()
      if(reason)
        list(APPEND failures "${source}: ${line}  (${reason})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Layers reached upwards:\n${report}")
endif()
message(STATUS "Every folder includes only what its layer may")
