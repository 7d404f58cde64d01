#!/usr/bin/env bash
# Runs every benchmark binary (*Bench) of BUILD_DIR/bench one after the other
# and prints their tables, runs the knife frames again as medians of
# interleaved repetitions, then measures the game itself (the twenty-level
# bot run, start-up to the first frame headless and in a window where one can
# be opened, peak memory: the resident set, and the heap counted at the
# allocator by preloading bench/preload/HeapReport), counts instructions with
# callgrind where valgrind is installed, measures the browser build
# (tools/web/figures.sh: download sizes, wasm against native, first frames and
# frames in headless chromium), and ends with ONE summary table: every figure
# with the command that reproduces it. Exits non-zero when a benchmark fails.
#
# Usage: tools/run-benchmarks.sh [BUILD_DIR] [benchmark options...]
# Environment:
#   KNIFELINE_CALLGRIND  0: no instruction counts; 1 (default): the typical
#                        frame and the start-up; all: also 1 000 knives and the
#                        bot run (several minutes)
#   KNIFELINE_LOAD_FRAMES  frames of the load run (LoadBench, 10 000)
#   KNIFELINE_XVFB=0     no virtual display for the windowed figures
#   KNIFELINE_WEB_DIR    the browser build's folder (default build-web)
#   KNIFELINE_DRAW_ROUNDS  rounds of the drawn-frame figure (5)
# The benchmarks' JSON results and the summary (summary.tsv) are kept in
# BUILD_DIR/bench-results.
set -uo pipefail

if [[ "${1:-}" == "--windowed-figures" ]]; then
  windowed_only=1
  shift
else
  windowed_only=0
fi

build="${1:-build}"
shift || true
build="${build%/}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
results="$build/bench-results"
summary="$results/summary.tsv"
app="$build/knifeline"

work="$(mktemp -d "${TMPDIR:-/tmp}/knifeline-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
printf '0 quit\n' >"$work/quit.txt"

# row FIGURE VALUE COMMAND: one line of the summary table.
row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$summary"; }

now_ns() { date +%s%N; }

# median of the numbers on stdin
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

have_time() { [[ -x /usr/bin/time ]]; }

# frames_of LOG: the frame count of "[App] Stopped after N frames."
frames_of() { sed -n 's/.*\[App\] Stopped after \([0-9]*\) frames\..*/\1/p' "$1" | tail -n 1; }

# Start-up to the first frame: the process runs one frame (a script that
# quits at once) and exits; the median of RUNS wall times, in ms.
STARTUP_RUNS=7
startup_ms() {
  local i t0 t1
  for ((i = 0; i < STARTUP_RUNS; i++)); do
    rm -f "$work/startup.json" "$work/startup.json.bak"
    t0=$(now_ns)
    "$app" "$@" --prefs "$work/startup.json" --script "$work/quit.txt" >"$work/startup.out" 2>"$work/startup.err"
    t1=$(now_ns)
    awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.1f\n", ns / 1e6 }'
  done | median
}

