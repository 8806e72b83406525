# What every script starts with: the project's root as current folder, packages, and building.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
jobs=${KESTROVANE_JOBS:-$(nproc)}
# Or ccache reads the whole precompiled header again for every file, which takes longer than compiling most of them.
export CCACHE_INODECACHE=1

say() { echo "== $*" >&2; }
die() { echo "${0##*/}: $*" >&2; exit 1; }
# step WHAT COMMAND...: runs the command, and if it fails stops the script with its exit code and all it printed. Its
# output goes to a file, not a pipe, since a program may leave something running that holds on to it.
step() {
    local status=0 output
    output=$(mktemp)
    "${@:2}" </dev/null >"$output" 2>&1 || status=$?
    if ((status != 0)); then
        echo "${0##*/}: $1 failed with exit code $status$([[ -s $output ]] && echo ':')" >&2
        sed 's/^/    /' "$output" >&2
        rm -f "$output"
        exit 1
    fi
    rm -f "$output"
}
as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

# install_packages [PACKAGE...]: those of tools/packages.txt and the given ones, where they are missing.
install_packages() {
    local package missing=()
    local installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n${db:Status-Status} ${binary:Package}\n')
    for package in $(sed 's/#.*//' tools/packages.txt) "$@"; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    say "Installing ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# configure PRESET
configure() {
    lock_build_folder "$1" cmake --preset "$1" --log-level=WARNING >/dev/null
    [[ $1 != check ]] || ln -sfn build/check/compile_commands.json compile_commands.json
}

# build PRESET TARGET...: shows progress on a terminal, and elsewhere only what went wrong. All of it goes to stderr, so
# that what a script prints stays its own.
build() {
    local preset=$1 quiet=()
    shift
    say "Building $* ($preset)"
    [[ -f build/$preset/build.ninja ]] || configure "$preset"
    [[ -t 2 ]] || quiet=(--quiet)
    lock_build_folder "$preset" ninja -C "build/$preset" -j "$jobs" -k 10 "${quiet[@]}" "$@" >&2
}

# lock_build_folder PRESET COMMAND...: runs the command while no other script builds in the same folder. Two builds
# there, such as ./run beside ./test, would write the same files and read each other's half-written ones.
lock_build_folder() {
    mkdir -p build
    local lock=build/$1.lock
    flock -n "$lock" true || say "Waiting for the other build in build/$1"
    flock "$lock" "${@:2}"
}
