#!/bin/sh
# Builds every wheel the bet methods use into resources/Matrix, smaller pools first.
#   tools/wheelgen/make_all.sh BUILD_DIR [JOBS] [SECONDS] [STALL] [CAP] [FIRST_POOL] [--missing|--improve]
# Pools above 20 numbers are built only while the counting bound stays under CAP tickets.
# A file already there is replaced only by a smaller wheel.
set -eu
tool="$1/bin/qel_wheelgen"
jobs="${2:-6}"
seconds="${3:-15}"
stall="${4:-4}"
cap="${5:-2000}"
first="${6:-1}"
extra="${7:-}"
out="$(cd "$(dirname "$0")/../.." && pwd)/resources/Matrix"
"$tool" --list | awk -v cap="$cap" -v first="$first" '$4 >= first && ($4 <= 20 || $5 <= cap)' | sort -n -k4 -k1 |
  xargs -P "$jobs" -L 1 sh -c '"$0" --build "$5" "$6" "$7" "$8" --out "$1" --seconds "$2" --stall "$3" --seed "$8$5$6$7" $4' \
    "$tool" "$out" "$seconds" "$stall" "$extra"
