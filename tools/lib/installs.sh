# The installation tests: both packages in a prefix of their own with both views of the registry, registered and
# removed with regsvr32 as the README says. Needs tests.sh.

# install_lane LOGS: the one lane of the installation tests.
install_lane() {
    local logs=$1 tests folder
    trap 'status=$?; echo "${0##*/}: the installation tests stopped: \"$BASH_COMMAND\" failed with exit code $status" >&2' ERR
    start_display
    start_wine "${prefixes:-$root/build/wine}/install" 64
    leave_windows_unmanaged
    tests="$WINEPREFIX/drive_c/Kestrovane tests"
    rm -rf "$tests" "$WINEPREFIX/drive_c/Program Files/Kestrovane"* "$WINEPREFIX/drive_c/Program Files (x86)/Kestrovane"*
    mkdir -p "$tests"
    for folder in win32 win64; do
        cp -al "build/dist/$folder" "$tests/$folder" 2>/dev/null || cp -aT "build/dist/$folder" "$tests/$folder"
    done
    cp build/check/bin/test-install.exe "$tests"
    run_program "$tests/test-install.exe" "$logs/test-install-wow64"
}

# run_install_tests LOGS: both packages, as they ship.
run_install_tests() {
    local logs=$1 status=0
    tools/package win32 win64
    build check test-install
    say "Running the installation tests (32 and 64 bit)"
    in_own_shell install_lane "$logs" 2>&1 | { tee "$logs/lane-install" >&2 || true; } || status=$?
    ((status == 0)) || die "the installation tests could not be run:
$(last_words "$logs/lane-install")"
}
