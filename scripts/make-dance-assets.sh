#!/usr/bin/env bash
# Makes the dance catalogue's files in assets/dance with ffmpeg's own sources: the frame laid over
# every finished video, a background, stickers, filter thumbnails and two music tracks with their
# preview snippets. Run it again after changing a file's recipe.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/dance
mkdir -p "$out"/backgrounds "$out"/stickers "$out"/thumbnails "$out"/music
ff() { ffmpeg -hide_banner -loglevel error -nostdin -y "$@"; }

# The frame: a transparent picture of the finished size with a blue border and a corner mark.
ff -f lavfi -i "color=c=black@0.0:s=456x404,format=rgba" -frames:v 1 \
  -vf "drawbox=x=0:y=0:w=iw:h=ih:t=8:c=0x3a7bff@1,drawbox=x=iw-56:y=ih-40:w=40:h=24:t=fill:c=0x3a7bff@0.9" \
  "$out/frame.png"
# A stage behind a keyed take.
ff -f lavfi -i "gradients=s=456x404:c0=0x1b1f3a:c1=0x6a2c91:nb_colors=2:seed=7,format=rgb24" -frames:v 1 \
  "$out/backgrounds/stage.png"
# Stickers: a round star-like badge and a heart, drawn from formulas on a transparent square.
ff -f lavfi -i "color=c=0xffd23f:s=128x128,format=rgba" -frames:v 1 \
  -vf "geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='if(lt(hypot(X-64,Y-64),40+14*cos(5*atan2(Y-64,X-64))),255,0)'" \
  "$out/stickers/star.png"
ff -f lavfi -i "color=c=0xe63946:s=128x128,format=rgba" -frames:v 1 \
  -vf "geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='if(lte(pow((X-64)/48,2)+pow((70-Y)/48-sqrt(abs((X-64)/48)),2),1),255,0)'" \
  "$out/stickers/heart.png"
# Filter thumbnails: a test picture through each filter's matrix.
thumb() { ff -f lavfi -i "testsrc2=s=96x96" -frames:v 1 -vf "$2" "$out/thumbnails/$1.png"; }
thumb none "null"
thumb sepia "colorchannelmixer=rr=0.393:rg=0.769:rb=0.189:gr=0.349:gg=0.686:gb=0.168:br=0.272:bg=0.534:bb=0.131"
thumb mono "colorchannelmixer=rr=0.299:rg=0.587:rb=0.114:gr=0.299:gg=0.587:gb=0.114:br=0.299:bg=0.587:bb=0.114"
thumb cool "colorchannelmixer=rr=0.8:rg=0:rb=0:gr=0:gg=0.9:gb=0.1:br=0.1:bg=0.1:bb=1"
# Two tracks: a beat of pulsed tones, 20 s each, and a 4 s snippet of each for the list's preview.
track() {
  ff -f lavfi -i "sine=f=$2:d=20:r=44100" -f lavfi -i "sine=f=$3:d=20:r=44100" \
    -filter_complex "[0:a][1:a]amix=inputs=2,volume='0.6+0.4*sin(2*PI*t*$4)':eval=frame" -ac 2 -c:a libvorbis -q:a 2 \
    "$out/music/$1.ogg"
  ff -i "$out/music/$1.ogg" -t 4 -c:a libvorbis -q:a 2 "$out/music/$1_snippet.ogg"
}
track sunny 440 660 2
track groove 330 495 1.5
