#!/bin/sh
# docs/data-file.md is, byte for byte, what ortwal-docs makes from the key
# tables; with ORTWAL_UPDATE_DOCS=1 it is rewritten instead.
# Usage: data_file_doc_test.sh ORTWAL_DOCS DOC MADE_COPY
set -u
tool=$1
doc=$2
made=$3
"$tool" data-file >"$made" || { echo "FAIL: ortwal-docs data-file failed"; exit 1; }
if [ "${ORTWAL_UPDATE_DOCS:-}" = 1 ]; then
  cp "$made" "$doc" && echo "rewrote $doc"
  exit $?
fi
if ! cmp -s "$made" "$doc"; then
  echo "FAIL: $doc is not what the key tables give (made: $made)"
  diff -u "$doc" "$made" | head -60
  echo "Regenerate it: ORTWAL_UPDATE_DOCS=1 ctest -R data_file_doc in the build directory; review the diff and commit it"
  exit 1
fi
echo "docs/data-file.md follows the key tables"
