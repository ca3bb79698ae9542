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

# A fresh folder each time, so nothing left over from an earlier build slips into the packages.
add_custom_command(OUTPUT ${win_setup} ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${win_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${win_stage} ${win_packages}
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -E copy ${win_licence} ${win_stage}/
  COMMAND ${TINTLORE_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${nsis_defines}
    -DVERSION=${PROJECT_VERSION} -DFILE_VERSION=${TINTLORE_FILE_VERSION}
    "-DSTAGE=${win_stage}" "-DOUTFILE=${win_setup}" "-DICON=${PROJECT_SOURCE_DIR}/resources/icons/app.ico"
    "-DHOMEPAGE=${TINTLORE_HOMEPAGE}"
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsi
  COMMAND ${CMAKE_COMMAND} -E rm -f ${win_zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${win_zip} --format=zip Tintlore
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/windows
  DEPENDS ${win_programs} ${win_licence} ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.nsi
    ${PROJECT_SOURCE_DIR}/resources/icons/app.ico
  COMMENT "Making Tintlore-${PROJECT_VERSION}-setup.exe and Tintlore-${PROJECT_VERSION}-win64.zip"
  VERBATIM)
add_custom_target(windows-packages DEPENDS ${win_setup} ${win_zip})
