#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs and the machine misses.
set -euo pipefail
paquets=(cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libgtest-dev fonts-comic-neue fonts-liberation2
  libfontconfig-dev libxcb1-dev xvfb openbox x11-utils xdotool wmctrl librsvg2-bin desktop-file-utils appstream lintian dpkg-dev
  fakeroot file python3-pyatspi at-spi2-core dbus dbus-x11 libqt6sql6-sqlite libqt6sql6-psql
  postgresql poppler-utils sqlite3 espeak-ng espeak-ng-data "$@")
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo_=""
  [ "$(id -u)" -ne 0 ] && sudo_="sudo"
  echo "Installing: ${manquants[*]}"
  $sudo_ apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_ apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
