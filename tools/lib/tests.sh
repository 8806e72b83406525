# Runs test programs and judges their logs. Needs wine.sh.

# run_program PROGRAM LOG [FILTER]: a crash or a hang ends up in the log as a failed test, and so does a log that could
# not be written.
run_program() {
    local program=$1 log=$2 statuses=(0 0) started=$SECONDS server_log=$WINEPREFIX/server.log said
    said=$(stat -c %s "$server_log" 2>/dev/null || echo 0)
    # Each test has its own, much shorter, time limit.
    wine_within 1h "$program" --gtest_color=no --gtest_filter="${3:-*}" </dev/null 2>&1 | write_log "$log" ||
        statuses=("${PIPESTATUS[@]}")
    local status=${statuses[0]} written=${statuses[1]}

    local last=$(grep -aE '^\[ +(RUN|OK|FAILED) +\]' "$log" | tail -n 1)
    if [[ $last == '[ RUN '* ]] || ((status != 0)); then
        local server_said=$(tail -c "+$((said + 1))" "$server_log" 2>/dev/null | sed 's/^/wineserver: /')
        [[ -z $server_said ]] || note "$log" "$server_said"
    fi
    if ((written != 0)); then
        # What the log holds is cut short, and says nothing of how the program ended.
        local unwritten="its log could not be written (its writer ended with exit code $written and said why in the \
lane's words; $(free_space "${log%/*}") free on that disk now), and the program ended with exit code $status"
        note "$log" "[  FAILED  ] ${program##*/} ($unwritten) (0 ms)"
    elif [[ $last == '[ RUN '* ]]; then
        note "$log" "[  FAILED  ] ${last#*] } (ended the program; later tests did not run) (0 ms)"
    elif ((status != 0 && $(count FAILED "$log") == 0)); then
        # The framework's own failures outside a test, such as a suite's set-up, are not counted.
        note "$log" "[  FAILED  ] ${program##*/} (exit code $status $(stage_reached "$log")) (0 ms)"
    fi
    echo "   ${log##*/}: $(count OK "$log") ok, $(count FAILED "$log") not ok, $((SECONDS - started)) s" >&2
}

# note LOG TEXT: adds the runner's words to a program's log, or stops the lane: a failure that the log does not hold
# would go uncounted, as when only the start of the line fits on the disk.
note() {
    printf '%s\n' "$2" >>"$1" ||
        die "${1#"$root"/}: this could not be noted in it ($(free_space "${1%/*}") free on that disk now):
$2"
}

# write_log LOG: a program's output, without Windows' line ends. When the log cannot be written, as on a full disk,
# the writer says why and the rest of the output is read all the same, so that the program ends as it would have.
write_log() {
    local status=0
    tr -d '\r' >"$1" || status=$?
    ((status == 0)) || cat >/dev/null
    return "$status"
}

# stage_reached LOG: how far a program that ended outside its tests had come. The entry of every test program says
# "Setting up the tests" before anything else, the tests' framework says a few lines before the first test, and once
# all that were chosen have run it says how many, which may be none: what fails after that fails as the program ends.
stage_reached() {
    local ran
    ran=$(grep -aoE '^\[=+\] [0-9]+ tests? from [0-9]+ test suites? ran\.' "$1" | tail -n 1 || true)
    if [[ -n $ran ]]; then
        echo "as it ended, after its tests: \"${ran#*] }\""
    elif grep -aq '^\[ RUN ' "$1"; then
        echo "after its last test"
    elif grep -aqx 'Setting up the tests' "$1"; then
        echo "before its first test"
    else
        echo "before its entry ran: Wine did not start it, or a static object ended it"
    fi
}

# free_space FOLDER: what is left on the disk of the folder, for a human.
free_space() { df -Ph "$1" 2>/dev/null | awk 'NR == 2 { print $4 }' || echo "an unknown amount"; }

# run_share PROGRAM LOG FILTER LANE LANES: a lane's share of the tests, in processes of a few tests each: a test that
# crashes or hangs ends its process, and the tests after it in that process do not run.
run_share() {
    local program=$1 log=$2 filter=$3 lane=$4 lanes=$5 per_process=25 tests rounds round list status=0
    local limit=$((180 * ${KESTROVANE_SLOWDOWN:-1}))
    list=$(wine_within "$limit" "$program" --gtest_list_tests --gtest_filter="${filter:-*}" </dev/null 2>&1) ||
        status=$?
    if ((status == 124)); then
        note "$log-$lane" "[  FAILED  ] ${program##*/} (did not list its tests within $limit s) (0 ms)"
        return
    fi
    # A program that cannot list them runs once, and its run says why.
    tests=$(grep -ac '^  ' <<<"$list" || true)
    rounds=$((1 + (tests - 1) / (lanes * per_process)))
    for ((round = 0; round < rounds; ++round)); do
        GTEST_TOTAL_SHARDS=$((lanes * rounds)) GTEST_SHARD_INDEX=$((round * lanes + lane)) \
            run_program "$program" "$log-$((round * lanes + lane))" "$filter"
    done
}

