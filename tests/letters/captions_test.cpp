// Every caption the register's windows define, measured as the window kit
// draws it (shaped text at the control's font, here the Wine set-up's
// replacement for Arial) against the room its control gives it. The
// captions that cannot fit whole are those whose places leave too little
// room (a label 20 pixels high under a line of 23, or too narrow for its
// words on one line); they are listed here and stay as they are. Every other
// caption fits whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "letters/windows/letter_window.h"
#include "letters/windows/search_window.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_captions.h"
#include "platform/runtime/text.h"

namespace {

using rt::ar;

struct Measured {
  std::string window;
  std::vector<kit::CaptionRoom> rooms;
};

std::vector<Measured> measure_all() {
  kit::init();
  std::vector<Measured> out;
  const letters::LetterWindow letter_windows[] = {letters::new_letter_window(), letters::edit_letter_window()};
  for (const letters::LetterWindow& w : letter_windows) {
    letters::define_letter_window(w, {1, 2});
    out.push_back({w.name, kit::caption_rooms(w.name)});
  }
  kit::define_window(letters::search_window());
  for (const letters::SearchControl& c : letters::search_window_controls()) kit::define_control(c.def);
  out.push_back({"search", kit::caption_rooms(letters::kSearchWindow)});
  return out;
}

TEST(Captions, EveryCaptionFitsWholeButThoseItsControlLeavesTooLittleRoomFor) {
  std::vector<Measured> all = measure_all();
  const std::set<std::string> too_little_room = {
      "winsub.lbl4", "winsub.lbl8", "winsub.lbl10", "winsub2.lbl4", "winsub2.lbl8", "winsub2.lbl10",
  };
  int count = 0;
  std::set<std::string> cut;
  for (const Measured& m : all)
    for (const kit::CaptionRoom& r : m.rooms) {
      ++count;
      std::string where = m.window + "." + r.control;
      std::printf("%s %-16s width %4d of %4d, height %3d of %3d\n", r.fits() ? "fits" : "cut ", where.c_str(),
                  r.needed_width, r.room_width, r.needed_height, r.room_height);
      EXPECT_GT(r.needed_width, 0) << where << ": every caption is measured";
      EXPECT_GT(r.needed_height, 0) << where;
      if (!r.fits()) cut.insert(where);
    }
  std::printf("%d captions, %zu cannot fit whole\n", count, cut.size());
  // 15 of each letter window (2 list items), 18 and 2 list items and 6
  // column headers of the search window
  EXPECT_EQ(count, 60);
  EXPECT_EQ(cut, too_little_room);
}

}  // namespace
