#!/usr/bin/env bash
# Runs a reference build of the program and other builds of it on the same
# inputs and reports every input whose report differs by a single byte.
# Usage: same_report.sh REFERENCE_PROGRAM OTHER_PROGRAM...
# (a program may be a script that runs one, under an emulator say)
set -u
reference=$1
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

inputs() {
    # The edges of the arithmetic, each ambient with each maximum.
    local ambient="-273 -272.99 -100 -40 0 1e-40 -1e-45 20 25.5 35 40 200 1e39 -1e39 1e-300 0.1 1e6"
    local maximum="-300 -273 0 1e-40 100 200 257.754 400 650 923 1500 2000 2100 1e39 -1e39 3e38 1e10"
    for a in $ambient; do
        for m in $maximum; do
            echo "$a $m"
        done
    done
    # Text the reader has rules for.
    printf '%s\n' "abc" "20abc" "20,5 7" "1e 700" "1.2.3" "- 5" "6.5e2 .5" "1e400 1" "0x10" "+.e5" "5. 1E+3x"
    # Pseudo-random temperatures with 1 to 9 significant digits.
    awk 'BEGIN { srand(1907); for (i = 0; i < 400; i++)
        printf "%.*g %.*g\n", 1 + int(rand() * 9), -300 + rand() * 400, 1 + int(rand() * 9), -300 + rand() * 3000 }'
}
inputs > "$folder/inputs"

# Every report of one program, one line per input (its line breaks as \001).
reports() {
    while IFS= read -r line; do
        printf '%s\nx\n' "$line" | "$1" | tr '\n' '\001'
        echo
    done < "$folder/inputs" > "$2"
}

# All programs at once, a job each.
reports "$reference" "$folder/0" &
n=0
for program in "$@"; do
    n=$((n + 1))
    reports "$program" "$folder/$n" &
done
wait

count=$(wc -l < "$folder/inputs")
differ=0
n=0
for program in "$@"; do
    n=$((n + 1))
    while IFS= read -r k; do
        echo "differs: $program on input '$(sed -n "${k}p" "$folder/inputs")'"
        diff <(sed -n "${k}p" "$folder/0" | tr '\001' '\n') <(sed -n "${k}p" "$folder/$n" | tr '\001' '\n') | head -6
        differ=$((differ + 1))
    done < <(paste "$folder/0" "$folder/$n" | awk -F '\t' '$1 != $2 { print NR }')
done

echo "compared $count inputs on $# builds: $differ reports differ"
[ "$differ" -eq 0 ]
