# Runs the 32-bit test programs: directly where the kernel can, otherwise (or with KESTROVANE_EMULATE=1) in an
# emulated machine. Needs tests.sh.

machine=$root/build/machine

# fetch_kernel: Debian's kernel, unpacked but not installed.
fetch_kernel() {
    [[ ! -f $machine/vmlinuz ]] || return 0
    say "Fetching a kernel for the emulated machine"
    rm -rf "$machine"
    mkdir -p "$machine"
    # Another script may be updating the lists at the same time.
    with_package_lock download_kernel
    (
        cd "$machine"
        dpkg-deb --extract ./*.deb package
        mkdir modules
        for module in virtio{,_ring,_pci,_pci_legacy_dev,_pci_modern_dev} netfs fscache 9p{,net,net_virtio}; do
            find package -name "$module.ko" -exec cp {} modules \;
        done
        mv package/boot/vmlinuz-* vmlinuz
        rm -rf package ./*.deb
    )
}

# download_kernel: the package of Debian's kernel, into the machine's folder.
download_kernel() {
    local package output
    update_package_lists
    # All of apt-cache's output is read, or it may end on a broken pipe.
    package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image/ && !found { print $2; found = 1 }')
    [[ -n $package ]] || die "apt-cache names no kernel's package that linux-image-amd64 depends on"
    # As root, apt notes that it downloads without its sandbox: where only root may write the folder, it must.
    output=$(cd "$machine" && apt-get download -qq "$package" 2>&1) ||
        die "the kernel's package $package could not be downloaded:
$(grep -v unsandboxed <<<"$output")"
}

# run_in_machine JOB: boots a machine that sees /usr and /etc read-only and the folder JOB as /job, and runs /job/run.
run_in_machine() {
    install_packages qemu-system-x86 busybox-static cpio
    fetch_kernel
    rm -rf "$machine/initramfs"
    mkdir "$machine/initramfs"
    cp -r /bin/busybox "$machine/modules" "$machine/initramfs"
    install tools/lib/machine-init "$machine/initramfs/init"
    (cd "$machine/initramfs" && find . | cpio --quiet -o -H newc >../initramfs.cpio)

    say "Starting an emulated machine for the 32-bit programs, which takes a few minutes"
    timeout --foreground 1h qemu-system-x86_64 -cpu qemu64 -accel tcg,thread=multi -smp "$jobs" -m "$((2 + jobs))G" \
        -nic none -display none -serial stdio -monitor none -no-reboot \
        -kernel "$machine/vmlinuz" -initrd "$machine/initramfs.cpio" \
        -append "console=ttyS0 quiet loglevel=1 panic=-1 mitigations=off KESTROVANE_JOBS=$jobs" \
        -virtfs local,path=/usr,mount_tag=usr,security_model=none,multidevs=remap,readonly=on \
        -virtfs local,path=/etc,mount_tag=etc,security_model=none,multidevs=remap,readonly=on \
        -virtfs "local,path=$1,mount_tag=job,security_model=none" </dev/null | stdbuf -oL tr -d '\r' >&2
}

# with_selection LIST: each program of the file, with the filter for its tests in tests/emulated.txt.
with_selection() {
    awk 'NR == FNR { if ($1 ~ /\.exe$/) filter[$1] = filter[$1] $2 ":"; next } { print $1, filter[$1] }' \
        tests/emulated.txt "$1"
}

# run_win32_tests all|win32 LOGS [FILTER]: the system tests, on the package as it ships.
run_win32_tests() {
    local suite=$1 logs=$2 filter=${3:-} job=$root/build/job
    install_packages wine32:i386
    tools/package win32
    build win32 suite-system

    rm -rf "$job"
    mkdir -p "$job/logs" "$job/tools"
    cp -r build/dist/win32 "$job/bin"
    cp build/win32/suites/system "$job/programs"
    xargs -a "$job/programs" -I{} i686-w64-mingw32-strip -o "$job/bin/{}" "build/win32/bin/{}"

    say "Running the system tests (32 bit)"
    if [[ -z ${KESTROVANE_EMULATE:-} ]] && WINELOADER=$wine_programs/wine wine --version >/dev/null 2>&1; then
        run_programs 32 "$job/bin" "$job/programs" "$logs" "$filter"
        return
    fi
    if [[ $suite == all && -z $filter ]]; then
        say "Of the views' tests, only those of tests/emulated.txt; ./test win32 runs them all"
        with_selection build/win32/suites/system >"$job/programs"
    fi
    cp -r tools/lib "$job/tools"
    # The desktop probe's, which the machine builds.
    cp --parents rig/common/Wrapper.h "$job"
    cat >"$job/run" <<END
source /job/tools/lib/common.sh || exit 1
source tools/lib/wine.sh
source tools/lib/tests.sh
export KESTROVANE_SLOWDOWN=10
prefixes=/tmp run_programs 32 /job/bin /job/programs /job/logs ${filter@Q}
touch /job/finished
END
    run_in_machine "$job"
    [[ -f $job/finished ]] || die "the emulated machine did not finish its tests"
    cp "$job"/logs/* "$logs"
}
