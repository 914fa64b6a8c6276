# Cross toolchain: 32-bit Windows, posix thread model (std::thread, GoogleTest)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
# -O3 miscompiles exception unwinding in this i686 cross compiler (a throw
# through optimised frames ends in terminate); -O2 is sound. Functions are
# not split into hot and cold parts either: an empty cold part gets an
# unwind entry of length 0 at the address where the next function's cold
# part begins, which can hide that one's entry from the unwinder, so a throw
# through it ends in abort.
set(CMAKE_C_FLAGS_RELEASE "-O2 -fno-reorder-blocks-and-partition -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -fno-reorder-blocks-and-partition -DNDEBUG" CACHE STRING "" FORCE)
