# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages are written in scdoc and made into roff at build time,
# dated by the release (scdoc reads SOURCE_DATE_EPOCH) so that a rebuild
# gives the same pages.
find_program(SCDOC_EXECUTABLE scdoc REQUIRED)

foreach(_viran_page viran3k.1 viran3k-cli.1 viran3k-sim.1)
  set(_viran_page_source "${_viran_packaging_build}/man/${_viran_page}.scd")
  set(_viran_page_roff "${_viran_packaging_build}/man/${_viran_page}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${_viran_page}.scd" "${_viran_page_source}" @ONLY)
  add_custom_command(
    OUTPUT "${_viran_page_roff}"
    COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${VIRAN3K_RELEASE_EPOCH}"
            "${SCDOC_EXECUTABLE}" < "${_viran_page_source}" > "${_viran_page_roff}"
    DEPENDS "${_viran_page_source}"
    VERBATIM)
  viran3k_install_gzipped("${_viran_page_roff}" "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
