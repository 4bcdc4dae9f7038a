#!/usr/bin/env bash
# Installs, on Debian 12, what the build and the tests use and this machine
# lacks, then the page's test tools (npm ci --prefix tests/web).
#   --ci   also what the rest of CI uses: clang with its sanitizer and fuzzer
#          runtimes, libc++, the 32-bit libraries (and qemu where the kernel
#          runs no 32-bit program), valgrind, clang-format, clang-tidy; and not the
#          page's test tools, which CI installs in the clone it tests.
# A package is asked for only where its command or its files are missing.
# Node.js may come from elsewhere than Debian, with npm inside it: then
# Debian's npm, which conflicts with it, is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=false
[ "${1:-}" = --ci ] && ci=true

missing=()
need() { missing+=("$@"); }
command -v cmake > /dev/null || need cmake
command -v g++ > /dev/null || need g++
command -v python3 > /dev/null || need python3
[ -f /usr/include/gtest/gtest.h ] || need libgtest-dev
command -v xmllint > /dev/null || need libxml2-utils
command -v rsvg-convert > /dev/null || need librsvg2-bin
command -v strace > /dev/null || need strace  # interrupts brayton-plot's writes in a test
# The page: clang for WebAssembly with its C library and libc++, wasm-opt,
# node with npm, the browser for its tests and poppler for its printed pages.
command -v clang++-16 > /dev/null && command -v lld-16 > /dev/null || need clang-16 lld-16
[ -f /usr/lib/wasm32-wasi/libc++.a ] && [ -f /usr/include/wasm32-wasi/c++/v1/sstream ] ||
  need wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32
command -v wasm-opt > /dev/null || need binaryen
if ! command -v node > /dev/null; then
  need nodejs
  command -v npm > /dev/null || need npm
elif ! command -v npm > /dev/null; then
  if dpkg-query -W -f '${Version}' nodejs 2> /dev/null | grep -q deb; then
    need npm  # Debian's own nodejs: its npm is a package of its own
  else
    echo "note: this Node.js does not come from Debian and has no npm; Debian's npm would conflict with it:" \
         "install npm with that Node.js" >&2
  fi
fi
command -v chromium-headless-shell > /dev/null || need chromium-headless-shell
command -v pdftoppm > /dev/null && command -v pdftotext > /dev/null || need poppler-utils

if $ci; then
  command -v clang-format > /dev/null || need clang-format
  command -v clang-tidy > /dev/null || need clang-tidy
  command -v valgrind > /dev/null || need valgrind
  if ! command -v clang++ > /dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a > /dev/null 2>&1; then
    need clang libclang-rt-dev
  fi
  ls /usr/lib/llvm-*/include/c++/v1/iostream > /dev/null 2>&1 || need libc++-dev libc++abi-dev
  if [ "$(uname -m)" = x86_64 ]; then
    probe=$(mktemp -d)
    echo 'int main() {}' > "$probe/m32.cpp"
    if ! g++ -m32 -o "$probe/m32" "$probe/m32.cpp" 2> /dev/null; then
      need g++-multilib
    elif ! "$probe/m32" 2> /dev/null && ! command -v qemu-i386 > /dev/null; then
      need qemu-user  # this kernel does not run 32-bit programs
    fi
    rm -rf "$probe"
  fi
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" > /dev/null
fi
if ! $ci && command -v npm > /dev/null; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
