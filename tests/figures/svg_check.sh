#!/usr/bin/env bash
# The drawing for the usual and for odd inputs is well-formed XML, holds no
# value that is not finite, and renders to a PNG.
# Usage: svg_check.sh BRAYTON_PLOT   (skips, status 77, without xmllint or rsvg-convert)
set -u
plot=$1
for tool in xmllint rsvg-convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (Debian: libxml2-utils, librsvg2-bin)"
        exit 77
    fi
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
for inputs in "20 650" "-273 650" "20 200" "20 5000" "20 -1e30"; do
    svg="$folder/plot.svg"
    # shellcheck disable=SC2086  # the two temperatures are two arguments
    if ! "$plot" -o "$svg" -- $inputs; then
        echo "$inputs: brayton-plot failed"; failures=$((failures + 1)); continue
    fi
    if ! xmllint --noout "$svg"; then
        echo "$inputs: not well-formed XML"; failures=$((failures + 1))
    fi
    if grep -n -i -E '(^|[^a-z])(nan|inf)([^a-z]|$)' "$svg" | head -3 | grep .; then
        echo "$inputs: a value that is not finite reached the drawing"; failures=$((failures + 1))
    fi
    if ! rsvg-convert -z 0.4 -o "$folder/plot.png" "$svg" || [ ! -s "$folder/plot.png" ]; then
        echo "$inputs: does not render"; failures=$((failures + 1))
    fi
    echo "$inputs: $(wc -c < "$svg") bytes of SVG, $(wc -c < "$folder/plot.png") bytes of PNG"
done
[ "$failures" -eq 0 ]
