// The names of ansiflat's files, for the command line and the web page alike: NAME, cut from
// the input's name as zux cuts it, each page's name, and the files of every page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zux::flat {

// The name of page `page` (counted from 1) of `page_count`, from the name of the art without
// its extension: page 1 keeps `stem`, so that a board showing NAME.RIP shows the first page;
// page k is stem_0k, the number as wide as the page count's and at least 2 digits, so that
// the pages sort in order after the first ('_' sorts after '.').
std::string page_stem(const std::string& stem, int page, int page_count);

// NAME: the input path up to the first dot of its file name, as zux cuts it for NAME.RIP
// ("art/LOGO.V2.ANS" gives "art/LOGO").
std::string art_name(std::string_view input);

// NAME for the art file at `input`: art_name, but for art whose name ends as ansiflat's
// outputs end (named_as_output: a user's own NOTES.FLAT.ANS) its whole name, dots and all
// ("NOTES.FLAT.ANS" gives NOTES.FLAT.ANS.FLAT.ANS and NOTES.FLAT.ANS.RIP). art_name ends at
// the first dot, so no other art's files take these names, and they are not the art's own.
std::string input_stem(std::string_view input);

// The files of a page from its stem (NAME, or NAME_0k): the flattened art, STEM.FLAT.ANS, and
// its RIP file, STEM.RIP, the name zux gives the RIP file of the flattened art.
std::string flat_file_name(const std::string& stem);
std::string rip_file_name(const std::string& stem);

// The file of page `page` of `page_count` named after `file`: the page's name where the file
// name's first dot is ("out/page.ans" gives "out/page_02.ans" for page 2).
std::string paged(const std::string& file, int page, int page_count);

// How the files are named: as above, or in 8.3 names for boards that run under DOS.
struct NameRule {
  std::string flat_named;  // -o FILE: the flattened art of page 1, or "" for STEM.FLAT.ANS
  bool dos = false;        // file names of at most 8 characters and an extension of 3
};

// The two files of one page.
struct PageFiles {
  std::string flat;
  std::string rip;
};

// The files of page `page` of `page_count` of the art of stem `stem`. Under NameRule::dos the
// stem's file name is cut to 8 characters, a page's name cut so that its number
// fits within them, and the flattened art is STEM.FLT.
PageFiles page_file(const std::string& stem, const NameRule& rule, int page, int page_count);

// The files of every page, page 1 first.
std::vector<PageFiles> page_files(const std::string& stem, const NameRule& rule, int page_count);

// Whether the file name of `path` ends, in any case, as ansiflat's outputs end: .FLAT.ANS,
// .FLT or .RIP.
bool named_as_output(std::string_view path);

// The name of an output without the end named_as_output finds (".FLAT.ANS", ".FLT", ".RIP"):
// the stem of the page it belongs to ("TALL_02.RIP" gives "TALL_02").
std::string_view output_page_stem(std::string_view name);

// A page's stem without its page number ("TALL_02" gives "TALL"); other stems as they are.
std::string_view first_page_stem(std::string_view page_stem);

}  // namespace zux::flat
