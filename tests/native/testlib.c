/* A library for the call bridge's tests. Every export records the arguments
   it received, so a test can check their number, order and values; the
   exports come in both Windows calling conventions. Linked with --kill-at:
   the exports of the callee-cleans convention carry their plain names. */
#include <stdint.h>
#include <string.h>

#define EXPORT __declspec(dllexport)

static int32_t g_count = -1;
static uint32_t g_args[8];
static char g_text[256];

static uint32_t record(int32_t n, const uint32_t* args) {
  g_count = n;
  for (int i = 0; i < 8; ++i) g_args[i] = i < n ? args[i] : 0xDEADBEEFu;
  /* a result that depends on the order of the arguments */
  uint32_t r = 1000u * (uint32_t)n;
  for (int i = 0; i < n; ++i) r = r * 31u + args[i];
  return r;
}

/* read back what the last call received */
EXPORT int32_t LastCount(void) { return g_count; }
EXPORT uint32_t LastArg(int32_t i) { return i >= 1 && i <= 8 ? g_args[i - 1] : 0; }
EXPORT void ResetRecord(void) { record(0, g_args); g_count = -1; }

#define ARGS0 void
#define ARGS1 uint32_t a1
#define ARGS2 ARGS1, uint32_t a2
#define ARGS3 ARGS2, uint32_t a3
#define ARGS4 ARGS3, uint32_t a4
#define ARGS5 ARGS4, uint32_t a5
#define ARGS6 ARGS5, uint32_t a6
#define ARGS7 ARGS6, uint32_t a7
#define ARGS8 ARGS7, uint32_t a8
#define LIST0 0
#define LIST1 a1
#define LIST2 LIST1, a2
#define LIST3 LIST2, a3
#define LIST4 LIST3, a4
#define LIST5 LIST4, a5
#define LIST6 LIST5, a6
#define LIST7 LIST6, a7
#define LIST8 LIST7, a8

#define PAIR(n)                                                          \
  EXPORT uint32_t __stdcall StdArgs##n(ARGS##n) {                        \
    const uint32_t a[] = {LIST##n};                                      \
    return record(n, a);                                                 \
  }                                                                      \
  EXPORT uint32_t __cdecl CdeclArgs##n(ARGS##n) {                        \
    const uint32_t a[] = {LIST##n};                                      \
    return record(n, a);                                                 \
  }

PAIR(0) PAIR(1) PAIR(2) PAIR(3) PAIR(4) PAIR(5) PAIR(6) PAIR(7) PAIR(8)

/* found only through the ANSI suffix, or only through the underscore */
EXPORT int32_t __stdcall OnlySuffixedA(uint32_t a1) { return 0x41 + (int32_t)a1; }
EXPORT int32_t __cdecl _OnlyPrefixed(uint32_t a1) { return 0x5F + (int32_t)a1; }
/* the plain name wins over its suffixed form */
EXPORT int32_t __stdcall Both(void) { return 1; }
EXPORT int32_t __stdcall BothA(void) { return 2; }
/* 254 characters plus the suffix: the longest name the bridge decorates */
EXPORT int32_t __stdcall LongnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnA(void) { return 254; }

EXPORT uint32_t __stdcall TopBit(void) { return 0x80000000u; }

/* keeps a copy of the text at the address it is given; its own copy's
   address, 0 for address 0 */
EXPORT const char* __stdcall CopyText(const char* p) {
  const uint32_t a[] = {(uint32_t)(uintptr_t)p};
  record(1, a);
  if (!p) return 0;
  strncpy(g_text, p, sizeof g_text - 1);
  g_text[sizeof g_text - 1] = '\0';
  return g_text;
}
