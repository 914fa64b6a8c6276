#include "letters/letters.h"
#include "letters/procedures.h"

namespace letters {

void install() {
  register_startup();
  register_main_window();
  register_new_letter();
  register_edit_letter();
  register_search();
}

}  // namespace letters
