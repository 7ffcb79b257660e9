#!/usr/bin/env bash
# Static analysis of the project's own sources; any finding fails.
#   - shellcheck at the warning level over every shell script (the .sh files and those whose
#     first line runs a shell), with the settings of .shellcheckrc;
#   - clang-format: every source as .clang-format lays it out (hand-aligned tables sit between
#     "clang-format off" and "clang-format on");
#   - clang-tidy with the checks of .clang-tidy, over every source of the native build's
#     compilation database, and over the Windows-only sources with the MinGW target;
#   - cppcheck over the same two databases.
#
#   lint.sh [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR]]   (default build/linux, build/windows)
#
# A Windows build dir that does not exist is left out with a note; a tool that is not installed
# fails its step once, named, rather than every file it would have read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux_build=$(realpath -m "${1:-$root/build/linux}")
windows_build=$(realpath -m "${2:-$root/build/windows}")
jobs=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$linux_build/compile_commands.json" ] ||
    { echo "lint: no $linux_build/compile_commands.json; configure the linux preset first" >&2; exit 2; }

# The project's own sources in a compilation database: generated files and GoogleTest are not.
own_sources() {  # database [path regex to keep]
    python3 - "$1" "$root" "${2:-.}" <<'EOF'
import json, re, sys
database, root, keep = sys.argv[1], sys.argv[2] + "/", re.compile(sys.argv[3])
files = {e["file"] for e in json.load(open(database))}
for f in sorted(files):
    if f.startswith(root) and not f.startswith(root + "build/") and keep.search(f[len(root):]):
        print(f)
EOF
}

status=0
run() {  # label, tool, command...: remembers a failure and goes on, so one run shows every finding
    echo "== $1"
    if ! command -v "$2" >/dev/null; then
        echo "lint: $2 is not installed (scripts/install-deps.sh installs the tools)"
        status=1
        return 0
    fi
    shift 2
    "$@" || status=1
}

# Every shell script of the repository, NUL-separated, relative to its root.
shell_scripts() {
    local file
    while IFS= read -r -d '' file; do
        file=${file#./}
        case $file in
            *.sh) ;;
            *) head -c 128 "$root/$file" | head -n 1 | grep -qE '^#!(/usr)?/bin/(env )?(ba|da)?sh( |$)' || continue ;;
        esac
        printf '%s\0' "$file"
    done < <(cd "$root" && find . \( -path ./build -o -path ./.git -o -path ./node_modules \) -prune \
                 -o -type f -print0)
}
shellchecking() {
    (cd "$root" && shell_scripts | xargs -0 shellcheck --severity=warning)
}
run "shellcheck ($(shell_scripts | tr -cd '\0' | wc -c) scripts)" shellcheck shellchecking

tidy() {  # database, extra clang-tidy args..., -- files...
    local database=$1
    shift
    local args=()
    while [ "$1" != -- ]; do args+=("$1"); shift; done
    shift
    [ $# -gt 0 ] || return 0
    # Only the findings: clang-tidy's own totals say nothing more.
    local rc=0
    printf '%s\0' "$@" | xargs -0 -P "$jobs" -n 1 clang-tidy -quiet -p "$database" "${args[@]}" \
        >"$work/tidy.out" 2>&1 || rc=$?
    grep -Ev '^[0-9]+ (warning|error)s? (and [0-9]+ errors? )?generated\.$' "$work/tidy.out" || true
    return "$rc"
}

# The files that differ from their formatted selves, each with what would change.
formatting() {
    local file rc=0
    while IFS= read -r -d '' file; do
        file=$root/${file#./}
        if ! clang-format --dry-run -Werror "$file" 2>/dev/null; then
            echo "$file: not as .clang-format lays it out:"
            clang-format "$file" | diff -u "$file" - | sed -n '3,40p'
            rc=1
        fi
    done < <(cd "$root" && find . \( -path ./build -o -path ./.git -o -path ./node_modules \) -prune \
                 -o \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print0)
    return "$rc"
}
run "clang-format" clang-format formatting

mapfile -t linux_files < <(own_sources "$linux_build/compile_commands.json")
run "clang-tidy: native build (${#linux_files[@]} files)" clang-tidy tidy "$linux_build" -- "${linux_files[@]}"

windows_files=()
if [ -f "$windows_build/compile_commands.json" ]; then
    mapfile -t windows_files < <(own_sources "$windows_build/compile_commands.json" \
                                             '^(platform/win32/|app/main_win32|tests/backends/win32/)')
    # clang does not find the MinGW C++ headers by itself: take them from the cross compiler.
    mingw_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
    while read -r dir; do
        mingw_args+=("--extra-arg=-isystem$dir")
    done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
             sed -n '/#include <...> search starts here:/,/End of search list./p' | grep 'c++')
    run "clang-tidy: Windows sources (${#windows_files[@]} files)" clang-tidy \
        tidy "$windows_build" "${mingw_args[@]}" -- "${windows_files[@]}"
else
    echo "== no $windows_build/compile_commands.json: Windows sources not checked"
fi

# cppcheck cannot read identifiers outside ASCII: it checks a copy of the sources in which the
# bracket pair's name is spelled in ASCII, and reports with the real paths.
cppcheck_copy() {  # database -> database of the copy
    local database=$1 copy=$work/src
    if [ ! -d "$copy" ]; then
        mkdir -p "$copy"
        (cd "$root" && find . -path ./build -prune -o -path ./.git -prune -o \
            \( -name '*.cpp' -o -name '*.hpp' \) -print | tar -cf - -T -) | tar -C "$copy" -xf -
        grep -rl '括号' "$copy" | xargs -r sed -i 's/括号/bracket_pair_/g'
    fi
    python3 - "$database" "$root" "$copy" <<'EOF'
import json, re, sys
database, root, copy = sys.argv[1:]
own = re.compile(re.escape(root) + r"(?=/|\s|$)(?!/build/)")
entries = json.load(open(database))
for e in entries:
    for key in ("file", "command"):
        if key in e:
            e[key] = own.sub(copy, e[key])
print(json.dumps(entries))
EOF
}

cppcheck_db() {  # label, database, platform library, files...
    local label=$1 database=$2 library=$3
    shift 3
    [ $# -gt 0 ] || return 0
    cppcheck_copy "$database" >"$work/$label.json"
    local filters=()
    for f in "$@"; do filters+=("--file-filter=$work/src/${f#"$root"/}"); done
    cppcheck --project="$work/$label.json" "${filters[@]}" --std=c++20 --quiet -j "$jobs" \
        --enable=warning,style,performance,portability --library="$library" \
        --library=googletest --inline-suppr --error-exitcode=1 \
        --suppressions-list="$root/.cppcheck-suppressions" \
        --template='{file}:{line}: {severity}: {message} [{id}]' 2>&1 |
        sed "s#$work/src/#$root/#g"
    return "${PIPESTATUS[0]}"
}

run "cppcheck: native build" cppcheck cppcheck_db linux "$linux_build/compile_commands.json" posix \
    "${linux_files[@]}"
if [ ${#windows_files[@]} -gt 0 ]; then
    run "cppcheck: Windows sources" cppcheck cppcheck_db windows "$windows_build/compile_commands.json" \
        windows "${windows_files[@]}"
fi

[ "$status" -eq 0 ] && echo "lint: clean" || echo "lint: findings above"
exit "$status"
