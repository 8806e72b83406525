# awk -f layers.awk tools/layers.txt SOURCE...: prints each include that goes against the layers, and fails if any does.

function layer_of(path) {
    while (sub("/?[^/]*$", "", path) && path != "")
        if (path in below) return path
    return ""
}

function may_include(layer, wanted,    names, i) {
    if (layer == wanted) return 1
    for (i = split(below[layer], names); i > 0; --i)
        if (may_include(names[i], wanted)) return 1
    return 0
}

function is_under(path, folder) {
    return path == folder || index(path, folder "/") == 1
}

# Whether the file may include the system's own headers: it may, unless it lies in a folder that names who may.
function may_include_system(path,    folder, names, i) {
    for (folder in system_users)
        if (is_under(path, folder)) {
            for (i = split(system_users[folder], names); i > 0; --i)
                if (is_under(path, names[i])) return 1
            return 0
        }
    return 1
}

FNR == NR {
    if ($2 == "<system>:") system_users[$1] = substr($0, index($0, ":") + 1)
    else if (/^[^#].*:/) below[substr($1, 1, length($1) - 1)] = substr($0, length($1) + 1)
    next
}

/^#include "/ {
    split($0, quoted, "\"")
    layer = layer_of(FILENAME)
    if (layer == "" || !may_include(layer, layer_of(quoted[2]))) {
        print FILENAME ":" FNR ": may not include " quoted[2]
        failed = 1
    }
}

# A header of the system, or of a C library, has a name that ends in .h; those of C++ have none.
/^#include <[^>]*\.h>/ && !may_include_system(FILENAME) {
    print FILENAME ":" FNR ": may not include " $2 " (the system is platform/'s business)"
    failed = 1
}

END { exit failed }
