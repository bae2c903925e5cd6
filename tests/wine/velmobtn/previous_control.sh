#!/usr/bin/env bash
# The control as it was before version 1.1 (the commit before that work), built once in the build
# tree from the repository's history, for the tests of forms moving between the two versions.
#   previous_control.sh SOURCE_DIR OUT_DIR TOOLCHAIN_FILE_NAME
# Without the repository's history (a source archive) the tests that need it are skipped (77).
set -euo pipefail
src=$1
out=$2
toolchain=$3
commit=a237781
if [ -f "$out/build/bin/VelmoBtn.ocx" ]; then
  exit 0
fi
if ! git -C "$src" cat-file -e "$commit^{commit}" 2>/dev/null; then
  echo "previous-control: commit $commit is not in $src; skipped"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out/source"
git -C "$src" archive "$commit" | tar -x -C "$out/source"
# Its configuration looks for the default font's stroke data: the current tree's serves.
ln -sfn "$src/glyphmill/fontgen/npm/node_modules" "$out/source/glyphmill/fontgen/npm/node_modules"
cmake -S "$out/source" -B "$out/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$out/source/cmake/$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$out/build" -j2 --target VelmoBtn
