# The two builds the robustness checks run, shared by ci.sh and stress.sh (sourced, not run).
#   release_build DIR TOOLS TARGET...   g++ Release of the targets named (bench/release_build.sh)
#   sanitize_build DIR                  clang++ with ASan, UBSan and the libFuzzer target: everything

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(($(nproc) < 8 ? $(nproc) : 8)) # the machine is shared
source "$repo_root/bench/release_build.sh"

# Every file is sanitized, the preview tools too, so the whole test suite runs under them.
sanitize_build() {
  command -v clang++ >/dev/null ||
    { echo "clang++ not found: install Debian's clang and libclang-rt-14-dev" >&2; return 1; }
  CXX=clang++ cmake -S "$repo_root" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUX_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    >/dev/null
  cmake --build "$1" -j"$jobs" >/dev/null
}

# A sanitizer report must never pass for one of the converter's own exit statuses.
export ASAN_OPTIONS=exitcode=99:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=99
