# A private Wine prefix and display. Needs common.sh.

# Only Wine's own diagnoses, such as why a window could not be made, and the errors of the loader and of the memory
# manager: a program whose DLL is missing, or whose memory cannot be laid out, ends at once, and without them says
# nothing.
export WINEDEBUG=${WINEDEBUG:--all,err+winediag,err+module,err+virtual}
# No prompts for Mono or Gecko, no menu entries on the host, and no debugger dialog after a crash.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
# Only wine_within sets it, for each start of its own; never one that the script's caller has exported, in any letters:
# to the shell each is a name of its own, and Windows looks them all up as one.
unset $(compgen -e | grep -ix KESTROVANE_STARTED_BY)
# Wine takes the encoding of file names from here.
export LC_ALL=C.UTF-8
# Wine's own programs: the loaders and the servers.
wine_programs=/usr/lib/wine

# start_display [WIDTHxHEIGHT]: a virtual screen of our own, until stop_wine; by default of 1400 by 1050.
start_display() {
    local number
    exec {display_pipe}< <(exec Xvfb -displayfd 1 -screen 0 "${1:-1400x1050}x24" -dpi 96 -nolisten tcp -noreset 2>/dev/null)
    display_process=$!
    read -r -u "$display_pipe" number || die "Xvfb did not start"
    export DISPLAY=:$number
}

# start_wine PREFIX [32]: every run begins with the registry of a new prefix, and a desktop that can show windows.
# Stops by itself when the shell ends. Each step stops the script itself when it fails, as errexit may not hold here.
start_wine() {
    export WINEPREFIX=$1 WINEARCH=win${2:-64} WINESERVER=$wine_programs/wineserver${2:-64}
    # The loader itself: the `wine` launcher prefers the 32-bit one, which not every kernel can run.
    export WINELOADER=$wine_programs/wine64
    [[ $WINEARCH == win64 ]] || WINELOADER=$wine_programs/wine
    trap stop_wine EXIT

    if [[ ! -d $WINEPREFIX/pristine ]]; then
        say "Creating the Wine prefix ${WINEPREFIX#"$root"/}"
        step "Making the folder $WINEPREFIX" mkdir -p "$WINEPREFIX"
        step "Creating the prefix $WINEPREFIX" wine wineboot --init
        step "Waiting for the new prefix's programs to end" "$WINESERVER" --wait
        step "Keeping the new prefix's registry" keep_registry "$WINEPREFIX"
    fi
    step "Starting from the registry of a new prefix" cp "$WINEPREFIX"/pristine/*.reg "$WINEPREFIX"
    # The server tells only its own output why it ended a program, as when a message to it failed.
    local server_log=$WINEPREFIX/server.log said
    said=$(stat -c %s "$server_log" 2>/dev/null || echo 0)
    "$WINESERVER" --persistent </dev/null >/dev/null 2>>"$server_log" ||
        die "no Wine server could be started for $WINEPREFIX, which another run may be using." \
            "$(tail -c "+$((said + 1))" "$server_log")"
    # From here on the server is this shell's to stop; a server that was already running belongs to someone else.
    server_started=1
    # Wine's services start with the first program.
    step "Starting Wine's services" wine cmd /c exit
    wait_for_desktop
}

# keep_registry PREFIX: the registry of a new prefix, for every later run in it.
keep_registry() { mkdir "$1/pristine" && cp "$1"/*.reg "$1/pristine"; }

# wait_for_desktop: until a window can be made. On a busy machine Wine's desktop process may start later than Wine
# waits for it, and then the first window of a program fails without saying why.
wait_for_desktop() {
    local probe started=$SECONDS limit=$((180 * ${KESTROVANE_SLOWDOWN:-1})) output
    probe=$(desktop_probe) || exit
    until output=$(wine "$probe" </dev/null 2>&1); do
        ((SECONDS - started < limit)) || die "no window could be made in $limit s; Wine's desktop did not start:
$output"
        sleep 1
    done
    ((SECONDS - started < 10)) || say "Wine's desktop took $((SECONDS - started)) s to show a window"
}

# desktop_probe: builds the probe for the prefix's kind of program, once, and prints its path. It is one of our
# programs, and asks for the mark of wine_within as the others do.
desktop_probe() {
    local sources=(tools/lib/desktop-probe.cpp rig/common/Wrapper.h) compiler=x86_64-w64-mingw32-g++-posix
    [[ $WINEARCH == win64 ]] || compiler=i686-w64-mingw32-g++-posix
    local probe=$root/build/tools/desktop-probe-$WINEARCH.exe
    if [[ ! $probe -nt ${sources[0]} || ! $probe -nt ${sources[1]} ]]; then
        # The lanes build it at the same time, and none may run another's half-written file.
        mkdir -p "${probe%/*}"
        "$compiler" -std=c++20 -O2 -s -static -I. -o "$probe.$BASHPID" "${sources[0]}" &&
            mv -f "$probe.$BASHPID" "$probe" || die "the desktop probe could not be built"
    fi
    echo "$probe"
}

# leave_windows_unmanaged: for a screen of our own, on which no window manager runs. Wine would wait two seconds for one
# each time it hides a window that it has left to the manager, as it does every dialog.
leave_windows_unmanaged() {
    step "Leaving windows unmanaged" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
}

stop_wine() {
    if [[ -n ${server_started:-} ]]; then
        "$WINESERVER" --kill 2>/dev/null && "$WINESERVER" --wait || true
    fi
    [[ -z ${display_process:-} ]] || kill "$display_process" 2>/dev/null || true
}

# wine_within LIMIT PROGRAM ARG...: starts a program in Wine, and with a LIMIT ends it after that long, as timeout does.
# It starts unrandomized, as all that a script starts (see common.sh). Our programs end at once unless
# KESTROVANE_STARTED_BY says that this started them: it is set for this one command alone, so that a start in another
# shell, or of Wine by its path, finds it unset wherever it is written.
wine_within() {
    local bound=()
    [[ -z $1 ]] || bound=(timeout "$1")
    KESTROVANE_STARTED_BY=wine_within "${bound[@]}" "$WINELOADER" "${@:2}"
}

# wine PROGRAM ARG...: a start without a limit.
wine() { wine_within '' "$@"; }
