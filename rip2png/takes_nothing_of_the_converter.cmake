# cmake -P takes_nothing_of_the_converter.cmake: fails, naming the lines, when a file of rip2png
# includes a header of the converter or of ansiflat. rip2png draws what zux writes with code
# of its own, which is what makes its drawing a check of the converter; of the converter's
# folders it uses only the ground floor, base/ (paths, options, file formats), which draws
# nothing.
file(GLOB_RECURSE sources ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
if(NOT sources)
  message(FATAL_ERROR "no rip2png sources found in ${CMAKE_CURRENT_LIST_DIR}")
endif()
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^#include \"(ansi|ansiflat|art|driver|flatten|menu|rip)/")
  foreach(line ${lines})
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "rip2png includes the converter's own code:${found}")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_DIR}: no include of the converter")
