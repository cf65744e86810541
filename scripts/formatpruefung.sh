#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says;
# lists the files that are not and fails. `clang-format -i <file>` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t dateien < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if ! clang-format --dry-run -Werror "${dateien[@]}" 2>/tmp/tarimon-format.$$; then
  echo "Nicht nach .clang-format formatiert (clang-format -i <Datei> behebt es):" >&2
  grep -o '^[^:]*:' /tmp/tarimon-format.$$ | sort -u | sed 's/:$//; s/^/  /' >&2
  rm -f /tmp/tarimon-format.$$
  exit 1
fi
rm -f /tmp/tarimon-format.$$
