# Build-time generator: writes the C++ source of CP437_CHARACTERS, the Unicode character of
# each CP437 byte from 0x80 to 0xFF, as the C library's iconv converts it (glibc's CP437),
# in the order of the characters, for ansiflat to read UTF-8 art. It runs the iconv program
# of the build machine, so cross builds (Windows, the web page) get the same table.
#
#   cmake -DOUT=cp437_table.cpp -P cp437_table.cmake
cmake_minimum_required(VERSION 3.20)

find_program(ICONV iconv)
if(NOT ICONV)
  message(FATAL_ERROR "the CP437 table is made with iconv, which is not found: install "
                      "Debian's libc-bin")
endif()

# The bytes 0x80..0xFF, one each.
set(high "")
foreach(byte RANGE 128 255)
  string(ASCII ${byte} character)
  string(APPEND high "${character}")
endforeach()
file(WRITE "${OUT}.bytes" "${high}")
execute_process(
  COMMAND "${ICONV}" -f CP437 -t UTF-32BE "${OUT}.bytes"
  OUTPUT_FILE "${OUT}.utf32"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "iconv -f CP437 -t UTF-32BE failed (${status})")
endif()
file(READ "${OUT}.utf32" hex HEX)
file(REMOVE "${OUT}.bytes" "${OUT}.utf32")
string(LENGTH "${hex}" length)
if(NOT length EQUAL 1024)
  message(FATAL_ERROR "iconv gave ${length} hex digits for the 128 bytes, not 1024")
endif()

# "character:byte" with the character in 7 decimal digits, so that a plain sort orders them.
set(pairs "")
foreach(byte RANGE 128 255)
  math(EXPR at "(${byte} - 128) * 8")
  string(SUBSTRING "${hex}" ${at} 8 digits)
  math(EXPR character "0x${digits}")
  string(LENGTH "${character}" digits)
  math(EXPR zeros "7 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  list(APPEND pairs "${padding}${character}:${byte}")
endforeach()
list(SORT pairs)

set(rows "")
foreach(pair IN LISTS pairs)
  string(REPLACE ":" ";" fields "${pair}")
  list(GET fields 0 character)
  list(GET fields 1 byte)
  string(REGEX REPLACE "^0+" "" character "${character}")
  string(APPEND rows "    {${character}, ${byte}},\n")
endforeach()

file(WRITE "${OUT}" "// Made by ansiflat/cp437_table.cmake from iconv's CP437: do not edit.
#include \"art/cp437.h\"

namespace zux::flat {

const Cp437Character CP437_CHARACTERS[CP437_HIGH_BYTES] = {
${rows}};

}  // namespace zux::flat
")
