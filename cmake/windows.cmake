# Names in any language on Windows, for each program that takes file names: the manifest that
# makes UTF-8 the process's code page (base/utf8.manifest, through base/utf8.rc) and the
# conversion that std::filesystem then needs (base/utf8_paths_windows.cpp, which takes the C
# runtime's mbrtowc through the linker's --wrap). Does nothing on other systems, where names
# are bytes.
#
#   zux_windows_names(TARGET)
if(WIN32)
  enable_language(RC)
endif()

function(zux_windows_names target)
  if(NOT WIN32)
    return()
  endif()
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/base/utf8.rc
    ${PROJECT_SOURCE_DIR}/base/utf8_paths_windows.cpp)
  target_link_options(${target} PRIVATE -Wl,--wrap=mbrtowc)
endfunction()
