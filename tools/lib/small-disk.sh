# The tests of a disk that runs out of room, on a file system of a megabyte of their own. It is mounted in a mount
# namespace of their own, which only root can make; elsewhere they are said to be skipped. Needs tests.sh.

# small_disk_lane LOGS DISK FILTER: the one lane, inside the namespace. DISK is an empty folder that only this run can
# change, and nobody outside the namespace sees what is mounted on it.
small_disk_lane() {
    local logs=$1 disk=$2 filter=$3
    trap 'status=$?; echo "${0##*/}: the small disk stopped: \"$BASH_COMMAND\" failed with exit code $status" >&2' ERR
    mount -t tmpfs -o "size=1m,mode=0700" small-disk "$disk"
    start_display
    # The 64-bit lanes have ended, and the first one's prefix is free.
    start_wine "${prefixes:-$root/build/wine}/test64-0" 64
    export KESTROVANE_SMALL_DISK="Z:${disk//\//\\}"
    run_program "$root/build/check/bin/test-small-disk.exe" "$logs/test-small-disk" "$filter"
}

# can_mount_small_disk FOLDER: whether a file system can be mounted on the folder in a namespace of its own.
can_mount_small_disk() {
    ((EUID == 0)) && unshare --mount --propagation private -- mount -t tmpfs -o size=4k small-disk "$1" 2>/dev/null
}

# run_small_disk_tests LOGS [FILTER]
run_small_disk_tests() {
    local logs=$1 filter=${2:-} disk status=0
    # Made for this run alone, and ours: no other user can put a link or anything else in its place.
    disk=$(mktemp -d) || return 1
    can_mount_small_disk "$disk" || status=$?
    rmdir "$disk"
    if ((status != 0)); then
        say "Skipping the tests on a small disk: mounting one takes root and a mount namespace of its own"
        return 0
    fi
    build check test-small-disk
    disk=$(mktemp -d) || return 1
    say "Running the tests on a small disk (64 bit)"
    unshare --mount --propagation private -- "$BASH" -c "$(declare -f)
$(declare -p root wine_programs prefixes 2>/dev/null)"'
in_own_shell small_disk_lane "$@"' "$0" "$logs" "$disk" "$filter" 2>&1 |
        { tee "$logs/lane-small-disk" >&2 || true; } || status=$?
    rmdir "$disk"
    ((status == 0)) || die "the tests on a small disk could not be run:
$(last_words "$logs/lane-small-disk")"
}
