#!/usr/bin/env bash
# Installs the Debian packages Ozmira needs to build, test and run.
# LibreOffice Calc opens the documents and converts them headless (tests, PDF).
# Does nothing when they are all present already.
set -euo pipefail
pkgs=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev libzip-dev libpugixml-dev fonts-dejavu-core fonts-liberation
      libdxflib-dev python3-ezdxf poppler-utils libpolyclipping-dev
      clang libclang-rt-dev desktop-file-utils dpkg-dev)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# A desktop that has LibreOffice Calc keeps it (the headless-only build would
# replace it); elsewhere the headless build is enough.
installed libreoffice-calc || pkgs+=(libreoffice-calc-nogui)
missing=()
for p in "${pkgs[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
