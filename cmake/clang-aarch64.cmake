# Cross-compiles for Windows on ARM64 with Debian's clang 16 and lld 16: the
# mingw-w64 headers, no C or C++ runtime (Debian has none for aarch64
# Windows). The start-up of our own (base/arm64/) gives the entry points and
# the little the C library would give; the import libraries are made at
# configure time (cmake/arm64-imports.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)

set(target aarch64-w64-mingw32)
set(PELLWORTH_MINGW_INCLUDE /usr/share/mingw-w64/include)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
# The resources as binutils' windres writes them for the other builds (and as
# pellworth-brand writes a brand's): a .res file (cmake/launcher.cmake), which
# lld links as it is.
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_C_COMPILER_TARGET ${target})
set(CMAKE_CXX_COMPILER_TARGET ${target})
set(CMAKE_AR llvm-ar-16 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-16 CACHE FILEPATH "")
set(CMAKE_OBJDUMP llvm-objdump-16 CACHE FILEPATH "")
set(PELLWORTH_DLLTOOL llvm-dlltool-16)
set(PELLWORTH_NM llvm-nm-16)

set(CMAKE_C_FLAGS_INIT "-nostdlibinc -isystem ${PELLWORTH_MINGW_INCLUDE}")
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -nostdlibinc -isystem ${PELLWORTH_MINGW_INCLUDE}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld-16 -nostdlib -Wno-unused-command-line-argument")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${CMAKE_EXE_LINKER_FLAGS_INIT}")
# Every program names the DLLs it imports.
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "")
# No C runtime to link a test program of CMake's with.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Programs run under the arm64 Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-arm64.sh)
