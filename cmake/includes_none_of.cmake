# cmake -DFOLDER=DIR -DFORBIDDEN=a|b -DWHY=TEXT -P includes_none_of.cmake: fails, naming the
# lines, when a source of DIR or of its sub-folders includes a header of one of the FORBIDDEN
# folders (their names, between "|"); WHY says why it must not. The one-way floors it guards:
# rip2png draws what zux writes with code of its own, which is what makes its drawing a check
# of the converter, and art/ reads art as a terminal does, so that anything can use it alone.
foreach(parameter FOLDER FORBIDDEN WHY)
  if(NOT ${parameter})
    message(FATAL_ERROR "includes_none_of.cmake needs -D${parameter}=...")
  endif()
endforeach()
file(GLOB_RECURSE sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
if(NOT sources)
  message(FATAL_ERROR "no sources found in ${FOLDER}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^#include \"(${FORBIDDEN})/")
  foreach(line ${lines})
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${FOLDER} includes what it must not: ${WHY}${found}")
endif()
message(STATUS "${FOLDER}: no include of ${FORBIDDEN}")
