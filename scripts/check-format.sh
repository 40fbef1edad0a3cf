#!/usr/bin/env bash
# House style: every C++ file of src/, tests/ and bench/ reads as clang-format writes it with the repo's
# .clang-format. Changes nothing; lists each file and line that differs and fails if there is any.
# To apply the style: bash scripts/check-format.sh --apply
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "error: clang-format is not installed; run scripts/install-deps.sh" >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ "${1:-}" = "--apply" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above differ from the house style; apply it with: bash scripts/check-format.sh --apply" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow the house style"
