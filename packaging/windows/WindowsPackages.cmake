# Windows: the installer Tintlore-<version>-setup.exe (NSIS, per user, no elevation) and the portable zip
# Tintlore-<version>-win64.zip with the same files, both in <build>/packages; target windows-packages.
# Built by makensis from a folder staged here, so the cross build on Linux makes them too.

set(win_stage ${CMAKE_CURRENT_BINARY_DIR}/windows/Tintlore)
set(win_packages ${PROJECT_BINARY_DIR}/packages)
set(win_setup ${win_packages}/Tintlore-${PROJECT_VERSION}-setup.exe)
set(win_zip ${win_packages}/Tintlore-${PROJECT_VERSION}-win64.zip)
# The licence with Windows line ends, which Notepad before Windows 10 needs to show more than one line.
set(win_licence_source "${PROJECT_SOURCE_DIR}/resources/Tintlore End User License Agreement.txt")
set(win_licence "${CMAKE_CURRENT_BINARY_DIR}/windows/Tintlore End User License Agreement.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${win_licence_source}")
file(READ "${win_licence_source}" licence_text)
file(CONFIGURE OUTPUT "${win_licence}" CONTENT "${licence_text}" @ONLY NEWLINE_STYLE CRLF)
# The setup's licence box wraps lines itself: there each paragraph is one line, so that it reads as
# paragraphs at any width (the text stays the same words; only the line breaks within a paragraph go).
set(win_licence_page "${CMAKE_CURRENT_BINARY_DIR}/windows/licence-page.txt")
set(joined "${licence_text}")
while(TRUE)
  string(REGEX REPLACE "([^\n])\n +([^\n ])" "\\1 \\2" next "${joined}")
  string(REGEX REPLACE "([^\n])\n([^\n ])" "\\1 \\2" next "${next}")
  if(next STREQUAL joined)
    break()
  endif()
  set(joined "${next}")
endwhile()
file(CONFIGURE OUTPUT "${win_licence_page}" CONTENT "${joined}" @ONLY NEWLINE_STYLE CRLF)

# Tintlore.exe ships where this build makes it; a build without it packs the command-line companion
# and the licence, and both the installer and this message say so.
set(win_programs tintlore-cli)
set(nsis_defines)
if(TARGET Tintlore)
  list(PREPEND win_programs Tintlore)
  list(APPEND nsis_defines -DHAVE_WINDOW)
else()
  message(STATUS "Windows packages: this build has no Tintlore.exe, so the installer and the zip carry "
    "only tintlore-cli.exe and the licence text")
endif()

set(stage_commands)
foreach(program IN LISTS win_programs)
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${win_stage}/)
  # Symbols stay in the build folder's copy; users get the program alone.
  if(CMAKE_STRIP)
    list(APPEND stage_commands COMMAND ${CMAKE_STRIP} ${win_stage}/$<TARGET_FILE_NAME:${program}>)
  endif()
endforeach()

find_program(TINTLORE_MAKENSIS makensis)
if(NOT TINTLORE_MAKENSIS)
  add_custom_target(windows-packages
    COMMAND ${CMAKE_COMMAND} -E echo "makensis is missing: scripts/install-deps windows installs it"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

set(nsis_arguments -V2 -INPUTCHARSET UTF8 ${nsis_defines} -DFILE_VERSION=${TINTLORE_FILE_VERSION}
  "-DSTAGE=${win_stage}" "-DICON=${PROJECT_SOURCE_DIR}/resources/icons/app.ico"
  "-DHOMEPAGE=${TINTLORE_HOMEPAGE}" "-DLICENCE_PAGE=${win_licence_page}")
# The makensis runs for a setup of VERSION into SETUP: first the uninstaller alone, with version
# information of its own, then the setup that carries it. Into the list named by OUT; further
# arguments go to makensis before the script.
function(tintlore_setup_commands out version setup)
  get_filename_component(name ${setup} NAME_WE)
  set(uninstaller ${CMAKE_CURRENT_BINARY_DIR}/windows/${name}-Uninstall.exe)
  set(maker ${CMAKE_CURRENT_BINARY_DIR}/windows/${name}-uninstaller-maker.exe)
  set(${out}
    COMMAND ${TINTLORE_MAKENSIS} ${nsis_arguments} -DVERSION=${version} "-DUNINSTALLER=${uninstaller}"
      -DUNINSTALLER_ONLY "-DOUTFILE=${maker}" ${ARGN} ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsi
    COMMAND ${CMAKE_COMMAND} -E rm -f ${maker}
    COMMAND ${TINTLORE_MAKENSIS} ${nsis_arguments} -DVERSION=${version} "-DUNINSTALLER=${uninstaller}"
      "-DOUTFILE=${setup}" ${ARGN} ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsi
    COMMAND ${CMAKE_COMMAND} -E rm -f ${uninstaller}
    PARENT_SCOPE)
endfunction()
tintlore_setup_commands(setup_commands ${PROJECT_VERSION} ${win_setup})

# A fresh folder each time, so nothing left over from an earlier build slips into the packages.
add_custom_command(OUTPUT ${win_setup} ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${win_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${win_stage} ${win_packages}
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -E copy ${win_licence} ${PROJECT_SOURCE_DIR}/README.md ${win_stage}/
  ${setup_commands}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${win_zip} --format=zip Tintlore
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/windows
  DEPENDS ${win_programs} ${win_licence} ${win_licence_page} ${PROJECT_SOURCE_DIR}/README.md
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsi
    ${PROJECT_SOURCE_DIR}/resources/icons/app.ico
  COMMENT "Making Tintlore-${PROJECT_VERSION}-setup.exe and Tintlore-${PROJECT_VERSION}-win64.zip"
  VERBATIM)
add_custom_target(windows-packages DEPENDS ${win_setup} ${win_zip})

# For scripts/windows-package-check: setups of the same files that call themselves an older and a
# newer version, to try an upgrade and a downgrade.
set(check_setups)
set(check_commands)
foreach(version 1.0.0 9999.0.0)
  set(setup ${CMAKE_CURRENT_BINARY_DIR}/windows/check/Tintlore-${version}-setup.exe)
  # Quick to make: they are only tried, never shipped.
  tintlore_setup_commands(commands ${version} ${setup} "-XSetCompressor /FINAL zlib")
  list(APPEND check_setups ${setup})
  list(APPEND check_commands ${commands})
endforeach()
add_custom_command(OUTPUT ${check_setups}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/windows/check
  ${check_commands}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/windows
  DEPENDS ${win_setup}
  COMMENT "Making an older and a newer setup for windows-package-check"
  VERBATIM)
add_custom_target(windows-check-setups DEPENDS ${check_setups})

