# The scripts' own checks: the runner of the tests and the installer of packages, each before stand-ins that show
# how it takes a failure. They write their results as the test programs do.

# expect_verdict FOLDER SCRIPT LOG SETUP TEXT...: the runner, given SETUP, judges a stand-in for a test program and
# Wine that runs SCRIPT and writes to LOG; what it says and the log's last line hold each TEXT.
expect_verdict() {
    local folder=$1 log=$3 text said
    printf '%s\n' "$2" >"$folder/stand-in.exe"
    said=$(WINEPREFIX=$folder WINELOADER=bash bash -c "source tools/lib/common.sh && source tools/lib/wine.sh
        source tools/lib/tests.sh && $4
        run_program ${folder@Q}/stand-in.exe ${log@Q}" 2>&1)
    [[ ! -f $log ]] || said+=$'\n'$(tail -n 1 "$log")
    for text in "${@:5}"; do
        [[ $said == *"$text"* ]] || { echo "Running \"$2\" into $log, the runner did not say \"$text\":
$said"; return 1; }
    done
}

# expect_run FOLDER SCRIPT SETUP passes|fails TEXT...: a run of the tests as ./test makes it, in one lane, with
# stand-ins for the display, for Wine's programs and for a test program that runs SCRIPT; given SETUP, the run passes or
# fails, and what it says holds each TEXT. Each run is made twice: with run_programs called on its own, and on the left
# of ||, where errexit holds in none of its functions.
expect_run() {
    local folder=$1/run caller text said status
    for caller in '' ' || failed=1'; do
        make_run_stand_ins "$folder" "$2"
        status=0
        said=$(KESTROVANE_JOBS=1 bash -c 'source tools/lib/common.sh
            source tools/lib/wine.sh
            source tools/lib/tests.sh
            start_display() { :; }
            wait_for_desktop() { :; }
            wine_programs=$0/wine-programs
            prefixes=$0/prefixes
            eval "$1"
            failed=0
            eval "run_programs 64 \"\$0/bin\" \"\$0/list\" \"\$0/logs\"$2"
            report "$0/logs"/* && ((failed == 0))' "$folder" "$3" "$caller" 2>&1) || status=$?
        if [[ $4 == passes && $status != 0 || $4 == fails && $status == 0 ]]; then
            echo "Running \"$2\" after \"$3\" with \"run_programs ...$caller\", the run ended with exit code $status:
$said"
            return 1
        fi
        for text in "${@:5}"; do
            [[ $said == *"$text"* ]] || {
                echo "Running \"$2\" after \"$3\" with \"run_programs ...$caller\", the run did not say \"$text\":
$said"
                return 1
            }
        done
    done
}

# make_run_stand_ins FOLDER SCRIPT: a test program that runs SCRIPT, the list that names it, and Wine's loader and
# server. The loader runs a test program in bash, and Wine's own programs as if they had done their work: the one that
# is told to --init leaves a new prefix's drive and registry.
make_run_stand_ins() {
    rm -rf "$1"
    mkdir -p "$1/bin" "$1/logs" "$1/wine-programs"
    printf '%s\n' "$2" >"$1/bin/stand-in.exe"
    echo stand-in.exe >"$1/list"
    cat >"$1/wine-programs/wine64" <<'END'
#!/bin/bash
case $1 in
*.exe) exec bash "$@" ;;
*) [[ ${2:-} != --init ]] || { mkdir "$WINEPREFIX/drive_c" && touch "$WINEPREFIX"/{system,user,userdef}.reg; } ;;
esac
END
    printf '#!/bin/sh\n' >"$1/wine-programs/wineserver64"
    chmod +x "$1/wine-programs"/*
}

# all_of FOLDER CASE...: runs every CASE on FOLDER, even after one has failed, and passes when each has.
all_of() {
    local case status=0
    for case in "${@:2}"; do "$case" "$1" || status=1; done
    return "$status"
}

# The runner must tell a program's failure from its log's, say how far a program that ended outside its tests had come
# (a failure that leaves an empty log is otherwise a riddle), and fail the run on every failure that it cannot note.
# The cases see the caller's words of a stand-in that has started and of one whose test has passed.
runner_says_how_programs_ended() {
    local folder status=0
    folder=$(mktemp -d) || return 1
    local started='echo Setting up the tests' passed='echo "[ RUN      ] A.B"; echo "[       OK ] A.B (1 ms)"'
    all_of "$folder" runner_judges_programs runner_runs_lanes desktop_probe_is_named report_shows_the_failure \
        report_shows_a_long_failure_at_once ||
        status=1
    rm -rf "$folder"
    return "$status"
}

# runner_judges_programs FOLDER: the verdict on a program that passes, ends early, fails outside its tests, or whose
# log cannot be written.
runner_judges_programs() {
    local folder=$1 status=0
    # The writer of the log on a full disk, with the log itself still writable.
    local full_disk='tr() { command tr "$@" >/dev/full; };'
    expect_verdict "$folder" "$started; $passed" "$folder/log" '' 'log: 1 ok, 0 not ok' '[       OK ] A.B' ||
        status=1
    expect_verdict "$folder" 'exit 1' "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 1 before its entry ran: ' 'log: 0 ok, 1 not ok' || status=1
    expect_verdict "$folder" 'echo "err:module:import_dll Library x.dll not found"; exit 53' "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 53 before its entry ran: ' || status=1
    expect_verdict "$folder" "$started; exit 1" "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 1 before its first test) (0 ms)' || status=1
    expect_verdict "$folder" "$started; $passed; exit 1" "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 1 after its last test) (0 ms)' || status=1
    # A program whose filter chose none of its tests, and that crashed as it ended.
    local none="echo '[==========] 0 tests from 0 test suites ran. (0 ms total)'; echo '[  PASSED  ] 0 tests.'"
    expect_verdict "$folder" "$started; $none; exit 139" "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 139 as it ended, after its tests: "0 tests from 0 test suites ran.") (0 ms)' ||
        status=1
    expect_verdict "$folder" "$started; $passed; echo '[==========] 1 test from 1 test suite ran. (1 ms total)'; exit 1" \
        "$folder/log" '' \
        '[  FAILED  ] stand-in.exe (exit code 1 as it ended, after its tests: "1 test from 1 test suite ran.") (0 ms)' ||
        status=1
    # The framework's own failures outside a test, which it names without a time.
    local outside
    for outside in 'A: SetUpTestSuite or TearDownTestSuite' '0 tests, listed below:'; do
        expect_verdict "$folder" "$started; $passed; echo '[  FAILED  ] $outside'; exit 1" "$folder/log" '' \
            '[  FAILED  ] stand-in.exe (exit code 1 after its last test) (0 ms)' 'log: 1 ok, 1 not ok' || status=1
    done
    expect_verdict "$folder" "$started; $passed" "$folder/log" "$full_disk" 'No space left on device' \
        'log: 0 ok, 1 not ok' '[  FAILED  ] stand-in.exe (its log could not be written (' \
        'and the program ended with exit code 0) (0 ms)' || status=1
    expect_verdict "$folder" "$started; $passed" "$folder/gone/log" '' \
        "$folder/gone/log: this could not be noted in it" '[  FAILED  ] stand-in.exe (its log could not be written' ||
        status=1
    return "$status"
}

# runner_runs_lanes FOLDER: a run passes, and fails on a lane that stops early, a listing that hangs, or a full disk.
runner_runs_lanes() {
    local folder=$1 status=0
    expect_run "$folder" "$started; $passed" '' passes '1 passed, 0 failed' || status=1
    # A log that another run left beside the programs is no lane's: the lane's programs begin their own.
    expect_run "$folder" "$started; [[ ! -e \${0%/*}/log.txt && ! -e \${0%/*}/log_1.txt ]] || exit 1; $passed" \
        'touch "$0/bin/log.txt" "$0/bin/log_1.txt"' passes '1 passed, 0 failed' || status=1
    expect_run "$folder" "$started; $passed" 'wine() { [[ $1 != reg ]] || return 1; wine_within "" "$@"; }' fails \
        'Leaving windows unmanaged failed with exit code 1' 'Lane 0 of the 64-bit tests stopped early' || status=1
    # A command of the set-up that fails without an exit of its own, and not as the last one of its function: only
    # errexit stops the lane there.
    local unchecked='start_wine() {
            cp "$1"/pristine/*.reg "$1"
            export WINEPREFIX=$1 WINELOADER=$wine_programs/wine64
            mkdir -p "$1/drive_c"
        }'
    expect_run "$folder" "$started; $passed" "$unchecked" fails 'cp: cannot stat' \
        'Lane 0 of the 64-bit tests stopped early with exit code 1' || status=1
    # start_wine's own copy of the registry fails, in a prefix that has lost it, where errexit does not hold: the lane
    # starts Wine on the left of ||.
    local left_of_or='mkdir -p "$prefixes/test64-0/"{drive_c,pristine}
        eval "$(declare -f run_lane | sed "/^ *start_wine /s/;\$/ || die \"Wine did not start\";/")"
        [[ $(declare -f run_lane) == *"|| die \"Wine did not start\""* ]] || die "run_lane starts no Wine"'
    expect_run "$folder" "$started; $passed" "$left_of_or" fails 'cp: cannot stat' \
        'Starting from the registry of a new prefix failed with exit code 1' \
        'Lane 0 of the 64-bit tests stopped early with exit code 1' || status=1
    expect_run "$folder" "$started; $passed" 'start_display() { exit 4; }' fails \
        'Lane 0 of the 64-bit tests stopped early with exit code 4' 'The lane said nothing before it stopped.' ||
        status=1
    # A program that hangs as it lists its tests.
    local hangs='timeout() { [[ " $* " != *" --gtest_list_tests "* ]] || return 124; command timeout "$@"; }'
    expect_run "$folder" "$started; $passed" "$hangs" fails \
        '[  FAILED  ] stand-in.exe (did not list its tests within 180 s)' '0 passed, 1 failed' || status=1
    # The disk of the logs holds the program's words, and then only the start of the runner's: no file may grow past
    # 1 kB, and a write past that fails as on a full disk, rather than ending the writer.
    expect_run "$folder" "$started; $passed; printf '%916s\n' ''; echo '[ RUN      ] A.Crash'; exit 3" \
        "trap '' XFSZ; ulimit -f 1" fails 'stand-in-win64-0: this could not be noted in it' \
        '[  FAILED  ] A.Crash (ended the program; later tests did not run)' || status=1
    return "$status"
}

# A probe of Wine's desktop that cannot be built says so, rather than that the desktop did not start.
desktop_probe_is_named() {
    local folder=$1 said
    said=$(bash -c 'source tools/lib/common.sh && source tools/lib/wine.sh
        root=$0 WINEARCH=win64 KESTROVANE_SLOWDOWN=0
        x86_64-w64-mingw32-g++-posix() { echo "cc1: out of memory" >&2; return 1; }
        wine() { return 1; }
        wait_for_desktop' "$folder" 2>&1) || true
    [[ $said == *'cc1: out of memory'*'the desktop probe could not be built'* ]] || {
        echo "A desktop probe that could not be built was not named:
$said"
        return 1
    }
}

# What report shows of a failure is the failed program's own.
report_shows_the_failure() {
    local folder=$1 said
    printf '%s\n' 'Setting up the tests' '[ RUN      ] XmlDocument.Reads' '[       OK ] XmlDocument.Reads (1 ms)' \
        '[----------] 1 test from XmlDocument (1 ms total)' '[  PASSED  ] 1 test.' >"$folder/passed"
    echo '[  FAILED  ] b.exe (exit code 1 before its entry ran) (0 ms)' >"$folder/failed"
    # It fails, as a report of a failure does.
    said=$(bash -c 'source tools/lib/common.sh && source tools/lib/tests.sh && report "$@"' - \
        "$folder"/{passed,failed}) || true
    [[ $said != *XmlDocument* && $said == *'b.exe (exit code 1'* ]] || {
        echo "A report of a passed and a failed program showed another program's lines or not the failure:
$said"
        return 1
    }
}

# A failure that prints much, as a count of what a window left does, is shown in a time that grows with its length:
# 44,000 lines took half a minute when the report joined them into one text line by line.
report_shows_a_long_failure_at_once() {
    local folder=$1 said
    { echo '[ RUN      ] OnlineControl.Counts'
      seq -f 'block %g of 64 bytes at 0x0000000012345678 holding abcdefghijklmnopqrstuvwxyz' 44000
      echo '[  FAILED  ] OnlineControl.Counts (9 ms)'; } >"$folder/long"
    said=$(timeout 15 bash -c 'source tools/lib/common.sh && source tools/lib/tests.sh && report "$@"' - \
        "$folder/long" | tail -n 3) || true
    [[ $said == *'block 44000 of'*'FAILED  ] OnlineControl.Counts'*'0 passed, 1 failed' ]] || {
        echo "A report of a failure that printed 44,000 lines did not show it within 15 s:
$said"
        return 1
    }
}

# The runner tells a program that ended before its entry ran by the line that the entry says first: every program
# that came to its tests in the run of LOGS must have said it.
entry_says_it_ran() {
    local log programs=0
    [[ -d ${1:-} ]] || { echo "No logs of a run of the tests were given"; return 1; }
    for log in "$1"/*; do
        grep -aq '^\[==========\] Running' "$log" || continue
        programs=$((programs + 1))
        grep -aqx 'Setting up the tests' "$log" ||
            { echo "${log#"$root"/} does not say \"Setting up the tests\""; return 1; }
    done
    ((programs > 0)) || { echo "No program came to its tests in ${1#"$root"/}"; return 1; }
}

# as_another_user COMMAND...: runs the command as a user who is not root, where the check runs as root.
as_another_user() {
    if ((EUID == 0)); then
        (cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups "$@")
    else
        "$@"
    fi
}

# install_stand_in FOLDER BOUND: install_packages with the stand-ins for apt and dpkg of FOLDER, and their lock in
# FOLDER/dpkg, bounded by BOUND s, within a minute of that. Another run's real installation beside the check neither
# waits for it nor makes it wait.
install_stand_in() {
    PATH=$1/bin:$PATH TMPDIR=$1/shared KESTROVANE_PACKAGE_LOCK_TIMEOUT=$2 timeout "$(($2 + 60))" \
        bash -c 'source tools/lib/common.sh
            package_lock=$0/dpkg
            # Never the real apt through sudo.
            as_root() { "$@"; }
            install_packages kestrovane-stand-in' "$1" 2>&1
}

# expect_installation FOLDER BOUND passes|fails TEXT...: install_stand_in passes or fails, and says each TEXT.
expect_installation() {
    local text said status=0
    said=$(install_stand_in "$1" "$2") || status=$?
    if [[ $3 == passes && $status != 0 || $3 == fails && $status == 0 ]]; then
        echo "An installation bounded by $2 s ended with exit code $status:
$said"
        return 1
    fi
    for text in "${@:4}"; do
        [[ $said == *"$text"* ]] || { echo "An installation did not say \"$text\":
$said"; return 1; }
    done
}

# is_roots PATH: PATH and every folder above it are root's, and no other user may write them, and so replace it.
is_roots() {
    local path owner group mode
    path=$(realpath -e "$1") || return
    while :; do
        read -r owner group mode < <(stat -c '%u %g %a' "$path")
        if ((owner != 0 || (8#$mode & 8#002) || (group != 0 && (8#$mode & 8#020)))); then
            echo "$path is $(stat -c '%A %U:%G' "$path"): another user may replace $1"
            return 1
        fi
        [[ $path != / ]] || return 0
        path=${path%/*}
        path=${path:-/}
    done
}

# Scripts run as root, and two installations at once take turns: through a lock that no other user can turn into a
# file of root's or a wait without end, and that a run waits for a bounded time.
# The cases see the caller's path of a lock that another user plants in the shared folder.
installer_takes_turns_safely() {
    local folder status=0
    is_roots "$package_lock" || status=1
    # Not in TMPDIR, which may be a folder that the other user cannot reach.
    folder=$(mktemp -d -p /tmp) || return 1
    local planted=$folder/shared/kestrovane-packages.lock
    make_installer_stand_ins "$folder"
    all_of "$folder" installer_ignores_a_planted_link installer_ignores_a_planted_pipe \
        installer_bounds_another_users_hold installer_bounds_the_lists_lock installations_take_turns \
        kernel_download_says_why || status=1
    rm -rf "$folder"
    return "$status"
}

# make_installer_stand_ins FOLDER: the shared and the other folders, the packages, and stand-ins for dpkg and apt.
make_installer_stand_ins() {
    local folder=$1
    chmod 755 "$folder"
    mkdir -m 1777 "$folder/shared"
    mkdir "$folder/bin" "$folder/root-only" "$folder/dpkg"
    sed 's/#.*//' tools/packages.txt | xargs -n 1 >"$folder/packages"
    cat >"$folder/bin/dpkg-query" <<END
#!/bin/bash
sed 's/^/installed /' ${folder@Q}/installed
END
    # It installs the last package that it is given.
    cat >"$folder/bin/apt-get" <<END
#!/bin/bash
echo "\$*" >>${folder@Q}/apt
if [[ \$1 == update && -f ${folder@Q}/lists-held ]]; then
    # In the user's language, as gettext speaks it: LANGUAGE's, where LC_ALL is not C.
    if [[ \${LC_ALL:-} == C || -z \${LANGUAGE:-} ]]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1" >&2
    else
        echo "E: Sperre /var/lib/apt/lists/lock konnte nicht erlangt werden. Prozess 1 hält sie." >&2
    fi
    exit 100
fi
[[ \$1 != download ]] || { echo "E: Failed to fetch \${@: -1}  404  Not Found" >&2; exit 100; }
[[ \$* == *" install "* ]] || exit 0
[[ ! -f ${folder@Q}/on-install ]] || source ${folder@Q}/on-install
echo "\${@: -1}" >>${folder@Q}/installed
END
    chmod +x "$folder/bin"/*
}

# Another user's link, at the lock's path in the shared folder, to a file that only root could make.
installer_ignores_a_planted_link() {
    local folder=$1 status=0
    cp "$folder/packages" "$folder/installed"
    as_another_user ln -s "$folder/root-only/made" "$planted" || true
    [[ -L $planted ]] || { echo "Another user could not plant a link at $planted"; status=1; }
    expect_installation "$folder" 120 passes 'Installing kestrovane-stand-in' || status=1
    if [[ -e $folder/root-only/made ]]; then
        echo "A link planted by another user made $(stat -c '%A %U' "$folder/root-only/made") $folder/root-only/made"
        status=1
    fi
    return "$status"
}

# Another user's pipe at that path, which a run that opened it would wait on without end.
installer_ignores_a_planted_pipe() {
    local folder=$1 status=0
    rm -f "$planted"
    cp "$folder/packages" "$folder/installed"
    as_another_user mkfifo "$planted" || true
    [[ -p $planted ]] || { echo "Another user could not plant a pipe at $planted"; status=1; }
    expect_installation "$folder" 120 passes 'Installing kestrovane-stand-in' || status=1
    return "$status"
}

# Another user's run holds the lock.
installer_bounds_another_users_hold() {
    local folder=$1 status=0 word=
    cp "$folder/packages" "$folder/installed"
    coproc holder { as_another_user flock "$folder/dpkg" bash -c 'echo held; read -r _'; }
    # Bash unsets both as soon as the holder ends.
    local holder_pid=${holder_PID:-} holder_in=${holder[0]:-} holder_out=${holder[1]:-}
    [[ -z $holder_in ]] || read -r -t 60 -u "$holder_in" word || true
    if [[ $word == held ]]; then
        expect_installation "$folder" 2 fails 'Waiting for another installation of packages to end (at most 2 s)' \
            'another installation of packages still runs after 2 s' || status=1
    else
        echo "Another user could not take the lock $folder/dpkg within 60 s"
        status=1
    fi
    [[ -z $holder_out ]] || exec {holder_out}>&-
    [[ -z $holder_pid ]] || wait "$holder_pid" || true
    rm -f "$planted"
    return "$status"
}

# Another program updates the package lists, in the user's language, until the bound runs out.
installer_bounds_the_lists_lock() {
    local folder=$1 status=0
    cp "$folder/packages" "$folder/installed"
    touch "$folder/lists-held"
    LANGUAGE=de expect_installation "$folder" 2 fails \
        "Waiting for another program's use of apt to end (at most " \
        "another program's use of apt still holds the package lists after 2 s:" 'E: Could not get lock' || status=1
    rm "$folder/lists-held"
    return "$status"
}

# Whichever comes first installs only once the other has said that it waits.
installations_take_turns() {
    local folder=$1 status=0
    cp "$folder/packages" "$folder/installed"
    rm -f "$folder/apt"
    cat >"$folder/on-install" <<END
for ((tries = 0; tries < 1200; ++tries)); do
    grep -qs 'Waiting for another installation' ${folder@Q}/said-* && break
    sleep 0.1
done
END
    local first second
    install_stand_in "$folder" 600 >"$folder/said-1" &
    first=$!
    install_stand_in "$folder" 600 >"$folder/said-2" &
    second=$!
    wait "$first" || { cat "$folder/said-1"; status=1; }
    wait "$second" || { cat "$folder/said-2"; status=1; }
    if [[ $(grep -c install "$folder/apt") != 1 ]] ||
        ! grep -qs 'Waiting for another installation' "$folder"/said-*; then
        echo "Two installations at once did not take turns; apt was run as:
$(cat "$folder/apt")"
        status=1
    fi
    return "$status"
}

# The package of the emulated machine's kernel, which cannot be fetched, with the lists' update under the lock.
kernel_download_says_why() {
    local folder=$1 said
    printf '#!/bin/bash\necho "  Depends: %s"\n' linux-image-0-amd64 >"$folder/bin/apt-cache"
    chmod +x "$folder/bin/apt-cache"
    said=$(PATH=$folder/bin:$PATH bash -c 'source tools/lib/common.sh && source tools/lib/win32.sh
        package_lock=$0/dpkg machine=$0
        as_root() { "$@"; }
        with_package_lock download_kernel' "$folder" 2>&1) || true
    [[ $said == *'E: Failed to fetch linux-image-0-amd64'* && $said == *'could not be downloaded'* ]] || {
        echo "A kernel that could not be downloaded was not named with apt's reason:
$said"
        return 1
    }
}

# A check runs where errexit does not hold, and one whose folder could not be made would write its files in the root
# folder, as root: each use of mktemp in the scripts stops its function when it fails, and those of the checks do.
stops_where_mktemp_fails() {
    local unchecked check said status
    unchecked=$(shell_scripts | xargs -d '\n' grep -nE '\$\(mktemp\b' | grep -vE '\) \|\| (return|exit) 1$') && {
        echo "These go on when mktemp fails:
$unchecked"
        return 1
    }
    # Each check that makes a folder, and what it does next, which ends the check here rather than write in the root
    # folder.
    for check in 'runner_says_how_programs_ended all_of' 'installer_takes_turns_safely make_installer_stand_ins' \
        'runs_scripts_unrandomized_from_their_start mkdir' 'stops_at_its_first_line_without_its_tree mkdir'; do
        set -- $check
        said=$(bash -c 'source tools/lib/common.sh && source tools/lib/script-checks.sh
            mktemp() { return 1; }
            eval "$1() { echo \"$1 ran\"; exit 4; }"
            is_roots() { :; }
            "$0" || exit 3' "$1" "$2" 2>&1) && status=0 || status=$?
        [[ $status == 3 && $said != *"$2 ran"* ]] || {
            echo "$1 went on without its folder (exit code $status):
$said"
            return 1
        }
    done
}

# shell_scripts: the project's scripts and the libraries that they source.
shell_scripts() {
    local file
    for file in run test .ci/* tools/* tools/lib/*; do
        [[ -f $file ]] || continue
        if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*sh( |$)'; then echo "$file"; fi
    done
}

# A 64-bit Wine program whose heap the kernel began over the page that Wine keeps in every process ends before its
# entry runs, so Wine's programs start with their heap where it began the last time, through wine_within with a limit
# or without, as all that a script starts.
starts_wine_without_random_addresses() {
    local heaps=()
    # The start of the heap, as the kernel tells a program that Wine's loader stands in for.
    heaps+=("$(WINELOADER=cat wine /proc/self/stat | awk '{ print $47 }')")
    heaps+=("$(WINELOADER=cat wine_within 1m /proc/self/stat | awk '{ print $47 }')")
    # Not two empty answers either: Wine's own wrapper, or none at all, tells nothing.
    [[ ${heaps[0]} =~ ^[0-9]+$ && ${heaps[0]} == "${heaps[1]}" ]] || {
        echo "Two programs started as the scripts start Wine began their heaps at ${heaps[0]} and ${heaps[1]}, so" \
            "about one in a few thousand ends before its entry runs; here the kernel may refuse to start programs" \
            "unrandomized"
        return 1
    }
}

# scripts: the project's scripts, which source the libraries. The emulated machine's first job is no script of this
# machine's.
scripts() { shell_scripts | grep -v '\.sh$' | xargs -d '\n' grep -l '^#!.*bash$'; }

# start_of SCRIPT: the one way in which a script starts, which common.sh describes.
start_of() {
    local path
    path=$(realpath -m --relative-to="$(dirname "$1")" tools/lib/common.sh)
    echo "source \"\$(dirname \"\$(realpath \"\$0\")\")/$path\" || exit 1"
}

# Every script starts in the one way, and so finds its own tree, through a symbolic link in another folder too, and
# runs without random addresses from the line after it, as does all that it starts, in whatever way: each script, cut
# short after that line and started with random addresses through such a link, finds ADDR_NO_RANDOMIZE in its
# personality there, with its arguments as they were given, the folder that it was started in, and its own tree as the
# root. So does a string given to bash -c, as the checks here give them.
runs_scripts_unrandomized_from_their_start() {
    local folder script start link arguments said expected status=0
    folder=$(mktemp -d) || return 1
    mkdir "$folder/.ci" "$folder/tools" "$folder/started here" "$folder/links" &&
        ln -s "$root/tools/lib" "$folder/tools/lib" || { rm -rf "$folder"; return 1; }
    local probe='read -r personality </proc/self/personality
        ((0x$personality & 0x0040000)) && echo unrandomized || echo "randomized ($personality)"
        printf "[%s]\n" "$@" "${caller-}" "${root-}"
        exit 0'
    said=$(setarch "$(uname -m)" cat /proc/self/personality) && ((!(0x$said & 0x0040000))) || {
        echo "No program can be started here with random addresses (its personality: $said), to run the scripts so"
        rm -rf "$folder"
        return 1
    }
    for script in $(scripts); do
        start=$(start_of "$script")
        [[ $(grep -v -e '^#' -e '^$' "$script" | head -n 1) == "$start" ]] || {
            echo "$script does not start with
    $start
and so may run on without common.sh, or with random addresses"
            status=1
            continue
        }
        case $script in
        run) arguments=(--help 'two words') ;;
        test) arguments=(foundation 'two words') ;;
        *) arguments=('two words') ;;
        esac
        expected=$(printf 'unrandomized\n'; printf '[%s]\n' "${arguments[@]}" "$folder/started here" "$folder")
        { awk -v start="$start" '{ print } $0 == start { exit }' "$script" && echo "$probe"; } >"$folder/$script"
        chmod +x "$folder/$script"
        link=$folder/links/${script//\//-}
        ln -s "$folder/$script" "$link"
        said=$(cd "$folder/started here" && setarch "$(uname -m)" "../links/${link##*/}" "${arguments[@]}" 2>&1) || true
        [[ $said == "$expected" ]] || {
            echo "$script ${arguments[*]@Q}, started with random addresses in \"$folder/started here\" through a link" \
                "in another folder, said in the line after it had sourced common.sh:
$said"
            status=1
        }
    done
    said=$(setarch "$(uname -m)" bash -c "source tools/lib/common.sh; $probe" bash 'two words' 2>&1) || true
    [[ $said == $'unrandomized\n[two words]\n'"[$root]"$'\n'"[$root]" ]] || {
        echo "bash -c, started with random addresses, said after it had sourced common.sh:
$said"
        status=1
    }
    rm -rf "$folder"
    return "$status"
}

# A script that cannot find common.sh stops at its first line, and says so: it would otherwise run on without errexit
# and with an empty root, and delete /build/logs or the build folder of whichever folder it was started in. Each script
# is started alone in a folder, with nothing but what its first line needs, and with rm, mkdir, cp and mv that only
# note that they were called, so that even a script that ran on could not touch the disk.
stops_at_its_first_line_without_its_tree() {
    local folder script said code status=0 command
    folder=$(mktemp -d) || return 1
    mkdir "$folder/bin" "$folder/alone" "$folder/started here" || { rm -rf "$folder"; return 1; }
    for command in bash dirname realpath; do ln -s "$(type -P "$command")" "$folder/bin/$command"; done
    for command in rm mkdir cp mv; do
        printf '#!%s\necho "%s $*" >>%q\n' "$(type -P bash)" "$command" "$folder/touched" >"$folder/bin/$command"
        chmod +x "$folder/bin/$command"
    done
    for script in $(scripts); do
        mkdir -p "$folder/alone/$(dirname "$script")"
        cp "$script" "$folder/alone/$script"
        said=$(cd "$folder/started here" &&
            timeout 60 env -i HOME="$folder" PATH="$folder/bin" "$folder/alone/$script" 'two words' 2>&1) &&
            code=0 || code=$?
        if ((code == 0)) || [[ -s $folder/touched || $said != *'/common.sh: No such file or directory' ||
            $said == *$'\n'* ]]; then
            echo "$script, started where it could not find common.sh, went on past its first line (exit code $code):
$said$([[ ! -s $folder/touched ]] || printf '\nand called:\n%s' "$(sed 's/^/    /' "$folder/touched")")"
            status=1
        fi
        rm -f "$folder/touched"
    done
    rm -rf "$folder"
    return "$status"
}

# The mark of wine_within reaches a program as wine_within sets it, and no other: not one that the script's caller has
# exported, in any letters, each of which is a name of its own to the shell and the same name to Windows. The mark is
# named as our programs read it.
starts_programs_with_its_own_mark_alone() {
    local mark said marks
    mark=$(grep -oP 'kStartedBy = "\K\w+(?=";)' rig/common/Wrapper.h) ||
        { echo "rig/common/Wrapper.h names no mark"; return 1; }
    local lower=${mark,,}
    said=$(env "$lower=x" "$mark=y" "${lower^}=z" bash -c 'source tools/lib/common.sh && source tools/lib/wine.sh
        WINELOADER=env wine_within 1m' 2>&1) || { echo "A start through wine_within failed:
$said"; return 1; }
    marks=$(grep -i "^$mark=" <<<"$said") || true
    [[ $marks == "$mark=wine_within" ]] || {
        echo "A program started through wine_within, after the caller had exported $mark, $lower and ${lower^}," \
            "found these in its environment:
$marks"
        return 1
    }
}
