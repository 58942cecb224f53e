#!/bin/sh
# Installs what is missing, builds, and runs every test: the project's tests (with the
# long runs), a Release build of everything, tests included, that must give no warning,
# the Debian package, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a minute of each fuzz target (longer runs: fuzz/fuzz.sh). Each phase says when it
# starts and how long it took; a phase that fails does not stop the others, and the
# script ends with the list of those that failed.
set -eu
cd "$(dirname "$0")"
jobs=$(nproc)
failed=""

# phase NAME COMMAND...: runs the command as one phase, timed.
phase() {
  name=$1
  shift
  echo "=== $name"
  start=$(date +%s)
  if "$@"; then
    echo "=== $name: passed in $(($(date +%s) - start)) s"
  else
    echo "=== $name: FAILED after $(($(date +%s) - start)) s"
    failed="$failed
  $name"
  fi
}

build_and_test() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVN_BENCHMARKS=ON \
    >/dev/null &&
    cmake --build build -j"$jobs" &&
    ctest --test-dir build --output-on-failure -j"$jobs"
}

# The build type most users pick: its inliner sees more, and warns of more. Its tests
# and benchmarks are built, not run: the build above ran them.
release_build() {
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror \
    -DBUILD_TESTING=ON -DVN_BENCHMARKS=ON >/dev/null &&
    cmake --build build-release -j"$jobs"
}

# The Debian package, built as a user builds it, its files and lintian; kept in build/package.
package() {
  tests/package/check_package.sh build/package
}

# Leaks count as failures, except those of the system libraries named in the file. The
# desktop test draws with SDL's own software renderer, which is what the player picks
# on a machine without a GPU anyway: Mesa's compiler would be loaded only to be dropped,
# and its leaks cannot be told apart from ours.
sanitizers() {
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVN_SANITIZE=ON \
    -DVN_BENCHMARKS=OFF >/dev/null &&
    (
      export ASAN_OPTIONS=detect_leaks=1
      export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
      export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
      export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
      cmake --build build-sanitize -j"$jobs" &&
        ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
    )
}

fuzz() {
  cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DVN_FUZZ_SECONDS=60 >/dev/null &&
    cmake --build build-fuzz -j"$jobs" &&
    ctest --test-dir build-fuzz --output-on-failure -j5
}

began=$(date +%s)
# Nothing builds without the packages: a failure here ends the run.
echo "=== install"
scripts/install-deps.sh test
echo "=== install: done in $(($(date +%s) - began)) s"
phase "build and tests" build_and_test
phase "Release build with -Werror" release_build
phase "package" package
phase "sanitizers" sanitizers
phase "fuzz" fuzz

echo "=== all phases in $(($(date +%s) - began)) s"
if [ -n "$failed" ]; then
  echo "FAILED:$failed"
  exit 1
fi
echo "every phase passed"
