# clang-tidy over the project's own sources, with the database of the 64-bit test build. Needs common.sh.

# The first release whose clang reads all of the compiler's C++20 library.
llvm=/usr/lib/llvm-16/bin

# clang parses what the MinGW compiler parses: its target, the posix variant's C++ library and the MinGW headers, and
# its own built-in headers in place of the compiler's. What only the compiler and the assembler take is left out.
tidy_database() {
    local database=build/check/compile_commands.json folder=build/tidy headers
    say "Preparing clang-tidy's database"
    [[ -f $database ]] || configure check
    # The interfaces' headers are made by widl. Building them through ninja would build every library first.
    headers=$(ninja -C build/check -t targets all | grep -oP '^/.*/generated/.*\.h(?=:)')
    for header in $headers; do
        [[ -f $header ]] || ninja -C build/check -t commands -s "$header" | lock_build_folder check sh
    done
    local cxx=/usr/lib/gcc/x86_64-w64-mingw32/12-posix/include/c++ builtin=$($llvm/clang++ -print-resource-dir)/include
    local flags="--target=x86_64-w64-mingw32 -nostdinc -isystem $cxx -isystem $cxx/x86_64-w64-mingw32"
    flags+=" -isystem $cxx/backward -isystem $builtin -isystem /usr/x86_64-w64-mingw32/include"
    # The precompiled headers are read as plain headers, from a folder without gcc's compiled ones.
    rm -rf "$folder"
    mkdir -p "$folder"
    for header in $(find build/check -path '*/CMakeFiles/*.dir/cmake_pch.hxx'); do
        cp "$header" "$folder/$(basename "${header%.dir/*}").hxx"
    done
    jq --arg root "$root/" --arg flags "$flags" --arg folder "$root/$folder/" '[
        .[] | select(.file | startswith($root) and (startswith($root + "build/") | not) and endswith(".cpp")) |
        .command |= (sub("^\\S+"; "clang++ " + $flags) |
            gsub(" (-Werror|-Winvalid-pch|-fsanitize\\S*|-fno-sanitize\\S*|-Wa,\\S*)(?= )"; "") |
            gsub("-include \\S*/(?<name>[^/ ]+)\\.dir/cmake_pch\\.hxx"; "-include " + $folder + .name + ".hxx"))
    ]' "$database" >"$folder/compile_commands.json"
    # And compiled by clang once, with the flags of a file that uses them: clang takes a NAME.pch beside the header.
    local command
    for header in "$folder"/*.hxx; do
        command=$(jq -r --arg header "$root/$header" \
            'first(.[].command | select(contains("-include " + $header + " ")))' "$folder/compile_commands.json")
        $llvm/clang++ $(sed -E 's/^clang\+\+ //; s/ -include \S+//; s/ -o \S+ -c \S+$//' <<<"$command") \
            -Wno-pragma-system-header-outside-header -x c++-header "$header" -o "$header.pch"
    done
}

# tidy [FILE...]: every source file of the database by default. Prints each finding once, and fails if there is one.
tidy() {
    tidy_database
    local folders=$(ls -d */ | grep -vxE 'build/|cmake/|data/|docs/|tools/' | tr -d / | paste -sd '|')
    (($#)) || set -- $(jq -r '.[].file' build/tidy/compile_commands.json | sort -u)
    say "Running clang-tidy over $# files"
    # xargs would stop at the first crash, and leave the files after it unchecked.
    printf '%s\n' "$@" | xargs -P "$jobs" -n 8 sh -c '"$0" "$@" 2>/dev/null || [ $? -lt 126 ] || echo "$*: crashed"' \
        $llvm/clang-tidy -p build/tidy --quiet --header-filter="^$root/($folders)/" |
        { grep -E '^/.*: (warning|error):|: crashed$' || true; } | sort -u | sed "s|$root/||g" | tee build/tidy/findings
    [[ ! -s build/tidy/findings ]]
}
