// The programs' text is UTF-8 everywhere: file names in messages are written as the bytes the
// names are made of. A terminal on Linux shows UTF-8 as it is; a Windows console shows bytes
// in its own code page, which is the OEM one (437, 850, ...) unless a program says otherwise.
#pragma once

namespace zux {

// On Windows, when standard output or standard error is a console, switches the console to
// UTF-8 for the rest of the run and back to its own code page when the program exits, so that
// names in any language show as typed, and gives such a stream a buffer: a program flushes
// it after a message that must show at once, the rest shows at exit. Bytes written to a pipe or a
// file are UTF-8 either way. Does nothing elsewhere.
void show_utf8_on_console();

}  // namespace zux
