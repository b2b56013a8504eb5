#include "base/console.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#endif

namespace zux {

#ifdef _WIN32

namespace {

UINT console_code_page = 0;  // the console's own, given back at exit

void give_back_code_page() {
  SetConsoleOutputCP(console_code_page);
}

bool is_console(DWORD standard_handle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

}  // namespace

void show_utf8_on_console() {
  if (!is_console(STD_OUTPUT_HANDLE) && !is_console(STD_ERROR_HANDLE)) return;
  console_code_page = GetConsoleOutputCP();
  if (console_code_page == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
  std::atexit(give_back_code_page);
}

#else

void show_utf8_on_console() {}

#endif

}  // namespace zux
