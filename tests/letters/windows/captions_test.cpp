// Every caption the register's windows define, measured as the window kit
// draws it (shaped text at the control's font, here the Wine set-up's
// replacement for Arial) against the room its control gives it. The
// captions that cannot fit whole are those whose places leave too little
// room (a label 20 pixels high under a line of 23, or too narrow for its
// words on one line); they are listed here and stay as they are. Every other
// caption fits whole.
#include <gtest/gtest.h>

#include <algorithm>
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

void define_search_window() {
  kit::define_window(letters::search_window());
  for (const letters::SearchControl& c : letters::search_window_controls()) kit::define_control(c.def);
}

std::vector<Measured> measure_all() {
  kit::init();
  std::vector<Measured> out;
  const letters::LetterWindow letter_windows[] = {letters::new_letter_window(), letters::edit_letter_window()};
  for (const letters::LetterWindow& w : letter_windows) {
    letters::define_letter_window(w, {1, 2});
    out.push_back({w.name, kit::caption_rooms(w.name)});
  }
  define_search_window();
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

// The ink a caption draws that the same caption without its marks does not
// draw: where its marks are.
struct MarkInk {
  int pixels = 0;
  int left = 0, right = -1, top = 0, bottom = -1;  // inclusive
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

MarkInk mark_ink(const std::vector<std::string>& with, const std::vector<std::string>& without) {
  MarkInk m;
  for (size_t y = 0; y < with.size() && y < without.size(); ++y)
    for (size_t x = 0; x < with[y].size() && x < without[y].size(); ++x) {
      if (with[y][x] != '#' || without[y][x] == '#') continue;
      int ix = static_cast<int>(x), iy = static_cast<int>(y);
      if (m.pixels++ == 0) m = {1, ix, ix, iy, iy};
      m.left = std::min(m.left, ix);
      m.right = std::max(m.right, ix);
      m.top = std::min(m.top, iy);
      m.bottom = std::max(m.bottom, iy);
    }
  return m;
}

struct HamzaCase {
  const char* control;
  const char8_t* caption;
  const char8_t* bare;  // the same letters without the hamza
};

void check_hamzas(const std::string& window, const std::vector<HamzaCase>& cases) {
  for (const HamzaCase& c : cases) {
    std::string where = window + "." + c.control + " " + reinterpret_cast<const char*>(c.caption);
    std::vector<std::string> with = kit::caption_ink(window, c.control, ar(c.caption));
    std::vector<std::string> without = kit::caption_ink(window, c.control, ar(c.bare));
    ASSERT_FALSE(with.empty()) << where;
    MarkInk m = mark_ink(with, without);
    std::printf("%s: hamza %d pixels, %dx%d at %d,%d\n", where.c_str(), m.pixels, m.width(), m.height(), m.left, m.top);
    if (m.pixels < 8 || m.width() < 3 || m.height() < 3)
      for (size_t y = 0; y < with.size(); ++y) std::printf("  %s   %s\n", with[y].c_str(), without[y].c_str());
    EXPECT_GE(m.pixels, 8) << where << ": the hamza reads as a mark of its own";
    EXPECT_GE(m.width(), 3) << where;
    EXPECT_GE(m.height(), 3) << where;
  }
}

// The hamza over or under an alef is drawn where the control shows it and
// large enough to read as a mark of its own: at least three pixels each way
// and eight in all. (A hamza of five pixels, two wide, as the packaged
// FreeSerif draws it at 19 pixels, merges with the alef's stem, and "بشأن"
// reads as "بشان".)
TEST(Captions, AHamzaShowsAsAMarkOfItsOwn) {
  // the new-letter window's label and the search window's (both windows
  // are "winsub": one after the other)
  const std::vector<HamzaCase> letter_cases = {
      {"lbl2", u8"الموضوع بشأن", u8"الموضوع بشان"},  // hamza above a final alef
      {"lbl2", u8"أسماء", u8"اسماء"},                // hamza above an alef alone
  };
  const std::vector<HamzaCase> search_cases = {
      {"check2", u8"بشأن", u8"بشان"},  // a check box's caption
      {"lbl2", u8"إلى", u8"الى"},      // hamza below an alef alone
  };
  kit::init();
  letters::define_letter_window(letters::new_letter_window(), {1, 2});
  check_hamzas(letters::new_letter_window().name, letter_cases);
  define_search_window();
  check_hamzas(letters::kSearchWindow, search_cases);
}

}  // namespace
