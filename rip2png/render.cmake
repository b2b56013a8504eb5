# rip2png's render library: the RIP parser and the renderer that draws on the EGA screen, with
# the 8 by 8 and 8 by 14 fonts and the stroke fonts compiled from RIP2PNG_FONT_SOURCE. It reads
# and writes no file, so the web page builds it too (web/CMakeLists.txt includes this file with
# the font it generated).
add_library(rip2png_render STATIC
  ${CMAKE_CURRENT_LIST_DIR}/rip_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meganum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/curve_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chr_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_cells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_ansi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level1_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icon_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bgi_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bgi_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bgi_ellipse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rgb_image.cpp
  ${RIP2PNG_FONT_SOURCE})
target_include_directories(rip2png_render PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
