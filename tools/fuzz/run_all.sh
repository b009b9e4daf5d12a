#!/usr/bin/env bash
# Builds the fuzz build (clang, libFuzzer, ASan + UBSan, leak detection on) and runs every fuzz
# target for a time or a number of runs, a few at a time, then prints one table row per target.
#
#   tools/fuzz/run_all.sh [--time S | --runs N] [--jobs J] [--workers W] [--build DIR] [--out DIR] [TARGET...]
#
#   --time S    seconds per target (default 30)        --runs N   executions per target instead
#   --jobs J    targets run at once (default 2)        --build    the fuzz build (build/fuzz)
#   --workers W processes per target, sharing its corpus (default 1); with --runs the N
#               executions are split among them, and the table sums them
#   --out DIR   corpora, logs and crashing inputs (default BUILD/runs)
#
# Seeds come from the shipped assets (tools/fuzz/make_corpora.py, rewritten each run); what a run
# finds is added to OUT/corpus/TARGET and used by the next run. A crash, leak, hang (an input that
# takes over 10 s) or failed check leaves its input in OUT/crashes/ and the exit code is 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
time_s=30 runs="" jobs=2 workers=1 build="$root/build/fuzz" out="" targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_s="$2"; runs=""; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --workers) workers="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "run_all: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
out="${out:-$build/runs}"
all=(prefab_fuzzer table_fuzzer saved_state_fuzzer stored_text_fuzzer settings_fuzzer save_import_fuzzer
  input_script_fuzzer)
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

# The largest input each target tries (the seeds of the JSON targets are cut to 8 KB).
max_len() {
  case "$1" in
    prefab_fuzzer|table_fuzzer) echo 8192 ;;
    stored_text_fuzzer) echo 256 ;;
    input_script_fuzzer|saved_state_fuzzer) echo 1024 ;;
    *) echo 4096 ;;
  esac
}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=Fuzz -DMERGEDIG_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$out/crashes" "$out/logs"
python3 "$root/tools/fuzz/make_corpora.py" "$out/seeds" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset MERGEDIG_FUZZ_LOG

run_one() {
  local t="$1"
  local limit=(-max_total_time="$time_s")
  [ -n "$runs" ] && limit=(-runs="$(( (runs + workers - 1) / workers ))")
  mkdir -p "$out/corpus/$t"
  rm -f "$out/crashes/$t-"* "$out/logs/$t".*log
  local start=$SECONDS rc=0 w pids=()
  for w in $(seq 1 "$workers"); do
    "$build/fuzz/$t" "${limit[@]}" -max_len="$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 \
      -dict="$out/seeds/$t.dict" -print_final_stats=1 -artifact_prefix="$out/crashes/$t-" -seed="$w$RANDOM" \
      "$out/corpus/$t" "$out/seeds/$t" >"$out/logs/$t.$w.log" 2>&1 &
    pids+=($!)
  done
  for w in "${pids[@]}"; do wait "$w" || rc=$?; done
  echo "$rc $((SECONDS - start))" >"$out/logs/$t.result"
}

printf 'run_all: %s, %s at a time, logs in %s\n' \
  "${runs:+$runs runs}${runs:-$time_s s} per target" "$jobs" "$out/logs"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
done
wait

failed=0
printf '\n| target | executions | exec/s | coverage (edges) | features | corpus | peak RSS MB | seconds | result |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|---|\n'
for t in "${targets[@]}"; do
  read -r rc secs <"$out/logs/$t.result"
  logs=("$out/logs/$t".*.log)
  # Executions and exec/s summed over the workers; coverage, corpus and memory the largest.
  stat() { cat "${logs[@]}" | grep -oE "^stat::$1: *[0-9]+" | grep -oE '[0-9]+$' | awk -v op="$2" \
    '{ s += $1; if ($1 > m) m = $1 } END { print (NR ? (op == "sum" ? s : m) : "?") }'; }
  field() { for l in "${logs[@]}"; do grep -E '^#[0-9]+.*cov: ' "$l" | tail -1; done | grep -oE "$1: [0-9]+" |
    grep -oE '[0-9]+' | sort -n | tail -1; }
  cov=$(field cov) ft=$(field ft) corp=$(field corp)
  result=ok
  if [ "$rc" != 0 ]; then
    failed=1
    result="FAILED (exit $rc): $(ls "$out/crashes/$t-"* 2>/dev/null | head -1)"
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$t" "$(stat number_of_executed_units sum)" \
    "$(stat average_exec_per_sec sum)" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$(stat peak_rss_mb max)" "$secs" "$result"
done
if [ "$failed" != 0 ]; then
  echo >&2
  for t in "${targets[@]}"; do
    read -r rc _ <"$out/logs/$t.result"
    [ "$rc" = 0 ] && continue
    for l in "$out/logs/$t".*.log; do
      grep -qE 'ERROR|SUMMARY|fuzz check failed|runtime error' "$l" || continue
      echo "run_all: $t failed; the end of its log ($l):" >&2
      grep -vE '^#[0-9]+' "$l" | tail -40 >&2
    done
    for f in "$out/crashes/$t-"*; do
      [ -f "$f" ] || continue
      echo "run_all: input kept as $f; rerun it with: $build/fuzz/$t $f" >&2
      echo "run_all: its bytes (base64): $(head -c 4096 "$f" | base64 -w0)" >&2
    done
  done
  exit 1
fi
