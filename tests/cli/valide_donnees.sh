#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the desktop entry or the AppStream metainfo with the desktops' own validators; the test
# is skipped (code 77) when the validator is not installed.
# Usage: valide_donnees.sh entree|metainfo FILE
set -uo pipefail
genre=$1 fichier=$2
case "$genre" in
  entree)
    command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate absent (paquet desktop-file-utils) : test sauté"; exit 77; }
    # Any message, even a hint, is a fault.
    messages=$(desktop-file-validate "$fichier" 2>&1); code=$?
    [ -n "$messages" ] && echo "$messages"
    [ "$code" -eq 0 ] && [ -z "$messages" ] ;;
  metainfo)
    command -v appstreamcli >/dev/null || { echo "appstreamcli absent (paquet appstream) : test sauté"; exit 77; }
    appstreamcli validate --no-net --pedantic --explain "$fichier" ;;
  *) echo "genre inconnu : $genre"; exit 1 ;;
esac
