# Cross-building the Windows system pieces with Debian's mingw-w64 compilers
# (g++-mingw-w64-x86-64-posix); their tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRIVAN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRIVAN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRIVAN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BRIVAN_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRIVAN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The 64-bit Wine loader itself: it needs neither the 32-bit Wine nor the
# "wine" wrapper's checks for it.
find_program(BRIVAN_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(BRIVAN_WINE64 NAMES wine64)
if(BRIVAN_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${BRIVAN_WINE64}")
endif()
