#!/usr/bin/env bash
# Runs one of the page's tests where its tools are present, and says that
# it was skipped (status 77) where they are not.
# Usage: run.sh module|page|download|history|crank|phone|load|exercise|update|compare PAGE_FOLDER DOCUMENTS BRAYTON_PLOT SCREENSHOT_FOLDER
set -u
kind=$1 page=$2 documents=$3 plot=$4 screenshots=$5
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "skipped: $1"; exit 77; }
[ -n "$page" ] && [ -f "$page/brayton.wasm" ] ||
    skip "the page was not built (the WebAssembly toolchain was not found when the build was configured)"
command -v node > /dev/null || skip "node is missing (Debian: nodejs)"
absolute() { (cd "$(dirname "$1")" && echo "$PWD/$(basename "$1")"); }
page=$(absolute "$page") documents=$(absolute "$documents") plot=$(absolute "$plot")
mkdir -p "$screenshots" && screenshots=$(absolute "$screenshots")
case $kind in
module)
    exec node "$here/module_test.mjs" "$page" "$documents" "$plot" "$here/../console/same_report.py" ;;
page|download|history|crank|phone|load|exercise|class|update|compare)
    [ -d "$here/node_modules/puppeteer-core" ] || skip "puppeteer-core is missing: npm ci --prefix tests/web"
    chromium=${BRAYTON_CHROMIUM:-$(command -v chromium-headless-shell || true)}
    [ -n "$chromium" ] || skip "chromium-headless-shell is missing (Debian: chromium-headless-shell)"
    case $kind in
    phone | exercise | class)
        command -v pdftotext > /dev/null && command -v pdftoppm > /dev/null ||
            skip "pdftotext and pdftoppm are missing (Debian: poppler-utils)" ;;
    update)
        command -v python3 > /dev/null && command -v cmake > /dev/null || skip "python3 or cmake is missing" ;;
    esac
    cd "$here" && exec node "${kind}_test.mjs" "$page" "$plot" "$chromium" "$screenshots" ;;
*)
    echo "run.sh: no page test called '$kind'" >&2
    exit 2 ;;
esac