# run_lane BITS FOLDER LIST LOGS FILTER LANE LANES: one lane's share of the programs, with its own display, prefix and
# installation, so that lanes share neither focus nor registry.
run_lane() {
    local bits=$1 folder=$2 list=$3 logs=$4 filter=$5 lane=$6 lane_count=$7 installed
    # A command of the lane's own that fails names itself, even one that says nothing when it does; the steps of
    # start_display and start_wine say what failed themselves.
    trap 'status=$?; echo "${0##*/}: lane $lane stopped: \"$BASH_COMMAND\" failed with exit code $status" >&2' ERR
    start_display
    start_wine "${prefixes:-$root/build/wine}/test$bits-$lane" "$bits"
    leave_windows_unmanaged
    installed="$WINEPREFIX/drive_c/Kestrovane Geräte DTM"
    rm -rf "$installed"
    cp -al "$folder" "$installed" 2>/dev/null || cp -aT "$folder" "$installed"
    # The log that another run left beside the programs would be in every lane's copy as one file, which no lane's ring
    # would share with another's, since each prefix has a Wine server of its own: each lane's programs begin their own.
    rm -f "$installed/log.txt" "$installed"/log_*.txt
    # A folder link whose target is missing, as a junction to a folder that was deleted: to Wine, a Unix link.
    ln -sfn "$WINEPREFIX/drive_c/Kestrovane nothing" "$WINEPREFIX/drive_c/Kestrovane dangling link"
    export KESTROVANE_DANGLING_LINK='C:\Kestrovane dangling link'
    while read -r -u 3 program selection; do
        run_share "$installed/$program" "$logs/${program%.exe}-win$bits" "${selection:-$filter}" \
            "$lane" "$lane_count" 3<&-
    done 3<"$list"
}

# in_own_shell FUNCTION ARG...: runs the function in a bash of its own, which knows the script's functions and the
# settings that the lanes read (one left out stops the lane at its first use), and in which errexit holds. In this shell
# it may not: bash turns it off in every function and subshell of a command on the left of || or &&, and a failed step
# would then neither stop the lane nor name itself.
in_own_shell() {
    bash -euo pipefail -c "$(declare -f)
$(declare -p root wine_programs prefixes 2>/dev/null)
\"\$@\"" "$0" "$@"
}

# run_programs 32|64 FOLDER LIST LOGS [FILTER]: runs the programs of FOLDER that the file LIST names, each perhaps with
# a filter of its own, dealt out to lanes. What a lane says is also kept in LOGS, and a lane that stops early is named,
# with its last words.
run_programs() {
    local bits=$1 folder=$2 list=$3 logs=$4 filter=${5:-} lane lanes=() stopped=() status
    local lane_count=$((jobs > 1 ? jobs / 2 : 1))
    for ((lane = 0; lane < lane_count; ++lane)); do
        (
            # The lane's words reach the terminal even when its log cannot be written, and tee then says why; how
            # the lane itself ended decides.
            in_own_shell run_lane "$bits" "$folder" "$list" "$logs" "$filter" "$lane" "$lane_count" 2>&1 |
                { tee "$logs/lane-win$bits-$lane" >&2 || true; }
        ) &
        lanes+=($!)
    done
    for lane in "${!lanes[@]}"; do
        status=0
        wait "${lanes[lane]}" || status=$?
        ((status == 0)) || stopped+=("Lane $lane of the $bits-bit tests stopped early with exit code $status. The end of \
${logs#"$root"/}/lane-win$bits-$lane:
$(last_words "$logs/lane-win$bits-$lane")")
    done
    ((${#stopped[@]} == 0)) && return
    printf '== %s\n' "${stopped[@]}" >&2
    die "the $bits-bit tests could not be run"
}

# last_words LOG: the end of what a lane said, or why its log holds none: the lane said nothing, or a full disk took
# its words.
last_words() {
    local free_kb
    free_kb=$(df -Pk "${1%/*}" 2>/dev/null | awk 'NR == 2 { print $4 }') || true
    if [[ -s $1 ]]; then
        tail -n 20 "$1" | sed 's/^/    /'
    elif ((${free_kb:-0} >= 1024)); then
        echo "    The lane said nothing before it stopped."
    else
        echo "    It holds nothing; $(free_space "${1%/*}") free on that disk now."
    fi
}

# count OK|FAILED LOG...
count() { cat "${@:2}" | grep -acE "^\[ +$1 +\] .* \([0-9]+ ms\)$" || true; }

# Adds function names and lines to the frames of a stack.
name_frames() {
    local line file base
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ at\ (.*)\ \+(0x[0-9a-f]+)$ && -f $1/${BASH_REMATCH[1]} ]]; then
            file=$1/${BASH_REMATCH[1]}
            base=0x$(x86_64-w64-mingw32-objdump -p "$file" | awk '$1 == "ImageBase" { print $2 }')
            line="  at $(x86_64-w64-mingw32-addr2line -Cfpse "$file" "$(printf %x $((base + BASH_REMATCH[2])))")"
        fi
        echo "$line"
    done
}

# report LOG...: shows what the failed tests printed and the totals, and succeeds only when tests ran and all passed.
report() {
    # A test's lines are kept one by one: joining them into one text grows with the square of a long output.
    awk 'FNR == 1 || /^\[ RUN /   { lines = 0 }
                                  { text[++lines] = $0 }
         /^\[ +FAILED +\].* ms\)$/ { print ""; for (i = 1; i <= lines; i++) print text[i] }
         /^\[ +(OK|FAILED) +\]/   { lines = 0 }' "$@" | name_frames build/check/bin
    local passed=$(count OK "$@") failed=$(count FAILED "$@")
    echo "$passed passed, $failed failed"
    ((passed > 0 && failed == 0))
}
