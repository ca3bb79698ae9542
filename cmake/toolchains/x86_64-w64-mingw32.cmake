# Cross build for 64-bit Windows with Debian's MinGW-w64 GCC (POSIX thread model); the test programs
# run under Wine. Used by the windows-cross preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINTLORE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINTLORE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTLORE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TINTLORE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TINTLORE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs to put beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs every test program through Wine (see wine-run.sh), headless, in a prefix of the build's
# own. The empty overrides keep Wine from offering to install Mono and Gecko when it sets the prefix up.
find_program(TINTLORE_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TINTLORE_WINE NAMES wine64 wine)
find_program(TINTLORE_WINESERVER NAMES wineserver PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(TINTLORE_WINESERVER NAMES wineserver)
if(TINTLORE_WINE)
  set(TINTLORE_WINE_ENV
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
      WINEDEBUG=-all
      "WINEDLLOVERRIDES=mscoree,mshtml="
      WINELOADER=${TINTLORE_WINE}
      WINESERVER=${TINTLORE_WINESERVER})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTLORE_WINE_ENV} sh ${CMAKE_CURRENT_LIST_DIR}/../wine-run.sh)
endif()
