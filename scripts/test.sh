#!/usr/bin/env bash
# Builds and runs every test: the unit tests and the program tests (the real game under a private
# Xvfb display) in build/, then the unit tests again in build/sanitize/, built with
# AddressSanitizer and UndefinedBehaviorSanitizer and reading the archives that build/ made. Each
# tree builds only what it runs (the targets test_programs and unit_tests).
# Exits non-zero when any build step or test fails, or, with the data built, when any test
# skips; a target that fails to build does not stop the others from being built and run.
set -uo pipefail
source "$(dirname "$0")/common.sh"
phase_start=$SECONDS
phase_times=()
# phase_done NAME: notes how long the phase since the last one took, for the recap.
phase_done() {
    phase_times+=("$1: $((SECONDS - phase_start)) s")
    phase_start=$SECONDS
}
set -e
ensure_packages build test bench
set +e
phase_done "the packages"

status=0
build_errors=()
skip_reports=()
keep_going=(-k)
case "${CMAKE_GENERATOR:-}" in *Ninja*) keep_going=(-k 0) ;; esac

# build_tree FOLDER [TARGET]: builds the target (by default everything) in the tree.
build_tree() {
    local target=()
    [ $# -lt 2 ] || target=(--target "$2")
    cmake --build "$1" -j "$VK_JOBS" "${target[@]}" -- "${keep_going[@]}" \
        || { echo "*** Build errors in $1"; build_errors+=("$1"); status=1; }
}

# The main tree is the one scripts/build-and-run.sh built: switching the tests on adds them and
# rebuilds nothing of the program or its data.
configure_main_tree ON || exit 1
build_tree "$VK_ROOT/build" test_programs
# The sanitizer tree runs only the unit tests, so it builds only them and the libraries they link.
cmake -S "$VK_ROOT" -B "$VK_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVK_SANITIZE=ON \
      -DVK_TESTS=ON -DVK_DATA=OFF -DVK_TEST_DATA_DIR="$VK_ROOT/build/bin" || exit 1
build_tree "$VK_ROOT/build/sanitize" unit_tests
phase_done "configuring and building both trees"

# CTest's parallel slots: two a core. A unit test takes two of them, a program test, which mostly
# waits for the game's clock, one (CMakeLists.txt).
slots=$((2 * VK_JOBS))

# check_no_skips LOG: with the data built and the test packages installed, nothing a test needs
# is missing, so a test that skipped (CTest lists it as "(Skipped)") hides a missing file or tool
# and fails the command.
check_no_skips() {
    [ "$(data_option)" = ON ] || return 0
    local skipped
    skipped=$(grep -E '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$1")
    if [ -n "$skipped" ]; then
        skipped=$(printf '*** Tests skipped in a tree with the data and the test packages:\n%s' "$skipped")
        echo "$skipped"
        skip_reports+=("$skipped")
        status=1
    fi
}

echo
echo "=== Unit and program tests (build/) ==="
main_log="$VK_ROOT/build/ctest-output.txt"
ctest --test-dir "$VK_ROOT/build" --output-on-failure -j "$slots" 2>&1 | tee "$main_log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
check_no_skips "$main_log"
phase_done "unit and program tests (build/)"

echo
echo "=== Unit tests with AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize/) ==="
# intercept_tls_get_addr=0: the sanitizer runtime of this compiler guesses where a dynamic TLS
# block starts from the 16 bytes before it when its address ends in 0x010, and an allocator chunk
# header there makes its leak checker scan a range at a small address and crash at exit (now and
# then, in tests that load the OpenGL driver). Without the guess the suite reports no leak that it
# did not report with it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize_log="$VK_ROOT/build/sanitize/ctest-output.txt"
ctest --test-dir "$VK_ROOT/build/sanitize" --output-on-failure -j "$slots" -LE program 2>&1 \
    | tee "$sanitize_log"
if [ "${PIPESTATUS[0]}" -ne 0 ]; then
    # Should LeakSanitizer's own checker still fail in a test that has passed ("LeakSanitizer
    # has encountered a fatal error", never a leak report), the failed tests run once more; a
    # leak, a sanitizer report or a failed check fails again there.
    if grep -q "LeakSanitizer has encountered a fatal error" "$sanitize_log"; then
        echo
        echo "=== LeakSanitizer's checker failed on its own: the failed tests once more ==="
        sanitize_log="$VK_ROOT/build/sanitize/ctest-rerun-output.txt"
        ctest --test-dir "$VK_ROOT/build/sanitize" --output-on-failure --rerun-failed -LE program \
            2>&1 | tee "$sanitize_log"
        [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
    else
        status=1
    fi
fi
check_no_skips "$sanitize_log"
phase_done "sanitizer unit tests (build/sanitize/)"

# recap LOG TITLE: repeats CTest's list of failed tests at the end of the output, where a reader
# who sees only its last lines (a CI page) still finds what failed in the first half.
recap() {
    local failed
    failed=$(sed -n '/^The following tests FAILED:/,/^[^[:space:]]/p' "$1" | grep -E '^[[:space:]]+[0-9]+ - ')
    [ -z "$failed" ] || printf '*** Failed in %s:\n%s\n' "$2" "$failed"
}

echo
for phase in "${phase_times[@]}"; do echo "Time spent, $phase"; done
for tree in "${build_errors[@]}"; do echo "*** Build errors in $tree (see above)"; done
recap "$main_log" "build/"
recap "$sanitize_log" "build/sanitize/"
for report in "${skip_reports[@]}"; do echo "$report"; done
if [ $status -eq 0 ]; then echo "All tests passed."; else echo "Some builds or tests FAILED."; fi
exit $status
