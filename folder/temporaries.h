// The temporary files of a run, each known by name before it is created, so that an
// interrupt (SIGINT, SIGTERM) removes every one before the program ends. Outputs are renamed
// into place from their temporaries, an input's all in one step that the interrupt waits for,
// so each input then has its earlier files or all of its new ones.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace zux::flat {

// The most temporary files held at once, by all the workers together; an input that needs
// more than are free waits until others are done. No input needs more than half of them.
constexpr std::size_t MAX_TEMPORARIES = 1024;

// Has SIGINT and SIGTERM remove every temporary file, and every folder the run made that holds
// nothing (made_folders.h), then end the program as they would.
void remove_temporaries_on_interrupt();

// Waits until `count` temporary files can be held, and holds room for them.
void hold_temporaries(std::size_t count);
// Gives back room held for `count` temporary files, once they are renamed or removed.
void release_temporaries(std::size_t count);

// Creates the temporary file `name` for writing and records it in `slot`, within the room
// held; null, with errno set, when it cannot be created or its name is too long to record.
std::FILE* create_temporary(const std::string& name, std::size_t& slot);

// Forgets the temporary file of `slot` once it is renamed into place or removed.
void forget_temporary(std::size_t slot);

// The renames and removals of one input's files are one step that an interrupt waits for, so
// that the input is left with all of its files of this run or all of the last. begin_commit
// holds SIGINT and SIGTERM off the calling thread and counts the step; once the handler runs,
// no step begins, and the thread waits for the program's end. end_commit ends the step and
// lets the signals in again.
void begin_commit();
void end_commit();

}  // namespace zux::flat
