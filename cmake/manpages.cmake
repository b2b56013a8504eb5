# Manual pages: each is written into the build with the project's version in its title line,
# installed into section 1 (not on Windows, which has no man), and listed for the test
# man_pages.

function(zux_man_page page)
  set(configured ${PROJECT_BINARY_DIR}/doc/${page})
  configure_file(${PROJECT_SOURCE_DIR}/doc/${page} ${configured} @ONLY)
  if(NOT WIN32)
    install(FILES ${configured} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZUX_MAN_PAGES ${configured})
endfunction()

# Renders every page listed so far; any warning of the formatter fails the test.
function(zux_add_man_page_test)
  get_property(pages GLOBAL PROPERTY ZUX_MAN_PAGES)
  add_test(NAME man_pages COMMAND bash ${PROJECT_SOURCE_DIR}/doc/check-pages.sh ${pages})
endfunction()
