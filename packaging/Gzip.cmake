# SPDX-License-Identifier: GPL-3.0-or-later
# Debian ships manual pages and changelogs compressed with gzip -9n: -n
# leaves the file's name and time out, so the same sources give the same
# package.
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# viran3k_install_gzipped(FILE DESTINATION): installs FILE.gz, made from
# FILE at build time, into DESTINATION; the made file joins VIRAN3K_GZIPPED,
# which a target built by default depends on.
function(viran3k_install_gzipped file destination)
  set(compressed "${file}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND "${GZIP_EXECUTABLE}" -9n < "${file}" > "${compressed}"
    DEPENDS "${file}"
    VERBATIM)
  install(FILES "${compressed}" DESTINATION "${destination}")
  set(VIRAN3K_GZIPPED ${VIRAN3K_GZIPPED} "${compressed}" PARENT_SCOPE)
endfunction()
