#pragma once
// Dates as the date picker needs them: a calendar day <-> the run-time's day
// number (the Julian day number), and today.
#include "platform/runtime/value.h"

namespace kit {

struct CalendarDay {
  int year = 0, month = 0, day = 0;
};
rt::Date date_of(CalendarDay d);
CalendarDay calendar_of(rt::Date d);
rt::Date today();

}  // namespace kit
