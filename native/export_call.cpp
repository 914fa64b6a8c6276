#include "native/export_call.h"

#include <windows.h>

#include <cstring>

#include "native/library_ring.h"

namespace native {

namespace {

// Pushes the arguments right to left and calls fn. esp is saved in esi (kept
// by the callee under both Windows conventions) and restored from it after
// the call, so it does not matter whether the export removed its arguments
// (stdcall) or left them (cdecl), nor how many it expected. The pushes start
// from a 16-byte aligned point for exports built with SSE.
int32_t call_pushing(FARPROC fn, int32_t count, const uint32_t* values) {
  int32_t result;
  __asm__ volatile(
      "movl %%esp, %%esi\n\t"
      "movl %[count], %%ecx\n\t"
      "leal 0(,%%ecx,4), %%edx\n\t"
      "subl %%edx, %%esp\n\t"
      "andl $-16, %%esp\n\t"
      "addl %%edx, %%esp\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%[values],%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%[fn]\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(result)
      : [fn] "b"(fn), [count] "D"(count), [values] "a"(values)
      : "ecx", "edx", "esi", "memory", "cc");
  return result;
}

// "prefix name suffix" into buf when it fits with its terminating zero.
bool form_decorated(char (&buf)[kDecoratedNameSize], const char* prefix, const char* name,
                    const char* suffix) {
  size_t p = std::strlen(prefix), s = std::strlen(suffix);
  size_t n = strnlen(name, kDecoratedNameSize);
  if (p + n + s + 1 > kDecoratedNameSize) return false;
  std::memcpy(buf, prefix, p);
  std::memcpy(buf + p, name, n);
  std::memcpy(buf + p + n, suffix, s);
  buf[p + n + s] = '\0';
  return true;
}

}  // namespace

int32_t CallExportByName(const char* name, const char* library, int32_t count,
                         const NativeArgs& values) {
  // No export found answers kNoSuchExport.
  int32_t result = kNoSuchExport;
  // The library already in the process, else loaded (and kept in the ring).
  // Not tested further: handle 0 makes the lookups run in the program's own
  // module.
  HMODULE h = GetModuleHandleA(library);
  if (!h) h = static_cast<HMODULE>(RingLoadLibrary(library));
  if (!name) return result;  // no name: no export to find
  // The export: the name, then "nameA" (ANSI variants), then "_name".
  FARPROC fn = GetProcAddress(h, name);
  char decorated[kDecoratedNameSize];
  if (!fn && form_decorated(decorated, "", name, "A")) fn = GetProcAddress(h, decorated);
  if (!fn && form_decorated(decorated, "_", name, "")) fn = GetProcAddress(h, decorated);
  if (!fn) return result;
  // The first count values, never more than the eight there are.
  NativeArgs args{};
  int32_t n = count < 0 ? 0 : (count > 8 ? 8 : count);
  for (int32_t i = 0; i < n; ++i) args[i] = values[i];
  // Called with them; its result as the answer.
  result = call_pushing(fn, n, args.data());
  return result;
}

}  // namespace native
