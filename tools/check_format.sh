#!/usr/bin/env bash
# The tree stays as .clang-format lays it out: lists every C++ file clang-format 14 would
# change and fails if there is any. `tools/check_format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format-14 -i "${files[@]}"
    exit 0
fi
if ! report=$(clang-format-14 --dry-run --Werror "${files[@]}" 2>&1); then
    echo "not formatted (tools/check_format.sh --fix formats them):" >&2
    grep -oE '^[^:]+\.(h|cpp):' <<<"$report" | sort -u | tr -d : | sed 's/^/  /' >&2
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format lays them out"
