# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix):
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DZUX_TESTS=OFF -DZUX_TOOLS=OFF
#   cmake --build build-win --target zux ansiflat
#
# rip2png.exe needs -DZUX_MINGW_PREFIX=PREFIX, a folder holding the libpng that win/libpng.sh
# builds, and -DZUX_HOST_FONTGEN (rip2png/CMakeLists.txt); win/zip.sh passes both.
#
# The programs are linked statically (libgcc, libstdc++, winpthread, zlib, libpng), so they
# run without any DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUX_MINGW_TRIPLE}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Libraries and headers come from the cross sysroot and ZUX_MINGW_PREFIX only; programs from
# the build machine. zlib is taken as its static library, not the import library of its DLL.
set(CMAKE_FIND_ROOT_PATH /usr/${ZUX_MINGW_TRIPLE} ${ZUX_MINGW_PREFIX})
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
