#include "folder/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

#include "art/art.h"
#include "base/formats.h"
#include "folder/temporaries.h"
#include "folder/wildcards.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace zux::flat {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t PIECE_SIZE = std::size_t{1} << 16;

// The reason in words, from a category that is safe to ask from the workers' threads.
std::string reason() {
  return std::generic_category().message(errno != 0 ? errno : EIO);
}

// A pattern that matched no file is passed on as typed, and opening it fails: on Windows
// (where * and ? are not allowed in names) with EINVAL, elsewhere with ENOENT.
std::string cannot_read(const std::string& path) {
  if ((errno == ENOENT || errno == EINVAL) && has_wildcard(path)) {
    return "no file matches " + path;
  }
  return "cannot read " + path + ": " + reason();
}

// The input's size, and its last bytes for the SAUCE record; false when it cannot be read.
bool read_tail(std::ifstream& file, std::streamoff& size, std::string& tail) {
  file.seekg(0, std::ios::end);
  size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
  if (size < 0) return false;
  tail.assign(static_cast<std::size_t>(std::min(size, static_cast<std::streamoff>(SAUCE_TAIL))),
              '\0');
  file.seekg(size - static_cast<std::streamoff>(tail.size()));
  file.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  file.seekg(0);
  return static_cast<bool>(file);
}

// The pieces in order, each handed to `use`, after a look at the first bytes for a format that
// is not art.
bool read_pieces(std::ifstream& file, Flattening& f, void (*use)(Flattening&, std::string_view),
                 const std::string& path, std::string& error) {
  std::string piece(PIECE_SIZE, '\0');
  for (bool first = true; !f.ended && file; first = false) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    std::string_view read(piece.data(), static_cast<std::size_t>(file.gcount()));
    std::string_view format = first ? other_format(read, ART_READER) : "";
    if (!format.empty()) {
      error = path + " is " + std::string(format) + ", not ANSI art";
      return false;
    }
    use(f, read);
  }
  if (file.bad()) error = cannot_read(path);
  return !file.bad();
}

// A name beside `path` that neither another run nor another output of this one takes.
std::string temporary_name(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned run = std::random_device{}();
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".ansiflat-%08x-%u", run, counter++);
  return path + suffix;
}

bool write_bytes(std::FILE* file, const std::string& bytes) {
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

std::string cannot_write(const std::string& name) {
  return "cannot write " + name + ": " + reason();
}

// A temporary file of an output: its name, and its slot in the table of temporaries.
struct Temporary {
  std::string name;
  std::size_t slot = MAX_TEMPORARIES;  // none yet
};

// Writes `bytes` to a new temporary file beside `path`; "" or the message.
std::string write_temporary(const std::string& path, Temporary& temporary,
                            const std::string& bytes) {
  errno = 0;
  std::FILE* file = create_temporary(temporary.name, temporary.slot);
  bool ok = write_bytes(file, bytes);
  std::string error = ok ? "" : cannot_write(path);
  if (file && std::fclose(file) != 0 && ok) error = cannot_write(path);
  return error;
}

std::string write_standard_output(const std::string& bytes) {
  errno = 0;
  bool ok = write_bytes(stdout, bytes);
  return std::fflush(stdout) == 0 && ok ? "" : cannot_write("standard output");
}

// Standard output, and a file that is no regular file (a device such as /dev/null, or a
// pipe), are written where they are: a rename would put a regular file in the device's place.
bool written_in_place(const std::string& path) {
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  return path == "-" ||
         (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status));
}

std::string write_in_place(const PlannedFile& output) {
  if (output.path == "-") return write_standard_output(output.bytes);
  errno = 0;
  std::FILE* file = std::fopen(output.path.c_str(), "wb");
  bool ok = write_bytes(file, output.bytes);
  if (file && std::fclose(file) != 0) ok = false;
  return ok ? "" : cannot_write(output.path);
}

void remove_all(std::vector<Temporary>::const_iterator first,
                std::vector<Temporary>::const_iterator last) {
  std::error_code ignored;
  for (auto temporary = first; temporary != last; ++temporary) {
    fs::remove(temporary->name, ignored);
    forget_temporary(temporary->slot);
  }
}

// One input's renames and removals, their paths made before the step: within it nothing is
// allocated, so that an interrupt handler that stopped another thread inside malloc never waits
// for a step that waits for that thread's lock.
struct Rename {
  fs::path temporary;
  fs::path place;
  std::size_t slot = MAX_TEMPORARIES;
};

struct Removal {
  const PlannedFile* file = nullptr;
  fs::path path;
  bool gone = false;
};

struct Step {
  std::vector<Rename> renames;  // in order
  std::vector<Removal> removals;
};

