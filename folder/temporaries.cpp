#include "folder/temporaries.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>

#include "folder/made_folders.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>
#endif

namespace zux::flat {

namespace {

// The longest name a slot holds, its end included.
constexpr std::size_t NAME_ROOM = 4096;

// A slot's name is read by the interrupt handler only while the file is being created or
// exists: CLAIMED is a slot whose name is being written.
enum SlotState : int { FREE, CLAIMED, CREATING, LIVE };

struct Slot {
  std::atomic<int> state{FREE};
  char name[NAME_ROOM] = {};
};

Slot slots[MAX_TEMPORARIES];
std::atomic<int> stopping{0};    // 1 once the interrupt handler runs
std::atomic<int> committing{0};  // the steps of renames and removals under way

#ifndef _WIN32
// The signal mask of a thread before its step began.
thread_local sigset_t mask_before;
#endif

std::mutex room_mutex;
std::condition_variable room_freed;
std::size_t room = MAX_TEMPORARIES;

// How long the handler waits, in pauses of a millisecond, for a file whose creation is under
// way, before it removes it by name all the same (its own thread may be the one creating it).
constexpr int CREATING_WAITS = 200;

void pause_briefly() {
#ifdef _WIN32
  Sleep(1);
#else
  const timespec millisecond{0, 1000000};
  nanosleep(&millisecond, nullptr);
#endif
}

void remove_name(const char* name) {
#ifdef _WIN32
  _unlink(name);
#else
  unlink(name);
#endif
}

// Only calls that are safe in a signal handler: atomics, the pause, unlink, rmdir and raise. The
// folders the run made go last, once the temporary files in them are gone.
extern "C" void on_interrupt(int signal_number) {
  stopping.store(1);
  while (committing.load() > 0) pause_briefly();
  for (Slot& slot : slots) {
    for (int wait = 0; wait < CREATING_WAITS && slot.state.load() == CREATING; ++wait) {
      pause_briefly();
    }
    int state = slot.state.load();
    if (state == CREATING || state == LIVE) remove_name(slot.name);
  }
  remove_empty_made_folders_on_interrupt();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

Slot* claim_slot() {
  for (Slot& slot : slots) {
    int free = FREE;
    if (slot.state.compare_exchange_strong(free, CLAIMED)) return &slot;
  }
  return nullptr;
}

// Waits for the end of the program, which the interrupt handler brings.
[[noreturn]] void wait_for_the_end() {
  for (;;) pause_briefly();
}

}  // namespace

void begin_commit() {
#ifndef _WIN32
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &held, &mask_before);
#endif
  // The handler sets `stopping` before it looks at `committing`, and a step is counted before
  // `stopping` is looked at: either the step sees the handler and does not begin, or the
  // handler sees the step and waits for it.
  committing.fetch_add(1);
  if (stopping.load()) {
    committing.fetch_sub(1);
    wait_for_the_end();
  }
}

void end_commit() {
  committing.fetch_sub(1);
#ifndef _WIN32
  pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
#endif
}

void remove_temporaries_on_interrupt() {
  std::signal(SIGINT, on_interrupt);
  std::signal(SIGTERM, on_interrupt);
}

void hold_temporaries(std::size_t count) {
  count = std::min(count, MAX_TEMPORARIES);
  std::unique_lock<std::mutex> lock(room_mutex);
  room_freed.wait(lock, [&] { return room >= count; });
  room -= count;
}

void release_temporaries(std::size_t count) {
  count = std::min(count, MAX_TEMPORARIES);
  {
    std::lock_guard<std::mutex> lock(room_mutex);
    room += count;
  }
  room_freed.notify_all();
}

std::FILE* create_temporary(const std::string& name, std::size_t& slot) {
  Slot* claimed = name.size() < NAME_ROOM ? claim_slot() : nullptr;
  if (!claimed) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  std::memcpy(claimed->name, name.c_str(), name.size() + 1);
  claimed->state.store(CREATING);
  // Once the handler runs, no file is created: it ends the program when it is done.
  if (stopping.load()) {
    claimed->state.store(FREE);
    wait_for_the_end();
  }
  std::FILE* file = std::fopen(name.c_str(), "wb");
  claimed->state.store(file ? LIVE : FREE);
  // A slot freed here may be claimed by another thread at once, so only an open file's slot is
  // handed out: forgetting a freed one would hide the other thread's file from the handler.
  if (file) slot = static_cast<std::size_t>(claimed - slots);
  return file;
}

void forget_temporary(std::size_t slot) {
  if (slot < MAX_TEMPORARIES) slots[slot].state.store(FREE);
}

}  // namespace zux::flat
