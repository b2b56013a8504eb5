/*
 * Measures the art files of a folder with a function that the caller passes, prints a line for
 * each and then sums them up. measure_folder finds the glyphs that differ once, hands them to each
 * measurement and collects the results for print_summary, which needs at least one. An empty
 * `reading` is what counts a file as read and drawn as viewers do, so the text built by
 * reading_differences also decides a figure of the summary.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/flat_match/flat_match.h"

namespace zux::bench::flat_match {

// A share of exactly 99 counts as good, and one of exactly 90 is not poor. The printed texts spell
// out both numbers, so they must change along with these.
constexpr double GOOD = 99.0;
constexpr double POOR = 90.0;
constexpr std::size_t WORST_SHOWN = 15;

// What the art uses that ansilove reads otherwise than ANSI art viewers do.
struct ReadingDifference {
  const char* what = "";
  // Picks the counter in Notes that brings up `what`. Each row must set it, as reading_differences
  // reads through it unchecked.
  long flat::Notes::*count = nullptr;
};

constexpr ReadingDifference ANSILOVE_READS_OTHERWISE[] = {
    {"24-bit colours, which ansilove draws", &flat::Notes::true_colour},
    {"SGR 38/48, whose values ansilove reads as SGR values", &flat::Notes::extended_colour},
    {"SGR 90-97/100-107, which ansilove ignores", &flat::Notes::bright_forms},
    {"TAB, which ansilove takes as 8 columns", &flat::Notes::tabs},
    {"BS, which ansilove draws", &flat::Notes::backspaces},
    {"ESC 7/8, which ansilove draws", &flat::Notes::escape_saves},
    {"OSC/DCS/APC/PM strings, which ansilove draws", &flat::Notes::strings},
    {"CSI E/F/G/d, which ansilove ignores", &flat::Notes::line_moves},
    {"a SAUCE record with no SUB before it, which ansilove draws", &flat::Notes::unmarked_sauce},
    {"BEL, NUL or form feeds, which ansilove draws", &flat::Notes::unseen_controls},
    {"erases in a colour, which ansilove makes black", &flat::Notes::coloured_erases},
    {"ESC[Nb, which ansilove ignores", &flat::Notes::repeats},
};

// The visible cells of the pages whose glyph ansilove draws otherwise.
static long cells_drawn_otherwise(const flat::FlatResult& result, const GlyphSet& differ) {
  long cells = 0;
  for (const flat::FlatPage& page : result.pages) {
    // Where the foreground equals the background the glyph's shape cannot be seen, so a different
    // font changes no pixel.
    cells += std::count_if(page.window.begin(), page.window.end(),
                           [&](const flat::Cell& c) { return differ[c.glyph] && c.fg != c.bg; });
  }
  return cells;
}

std::string limits_of(const flat::FlatResult& result) {
  std::string limits;
  for (const std::string& message : result.messages) {
    // "A: b" adds "A"; a message with no colon is kept whole, because find then gives npos.
    limits += (limits.empty() ? "" : "; ") + message.substr(0, message.find(':'));
  }
  return limits;
}

std::string reading_differences(const flat::FlatResult& result, const GlyphSet& differ) {
  std::string found;
  for (const ReadingDifference& d : ANSILOVE_READS_OTHERWISE) {
    if (result.notes.*d.count > 0) found += (found.empty() ? "" : "; ") + std::string(d.what);
  }
  // A count of zero adds nothing, so `found` can stay empty.
  if (long cells = cells_drawn_otherwise(result, differ)) {
    found += (found.empty() ? "" : "; ") + std::to_string(cells) +
             " cells whose glyph ansilove's font draws otherwise";
  }
  return found;
}

std::vector<fs::path> art_files(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() != ".tsv")
      files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; sorting makes runs on the same folder list alike.
  std::sort(files.begin(), files.end());
  return files;
}

// Sorts a copy of the values, so the order of `figures` stays. With an even count it takes the
// mean of the middle two: 90, 96, 98, 100 give 97. `figures` must not be empty.
static double median_of(const std::vector<FileFigures>& figures, double FileFigures::*field) {
  std::vector<double> values;
  for (const FileFigures& f : figures) values.push_back(f.*field);
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// 3 of 4 gives 75; a whole of zero gives 100 instead of dividing by it.
double percent(long part, long whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 100.0;
}

// The share, then zux alone's share or the page count, then the file and the causes.
static void print_file(const FileFigures& f) {
  char second[32];
  // A negative `alone` means not measured, and the page count takes its place. Both forms are 8
  // characters wide for ordinary values, to stand under the heading's %8s.
  if (f.alone >= 0) {
    std::snprintf(second, sizeof second, "%7.2f%%", f.alone);
  } else {
    std::snprintf(second, sizeof second, "%8d", f.pages);
  }
  // The joined strings are temporaries that live until printf returns, so their c_str() must be
  // used within this one statement.
  std::printf("%7.2f%% %s  %s%s%s\n", f.flat, second, f.name.c_str(),
              f.limits.empty() ? "" : ("  [" + f.limits + "]").c_str(),
              f.reading.empty() ? "" : ("  {" + f.reading + "}").c_str());
}

bool measure_folder(const fs::path& folder, const char* second, MeasureFile measure,
                    std::vector<FileFigures>& figures) {
  GlyphSet differ;
  // Done before the heading, as every measurement needs the set; without it nothing is printed or
  // measured.
  if (!glyphs_drawn_otherwise(differ)) return false;
  fs::path png = scratch_png();
  std::printf("%8s %8s  %s\n", "ansiflat", second,
              "file  [what ansiflat reported]  {what ansilove reads or draws otherwise}");
  for (const fs::path& file : art_files(folder)) {
    FileFigures f;
    // The first file that cannot be measured ends the run; `figures` keeps those measured before
    // it.
    if (!measure(file, differ, png, f)) return false;
    print_file(f);
    figures.push_back(f);
  }
  fs::remove(png);
  // An empty folder counts as failure, which keeps compare_corpus from calling print_summary with
  // no figures.
  return !figures.empty();
}

template <class Test>
static long count_files(const std::vector<FileFigures>& figures, Test test) {
  return std::count_if(figures.begin(), figures.end(), test);
}

// The files at 99% or more of those ansilove reads and draws as viewers do.
static void print_plain_share(const std::vector<FileFigures>& figures) {
  long plain = count_files(figures, [](const FileFigures& f) { return f.reading.empty(); });
  long plain_good = count_files(
      figures, [](const FileFigures& f) { return f.reading.empty() && f.flat >= GOOD; });
  // With no such file percent would give 100, so the line is left out.
  if (plain > 0) {
    std::printf(
        "of the %ld files that ansilove reads and draws as viewers do: %.1f%% at 99%% or more\n",
        plain, percent(plain_good, plain));
  }
}

// With FIGURES set, every file's share in the file it names ("SHARE NAME", a line each), to
// compare two builds file by file.
static void keep_figures(const std::vector<FileFigures>& figures) {
  const char* path = std::getenv("FIGURES");
  // Keeping the figures is optional: with FIGURES unset, or a file that cannot be opened, the
  // summary goes on without it.
  if (path == nullptr) return;
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return;
  for (const FileFigures& f : figures) std::fprintf(out, "%.2f %s\n", f.flat, f.name.c_str());
  std::fclose(out);
}

void print_summary(std::vector<FileFigures> figures) {
  // Must come before the sort, so that the lines keep the order of measuring, by file name, and
  // two builds' files line up.
  keep_figures(figures);
  // Lowest share first, which the list of worst files below relies on. `figures` is a copy, so the
  // caller's order does not change.
  std::sort(figures.begin(), figures.end(),
            [](const FileFigures& a, const FileFigures& b) { return a.flat < b.flat; });
  std::printf("\nfiles: %zu\n", figures.size());
  std::printf("median: %.2f%%", median_of(figures, &FileFigures::flat));
  // One file stands for all here: a measuring function should set `alone` for every file or for
  // none, or the median would mix in the -1 values.
  if (figures.front().alone >= 0) {
    std::printf(" (zux alone %.2f%%)", median_of(figures, &FileFigures::alone));
  }
  long good = count_files(figures, [](const FileFigures& f) { return f.flat >= GOOD; });
  long n = static_cast<long>(figures.size());
  std::printf("\nat 99%% or more: %ld files, %.1f%%\n", good, percent(good, n));
  std::printf("under 90%%: %ld files\n",
              count_files(figures, [](const FileFigures& f) { return f.flat < POOR; }));
  print_plain_share(figures);
  std::printf("worst:\n");
  for (std::size_t i = 0; i < std::min(WORST_SHOWN, figures.size()); ++i) print_file(figures[i]);
}

}  // namespace zux::bench::flat_match
