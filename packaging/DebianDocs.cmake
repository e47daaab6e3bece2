# SPDX-License-Identifier: GPL-3.0-or-later
# The copyright file and the changelog Debian expects in the package's
# documentation folder.
#
# The changelog is where a release is written down: its top entry gives the
# package's Debian revision and the day of the release, which also dates the
# manual pages and the AppStream release.

set(_viran_changelog "${_viran_packaging}/changelog.Debian.in")
file(STRINGS "${_viran_changelog}" _viran_release REGEX "^(viran3k \\(| -- )" LIMIT_COUNT 2)
list(GET _viran_release 0 _viran_release_heading)
list(GET _viran_release 1 _viran_release_trailer)
string(REPLACE "." "\\." _viran_version_pattern "${PROJECT_VERSION}")
if(NOT _viran_release_heading MATCHES "^viran3k \\(${_viran_version_pattern}-([0-9]+)\\)")
  message(FATAL_ERROR "${_viran_changelog}: the top entry is not for version ${PROJECT_VERSION}; "
                      "write one for it")
endif()
set(VIRAN3K_DEBIAN_REVISION "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^ -- .*  " "" _viran_release_day "${_viran_release_trailer}")
execute_process(COMMAND date -u -d "${_viran_release_day}" +%s
                OUTPUT_VARIABLE VIRAN3K_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u -d "@${VIRAN3K_RELEASE_EPOCH}" +%F
                OUTPUT_VARIABLE VIRAN3K_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# viran3k_configure_debian_file(TEMPLATE OUTPUT): OUTPUT is TEMPLATE with
# @VARIABLES@ filled in and without the template's leading '#' lines (its
# licence header), for which Debian's formats have no comment syntax.
function(viran3k_configure_debian_file template output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")
  file(READ "${template}" text)
  string(REGEX REPLACE "^(#[^\n]*\n)+" "" text "${text}")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}" @ONLY)
endfunction()

viran3k_configure_debian_file("${_viran_packaging}/copyright.in" "${_viran_packaging_build}/copyright")
install(FILES "${_viran_packaging_build}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

viran3k_configure_debian_file("${_viran_changelog}" "${_viran_packaging_build}/changelog.Debian")
viran3k_install_gzipped("${_viran_packaging_build}/changelog.Debian" "${CMAKE_INSTALL_DOCDIR}")
