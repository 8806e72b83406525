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

FNR == NR {
    if (/^[^#].*:/) below[substr($1, 1, length($1) - 1)] = substr($0, length($1) + 1)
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

END { exit failed }
