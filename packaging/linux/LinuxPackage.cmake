# Linux: the files of an installed copy beyond the programs, and CPack's DEB generator.

# Debian wants documentation compressed, with no time stamp inside (gzip -n), so the package is the same
# on every build.
find_program(TINTLORE_GZIP gzip REQUIRED)
set(linux_out ${CMAKE_CURRENT_BINARY_DIR}/linux)
set(gzipped)
function(tintlore_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TINTLORE_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  set(gzipped ${gzipped} ${output} PARENT_SCOPE)
endfunction()

# The changelog's date in the form Debian wants ("Wed, 16 Dec 2026 00:00:00 +0000"), from the release
# date: days since 1970 by the civil calendar, then CMake formats it as if the build happened then.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${TINTLORE_RELEASE_DATE}")
math(EXPR y "${CMAKE_MATCH_1}")
math(EXPR m "${CMAKE_MATCH_2}")
math(EXPR d "${CMAKE_MATCH_3}")
if(m LESS_EQUAL 2)
  math(EXPR y "${y} - 1")
  math(EXPR m "${m} + 9")
else()
  math(EXPR m "${m} - 3")
endif()
math(EXPR days "${y} * 365 + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ${m} + 2) / 5 + ${d} - 1 - 719468")
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR ENV{SOURCE_DATE_EPOCH} "${days} * 86400")
string(TIMESTAMP TINTLORE_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
configure_file(linux/changelog.in ${linux_out}/changelog @ONLY)

# Debian's copyright file carries the licence text itself, as its format asks: each line indented
# by a blank, empty lines as " .". The text goes through as one string, never a CMake list, so its
# semicolons and brackets stay as they are (the licence forbids changing it; a test compares them).
file(READ "${PROJECT_SOURCE_DIR}/resources/Tintlore End User License Agreement.txt" licence_text)
string(REGEX REPLACE "\n$" "" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "\n${licence_text}")
# An empty line has become a lone blank: twice, for runs of empty lines.
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}\n")
string(REPLACE "\n \n" "\n .\n" licence_text "${licence_text}")
string(REGEX REPLACE "\n$" "" TINTLORE_LICENCE_PARAGRAPH "${licence_text}")
configure_file(linux/copyright.in ${linux_out}/copyright @ONLY)
tintlore_gzip(${linux_out}/changelog ${linux_out}/changelog.gz)
# The README: tintlore-cli's help and man page send the reader to it for the JSON field names.
tintlore_gzip(${PROJECT_SOURCE_DIR}/README.md ${linux_out}/README.md.gz)
tintlore_gzip(${CMAKE_CURRENT_SOURCE_DIR}/linux/tintlore-cli.1 ${linux_out}/tintlore-cli.1.gz)
install(FILES ${linux_out}/tintlore-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TINTLORE_GUI)
  tintlore_gzip(${CMAKE_CURRENT_SOURCE_DIR}/linux/Tintlore.1 ${linux_out}/Tintlore.1.gz)
  install(FILES ${linux_out}/Tintlore.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(tintlore_linux_docs ALL DEPENDS ${gzipped})

# Shell completions where each shell's package looks for them on Debian.
install(FILES completions/tintlore-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME tintlore-cli)
install(FILES completions/_tintlore-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES completions/tintlore-cli.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

if(TINTLORE_GUI)
  configure_file(linux/tintlore.metainfo.xml.in ${linux_out}/${TINTLORE_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${linux_out}/${TINTLORE_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The package's own documents: only a package installs these (cmake --install gets them too, harmlessly).
install(FILES ${linux_out}/copyright ${linux_out}/changelog.gz ${linux_out}/README.md.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tintlore)


# The Debian package: `cpack --preset deb` after building the default preset gives
# build/default/packages/tintlore_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintlore)
set(CPACK_PACKAGE_VENDOR "Tintlore developers")
set(CPACK_PACKAGE_CONTACT "${TINTLORE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "names, numbers and looks of Delphi colour constants")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TINTLORE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps. What the program loads or uses without linking it cannot see:
# Qt's platform plugins (xcb), and the fonts standing in for Tahoma, Arial and the fixed-pitch face
# and Segoe UI (ui/qt/fonts.cpp); xdg-open opens the licence and the links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-liberation2, fonts-open-sans, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tintlore is a small desktop tool for developers who work with the colour
constants of Delphi's VCL and FireMonkey. For any colour it tells what it is
called, what its number is in those frameworks' notations (VCL TColor, RGB
hex, FMX alpha hex, decimal) and what it looks like. It carries four
searchable catalogues of named colours and copies names and numbers to the
clipboard.
.
The package also holds tintlore-cli, which answers the same questions in a
terminal: converting colour texts, finding and naming colours, and scanning
Delphi sources and forms for the colours they use.")
include(CPack)
