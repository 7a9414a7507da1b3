# What an installation holds and the Debian package made of it
# (scripts/package.sh runs cpack). The four programs and the launcher live in
# lib/biuro/, the launcher also as bin/biuro; the command-line tools in bin/.
# The launcher finds the shipped files in share/biuro/ beside its own folder.
include(GNUInstallDirs)

set(biuro_lib lib/biuro)
set(biuro_share ${CMAKE_INSTALL_DATADIR}/biuro)

install(TARGETS invoicing producers clients stock biuro RUNTIME DESTINATION ${biuro_lib})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  execute_process(COMMAND ${CMAKE_COMMAND} -E create_symlink ../${biuro_lib}/biuro
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/biuro\")")

# Every executable of src/tools is a command-line tool with its manual page
# data/man/<tool>.1; a new tool comes in without a change here.
get_property(tool_targets DIRECTORY ${PROJECT_SOURCE_DIR}/src/tools PROPERTY BUILDSYSTEM_TARGETS)
set(manual_pages biuro)
foreach(tool ${tool_targets})
  get_target_property(type ${tool} TYPE)
  if(type STREQUAL "EXECUTABLE")
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND manual_pages ${tool})
  endif()
endforeach()

# Manual pages and the changelog go compressed, without a time stamp.
set(compressed)
foreach(page ${manual_pages})
  set(source ${PROJECT_SOURCE_DIR}/data/man/${page}.1)
  if(NOT EXISTS ${source})
    # A tool without its page yet gets a short one pointing at --help.
    message(WARNING "The tool ${page} has no manual page: write data/man/${page}.1")
    set(TOOL ${page})
    string(TOUPPER ${page} TOOL_UPPER)
    set(source ${PROJECT_BINARY_DIR}/man/${page}.1)
    configure_file(${PROJECT_SOURCE_DIR}/data/man/tool.1.in ${source} @ONLY)
  endif()
  set(output ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/package/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog VERBATIM)
add_custom_target(compressed_documents ALL DEPENDS ${compressed} ${changelog})

install(FILES ${PROJECT_SOURCE_DIR}/data/layout.txt DESTINATION ${biuro_share})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/install/ DESTINATION ${biuro_share}/install)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ksef/ DESTINATION ${biuro_share}/ksef)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
file(GLOB desktop_entries ${PROJECT_SOURCE_DIR}/data/desktop/*.desktop)
install(FILES ${desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/biuro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME biuro)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Biuro <biuro@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "invoicing, contacts and stock for a small Polish business")
set(CPACK_PACKAGE_DESCRIPTION
  "Four desktop programs that share one data folder, on one computer or on a\n\
network share used by several: invoicing (VAT invoices, corrections, pro\n\
formas, WZ notes, offers, e-invoices for KSeF), producers and clients (address\n\
bases, envelopes, cash documents) and stock (five warehouses, PZ/WZ/PW/RW\n\
documents, reservations, valuations). The launcher biuro prepares the data\n\
folder and starts the programs as an ordinary user or as the boss.")
# The libraries come from the programs themselves (Qt, ICU, libxml2, libsodium
# and whatever is linked later); the rest is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libxml2-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
