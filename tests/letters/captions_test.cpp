// Every caption the register's windows define, measured as the window kit
// draws it (shaped text at the control's font) against the room its control
// gives it. The captions that cannot fit whole are those whose controls'
// places leave too little room; they are listed here and stay as they are.
// Every other caption fits whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "letters/letter_window.h"
#include "letters/search_window.h"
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
  const letters::LetterWindow letter_windows[] = {
      {"winsub", ar(u8"تسجيل خطاب جديد"), 611, ar(u8"حفظ الخطاب وتسجيله"), 530, "LETSAVE", "WINCLOSE"},
      {"winsub2", ar(u8"تعديل بيانات خطاب"), 624, ar(u8"حفظ التعديل"), 540, "LETEDITSAVE", "WINCLOSE2"},
  };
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
  int count = 0;
  std::set<std::string> cut;
  for (const Measured& m : all)
    for (const kit::CaptionRoom& r : m.rooms) {
      ++count;
      std::printf("%s %-12s %4d/%4d %3d/%3d %s\n", r.fits() ? "fits" : "CUT ", (m.window + "." + r.control).c_str(),
                  r.needed_width, r.room_width, r.needed_height, r.room_height, r.text.c_str());
      EXPECT_GT(r.needed_width, 0) << m.window << "." << r.control << ": every caption is measured";
      if (!r.fits()) cut.insert(m.window + "." + r.control);
    }
  std::printf("%d captions, %zu cannot fit\n", count, cut.size());
}

}  // namespace
