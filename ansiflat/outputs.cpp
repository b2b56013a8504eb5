/*
 * Gathers the files of each page of a flattening: names, the flattened art and, on request, the
 * converted RIP file. One MenuRun goes through the pages, and say_menu closes it before its
 * messages and field count are taken.
 */
#include "ansiflat/outputs.h"

#include "menu/menu.h"

namespace zux::flat {

namespace {

// Why a page's RIP file has no SAUCE record, and that the flattened art keeps it.
std::string sauce_left_out(int page, int count) {
  std::string file = count > 1 ? "the RIP file of page " + std::to_string(page) : "the RIP file";
  return file +
         " is written without the SAUCE record: the file's size, as the record gives it, would "
         "read as RIP commands on a RIP terminal; the flattened art keeps the record";
}

}  // namespace

ArtOutputs art_outputs(const FlatResult& result, const std::string& stem, const NameRule& rule,
                       const OutputRequest& request) {
  int count = static_cast<int>(result.pages.size());
  std::vector<PageFiles> names = page_files(stem, rule, count);
  MenuRun menu;
  menu.fields = request.menu;
  menu.enter = request.menu_enter;
  menu.quiet = request.quiet;
  ArtOutputs outputs;
  std::vector<std::string> sauce_notes;
  for (int page = 1; page <= count; ++page) {
    PageOutput& output = outputs.pages.emplace_back();
    output.names = names[static_cast<std::size_t>(page - 1)];
    // Points into `result`, which must outlive the outputs returned.
    output.page = &result.pages[static_cast<std::size_t>(page - 1)];
    if (!request.rip) {
      menu_page(menu, *output.page, page, nullptr);
      continue;
    }
    output.converted = rip_file(*output.page);
    if (output.converted.status != 0) {
      // Keeps the first page that stopped; the pages after it are still converted.
      if (outputs.stopped_page == 0) outputs.stopped_page = page;
      continue;
    }
    // The menu gets the RIP bytes before the SAUCE record is added, since the record has to stay
    // at the end of the file.
    menu_page(menu, *output.page, page, &output.converted.rip);
    if (!request.sauce) continue;
    RipWithSauce with_record = with_rip_sauce(std::move(output.converted.rip), result);
    output.converted.rip = std::move(with_record.rip);
    if (with_record.left_out) sauce_notes.push_back(sauce_left_out(page, count));
  }
  say_menu(menu);
  outputs.messages = std::move(menu.messages);
  outputs.messages.insert(outputs.messages.end(), sauce_notes.begin(), sauce_notes.end());
  outputs.fields = menu.written;
  return outputs;
}

}  // namespace zux::flat
