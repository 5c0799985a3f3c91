#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Idempotent.
set -euo pipefail
pkgs=(g++ cmake make libgtest-dev libgmock-dev libmumps-seq-dev)
# Tesk's window: Qt 6, Mesa's OpenGL and GLU with its software renderer, Xlib for the keyboard
# indicators, a font; Xvfb, xauth and a German locale for the window tests.
pkgs+=(qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev fonts-dejavu-core
       xvfb xauth locales)
# Video files: FFmpeg's libraries for the AVI writer, and ffmpeg's ffprobe with which the tests read
# the videos back.
pkgs+=(pkg-config libavformat-dev libavcodec-dev libswscale-dev ffmpeg)
# The function editor's graph: Qt Charts.
pkgs+=(qt6-charts-dev)
# clang and its runtime libraries build the fuzz targets (libFuzzer).
pkgs+=(clang libclang-rt-dev)
# MUMPS does its heavy work in BLAS: OpenBLAS (threaded) then provides libblas.so.3.
pkgs+=(libopenblas0-pthread)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
