# Checks of the sources and of the package. They write their results as the test programs do. check_sources also
# runs the scripts' own checks, which script-checks.sh holds.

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

# The threading runtime that the servers share, beside them.
threading_runtime=KestrovaneThreads.dll

# needs_only IMAGE'S-HEADERS NAMES: the image is 32-bit and needs only the system's DLLs and those named.
needs_only() {
    local system='advapi32|comctl32|comdlg32|gdi32|gdiplus|imm32|kernel32|msimg32|msvcrt|ole32|oleaut32|shell32'
    system+='|shlwapi|user32|uxtheme|version'
    grep -q '^Magic.*(PE32)$' <<<"$1" || { echo "not a PE32 image"; return 1; }
    ! grep 'DLL Name:' <<<"$1" | grep -viE ": ($system$2)\.dll$"
}

# A server must have the four undecorated entry points, and need nothing that Windows lacks but our threading runtime.
is_shippable() {
    local headers=$(i686-w64-mingw32-objdump -p "$1") entry
    for entry in DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer; do
        grep -q "\] $entry\$" <<<"$headers" || { echo "$entry is not exported"; return 1; }
    done
    needs_only "$headers" "|${threading_runtime%.dll}"
}

# The threading runtime serves the threads' functions and needs only Windows. It is no server, so nothing registers it.
is_shippable_runtime() {
    local headers=$(i686-w64-mingw32-objdump -p "$1") entry
    for entry in pthread_mutex_lock pthread_once pthread_key_create; do
        grep -q "\] $entry\$" <<<"$headers" || { echo "$entry is not exported"; return 1; }
    done
    ! grep -E '\] Dll(Register|Unregister)Server$' <<<"$headers" && needs_only "$headers" ''
}

# A help file must know every view by its id.
has_help_for_every_view() {
    # The tool writes its lists beside the file.
    local copy=$root/build/help-contexts
    cp "$1" "$copy.chm" && chmls extractalias "$copy.chm" &>/dev/null || return
    ! grep -ohP '= \K\d+(?=;)' $(sources | grep 'ViewIds\.h$') |
        grep -vxFf <(awk '$1 == "#define" { print $3 + 0 }' "$copy.h")
}

# check_sources LOGS: LOGS holds the logs of a run of the tests.
check_sources() {
    check Sources.AreFormatted is_formatted
    check Sources.KeepToTheirLayers keeps_to_layers
    check Sources.HaveAnEnglishTextForEveryKey has_english_texts
    check Sources.UseOnlyPortableQueries uses_only_portable_queries
    check Runner.StartsWineWithoutRandomAddresses starts_wine_without_random_addresses
    check Runner.RunsScriptsUnrandomizedFromTheirStart runs_scripts_unrandomized_from_their_start
    check Runner.StopsEveryScriptAtItsFirstLineWithoutItsTree stops_at_its_first_line_without_its_tree
    check Runner.StartsProgramsWithItsOwnMarkAlone starts_programs_with_its_own_mark_alone
    check Runner.StopsWhereMktempFails stops_where_mktemp_fails
    check Runner.SaysHowProgramsEnded runner_says_how_programs_ended
    check Runner.HearsTheEntryOfEveryProgram entry_says_it_ran "$1"
    check Installer.TakesTurnsSafely installer_takes_turns_safely
}

check_package() {
    local server line
    for server in build/dist/win32/*.dll; do
        # The library of icons holds no code, and the threading runtime is no server.
        [[ $server != */HelmsgateResources* && $server != */$threading_runtime ]] || continue
        check "Package.IsShippable/${server##*/}" is_shippable "$server"
    done
    check "Package.IsShippable/$threading_runtime" is_shippable_runtime "build/dist/win32/$threading_runtime"
    check "Package.HoldsTheThreadingRuntime/win64" test -f "build/dist/win64/$threading_runtime"
    for line in RVA RVB JWA JWB; do
        check "Package.HasHelpForEveryView/$line" has_help_for_every_view \
            "build/dist/win32/KestrovaneProfibus_$line.chm"
    done
}
