#!/bin/sh
# Draws the program's icon, a "Q" whose tail curls up like a squirrel's, and writes icon.ico
# with the seven square sizes the window and the installer use. Needs ImageMagick 6.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Drawn once at 256 pixels; the smaller images are scaled from it.
convert -size 256x256 xc:none \
    -fill '#8a5a2e' -draw 'roundrectangle 8,8 247,247 48,48' \
    -fill none -stroke '#fbe9cf' -strokewidth 30 -draw 'circle 112,116 112,48' \
    -strokewidth 26 \
    -draw 'stroke-linecap round path "M 150,156 C 176,190 206,214 222,188 C 236,164 214,144 198,160"' \
    -depth 8 -strip "$work/256.png"

files=""
for size in 16 24 32 48 64 128 256; do
    convert "$work/256.png" -filter Lanczos -resize "${size}x${size}" -depth 8 -strip "$work/$size.png"
    files="$files $work/$size.png"
done
# shellcheck disable=SC2086
convert $files icon.ico
