# What every script starts with: no random addresses, the project's root as current folder, packages, and building.
# A script sources it in its first command, from the folder of the script's own file, through whatever link it was
# started by, and stops there when that fails:
#
#     source "$(dirname "$(realpath "$0")")/tools/lib/common.sh" || exit 1
#
# with the path from the script's folder. Without it the script would run on without errexit and with an empty root.

set -euo pipefail

say() { echo "== $*" >&2; }
die() { echo "${0##*/}: $*" >&2; exit 1; }

# A script runs without the kernel's randomization of addresses, and so does all that it starts, in whatever way: each
# program inherits the personality of the one that started it. A 64-bit Wine without a preloader, as Debian's, claims
# the addresses that it keeps for Windows only after its own libraries and heap are in place, and the kernel may begin
# the heap anywhere in a gigabyte above the loader: about one program in a few thousand then finds its heap over the
# page that Wine maps into every process at 0x7ffe0000, and ends with exit code 1 before its entry runs ("failed to map
# the shared user data"). Unrandomized, the heap begins just past the loader.
#
# So a script that runs randomized runs itself again under setarch -R before anything else: from its first line, in the
# folder in which it was started, with its arguments as they came; a string given to bash -c the same. Where this file
# is sourced by a script that is sourced itself, or inside a function, there is no telling what to run again; and a
# kernel may refuse, as under some containers. There the script goes on as it is, and says so, once for all that it
# starts.
is_unrandomized() {
    local personality
    read -r personality </proc/self/personality && [[ $personality =~ ^[0-9a-f]+$ ]] &&
        ((0x$personality & 0x0040000))
}
if ! is_unrandomized 2>/dev/null; then
    if ! setarch -R "$BASH" -c "$(declare -f is_unrandomized); is_unrandomized" 2>/dev/null; then
        [[ -n ${KESTROVANE_RANDOMIZED_SAID:-} ]] || say "The kernel starts no program here without random addresses:" \
            "one of Wine's programs in a few thousand may end before its entry runs"
        export KESTROVANE_RANDOMIZED_SAID=1
    elif [[ -z ${FUNCNAME[0]:-} && ${#BASH_SOURCE[@]} == 2 && ${BASH_SOURCE[1]} == "$0" && -f $0 ]]; then
        exec setarch -R "$BASH" "$0" "$@"
    elif [[ -z ${FUNCNAME[0]:-} && ${#BASH_SOURCE[@]} == 1 && -n ${BASH_EXECUTION_STRING:-} ]]; then
        exec setarch -R "$BASH" -c "$BASH_EXECUTION_STRING" "$0" "$@"
    else
        [[ -n ${KESTROVANE_RANDOMIZED_SAID:-} ]] || say "tools/lib/common.sh is sourced where its script cannot be" \
            "run again, and so it runs with random addresses"
        export KESTROVANE_RANDOMIZED_SAID=1
    fi
fi

# Sourced on the left of ||, this file runs without errexit until the script's next line: what must stop it here says so.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd) || exit 1
# The folder that the script was started in, for the paths that its caller gives.
caller=$PWD
cd "$root" || exit 1
jobs=${KESTROVANE_JOBS:-$(nproc)}
# Or ccache reads the whole precompiled header again for every file, which takes longer than compiling most of them.
export CCACHE_INODECACHE=1

# step WHAT COMMAND...: runs the command, and if it fails stops the script with its exit code and all it printed. Its
# output goes to a file, not a pipe, since a program may leave something running that holds on to it.
step() {
    local status=0 output
    output=$(mktemp) || exit 1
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

# missing_packages [PACKAGE...]: those of tools/packages.txt and the given ones that are not installed.
missing_packages() {
    local package installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n${db:Status-Status} ${binary:Package}\n')
    for package in $(sed 's/#.*//' tools/packages.txt) "$@"; do
        grep -qxF "installed $package" <<<"$installed" || echo "$package"
    done
}

# How long an installation of packages waits, in all, for another one and for another program's use of apt, in
# seconds.
package_lock_timeout=${KESTROVANE_PACKAGE_LOCK_TIMEOUT:-1800}

# The lock of the scripts' installations: dpkg's own folder. It is there wherever packages are installed, only root can
# replace it, and everyone may open it for reading, so that another user's run can wait on it too. Nothing in a shared
# temporary folder will do: another user can put a link or a pipe there first. dpkg's own locks are of another kind, on
# the files in it, so that the two never wait for each other.
package_lock=/var/lib/dpkg

# with_package_lock COMMAND...: runs the command while no other script installs packages, waiting for one that does. The
# command's waits for apt share the bound of this one: package_waits_left says how much of it is left.
with_package_lock() {
    local lock_fd package_deadline=$((SECONDS + package_lock_timeout)) status
    exec {lock_fd}<"$package_lock"
    if ! flock -n "$lock_fd"; then
        say "Waiting for another installation of packages to end (at most $package_lock_timeout s)"
        flock -w "$package_lock_timeout" "$lock_fd" ||
            die "another installation of packages still runs after $package_lock_timeout s"
    fi
    # What apt starts does not inherit the lock, so that a service that it leaves running cannot hold it.
    "$@" {lock_fd}>&-
    status=$?
    exec {lock_fd}>&-
    return "$status"
}

# package_waits_left: the seconds left of the bound of the installation under way.
package_waits_left() { echo $((package_deadline > SECONDS ? package_deadline - SECONDS : 0)); }

# install_packages [PACKAGE...]: those of tools/packages.txt and the given ones, where they are missing. Scripts of
# two clones may start together on a new machine, and apt lets one program at a time install: the second waits for
# the first, then installs only what is still missing.
install_packages() {
    local missing
    missing=$(missing_packages "$@")
    [[ -z $missing ]] || with_package_lock install_missing "$@"
}

# install_missing [PACKAGE...]: what install_packages installs, with the project's lock held.
install_missing() {
    local missing
    missing=$(missing_packages "$@")
    [[ -n $missing ]] || return 0
    # apt waits without a word.
    say "Installing" $missing "(waiting at most $(package_waits_left) s for another program's use of apt)"
    [[ $missing != *:i386* ]] || as_root dpkg --add-architecture i386
    update_package_lists
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$(package_waits_left)" \
        install -y -qq --no-install-recommends $missing >/dev/null
}

# update_package_lists: apt-get update, which does not wait for the lock of the lists as install waits for dpkg's. Runs
# with the project's lock held.
update_package_lists() {
    local output pause=5 said= left
    # In English, whatever the user's language, so that the lock's message is known.
    until output=$(as_root env LC_ALL=C apt-get update -qq 2>&1); do
        left=$(package_waits_left)
        if [[ $output != *"Could not get lock"* ]]; then
            echo "$output" >&2
            return 1
        fi
        ((left > 0)) || die "another program's use of apt still holds the package lists after $package_lock_timeout s:
$output"
        [[ -n $said ]] || say "Waiting for another program's use of apt to end (at most $left s)"
        said=1
        sleep $((left < pause ? left : pause))
    done
    [[ -z $output ]] || echo "$output" >&2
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
