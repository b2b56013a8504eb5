// The files that one art's flattening gives, page by page, for the command line and the web
// page alike: each page's flattened art under its name and, where a RIP file is asked for, the
// RIP file the converter writes of it, with mouse fields on its hotkeys where --menu asks, and
// what is said about the menu and the SAUCE record.
#pragma once

#include <string>
#include <vector>

#include "flatten/flatten.h"
#include "flatten/rip_file.h"
#include "folder/names.h"

namespace zux::flat {

// What is asked of each page: --rip, --sauce, --menu and --menu-enter.
struct OutputRequest {
  bool rip = false;
  bool sauce = false;  // the art's SAUCE record after each RIP file
  bool menu = false;
  bool menu_enter = false;
  bool quiet = false;  // one of many files: nothing is said of a menu without fields
};

// One page's files: their names, the page, and with a RIP file the converter's result.
struct PageOutput {
  PageFiles names;
  const FlatPage* page = nullptr;  // in the FlatResult given
  zux::RunResult converted;        // status 0 and no bytes without a RIP file
};

struct ArtOutputs {
  std::vector<PageOutput> pages;
  int stopped_page = 0;  // the first page, from 1, that the converter stopped on; 0 for none
  // What is said of the menu and of a SAUCE record left out: one line each, without the
  // file's name.
  std::vector<std::string> messages;
  long fields = 0;  // mouse fields written
};

// The files of every page of `result`, named from `stem` by `rule`. A page the converter stops
// on keeps its result and gets no mouse fields.
ArtOutputs art_outputs(const FlatResult& result, const std::string& stem, const NameRule& rule,
                       const OutputRequest& request);

}  // namespace zux::flat