# max_rss_mb LOG: the peak resident set of a /usr/bin/time -v report, in MB.
max_rss_mb() { awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$1"; }

# The allocation counter to preload into the game: it reports the peak of the heap's live blocks at exit.
heapreport="$build/bench/libheapreport.so"
# heap_peak_mb LOG: that peak, in MB.
heap_peak_mb() { sed -n 's/^\[HeapReport\] peak \([0-9]*\) bytes.*/\1/p' "$1" | tail -n 1 | awk '{ printf "%.1f", $1 / 1048576 }'; }
# memory_row FIGURE LOG COMMAND: the heap's peak beside the resident set's, from one run.
memory_row() {
  local heap
  heap="$(heap_peak_mb "$2")"
  [[ -n "$heap" ]] && row "$1" "heap $heap MB at its peak (live blocks), resident set $(max_rss_mb "$2") MB at its peak" "$3"
}

# Repetitions of the knife frames, run interleaved in random order.
KNIFE_REPETITIONS=5

# ---- Windowed figures (run under a display, possibly a virtual one) ----
windowed_figures() {
  local probe="$work/probe.err"
  "$app" --prefs "$work/probe.json" --script "$work/quit.txt" --trace "$work/probe.jsonl" >/dev/null 2>"$probe"
  if grep -q "No display available" "$probe" || ! grep -q "^\[WindowBackend\]" "$probe"; then
    row "windowed: start-up and memory" "not measured: no window could be opened here" "$app --script <quit-at-0>"
    return
  fi
  local gl first ms rss
  gl="$(sed -n 's/^\[WindowBackend\] //p' "$probe" | head -n 1)"
  first="$(grep -o '"frame":1,[^}]*"real":[0-9.e-]*' "$work/probe.jsonl" | head -n 1 | sed 's/.*"real"://')"
  ms="$(startup_ms)"
  row "start-up to first frame, windowed (process start to exit after frame 1, median of $STARTUP_RUNS; $gl)" \
    "$ms ms" "$app --prefs <tmp>/p.json --script <file: '0 quit'>"
  if [[ -n "$first" ]]; then
    row "windowed: world clock at the end of frame 1 (from the trace's real time)" \
      "$(awk -v s="$first" 'BEGIN { printf "%.1f ms", s * 1000 }')" "$app --prefs <tmp>/p.json --script <file: '0 quit'> --trace <tmp>/t.jsonl"
  fi
  if have_time; then
    /usr/bin/time -v "$app" --bot --levels 20 --seed 1 --seconds 20 --prefs "$work/wbot.json" >/dev/null 2>"$work/wbot.err"
    rss="$(max_rss_mb "$work/wbot.err")"
    row "peak memory, windowed bot play for 20 s (max RSS)" "$rss MB" \
      "/usr/bin/time -v $app --bot --levels 20 --seed 1 --seconds 20 --prefs <tmp>/p.json"
    if [[ -f "$heapreport" ]]; then
      rm -f "$work/wbot.json" "$work/wbot.json.bak"
      /usr/bin/time -v env LD_PRELOAD="$heapreport" "$app" --bot --levels 20 --seed 1 --seconds 20 \
        --prefs "$work/wbot.json" >/dev/null 2>"$work/wheap.err"
      memory_row "heap beside resident set, windowed bot play for 20 s (the software GL driver's memory is mostly outside the heap)" \
        "$work/wheap.err" "/usr/bin/time -v env LD_PRELOAD=$heapreport $app --bot --levels 20 --seed 1 --seconds 20 --prefs <tmp>/p.json"
    fi
  fi
}

if [[ $windowed_only -eq 1 ]]; then
  windowed_figures
  exit 0
fi

mkdir -p "$results"
: >"$summary"

# The tween figure: our manager against the distribution's tweening library
# on the same 10 000 floats, by the medians of interleaved repetitions (the
# two alternate, so a busy moment of a shared machine weighs on both), with
# the plain loop that does the same work as the floor.
TWEEN_REPETITIONS=9
tween_ratio() {
  local bench="$build/bench/TweenBench" json="$results/TweenRatio.json" medians
  [[ -x "$bench" ]] || return 0
  local filter='^BM_(TweenManager|Tweeny|PlainLoop)_Floats$'
  local args=(--benchmark_filter="$filter" --benchmark_repetitions=$TWEEN_REPETITIONS
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
  "$bench" "${args[@]}" --benchmark_out="$json" --benchmark_out_format=json >/dev/null 2>&1 || return 0
  medians="$(jq -r '[.benchmarks[] | select(.aggregate_name == "median") | {(.run_name): .real_time}] | add
    | "\(.BM_TweenManager_Floats // "")|\(.BM_Tweeny_Floats // "")|\(.BM_PlainLoop_Floats // "")"' "$json")"
  IFS="|" read -r ours theirs plain <<<"$medians"
  [[ -n "$ours" && -n "$theirs" ]] || return 0
  row "tweens: 10 000 floats a step, ours against the distribution's tweening library (medians of $TWEEN_REPETITIONS interleaved repetitions)" \
    "$(awk -v a="$ours" -v b="$theirs" -v c="$plain" 'BEGIN { printf "%.4g us vs %.4g us a step: ours take %.2fx its time (the plain loop: %.4g us)", a, b, a / b, c }')" \
    "$bench --benchmark_filter='$filter' ${args[*]:1}"
}

# ---- Benchmarks ----
mapfile -t benches < <(find "$build/bench" -maxdepth 1 -type f -name '*Bench' -perm -u+x 2>/dev/null | sort)

if [[ ${#benches[@]} -eq 0 ]]; then
  echo "run-benchmarks: no benchmark binaries in $build/bench (bench/*Bench.cpp builds one each)"
fi

failed=()
for b in "${benches[@]}"; do
  name="$(basename "$b")"
  echo "=== $name ==="
  if ! "$b" "$@" --benchmark_out="$results/$name.json" --benchmark_out_format=json; then
    failed+=("$name")
  fi
  echo
done

# One row per benchmark: its time per iteration and every counter.
if command -v jq >/dev/null 2>&1; then
  for b in "${benches[@]}"; do
    name="$(basename "$b")"
    json="$results/$name.json"
    [[ -s "$json" ]] || continue
    jq -r '
      def fixed: ["name","family_index","per_family_instance_index","run_name","run_type","repetitions",
                  "repetition_index","threads","iterations","real_time","cpu_time","time_unit",
                  "bytes_per_second","items_per_second","label","error_occurred","error_message",
                  "aggregate_name","aggregate_unit"];
      # Fields are split by the unit separator, since empty ones must survive the read.
      .benchmarks[]
      | [.name, (if .error_occurred then "ERROR" else (.real_time | tostring) end), (.time_unit // ""),
         (.error_message // ""),
         (to_entries | map(select(.key as $k | fixed | index($k) | not)) | map("\(.key)=\(.value)") | join(" "))]
      | join("\u001f")' "$json" |
      while IFS=$'\x1f' read -r bench time unit error counters; do
        value="$(awk -v t="$time" -v u="$unit" -v e="$error" -v c="$counters" 'BEGIN {
          if (t == "ERROR") { printf "error: %s", e; exit }
          printf "%.4g %s/iter", t, u
          n = split(c, kv, " ")
          for (i = 1; i <= n; i++) {
            split(kv[i], p, "=")
            if (p[2] == int(p[2]) && p[2] < 1e12) printf "; %s=%d", p[1], p[2]; else printf "; %s=%.4g", p[1], p[2]
          }
        }')"
        row "$name $bench" "$value" "$b --benchmark_filter='^$bench\$'"
      done
  done
  tween_ratio
  sim="$build/bench/SimulationBench"
  sim_json="$results/SimulationBench.json"
  if [[ -s "$sim_json" ]]; then
    jq -r '.benchmarks[] | select(.run_name | startswith("BM_Frame_TypicalLevel")) | select(.error_occurred | not)
      | "\(.heap_calls) \(.iterations) \(.allocs_per_throw) \(.allocs_per_hold)"' "$sim_json" | head -n 1 |
      while read -r calls frames per_throw per_hold; do
        row "heap calls at the allocator, typical level (malloc, calloc, realloc, aligned; whoever calls)" \
          "$(awk -v c="$calls" -v f="$frames" -v t="$per_throw" -v h="$per_hold" 'BEGIN {
            printf "%d in %d flight frames (%.4g a frame); %.4g a throw; %.4g taking the next knife into the hand", c, f, c / f, t, h }')" \
          "$sim --benchmark_filter=TypicalLevel"
      done
  fi
  # The knife frames: medians of interleaved repetitions of each size.
  if [[ -x "$sim" ]]; then
    echo "=== knives in flight, $KNIFE_REPETITIONS interleaved repetitions ==="
    knives=(--benchmark_filter=KnivesInFlight --benchmark_repetitions=$KNIFE_REPETITIONS
      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true)
    knives_json="$results/KnivesInFlight.json"
    "$sim" "${knives[@]}" --benchmark_out="$knives_json" --benchmark_out_format=json >/dev/null 2>&1 ||
      failed+=("SimulationBench ${knives[*]}")
    if [[ -s "$knives_json" ]]; then
      medians="$(jq -r '.benchmarks[] | select(.aggregate_name == "median")
        | "\(.run_name | capture("KnivesInFlight/(?<n>[0-9]+)").n) \(.frame_us_p50) \(.frame_us_p50_per_knife) \(.allocs_per_frame)"' \
        "$knives_json")"
      for n in 1000 3000; do
        line="$(awk -v n=$n '$1 == n' <<<"$medians")"
        [[ -n "$line" ]] && row "frame with $n knives in flight, 200 targets (median frame, median of $KNIFE_REPETITIONS interleaved repetitions)" \
          "$(awk '{ printf "%.3g ms; %.3g heap calls a frame", $2 / 1000, $4 }' <<<"$line")" "$sim ${knives[*]}"
      done
      row "frame cost per knife in flight at 100, 300, 1 000 and 3 000 knives (same runs)" \
        "$(sort -n <<<"$medians" | awk '{ printf "%s%d: %.3g us", (NR > 1 ? "; " : ""), $1, $3 }')" "$sim ${knives[*]}"
    fi
  fi
else
  row "benchmark counters" "not summarised: jq is not installed (tools/debian-packages.txt lists it)" "make deps"
fi

# ---- The drawn frame under software GL: one rasteriser thread, and all ----
# DrawBench's game frame (540 x 1170) in separate processes, alternating one
# rasteriser thread (LP_NUM_THREADS=1) and Mesa's default (one per processor),
# DRAW_ROUNDS times; each process reports its median and 90th percentile
# frame, and the row gives the medians of those.
DRAW_ROUNDS="${KNIFELINE_DRAW_ROUNDS:-5}"
draw="$build/bench/DrawBench"
# draw_frame THREADS: "p50 p90 rasteriser" in ms of one process (THREADS empty: Mesa's default); the
# last is the processor time of Mesa's rasteriser threads a frame.
draw_frame() {
  local out
  if [[ -n "$1" ]]; then
    out="$(LP_NUM_THREADS="$1" SDL_VIDEODRIVER=offscreen "$draw" --benchmark_filter='^BM_DrawGameFrame/' --benchmark_min_time=1 2>/dev/null)"
  else
    out="$(env -u LP_NUM_THREADS SDL_VIDEODRIVER=offscreen "$draw" --benchmark_filter='^BM_DrawGameFrame/' --benchmark_min_time=1 2>/dev/null)"
  fi
  printf '%s %s %s\n' "$(grep -o 'ms_p50=[0-9.]*' <<<"$out" | cut -d= -f2)" \
    "$(grep -o 'ms_p90=[0-9.]*' <<<"$out" | cut -d= -f2)" "$(grep -o 'rasteriserCpuMs=[0-9.]*' <<<"$out" | cut -d= -f2)"
}
if [[ -x "$draw" ]]; then
  echo "=== drawn frame, software GL, one rasteriser thread and all, $DRAW_ROUNDS interleaved rounds ==="
  : >"$work/draw1.txt"
  : >"$work/drawall.txt"
  for ((i = 0; i < DRAW_ROUNDS; i++)); do
    draw_frame 1 >>"$work/draw1.txt"
    draw_frame "" >>"$work/drawall.txt"
  done
  for threads in 1 all; do
    f="$work/draw$threads.txt"
    p50="$(awk 'NF == 3 { print $1 }' "$f" | median)"
    p90="$(awk 'NF == 3 { print $2 }' "$f" | median)"
    rast="$(awk 'NF == 3 { print $3 }' "$f" | median)"
    if [[ "$threads" == 1 ]]; then
      label="1 rasteriser thread"
      cmd="LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen $draw --benchmark_filter=^BM_DrawGameFrame/ --benchmark_min_time=1"
    else
      label="all rasteriser threads (Mesa's default, $(nproc) here)"
      cmd="SDL_VIDEODRIVER=offscreen $draw --benchmark_filter=^BM_DrawGameFrame/ --benchmark_min_time=1"
    fi
    if [[ "$p50" == "nan" ]]; then
      row "drawn game frame 540 x 1170, software GL, $label" "not measured: no GL context here" "$cmd"
    else
      row "drawn game frame 540 x 1170, software GL, $label (median of $DRAW_ROUNDS interleaved runs)" \
        "median $p50 ms, p90 $p90 ms, rasteriser processor time $rast ms a frame" \
        "$cmd   # alternated with the other thread count, $DRAW_ROUNDS rounds"
    fi
  done
fi

# ---- The game itself ----
if [[ -x "$app" ]]; then
  bot=(--headless --no-loader --bot --levels 20 --seed 1 --seconds 900)
  echo "=== knifeline ${bot[*]} ==="
  rm -f "$work/bot.json" "$work/bot.json.bak"
  t0=$(now_ns)
  if have_time; then
    /usr/bin/time -v "$app" "${bot[@]}" --prefs "$work/bot.json" >"$work/bot.out" 2>"$work/bot.err"
  else
    "$app" "${bot[@]}" --prefs "$work/bot.json" >"$work/bot.out" 2>"$work/bot.err"
  fi
  status=$?
  t1=$(now_ns)
  tail -n 1 "$work/bot.out"
  frames="$(frames_of "$work/bot.err")"
  if [[ $status -ne 0 || -z "$frames" ]]; then
    row "headless bot run, twenty levels" "failed (exit $status)" "$app ${bot[*]} --prefs <tmp>/p.json"
    failed+=("knifeline bot run")
  else
    row "headless bot run, twenty levels: wall time" \
      "$(awk -v ns=$((t1 - t0)) -v f="$frames" 'BEGIN { s = ns / 1e9; printf "%.2f s for %d frames (%.0f frames/s, %.0fx real time)", s, f, f / s, f / 60 / s }')" \
      "$app ${bot[*]} --prefs <tmp>/p.json"
    row "headless bot run: outcome" "$(tail -n 1 "$work/bot.out")" "(the same run)"
    if have_time; then
      row "peak memory, headless bot run (max RSS)" "$(max_rss_mb "$work/bot.err") MB" \
        "/usr/bin/time -v $app ${bot[*]} --prefs <tmp>/p.json"
      if [[ -f "$heapreport" ]]; then
        rm -f "$work/bot.json" "$work/bot.json.bak"
        /usr/bin/time -v env LD_PRELOAD="$heapreport" "$app" "${bot[@]}" --prefs "$work/bot.json" >/dev/null 2>"$work/heap.err"
        memory_row "heap beside resident set, headless bot run" "$work/heap.err" \
          "/usr/bin/time -v env LD_PRELOAD=$heapreport $app ${bot[*]} --prefs <tmp>/p.json"
      fi
    fi
  fi

  echo "=== start-up ==="
  row "start-up to first frame, headless, with the loader (process start to exit after frame 1, median of $STARTUP_RUNS)" \
    "$(startup_ms --headless) ms" "$app --headless --prefs <tmp>/p.json --script <file: '0 quit'>"
  row "start-up to first frame, headless, --no-loader (same)" \
    "$(startup_ms --headless --no-loader) ms" "$app --headless --no-loader --prefs <tmp>/p.json --script <file: '0 quit'>"

  if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    windowed_figures
  elif [[ "${KNIFELINE_XVFB:-1}" == "0" ]]; then
    row "windowed figures" "not measured: no display, and KNIFELINE_XVFB=0 turns the virtual one off" "$app"
  elif command -v xvfb-run >/dev/null 2>&1; then
    # The virtual display starts once, outside the timed runs.
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$here/run-benchmarks.sh" --windowed-figures "$build" >/dev/null 2>&1 ||
      row "windowed figures" "not measured: the virtual display did not run" "xvfb-run -a $app"
  else
    row "windowed figures" "not measured: no display and no xvfb-run" "$app"
  fi

  # ---- Instruction counts ----
  mode="${KNIFELINE_CALLGRIND:-1}"
  if [[ "$mode" != "0" ]] && command -v valgrind >/dev/null 2>&1; then
    echo "=== callgrind ==="
    # callgrind_ir OUT: the instructions it collected.
    callgrind_ir() { sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$1" | tail -n 1; }
    cg=(valgrind --tool=callgrind --callgrind-out-file="$work/cg.out")
    sim="$build/bench/SimulationBench"
    if [[ -x "$sim" ]]; then
      KNIFELINE_BENCH_FRAMES=2000 "${cg[@]}" --collect-atstart=no "$sim" \
        --benchmark_filter=TypicalLevel >/dev/null 2>&1
      ir="$(callgrind_ir "$work/cg.out")"
      [[ -n "$ir" ]] && row "instructions per frame, typical level with a knife in flight (callgrind, 2 000 frames)" \
        "$(awk -v i="$ir" 'BEGIN { printf "%.0f instructions", i / 2000 }')" \
        "KNIFELINE_BENCH_FRAMES=2000 valgrind --tool=callgrind --collect-atstart=no $sim --benchmark_filter=TypicalLevel"
      if [[ "$mode" == "all" ]]; then
        for b in KnivesInFlight/1000/ KnivesInFlight/3000/ KnifeStorm; do
          KNIFELINE_BENCH_FRAMES=30 "${cg[@]}" --collect-atstart=no "$sim" \
            --benchmark_filter="$b" >/dev/null 2>&1
          ir="$(callgrind_ir "$work/cg.out")"
          [[ -n "$ir" ]] && row "instructions per frame, $b (callgrind, 30 frames)" \
            "$(awk -v i="$ir" 'BEGIN { printf "%.0f instructions", i / 30 }')" \
            "KNIFELINE_BENCH_FRAMES=30 valgrind --tool=callgrind --collect-atstart=no $sim --benchmark_filter=$b"
        done
      fi
    fi
    if [[ -x "$draw" ]]; then
      # The drawn frame with one rasteriser thread: the calling thread counts only
      # the timed draws; the rasteriser thread, which does nothing else, is
      # counted whole in runs of 10 and 30 frames, and the difference is 20 frames.
      # draw_ir FRAMES [OPTIONS]: "calling rasteriser" totals of one run.
      draw_ir() {
        rm -f "$work"/cgdraw.out*
        KNIFELINE_BENCH_FRAMES="$1" LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen valgrind --tool=callgrind \
          --separate-threads=yes "${@:2}" --callgrind-out-file="$work/cgdraw.out" "$draw" \
          --benchmark_filter='^BM_DrawGameFrame/' >/dev/null 2>&1
        local calling rasteriser=0 f n
        calling="$(callgrind_ir "$work/cgdraw.out-01")"
        for f in "$work"/cgdraw.out-*; do
          [[ "$f" == "$work/cgdraw.out-01" ]] && continue
          n="$(callgrind_ir "$f")"
          ((${n:-0} > rasteriser)) && rasteriser="$n"
        done
        echo "${calling:-0} $rasteriser"
      }
      read -r _ r10 < <(draw_ir 10)
      read -r _ r30 < <(draw_ir 30)
      read -r c20 _ < <(draw_ir 20 --collect-atstart=no)
      if ((r30 > r10 && c20 > 0)); then
        row "instructions per drawn game frame 540 x 1170, software GL, 1 rasteriser thread (callgrind, 20 frames)" \
          "$(awk -v r=$((r30 - r10)) -v c="$c20" 'BEGIN { printf "rasteriser %.0f, calling thread %.0f instructions", r / 20, c / 20 }')" \
          "KNIFELINE_BENCH_FRAMES=N LP_NUM_THREADS=1 SDL_VIDEODRIVER=offscreen valgrind --tool=callgrind --separate-threads=yes [--collect-atstart=no] $draw --benchmark_filter=^BM_DrawGameFrame/   # rasteriser: N=30 less N=10; calling thread: N=20, collecting only the draws"
      fi
    fi
    tw="$build/bench/TweenBench"
    if [[ -x "$tw" ]]; then
      for b in BM_TweenManager_Floats BM_TweenManager_Transforms BM_TweenManager_CanvasFades BM_Tweeny_Floats \
        BM_PlainLoop_Floats; do
        KNIFELINE_BENCH_FRAMES=20 "${cg[@]}" --collect-atstart=no "$tw" --benchmark_filter="^$b/" >/dev/null 2>&1
        ir="$(callgrind_ir "$work/cg.out")"
        [[ -n "$ir" && "$ir" != 0 ]] && row "instructions per tween and step, $b (callgrind, 20 steps of 10 000)" \
          "$(awk -v i="$ir" 'BEGIN { printf "%.0f instructions", i / 200000 }')" \
          "KNIFELINE_BENCH_FRAMES=20 valgrind --tool=callgrind --collect-atstart=no $tw --benchmark_filter='^$b/'"
      done
    fi
    rm -f "$work/startup.json"
    "${cg[@]}" "$app" --headless --prefs "$work/startup.json" --script "$work/quit.txt" >/dev/null 2>&1
    ir="$(callgrind_ir "$work/cg.out")"
    [[ -n "$ir" ]] && row "instructions from process start to exit after the first frame, headless (callgrind)" \
      "$ir instructions" "valgrind --tool=callgrind $app --headless --prefs <tmp>/p.json --script <file: '0 quit'>"
    if [[ "$mode" == "all" ]]; then
      rm -f "$work/bot.json"
      "${cg[@]}" "$app" "${bot[@]}" --prefs "$work/bot.json" >/dev/null 2>"$work/cgbot.err"
      ir="$(callgrind_ir "$work/cg.out")"
      frames="$(frames_of "$work/cgbot.err")"
      [[ -n "$ir" && -n "$frames" ]] && row "instructions per frame, headless bot run (callgrind, whole process)" \
        "$(awk -v i="$ir" -v f="$frames" 'BEGIN { printf "%.0f instructions (%d frames)", i / f, f }')" \
        "valgrind --tool=callgrind $app ${bot[*]} --prefs <tmp>/p.json"
    fi
  fi
else
  row "the game" "not measured: $app is not built" "make build"
fi

# ---- The browser build ----
web="${KNIFELINE_WEB_DIR:-$here/../build-web}"
if command -v emcmake >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
  echo "=== browser build (tools/web/figures.sh) ==="
  bash "$here/web/figures.sh" "$build" "$web" "$summary" || failed+=("browser figures")
else
  row "browser build" "not measured: emscripten or chromium is missing (tools/debian-packages.txt lists them)" "make deps"
fi

# ---- Summary ----
echo
echo "=== Summary (times are wall seconds on this machine; 'instructions' are callgrind counts) ==="
awk -F'\t' '{
  printf "%s\n    %s\n    $ %s\n", $1, ($2 == "" ? "-" : $2), $3
}' "$summary"
echo
echo "run-benchmarks: summary kept in $summary"

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "run-benchmarks: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-benchmarks: ${#benches[@]} benchmark binaries ran"
