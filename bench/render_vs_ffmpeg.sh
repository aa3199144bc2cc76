#!/usr/bin/env bash
# Side-by-side: `elvane render` against the ffmpeg command a user would write for the same demo (input
# seeking per section, a chain of acrossfade, loudnorm to -14 LUFS / -1 dBTP, WAV and MP3 out).
# Makes its own album of N tracks (default 12, 3 minutes each) and analyses it once, as the app does when it
# opens an album; then renders it RUNS times against the peer, in turn (tool, peer, tool, peer, ...), each
# render with nothing kept from an earlier one. Prints every pair, the medians and, on its last line, the
# median of the pairs' ratios; the demo's WAV and MP3 are measured with ffmpeg's EBU R128 meter.
#   bench/render_vs_ffmpeg.sh [BUILD_DIR] [TRACKS]
# Environment: CORES=2 pins both sides to the same two cores (`taskset -c 0,1`; CPUS=LIST picks others),
# RUNS=N pairs (default 3), ALBUM=FOLDER keeps the generated album there for the next run, KEEP=1 leaves the
# work folder, COLD=1 also times a render of an album never analysed (the tool run on its own).
set -euo pipefail
build=${1:-build}
tracks=${2:-12}
runs=${RUNS:-3}
elvane="$build/bin/elvane"
[ -x "$elvane" ] || { echo "no $elvane: build first" >&2; exit 1; }
pin=()
if [ -n "${CORES:-}" ] || [ -n "${CPUS:-}" ]; then
  cpus=${CPUS:-$(seq -s, 0 $((${CORES:-2} - 1)))}
  pin=(taskset -c "$cpus")
fi
work=$(mktemp -d)
# KEEP=1 leaves the album and both renders in the work folder for a closer look.
if [ -z "${KEEP:-}" ]; then trap 'rm -rf "$work"' EXIT; else echo "work folder: $work"; fi
album=${ALBUM:-$work/album}/"Bench Album $tracks"
out="$work/out"
mkdir -p "$album" "$out"

