#include "ansiflat/outputs.h"

#include "menu/menu.h"

namespace zux::flat {

ArtOutputs art_outputs(const FlatResult& result, const std::string& stem, const NameRule& rule,
                       const OutputRequest& request) {
  int count = static_cast<int>(result.pages.size());
  std::vector<PageFiles> names = page_files(stem, rule, count);
  MenuRun menu;
  menu.fields = request.menu;
  menu.enter = request.menu_enter;
  menu.quiet = request.quiet;
  ArtOutputs outputs;
  for (int page = 1; page <= count; ++page) {
    PageOutput& output = outputs.pages.emplace_back();
    output.names = names[static_cast<std::size_t>(page - 1)];
    output.page = &result.pages[static_cast<std::size_t>(page - 1)];
    if (!request.rip) {
      menu_page(menu, *output.page, page, nullptr);
      continue;
    }
    output.converted = rip_file(*output.page);
    if (output.converted.status != 0) {
      if (outputs.stopped_page == 0) outputs.stopped_page = page;
      continue;
    }
    menu_page(menu, *output.page, page, &output.converted.rip);
    if (request.sauce)
      output.converted.rip = with_rip_sauce(std::move(output.converted.rip), result);
  }
  say_menu(menu);
  outputs.menu_messages = std::move(menu.messages);
  outputs.fields = menu.written;
  return outputs;
}

}  // namespace zux::flat
