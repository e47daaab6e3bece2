# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation covers every text of the sources, and keeps none the
# sources no longer have: lupdate runs over the sources into a copy of each
# .ts file, which must then hold no unfinished, obsolete or vanished text.
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -DTS_FILES=a.ts;b.ts
#         -DFOLDERS=app;ui;... -P CheckTranslations.cmake
set(failures "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  set(folders "")
  foreach(folder IN LISTS FOLDERS)
    list(APPEND folders "${SOURCE_DIR}/${folder}")
  endforeach()
  execute_process(
    COMMAND "${LUPDATE}" -source-language ru -locations none -no-ui-lines -I "${SOURCE_DIR}"
            ${folders} -ts "${copy}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(READ "${copy}" content)
  foreach(kind unfinished obsolete vanished)
    string(REGEX MATCHALL "type=\"${kind}\"" found "${content}")
    list(LENGTH found count)
    if(count GREATER 0)
      list(APPEND failures "${name}: ${count} ${kind} text(s)")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "Translations out of date (cmake --build . --target update_translations, "
                      "then translate):\n${report}")
endif()
message(STATUS "Every text is translated")