Step ready_step(const std::vector<const PlannedFile*>& files, const std::vector<Temporary>& temps,
                const std::vector<PlannedFile>& plan) {
  Step step;
  for (std::size_t i = 0; i < files.size(); ++i) {
    step.renames.push_back({temps[i].name, files[i]->path, temps[i].slot});
  }
  for (const PlannedFile& file : plan) {
    if (file.step == REMOVE) step.removals.push_back({&file, file.path});
  }
  return step;
}

// Renames the temporaries into place in order, then removes the files to go, as one step; on a
// failure, in `error`, the temporaries not yet renamed are removed and no file goes. Returns the
// number of files renamed.
std::size_t take_step(Step& step, std::error_code& error) {
  begin_commit();
  std::size_t renamed = 0;
  for (; renamed < step.renames.size(); ++renamed) {
    const Rename& rename = step.renames[renamed];
    fs::rename(rename.temporary, rename.place, error);
    if (error) break;
    forget_temporary(rename.slot);
  }
  std::error_code ignored;
  for (std::size_t i = renamed; i < step.renames.size(); ++i) {
    fs::remove(step.renames[i].temporary, ignored);
    forget_temporary(step.renames[i].slot);
  }
  for (Removal& removal : step.removals) {
    if (!error) removal.gone = fs::remove(removal.path, ignored);
  }
  end_commit();
  return renamed;
}

// The step of one input's renames and removals; `removed` receives the files removed.
std::string commit(const std::vector<const PlannedFile*>& files,
                   const std::vector<Temporary>& temps, const std::vector<PlannedFile>& plan,
                   std::vector<std::string>& removed) {
  Step step = ready_step(files, temps, plan);
  std::error_code error;
  std::size_t renamed = take_step(step, error);
  if (error) return "cannot write " + files[renamed]->path + ": " + error.message();
  for (const Removal& removal : step.removals) {
    if (removal.gone) removed.push_back(removal.file->path);
  }
  return "";
}

// A folder in the place of an output would stop its rename after others were done.
std::string folder_in_the_way(const std::vector<PlannedFile>& outputs) {
  for (const PlannedFile& output : outputs) {
    if (output.step != WRITE) continue;
    std::error_code error;
    if (output.path != "-" && fs::is_directory(output.path, error)) {
      return "cannot write " + output.path + ": it is a folder";
    }
  }
  return "";
}

}  // namespace

bool flatten_file(const std::string& path, const FlatOptions& options, FlatResult& result,
                  std::string& error) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::streamoff size = 0;
  std::string tail;
  if (!read_tail(file, size, tail)) {
    error = cannot_read(path);
    return false;
  }
  Flattening f;
  begin_flattening(f, tail, static_cast<std::size_t>(size), options);
  if (!read_pieces(file, f, look_at_piece, path, error)) return false;
  start_reading(f);
  do {
    file.clear();
    file.seekg(0);
    if (!read_pieces(file, f, flatten_piece, path, error)) return false;
  } while (read_again(f));
  result = finish_flattening(f);
  return true;
}

bool flatten_standard_input(const FlatOptions& options, FlatResult& result, std::string& error) {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::string art;
  std::string piece(PIECE_SIZE, '\0');
  errno = 0;
  for (std::size_t got; (got = std::fread(piece.data(), 1, piece.size(), stdin)) > 0;) {
    art.append(piece, 0, got);
  }
  std::string_view format = other_format(art, ART_READER);
  if (std::ferror(stdin)) error = cannot_read("standard input");
  if (!format.empty()) error = "standard input is " + std::string(format) + ", not ANSI art";
  if (!error.empty()) return false;
  result = flatten_memory(art, options);
  return true;
}

std::string carry_out(const std::vector<PlannedFile>& plan, std::vector<std::string>& removed) {
  std::string error = folder_in_the_way(plan);
  std::vector<const PlannedFile*> files;
  std::vector<Temporary> temps;
  std::vector<const PlannedFile*> in_place;
  std::size_t writes = static_cast<std::size_t>(std::count_if(
      plan.begin(), plan.end(), [](const PlannedFile& f) { return f.step == WRITE; }));
  hold_temporaries(writes);
  for (const PlannedFile& output : plan) {
    if (!error.empty()) break;
    if (output.step != WRITE) continue;
    if (written_in_place(output.path)) {
      in_place.push_back(&output);
      continue;
    }
    files.push_back(&output);
    temps.push_back({temporary_name(output.path)});
    error = write_temporary(output.path, temps.back(), output.bytes);
  }
  for (const PlannedFile* output : in_place) {
    if (error.empty()) error = write_in_place(*output);
  }
  if (error.empty())
    error = commit(files, temps, plan, removed);
  else
    remove_all(temps.begin(), temps.end());
  release_temporaries(writes);
  return error;
}

}  // namespace zux::flat
