#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of
# it (.clang-format). The font table is generated (tools/make_font_table.py)
# and stays as the generator writes it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.cpp' | grep -zv '^src/platform/bitmap_font_data\.cpp$' |
  xargs -0 clang-format --dry-run -Werror
echo "Every C++ file is formatted."
