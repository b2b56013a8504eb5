# Packages, made by CPack from what `cmake --install` installs: on Linux a Debian package and a
# .tar.gz of the same files; from the mingw-w64 build a .zip of the Windows programs with the
# README and the licence.
#
#   cpack --config build/CPackConfig.cmake -B build/packages
set(CPACK_PACKAGE_NAME zux)
set(CPACK_PACKAGE_VENDOR "the zux authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts ANSI art into RIPscrip files")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the zux authors")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The summary line comes first; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "zux converts an ANSI art file into a RIPscrip file that draws the same picture on a \
RIP terminal's 640 by 350, 16-colour screen. ansiflat redraws art as a terminal shows it \
and writes it again in the form zux converts as drawn; rip2png draws a RIP file as a PNG \
picture.")
# dpkg-shlibdeps works out the libraries the programs link: libc, libstdc++, libpng.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
