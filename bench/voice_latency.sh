#!/bin/sh
# The voice's time from a page appearing to speech-dispatcher's answer to the request,
# kanji read through MeCab, against a speech-dispatcher of its own on a private unix
# socket (its generic module writing what it is given to a file, its sound through
# libao's null driver), ended by its PID.
#
# usage: bench/voice_latency.sh [VN_BENCH]
set -eu
bench=${1:-build/bench/vn_bench}
work=$(mktemp -d)
speech_pid=""
cleanup() {
  [ -n "$speech_pid" ] && kill "$speech_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/conf/modules" "$work/home" "$work/log"
cat >"$work/conf/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
LanguageDefaultModule "ja" "recorder"
CONF
cat >"$work/conf/modules/recorder.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/said.txt"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "ja" "MALE1" "ja"
CONF
printf 'default_driver=null\n' >"$work/home/.libao"
HOME="$work/home" XDG_RUNTIME_DIR="$work" speech-dispatcher -s -t 0 -c unix_socket \
  -S "$work/socket" -C "$work/conf" -L "$work/log" >"$work/log/stdout" 2>&1 &
speech_pid=$!
for _ in $(seq 100); do
  [ -S "$work/socket" ] && break
  sleep 0.1
done
SPEECHD_ADDRESS="unix_socket:$work/socket" "$bench" \
  --benchmark_filter='PageToRequest|MecabMemory'
