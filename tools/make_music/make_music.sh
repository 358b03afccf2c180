#!/usr/bin/env bash
# Synthesises the background music, assets/bgm.mp3: a slow loop of plucked
# strings on the D gong pentatonic (D E F# A B), 72 s at 60 beats a minute,
# with a soft drone and a room. The reverb tail past the end is folded back
# onto the start, so the loop has no seam. Same file every run: the note
# list is fixed, sox runs in repeatable mode without dither, and lame is
# given a fixed bit rate.
#
#   tools/make_music/make_music.sh [OUTPUT.mp3]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$(cd "$here/../.." && pwd)/assets/bgm.mp3}"

need=()
command -v sox >/dev/null || need+=(sox)
command -v lame >/dev/null || need+=(lame)
# sox reads the MP3 back at the end to check it.
dpkg -s libsox-fmt-mp3 >/dev/null 2>&1 || need+=(libsox-fmt-mp3)
if ((${#need[@]})); then
    echo "make_music: installing ${need[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y "${need[@]}"
fi

rate=44100
loop_seconds=72
tail_seconds=10
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SOX=(sox -R -D -V1)

# Notes: start beat, length in beats, pitch (MIDI), level, pan (-1 left .. 1 right).
# A beat is one second.
melody='
0 2 69 0.50 -0.2
2 1 66 0.42 0.1
3 1 64 0.40 0.2
4 3 62 0.50 -0.1
4 3 74 0.14 0.3
7 1 64 0.38 0.2
8 1.5 66 0.46 -0.2
9.5 0.5 69 0.34 0.1
10 2 71 0.48 0.2
12 4 69 0.46 0.0
16 2 74 0.46 0.2
18 1 71 0.40 -0.1
19 1 69 0.40 0.0
20 2 66 0.46 -0.2
22 1 64 0.38 0.1
23 1 66 0.38 0.2
24 1.5 69 0.44 -0.1
25.5 0.5 66 0.32 0.0
26 1 64 0.40 0.1
27 1 62 0.40 -0.2
28 4 64 0.44 0.0
32 2 59 0.50 -0.2
34 1 62 0.42 0.0
35 1 64 0.40 0.2
36 3 66 0.48 0.1
39 0.5 64 0.32 -0.1
39.5 0.5 62 0.32 -0.2
40 2 59 0.46 0.0
42 2 57 0.48 -0.1
44 1 59 0.40 0.1
45 3 62 0.46 0.0
48 1 69 0.42 -0.2
49 1 71 0.42 0.0
50 2 74 0.48 0.2
52 1.5 76 0.40 0.3
53.5 0.5 74 0.32 0.1
54 2 71 0.44 0.0
56 1 69 0.42 -0.1
57 1 66 0.40 0.0
58 1 64 0.40 0.1
59 1 66 0.40 0.2
60 4 69 0.46 0.0
60 4 81 0.10 0.4
64 2 62 0.42 -0.1
66 2 57 0.40 0.1
68 4 62 0.40 0.0
'
# Bass: root on the bar, its fifth (or sixth) softly on the third beat.
bass_roots=(38 38 35 33 38 35 33 40 35 38 33 40 38 35 33 38 38 38)

notes="$melody"
for i in "${!bass_roots[@]}"; do
    root=${bass_roots[$i]}
    beat=$((i * 4))
    notes+="$beat 4 $root 0.40 -0.3"$'\n'
    notes+="$((beat + 2)) 2 $((root + 7)) 0.20 -0.1"$'\n'
done

freq() { awk -v m="$1" 'BEGIN { printf "%.4f", 440 * 2 ^ ((m - 69) / 12) }'; }

# One pipe per note: a plucked tone, darker and longer for low notes, panned,
# delayed to its start.
inputs=()
while read -r start len midi level pan; do
    [[ -z "${start:-}" ]] && continue
    f=$(freq "$midi")
    ring=$(awk -v l="$len" -v m="$midi" 'BEGIN { r = l + 2.5 + (72 - m) / 12; if (r < 2) r = 2; printf "%.3f", r }')
    cutoff=$(awk -v m="$midi" 'BEGIN { printf "%d", 1800 + (m - 33) * 45 }')
    left=$(awk -v v="$level" -v p="$pan" 'BEGIN { printf "%.4f", v * sqrt((1 - p) / 2) }')
    right=$(awk -v v="$level" -v p="$pan" 'BEGIN { printf "%.4f", v * sqrt((1 + p) / 2) }')
    inputs+=(-v 1 "|${SOX[*]} -n -r $rate -c 1 -b 32 -e float -p synth $ring pluck $f fade q 0.004 $ring $(awk -v r="$ring" 'BEGIN { printf "%.3f", r * 0.8 }') lowpass $cutoff remix 1v$left 1v$right pad $start")
done <<< "$notes"

# The drone: a fifth on D, breathing in and out with each phrase.
for start in 0 16 32 48; do
    inputs+=(-v 1 "|${SOX[*]} -n -r $rate -c 2 -b 32 -e float -p synth 20 sine 146.83 sine 220.00 fade h 6 20 7 vol 0.035 pad $start")
done
inputs+=(-v 1 "|${SOX[*]} -n -r $rate -c 2 -b 32 -e float -p synth 12 sine 146.83 sine 220.00 fade h 5 12 6 vol 0.03 pad 64")

total=$((loop_seconds + tail_seconds))
"${SOX[@]}" -m "${inputs[@]}" -b 32 -e float "$work/dry.wav" trim 0 "$total"
"${SOX[@]}" "$work/dry.wav" -b 32 -e float "$work/wet.wav" reverb 45 50 85 100 18 -2 highpass 40

# Fold the tail back onto the head: the loop's end flows into its start.
loop_samples=$((loop_seconds * rate))
"${SOX[@]}" "$work/wet.wav" "$work/body.wav" trim 0 "${loop_samples}s"
"${SOX[@]}" "$work/wet.wav" "$work/tail.wav" trim "${loop_samples}s"
"${SOX[@]}" -m -v 1 "$work/body.wav" -v 1 "$work/tail.wav" -b 32 -e float "$work/loop.wav"
# Quiet, to sit under reading: peaks at -10 dBFS, about -30 dBFS RMS.
"${SOX[@]}" "$work/loop.wav" -b 16 "$work/final.wav" trim 0 "${loop_samples}s" gain -n -10

mkdir -p "$(dirname "$out")"
lame --quiet --cbr -b 128 -q 2 --noreplaygain "$work/final.wav" "$out"
length=$(sox "$out" -n stat 2>&1 | awk '/^Length/ { print $3 }')
echo "make_music: wrote $out ($(stat -c %s "$out") bytes, ${length} s)"
