#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built program with no display at all: the commands that need no window must work,
# a fault in the command line must end with code 2 before any window is asked for, and the
# window itself says in French that it needs a graphical session (code 1).
# Usage: sans_affichage.sh PROGRAM VERSION
set -uo pipefail
programme=$1 version=$2
echecs=0
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

lance() {  # runs the program with the given arguments, without any display
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$dossier" XDG_CONFIG_HOME="$dossier/config" \
    timeout 20 "$programme" "$@" >"$dossier/sortie" 2>"$dossier/erreurs"
  code=$?
}
lance_avec_affichage() {  # the same, with the DISPLAY of the caller's environment
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$dossier" XDG_CONFIG_HOME="$dossier/config" \
    timeout 20 "$programme" "$@" >"$dossier/sortie" 2>"$dossier/erreurs"
  code=$?
}
verifie() {  # description, then a test expression
  local quoi=$1; shift
  if ! "$@"; then
    echo "ÉCHEC : $quoi (code $code)"; echo "--- sortie :"; cat "$dossier/sortie"
    echo "--- erreurs :"; cat "$dossier/erreurs"; echecs=$((echecs + 1))
  fi
}

for a in --help -h; do
  lance "$a"
  verifie "$a : code 0" test "$code" -eq 0
  verifie "$a : l'aide sur la sortie" test "$(head -n1 "$dossier/sortie")" = "Utilisation : zepharo [options]"
  verifie "$a : les options dans l'aide" grep -q -- '-v, --version' "$dossier/sortie"
  verifie "$a : rien sur les erreurs" test ! -s "$dossier/erreurs"
done

for a in --version -v; do
  lance "$a"
  verifie "$a : code 0" test "$code" -eq 0
  verifie "$a : la version" test "$(cat "$dossier/sortie")" = "zepharo $version"
  verifie "$a : rien sur les erreurs" test ! -s "$dossier/erreurs"
done

for cas in "--inconnue|zepharo : option inconnue « --inconnue »." \
           "--help=oui|zepharo : l’option « --help » ne prend pas de valeur." \
           "exercice|zepharo : argument inattendu « exercice »."; do
  a=${cas%%|*} message=${cas#*|}
  lance "$a"
  verifie "$a : code 2" test "$code" -eq 2
  verifie "$a : le message" test "$(head -n1 "$dossier/erreurs")" = "$message"
  verifie "$a : puis l'utilisation" test "$(sed -n 2p "$dossier/erreurs")" = "Utilisation : zepharo [options]"
  verifie "$a : rien sur la sortie" test ! -s "$dossier/sortie"
done

# The window without a display, none at all or one that does not answer: said in French, code 1.
attendu="zepharo : la fenêtre du programme demande une session graphique, et aucun affichage n’est joignable (DISPLAY, WAYLAND_DISPLAY). Sans affichage, seules les options --help, --version, --exporte-carnet, --bilan et --classe-init s’emploient."
for affichage in "" ":7319"; do
  if [ -n "$affichage" ]; then
    # A display number nobody serves: no X socket by that name.
    [ -e "/tmp/.X11-unix/X${affichage#:}" ] && continue
    DISPLAY=$affichage lance_avec_affichage
  else
    lance
  fi
  verifie "fenêtre sans affichage « $affichage » : code 1" test "$code" -eq 1
  verifie "fenêtre sans affichage « $affichage » : le message seul" test "$(cat "$dossier/erreurs")" = "$attendu"
  verifie "fenêtre sans affichage « $affichage » : rien sur la sortie" test ! -s "$dossier/sortie"
done

# Reading the commands' way made no file or folder.
verifie "aucun fichier créé" test -z "$(ls -A "$dossier" | grep -v -x -e sortie -e erreurs)"
[ "$echecs" -eq 0 ] && echo "Toutes les vérifications sont passées."
exit $((echecs > 0))
