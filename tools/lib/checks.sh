# Checks of the sources and of the package. They write their results as the test programs do.

# check NAME COMMAND...: passes when COMMAND succeeds.
check() {
    echo "[ RUN      ] $1"
    if "${@:2}" 2>&1; then echo "[       OK ] $1 (0 ms)"; else echo "[  FAILED  ] $1 (0 ms)"; fi
}

sources() { find . \( -name build -o -name .git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n'; }

is_formatted() { sources | xargs -P "$jobs" -n 50 clang-format --dry-run -Werror; }

keeps_to_layers() { awk -f tools/lib/layers.awk tools/layers.txt $(sources | grep -v '^tests/'); }

# The text keys of the product: what stands in a call for a text, and every literal that is spelt like a key. The
# catalogue puts its keys together and has a test of its own; the other folders left out here are full of keywords.
text_keys() {
    local files=$(sources | grep -E '^(dtm|ui|gui-)' | grep -vE '^dtm/(foundation|Profibus/(gsd|bmcp)|product/(catalogue|cyclic))')
    local others='FREEMODE|FREEWINDOW|RESTARTGUI|HOMEDRIVE|HOMEPATH|STATIC|UNSUPPORTED|WHEEL|Vendor_Name|numericRange_.*'
    others+='|function_check|maintenance_required|out_of_specification|_.*|.*_'
    grep -ohP '(Get(Language)?Text\(L"\K[^"]+(?="\))|L"\K(\w*_\w*|[A-Z]{5,})(?="))' $files | grep -vxE "$others" | sort -u
}

# The product's queries must hold on Windows too, where MSXML 3.0 keeps to its default dialect.
uses_only_portable_queries() { perl tools/lib/queries.pl $(sources | grep -vE '^(tests|rig)/'); }

has_english_texts() {
    ! text_keys | grep -vxFf <(grep -oP '<text key="\K[^"]+(?="><locale code="en">)' data/XML/Language.xml)
}

# A server must be a 32-bit image with the four undecorated entry points, and need nothing that Windows lacks.
is_shippable() {
    local headers=$(i686-w64-mingw32-objdump -p "$1") entry
    local system='advapi32|comctl32|comdlg32|gdi32|gdiplus|imm32|kernel32|msimg32|msvcrt|ole32|oleaut32|shell32'
    system+='|shlwapi|user32|uxtheme|version'
    grep -q '^Magic.*(PE32)$' <<<"$headers" || { echo "not a PE32 image"; return 1; }
    for entry in DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer; do
        grep -q "\] $entry\$" <<<"$headers" || { echo "$entry is not exported"; return 1; }
    done
    ! grep 'DLL Name:' <<<"$headers" | grep -viE ": ($system)\.dll$"
}

# A help file must know every view by its id.
has_help_for_every_view() {
    # The tool writes its lists beside the file.
    local copy=$root/build/help-contexts
    cp "$1" "$copy.chm" && chmls extractalias "$copy.chm" &>/dev/null || return
    ! grep -ohP '= \K\d+(?=;)' $(sources | grep 'ViewIds\.h$') |
        grep -vxFf <(awk '$1 == "#define" { print $3 + 0 }' "$copy.h")
}

# expect_verdict FOLDER SCRIPT LOG SETUP TEXT...: the runner, given SETUP, judges a stand-in for a test program and
# Wine that runs SCRIPT and writes to LOG; what it says and the log's last line hold each TEXT.
expect_verdict() {
    local folder=$1 log=$3 text said
    printf '%s\n' "$2" >"$folder/stand-in.exe"
    said=$(WINEPREFIX=$folder WINELOADER=bash bash -c "source tools/lib/common.sh && source tools/lib/tests.sh && $4
        run_program ${folder@Q}/stand-in.exe ${log@Q}" 2>&1)
    [[ ! -f $log ]] || said+=$'\n'$(tail -n 1 "$log")
    for text in "${@:5}"; do
        [[ $said == *"$text"* ]] || { echo "Running \"$2\" into $log, the runner did not say \"$text\":
$said"; return 1; }
    done
}

# expect_run FOLDER SCRIPT SETUP passes|fails TEXT...: a run of the tests as ./test makes it, in one lane, with stand-ins
# for the display, for Wine and for a test program that runs SCRIPT; given SETUP, the run passes or fails, and what it
# says holds each TEXT.
expect_run() {
    local folder=$1/run text said status=0
    rm -rf "$folder"
    mkdir -p "$folder/bin" "$folder/logs"
    printf '%s\n' "$2" >"$folder/bin/stand-in.exe"
    echo stand-in.exe >"$folder/list"
    said=$(KESTROVANE_JOBS=1 bash -c 'source tools/lib/common.sh
        source tools/lib/tests.sh
        start_display() { :; }
        start_wine() { export WINEPREFIX=$1 WINELOADER=bash; mkdir -p "$1/drive_c"; }
        leave_windows_unmanaged() { :; }
        wine() { "$WINELOADER" "$@"; }
        prefixes=$0/prefixes
        eval "$1"
        run_programs 64 "$0/bin" "$0/list" "$0/logs"
        report "$0/logs"/*' "$folder" "$3" 2>&1) || status=$?
    if [[ $4 == passes && $status != 0 || $4 == fails && $status == 0 ]]; then
        echo "Running \"$2\" after \"$3\", the run ended with exit code $status:
$said"
        return 1
    fi
    for text in "${@:5}"; do
        [[ $said == *"$text"* ]] || { echo "Running \"$2\" after \"$3\", the run did not say \"$text\":
$said"; return 1; }
    done
}

# The runner must tell a program's failure from its log's, say how far a program that ended outside its tests had come
# (a failure that leaves an empty log is otherwise a riddle), and fail the run on every failure that it cannot note.
runner_says_how_programs_ended() {
    local folder status=0 said
    folder=$(mktemp -d)
    local started='echo Setting up the tests' passed='echo "[ RUN      ] A.B"; echo "[       OK ] A.B (1 ms)"'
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
    expect_verdict "$folder" "$started; $passed" "$folder/log" "$full_disk" 'No space left on device' \
        'log: 0 ok, 1 not ok' '[  FAILED  ] stand-in.exe (its log could not be written (' \
        'and the program ended with exit code 0) (0 ms)' || status=1
    expect_verdict "$folder" "$started; $passed" "$folder/gone/log" '' \
        "$folder/gone/log: this could not be noted in it" '[  FAILED  ] stand-in.exe (its log could not be written' ||
        status=1

    expect_run "$folder" "$started; $passed" '' passes '1 passed, 0 failed' || status=1
    expect_run "$folder" "$started; $passed" 'leave_windows_unmanaged() { return 1; }' fails \
        'lane 0 stopped: "return 1" failed with exit code 1' 'Lane 0 of the 64-bit tests stopped early' ||
        status=1
    # The disk of the logs holds the program's words, and then only the start of the runner's: no file may grow past
    # 1 kB, and a write past that fails as on a full disk, rather than ending the writer.
    expect_run "$folder" "$started; $passed; printf '%916s\n' ''; echo '[ RUN      ] A.Crash'; exit 3" \
        "trap '' XFSZ; ulimit -f 1" fails 'stand-in-win64-0: this could not be noted in it' \
        '[  FAILED  ] A.Crash (ended the program; later tests did not run)' || status=1

    # What report shows of a failure is the failed program's own.
    printf '%s\n' 'Setting up the tests' '[ RUN      ] XmlDocument.Reads' '[       OK ] XmlDocument.Reads (1 ms)' \
        '[----------] 1 test from XmlDocument (1 ms total)' '[  PASSED  ] 1 test.' >"$folder/passed"
    echo '[  FAILED  ] b.exe (exit code 1 before its entry ran) (0 ms)' >"$folder/failed"
    said=$(bash -c 'source tools/lib/common.sh && source tools/lib/tests.sh && report "$@"' - "$folder"/{passed,failed})
    if [[ $said == *XmlDocument* || $said != *'b.exe (exit code 1'* ]]; then
        echo "A report of a passed and a failed program showed another program's lines or not the failure:
$said"
        status=1
    fi
    rm -rf "$folder"
    return "$status"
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

# Scripts run as root, and two installations at once take turns: through a lock that no other user can turn into a
# file of root's or a wait without end, and that a run waits for a bounded time.
installer_takes_turns_safely() {
    local folder status=0 planted word
    folder=$(mktemp -d)
    chmod 755 "$folder"
    mkdir -m 1777 "$folder/shared"
    mkdir "$folder/bin" "$folder/root-only" "$folder/dpkg"
    planted=$folder/shared/kestrovane-packages.lock
    sed 's/#.*//' tools/packages.txt | xargs -n 1 >"$folder/packages"
    cat >"$folder/bin/dpkg-query" <<END
#!/bin/bash
sed 's/^/installed /' ${folder@Q}/installed
END
    # It installs the last package that it is given.
    cat >"$folder/bin/apt-get" <<END
#!/bin/bash
echo "\$*" >>${folder@Q}/apt
[[ \$* == *" install "* ]] || exit 0
[[ ! -f ${folder@Q}/on-install ]] || source ${folder@Q}/on-install
echo "\${@: -1}" >>${folder@Q}/installed
END
    chmod +x "$folder/bin"/*

    cp "$folder/packages" "$folder/installed"
    as_another_user ln -s "$folder/root-only/made" "$planted"
    expect_installation "$folder" 120 passes 'Installing kestrovane-stand-in' || status=1
    if [[ -e $folder/root-only/made ]]; then
        echo "A link planted by another user made $(stat -c '%A %U' "$folder/root-only/made") $folder/root-only/made"
        status=1
    fi

    rm -f "$planted"
    cp "$folder/packages" "$folder/installed"
    as_another_user mkfifo "$planted"
    expect_installation "$folder" 120 passes 'Installing kestrovane-stand-in' || status=1

    # Another user's run holds the lock.
    cp "$folder/packages" "$folder/installed"
    coproc holder { as_another_user flock "$folder/dpkg" bash -c 'echo held; read -r _'; }
    read -r -u "${holder[0]}" word
    expect_installation "$folder" 2 fails 'Waiting for another installation of packages to end (at most 2 s)' \
        'another installation of packages still runs after 2 s' || status=1
    exec {holder[1]}>&-
    wait "$holder_PID" || true
    rm -f "$planted"

    # Whichever comes first installs only once the other has said that it waits.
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
    rm -rf "$folder"
    return "$status"
}

# A 64-bit Wine program whose heap the kernel began over the page that Wine keeps in every process ends before its
# entry runs, so Wine's programs start with their heap where it began the last time.
starts_wine_without_random_addresses() {
    local heaps=() start
    for start in 1 2; do
        # The start of the heap, as the kernel tells a program that Wine's loader stands in for.
        heaps+=("$(WINELOADER=cat wine /proc/self/stat | awk '{ print $47 }')")
    done
    [[ ${heaps[0]} == "${heaps[1]}" ]] || {
        echo "Two programs started as the scripts start Wine began their heaps at ${heaps[0]} and ${heaps[1]}, so" \
            "about one in a few thousand ends before its entry runs; here the kernel may refuse to start programs" \
            "unrandomized"
        return 1
    }
}

# check_sources LOGS: LOGS holds the logs of a run of the tests.
check_sources() {
    check Sources.AreFormatted is_formatted
    check Sources.KeepToTheirLayers keeps_to_layers
    check Sources.HaveAnEnglishTextForEveryKey has_english_texts
    check Sources.UseOnlyPortableQueries uses_only_portable_queries
    check Runner.StartsWineWithoutRandomAddresses starts_wine_without_random_addresses
    check Runner.SaysHowProgramsEnded runner_says_how_programs_ended
    check Runner.HearsTheEntryOfEveryProgram entry_says_it_ran "$1"
    check Installer.TakesTurnsSafely installer_takes_turns_safely
}

check_package() {
    local server line
    for server in build/dist/win32/*.dll; do
        [[ $server != */HelmsgateResources* ]] || continue # It holds only icons.
        check "Package.IsShippable/${server##*/}" is_shippable "$server"
    done
    for line in RVA RVB JWA JWB; do
        check "Package.HasHelpForEveryView/$line" has_help_for_every_view "build/dist/win32/KestrovaneProfibus_$line.chm"
    done
}
