# Cross-compiling the page's module: C++20 for wasm32-wasi with clang and
# the WebAssembly builds of the C library and libc++ (on Debian: clang-16,
# lld-16, wasi-libc, libc++-16-dev-wasm32, libc++abi-16-dev-wasm32 and
# libclang-rt-16-dev-wasm32; binaryen's wasm-opt, where it is found, runs
# at link time).  WASI_LIBCXX_INCLUDE names libc++'s headers elsewhere.
set(CMAKE_SYSTEM_NAME WASI)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})  # Platform/WASI.cmake
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(CMAKE_CXX_COMPILER NAMES clang++-16 clang++ REQUIRED)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# Debian puts libc++'s headers beside the C library's, where clang does not
# look for them; its __config_site lies under LLVM's own folder.
if(NOT WASI_LIBCXX_INCLUDE)
  find_path(WASI_LIBCXX_INCLUDE NAMES sstream PATHS /usr/include/wasm32-wasi/c++/v1 NO_DEFAULT_PATH)
  find_path(WASI_LIBCXX_CONFIG NAMES __config_site PATHS /usr/lib/llvm-16/include/wasm32-wasi/c++/v1 NO_DEFAULT_PATH)
endif()
set(wasi_includes "")
foreach(dir IN ITEMS ${WASI_LIBCXX_CONFIG} ${WASI_LIBCXX_INCLUDE})
  if(dir)
    string(APPEND wasi_includes " -isystem ${dir}")
  endif()
endforeach()

# There are no C++ exceptions on this target, and the module asks no type
# its name (no typeid, no dynamic_cast): without their tables it is smaller.
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++${wasi_includes} -fno-exceptions -fno-rtti")
# Small code: the page downloads it (-Oz is smaller than -Os, and no slower here).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "Flags of the release build: small code")
# A module without a main: its entry points are exported by name.  (The
# compile flags reach the link line too, where -nostdinc++ has no use.)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mexec-model=reactor -Wl,--strip-debug -Wno-unused-command-line-argument")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
