#pragma once
// Thin wrappers of single Win32 calls (and three bit operations) with the
// system's calling interface: dynamic parameters in, one value out. Numbers
// reach the platform as 32-bit integers, texts as their characters. Only
// GETWINDOWLONG has a name procedures can call (the window kit reads window
// styles through it); the others are reached from C++ only.
#include <windows.h>

#include "native/params.h"
#include "platform/runtime/value.h"

// The Win32 macro of this name would swallow the wrapper's declaration; this
// layer computes the value itself. windows.h is taken in first, so that its
// include guard keeps the macro from coming back.
#undef MAKELONG

namespace native {

rt::Value DISPATCHPENDING(Params& p);  // every pending message of the thread; never waits
rt::Value MAKELONG(Params& p);         // (high AND 65535) * 65536 + (low AND 65535)
rt::Value TESTBITS(Params& p);         // a AND b is not 0
rt::Value ORBITS(Params& p);           // OR of all parameters, 0 for none
rt::Value CREATEPEN(Params& p);        // style, width, colour -> pen
rt::Value MOVETO(Params& p);           // dc, x, y
rt::Value LINETO(Params& p);           // dc, x, y
rt::Value DRAWICON(Params& p);         // dc, x, y, icon -> logical
rt::Value SETCURSORSIZEWE(Params& p);  // -> previous cursor
rt::Value SETCURSORSIZEALL(Params& p); // -> previous cursor
rt::Value RELEASECAPTURE(Params& p);   // -> logical
rt::Value INVERTRECT(Params& p);       // dc, {left, top, right, bottom}
rt::Value BEGINPAINT(Params& p);       // window, @paint record -> dc
rt::Value ENDPAINT(Params& p);         // window, paint record -> logical
rt::Value GETSCROLLRANGE(Params& p);   // window, bar, @min, @max -> logical
rt::Value GETCLASSINFO(Params& p);     // instance, class name -> 40-byte record or empty
rt::Value GETCLIENTRECT(Params& p);    // window -> {left, top, right, bottom}
rt::Value ISICONIC(Params& p);         // window -> logical
rt::Value SETCAPTURE(Params& p);       // window -> previous capture window
rt::Value GETWINDOWLONG(Params& p);    // window, index -> value
rt::Value SETWINDOWLONG(Params& p);    // window, index, value -> previous value
rt::Value GETTEXTCOLOR(Params& p);     // dc -> colour
rt::Value GETBKCOLOR(Params& p);       // dc -> colour
rt::Value LOADBITMAPIMAGE(Params& p);  // file or resource name -> bitmap, 0 when neither loads
rt::Value GETSCREENMETRIC(Params& p);  // 0 width, 1 height of the screen
rt::Value MOVEFILE(Params& p);         // old name, new name -> logical
rt::Value GETACP(Params& p);           // the system's ANSI code page

}  // namespace native
