#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a bounded time, after
# replaying its saved inputs (fuzz/regressions/<name>/ and fuzz/corpus/<name>/).
# New interesting inputs collect in BUILD_DIR/fuzz/findings/<name>/ (kept between
# runs, never in the source tree); a crashing input is written to
# BUILD_DIR/fuzz/artifacts/<name>/ and makes the run fail.
# Usage: tools/run-fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
#   SECONDS_PER_TARGET 0 only replays the saved inputs. Extra libFuzzer
#   options in FUZZ_ARGS (e.g. FUZZ_ARGS="-max_len=65536"). FUZZ_KEEP_GOING=1
#   goes on fuzzing past a crash (a known bug not fixed yet), collecting every
#   crashing input; the run still fails when there is one.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: tools/run-fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}"
seconds="${2:-30}"
shift 2 2>/dev/null || shift $#

if [[ ! "$seconds" =~ ^[0-9]+$ ]]; then
  echo "run-fuzz: seconds must be a whole number, got '$seconds'" >&2
  exit 2
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null \
                         | sed 's|.*/fuzz_||' | sort)
fi
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "run-fuzz: no fuzz targets in $build/fuzz (configure with CC=clang CXX=clang++ -DKNIFELINE_FUZZ=ON)" >&2
  exit 1
fi

# Any sanitizer report is a crash; leaks count too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

failed=()
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  if [[ ! -x "$exe" ]]; then
    echo "run-fuzz: no target $t ($exe)" >&2
    failed+=("$t")
    continue
  fi
  work="$build/fuzz/findings/$t"
  artifacts="$build/fuzz/artifacts/$t"
  log="$build/fuzz/$t.log"
  replay_log="$build/fuzz/$t.replay.log"
  mkdir -p "$work" "$artifacts"
  crashes_before="$(find "$artifacts" -type f | wc -l)"

  # Saved inputs first, one run each: a known bad input is reported by name.
  mapfile -t saved < <(find "$root/fuzz/regressions/$t" "$root/fuzz/corpus/$t" -type f ! -name '.*' 2>/dev/null | sort)
  if [[ ${#saved[@]} -gt 0 ]]; then
    if ! "$exe" -runs=1 "${saved[@]}" >"$replay_log" 2>&1; then
      bad="$(grep -o 'Running: .*' "$replay_log" | tail -n 1 | sed 's/^Running: //')"
      echo "run-fuzz: $t: saved input fails: ${bad:-see $replay_log}"
      grep -E 'fuzz check failed|ERROR: (Address|Leak)Sanitizer|runtime error' "$replay_log" | head -n 3 | sed 's/^/  /'
      failed+=("$t")
    fi
  fi
  if [[ "$seconds" -eq 0 ]]; then
    [[ " ${failed[*]} " == *" $t "* ]] || echo "run-fuzz: $t: ${#saved[@]} saved inputs replayed"
    continue
  fi

  keep=()
  [[ "${FUZZ_KEEP_GOING:-0}" != 0 ]] && keep=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  # shellcheck disable=SC2086 # FUZZ_ARGS is a list of options on purpose.
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${keep[@]}" \
    -artifact_prefix="$artifacts/" ${FUZZ_ARGS:-} "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1
  status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')"
  rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')"
  # The fork mode prints no final stats, only progress lines.
  [[ -z "$runs" ]] && runs="$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')"
  [[ -z "$rate" ]] && rate="$(grep -o 'exec/s: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$')"
  size="$(find "$work" -type f | wc -l)"
  crashes=$(( $(find "$artifacts" -type f | wc -l) - crashes_before ))
  if [[ $status -ne 0 || $crashes -gt 0 ]]; then
    crash="$(grep -o "Test unit written to .*" "$log" | tail -n 1 | sed 's/^Test unit written to //')"
    echo "run-fuzz: $t: CRASH after ${runs:-?} runs ($crashes new crashing inputs in $artifacts): ${crash:-see $log}"
    grep -E 'fuzz check failed|ERROR: (Address|Leak)Sanitizer|runtime error' "$log" | sort | uniq -c | sort -rn | head -n 5 | sed 's/^/  /'
    echo "  copy the input into fuzz/regressions/$t/ once understood; full log: $log"
    [[ " ${failed[*]} " == *" $t "* ]] || failed+=("$t")
  else
    echo "run-fuzz: $t: ${seconds} s, ${runs:-?} runs, ${rate:-?} exec/s, $size inputs in $work"
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "run-fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-fuzz: ${#targets[@]} targets ran clean"
