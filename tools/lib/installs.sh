# The installation tests: both packages in a prefix of their own with both views of the registry, registered and
# removed with regsvr32 as the README says, by a test program of each bitness. Needs tests.sh.

# install_lane LOGS: the one lane of the installation tests.
install_lane() {
    local logs=$1 tests folder bits
    trap 'status=$?; echo "${0##*/}: installing stopped: \"$BASH_COMMAND\" failed with exit code $status" >&2' ERR
    start_display
    start_wine "${prefixes:-$root/build/wine}/install" 64
    leave_windows_unmanaged
    # A second drive letter for C:, as subst or a mapped drive would make it: to Wine a letter is a link in dosdevices.
    ln -sfn ../drive_c "$WINEPREFIX/dosdevices/k:"
    export KESTROVANE_MAPPED_DRIVE=K:
    tests="$WINEPREFIX/drive_c/Kestrovane tests"
    # The tests copy the packages to where they stay, as the README says.
    rm -rf "$tests" "$WINEPREFIX/drive_c/Program Files"{,' (x86)'}/Kestrovane*
    mkdir -p "$tests"
    for folder in win32 win64; do
        cp -al "build/dist/$folder" "$tests/$folder" 2>/dev/null || cp -aT "build/dist/$folder" "$tests/$folder"
    done
    cp build/check/bin/test-install.exe "$tests/test-install-win64.exe"
    cp build/win32/bin/test-install.exe "$tests/test-install-win32.exe"
    for bits in 64 32; do
        run_program "$tests/test-install-win$bits.exe" "$logs/test-install-win$bits"
    done
}

# run_install_tests LOGS: both packages, as they ship.
run_install_tests() {
    local logs=$1 status=0
    tools/package win32 win64
    build check test-install
    build win32 test-install
    say "Running the installation tests (32 and 64 bit)"
    in_own_shell install_lane "$logs" 2>&1 | { tee "$logs/lane-install" >&2 || true; } || status=$?
    ((status == 0)) || die "the installation tests could not be run:
$(last_words "$logs/lane-install")"
}
