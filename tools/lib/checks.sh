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

# The runner must tell a program's failure from its log's, and say how far a program that ended outside its tests had
# come: a failure that leaves an empty log is otherwise a riddle.
runner_says_how_programs_ended() {
    local folder status=0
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
        "$folder/gone/log: its log could not be written" 'not even that could be noted in it' || status=1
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
        echo "Two programs started as Wine's are began their heaps at ${heaps[0]} and ${heaps[1]}, so about one in a" \
            "few thousand ends before its entry runs; here the kernel may refuse to start programs unrandomized"
        return 1
    }
}

check_sources() {
    check Sources.AreFormatted is_formatted
    check Sources.KeepToTheirLayers keeps_to_layers
    check Sources.HaveAnEnglishTextForEveryKey has_english_texts
    check Sources.UseOnlyPortableQueries uses_only_portable_queries
    check Runner.StartsWineWithoutRandomAddresses starts_wine_without_random_addresses
    check Runner.SaysHowProgramsEnded runner_says_how_programs_ended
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
