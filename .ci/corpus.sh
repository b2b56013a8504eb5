# The art that CI's corpus steps (the fuzz seeds and the stress run) read. Sourced, not run.
#
#   ci_corpus REPO_ROOT    sets $corpus and says in one line which art it is
#
# The folder of art that ZUX_CORPUS names, where it is set; elsewhere, on a contributor's
# fresh clone, the project's own art fixtures, gathered into a temporary folder.
ci_corpus() {
  local root=$1
  if [ -n "${ZUX_CORPUS:-}" ]; then
    [ -d "$ZUX_CORPUS" ] || { echo "corpus: ZUX_CORPUS names no folder: $ZUX_CORPUS" >&2; exit 1; }
    corpus=$(cd "$ZUX_CORPUS" && pwd)
    echo "corpus: $corpus ($(find "$corpus" -maxdepth 1 -type f | wc -l) files)"
    return
  fi
  corpus=$(mktemp -d)
  local file case
  for file in "$root"/art/tests/fixtures/* "$root"/fuzz/seeds/* "$root"/web/fixtures/*; do
    cp "$file" "$corpus/$(basename "${file%.*}").ans"
  done
  for file in "$root"/tests/golden/cases/*/in/*; do
    [ -f "$file" ] || continue
    case=$(basename "$(dirname "$(dirname "$file")")")
    cp "$file" "$corpus/golden-$case-$(basename "${file%.*}").ans"
  done
  local count
  count=$(find "$corpus" -type f | wc -l)
  echo "corpus: no ZUX_CORPUS; the project's own $count art fixtures stand in"
}
