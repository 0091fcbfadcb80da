# Sourced by test.sh and .ci/run: "phase <name>" prints one line as each phase ends, with its wall time, its
# own CPU time and the CPU time of everything the sourcing shell has run so far (scripts/cold-ci.sh reads
# these lines, each begun with $phase_prefix). A phase begins where the one before ended, the first where
# this file is sourced.

# Sets phase_total to the CPU time of this shell's finished children, in seconds.
phase_measure() {
  local cpu
  # times runs in this shell, not in a command substitution's subshell, which would see no children.
  cpu=$(mktemp)
  times > "$cpu"
  phase_total=$(tail -n 1 "$cpu" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/)
                                          printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')
  rm -f "$cpu"
}

phase() {
  phase_measure
  awk -v prefix="$phase_prefix" -v phase="$1" -v start="$phase_start" -v now="$EPOCHREALTIME" \
      -v before="$phase_cpu" -v total="$phase_total" 'BEGIN {
    printf "%s: %s done in %.1f s and %.1f CPU-s, %.1f CPU-s so far\n", prefix, phase, now - start, total - before, total }'
  phase_cpu=$phase_total
  phase_start=$EPOCHREALTIME
}

phase_measure
phase_cpu=$phase_total
phase_start=$EPOCHREALTIME
