#!/bin/sh
# Writes the learning window's number pictures into resources/pictures/: the
# numbers 0 to 100 in gold figures (number_0.svg ... number_100.svg) and the
# five blue signs (sign_plus, sign_times, sign_equals, sign_minus,
# sign_divide), all on a 64 x 64 square. The files are kept in the tree; run
# this again only to change their look.
set -eu
dir="$(cd "$(dirname "$0")/.." && pwd)/resources/pictures"

gold_defs='<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3a0"/><stop offset="0.45" stop-color="#f2c21b"/><stop offset="1" stop-color="#b07a00"/></linearGradient></defs>'

n=0
while [ "$n" -le 100 ]; do
    case ${#n} in
        1) size=48; y=49 ;;
        2) size=40; y=46 ;;
        *) size=29; y=42 ;;
    esac
    cat >"$dir/number_$n.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
$gold_defs
<text x="32" y="$y" text-anchor="middle" font-family="DejaVu Sans, Liberation Sans, sans-serif" font-weight="bold" font-size="$size" fill="url(#g)" stroke="#7a4f00" stroke-width="1.2">$n</text>
</svg>
SVG
    n=$((n + 1))
done

sign() {
    cat >"$dir/sign_$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<g fill="#1f5fd6" stroke="#0b2f78" stroke-width="1.5">$2</g>
</svg>
SVG
}
sign plus '<rect x="27" y="12" width="10" height="40" rx="2"/><rect x="12" y="27" width="40" height="10" rx="2"/>'
sign times '<rect x="27" y="10" width="10" height="44" rx="2" transform="rotate(45 32 32)"/><rect x="27" y="10" width="10" height="44" rx="2" transform="rotate(-45 32 32)"/>'
sign equals '<rect x="12" y="20" width="40" height="9" rx="2"/><rect x="12" y="35" width="40" height="9" rx="2"/>'
sign minus '<rect x="12" y="27" width="40" height="10" rx="2"/>'
sign divide '<rect x="12" y="28" width="40" height="8" rx="2"/><circle cx="32" cy="16" r="6"/><circle cx="32" cy="48" r="6"/>'