made=$(find "$album" -maxdepth 1 -name "*.flac" | wc -l)
if [ "$made" -ne "$tracks" ]; then
  echo "making $tracks tracks of 3:00 ..."
  rm -f "$album"/*.flac
  for i in $(seq 1 "$tracks"); do
    f=$((110 + 17 * i)); beat=$(echo "60 / (118 + 3 * $i)" | bc -l)
    # A louder "chorus" from 60 s on, a kick-like low pulse throughout, some noise: enough to keep the
    # encoder and the limiter honest.
    ffmpeg -v error -y -f lavfi -i "sine=f=$f:r=44100:d=180" -f lavfi -i "anoisesrc=c=pink:r=44100:d=180:a=0.05" \
      -f lavfi -i "aevalsrc='0.6*sin(2*PI*55*t)*exp(-8*mod(t,$beat))':s=44100:d=180" \
      -filter_complex "[0][1][2]amix=inputs=3:normalize=0,volume='if(gt(t,60),1.6,0.7)':eval=frame,aformat=channel_layouts=stereo" \
      -c:a flac "$album/$(printf %02d "$i") Bench Artist - Track $i.flac"
  done
fi

# Starts at 62 s + i, through the tool's own edit path; the analysis as the app runs it on opening the album.
"$elvane" state "$album" --out "$out" | tail -1 > "$work/state.json"
python3 - "$work/state.json" "$work/edit.json" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])); c = s["config"]
for i, t in enumerate(c["tracks"]):
    t["start"] = 62 + i
c["output"]["target"] = "youtube"; c["loudness"]["limiter"] = True
c["loudness"]["mode"] = "match"; c["defaults"]["bass_swap"] = True
json.dump({"config": c}, open(sys.argv[2], "w"))
PY
render() {
  # Nothing of an earlier render: no section levels, no source levels, no overall gain.
  rm -f "$out/.elvane/section_levels.json" "$out/.elvane/source_levels.json" "$out/.elvane/render_levels.json"
  "${pin[@]}" "$elvane" render "$album" --out "$out" --if-exists overwrite > "$work/render.log"
}
if [ -n "${COLD:-}" ]; then
  "$elvane" apply "$album" --out "$out" --json "$work/edit.json" > /dev/null
  c0=$(date +%s.%N); render; c1=$(date +%s.%N)
  printf 'elvane render of an album never analysed: %.2f s\n' "$(echo "$c1 - $c0" | bc)"
fi
"$elvane" analyze "$album" --out "$out" > /dev/null
"$elvane" apply "$album" --out "$out" --json "$work/edit.json" > /dev/null

# The same sections with ffmpeg: seg 30 s, crossfades 2.5 s, 0.5 s fade-in, 3 s fade-out.
args=(); chain=""; n=0
for f in "$album"/*.flac; do
  s=$((62 + n)); lead=2.5; [ $n -eq 0 ] && lead=0.5
  tail=2.5; [ $n -eq $((tracks - 1)) ] && tail=3
  args+=(-ss "$(echo "$s - $lead" | bc)" -t "$(echo "$lead + 30 + $tail" | bc)" -i "$f")
  n=$((n + 1))
done
chain="[0]afade=t=in:d=0.5[a0];"
prev=a0
for i in $(seq 1 $((tracks - 1))); do
  chain+="[$prev][$i]acrossfade=d=2.5:c1=tri:c2=tri[a$i];"; prev=a$i
done
chain+="[$prev]areverse,afade=t=in:d=3,areverse,loudnorm=I=-14:TP=-1,aresample=44100,asplit[w][m]"
peer() {
  "${pin[@]}" ffmpeg -v error -y "${args[@]}" -filter_complex "$chain" -map "[w]" "$work/ff.wav" \
    -map "[m]" -c:a libmp3lame -b:a 320k "$work/ff.mp3"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
pinned=${pin[*]:-all cores}
echo "$tracks tracks, $pinned, $runs pairs; load: $(cut -d' ' -f1-3 /proc/loadavg)"
es=(); fs=(); rs=()
for r in $(seq 1 "$runs"); do
  t0=$(date +%s.%N); render; t1=$(date +%s.%N); peer; t2=$(date +%s.%N)
  e=$(echo "$t1 - $t0" | bc); f=$(echo "$t2 - $t1" | bc); q=$(echo "$e / $f" | bc -l)
  es+=("$e"); fs+=("$f"); rs+=("$q")
  printf 'pair %d: elvane %.2f s, ffmpeg %.2f s, ratio %.3f\n' "$r" "$e" "$f" "$q"
done
for n in 1 $((tracks / 2)); do
  p0=$(date +%s.%N); "${pin[@]}" "$elvane" preview "$album" --out "$out" --at "$n" > /dev/null; p1=$(date +%s.%N)
  printf 'preview --at %s: %.2f s\n' "$n" "$(echo "$p1 - $p0" | bc)"
done
tail -1 "$work/render.log" | python3 -c 'import json,sys; d=json.loads(sys.stdin.read()); print("done event: lufs %s, true peak %s, mp3 lufs %s, mp3 true peak %s" % (d["lufs"], d["true_peak"], d["mp3_lufs"], d["mp3_true_peak"]))'
wav=$(ls "$out"/*_ELVANE.wav); mp3=$(ls "$out"/*_ELVANE.mp3)
for f in "$wav" "$mp3"; do
  kind=WAV; [ "$f" = "$mp3" ] && kind=MP3
  ffmpeg -hide_banner -nostats -i "$f" -af ebur128=peak=true -f null - 2>&1 | grep -E '^ +(I|Peak):' | sed "s/^ */demo $kind /"
done
printf 'WAV frames: %s  MP3 frames: %s\n' "$(ffmpeg -v error -i "$wav" -f s16le - | wc -c)" "$(ffmpeg -v error -i "$mp3" -f s16le - | wc -c)"
printf 'medians: elvane render %.2f s, ffmpeg %.2f s; load after: %s\n' "$(printf '%s\n' "${es[@]}" | median)" \
  "$(printf '%s\n' "${fs[@]}" | median)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'render / ffmpeg ratio (median of %d pairs, %s): %.3f\n' "$runs" "$pinned" "$(printf '%s\n' "${rs[@]}" | median)"
