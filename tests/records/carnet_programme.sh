#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program and the pupil's notebook: the three ways of turning it on (the option, the
# user's file, the system's file) each make the notebook and load Qt SQL; without any of them the
# program creates nothing under the home folder and never loads Qt SQL (read in /proc/PID/maps
# once the window is on the screen). A file that is not a notebook, or one that cannot be written,
# is said once and left as it is. The export runs with no display, and fails with code 1 where it cannot write.
# Usage: carnet_programme.sh PROGRAM MODULES_FOLDER
set -uo pipefail
programme=$1 installe=$2
for outil in Xvfb xdotool; do
  command -v "$outil" >/dev/null || { echo "$outil manque"; exit 77; }
done
echecs=0
racine=$(mktemp -d)
chmod 755 "$racine"
xvfb=
arrete() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$racine"
}
trap arrete EXIT

verifie() {  # description, then a test expression
  local quoi=$1; shift
  if ! "$@"; then
    echo "ÉCHEC : $quoi"; echo "--- erreurs du programme :"; cat "$racine/erreurs" 2>/dev/null
    echecs=$((echecs + 1))
  fi
}

# An X server of our own, on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$racine/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$racine/display" ] && break; sleep 0.05; done
affichage=":$(cat "$racine/display")"

# The user the window runs as: the test's own, or nobody for a case where the modes must count
# (the super-user writes a file of mode 444 all the same); setpriv keeps the process's number.
comme=()

# A home of its own for each case, and the system's configuration folder.
nouveau() {
  rm -rf "$racine/maison" "$racine/etc" "$racine/run"
  mkdir -p "$racine/maison" "$racine/etc/zepharo" "$racine/run"
  chmod 700 "$racine/run"
}
carnet() { echo "$racine/maison/.local/share/zepharo/carnet.sqlite"; }

# Starts the window with the given arguments, waits for it on the screen, reads which libraries
# it has loaded into $racine/maps, then ends it.
# A desktop session has its session bus; here a bus address that leads nowhere keeps the D-Bus
# library from launching one of its own, which would write its address under the home folder.
fenetre() {
  "${comme[@]}" env -u QT_QPA_PLATFORM -u XDG_DATA_HOME -u XDG_CONFIG_HOME DISPLAY="$affichage" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$racine/run/pas-de-bus" \
    HOME="$racine/maison" XDG_CONFIG_DIRS="$racine/etc" XDG_RUNTIME_DIR="$racine/run" \
    "$programme" "$@" 2>"$racine/erreurs" &
  local pid=$!
  DISPLAY="$affichage" timeout 30 xdotool search --sync --onlyvisible --pid "$pid" \
    >"$racine/fenetres" 2>&1
  # The notebook is opened just after the window's first paint: its module is waited for, or,
  # when it is not asked for, given a second more to show it is not loaded all the same.
  for _ in $(seq 20); do
    cat "/proc/$pid/maps" >"$racine/maps" 2>/dev/null
    grep -q 'libzepharo-records\.so' "$racine/maps" && break
    sleep 0.05
  done
  grep -q 'libzepharo-records\.so' "$racine/maps" || { sleep 1; cat "/proc/$pid/maps" >"$racine/maps" 2>/dev/null; }
  # With the module, the notebook is waited for until its making is committed (the journal then
  # holds it) or a fault is said: ended before, the program would leave an empty file.
  if grep -q 'libzepharo-records\.so' "$racine/maps"; then
    for _ in $(seq 200); do
      [ -s "$racine/erreurs" ] || [ -s "$(carnet)-wal" ] && break
      sleep 0.05
    done
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null
}
sql_chargee() { grep -q 'libQt6Sql\.so' "$racine/maps"; }
fenetre_vue() { grep -qx "[0-9][0-9]*" "$racine/fenetres"; }
maison_vide() {
  local trouve
  trouve=$(find "$racine/maison" -mindepth 1)
  [ -z "$trouve" ] || { echo "créé : $trouve"; false; }
}

# Off: nothing written, Qt SQL not loaded.
nouveau
fenetre
verifie "sans carnet : la fenêtre s'ouvre" fenetre_vue
verifie "sans carnet : Qt SQL n'est pas chargé" eval '! sql_chargee'
verifie "sans carnet : rien sous le dossier personnel" maison_vide
verifie "sans carnet : rien sur les erreurs" test ! -s "$racine/erreurs"

# Off in the user's file wins over on in the system's.
nouveau
printf '[General]\ncarnet=true\n' >"$racine/etc/zepharo/zepharo.conf"
mkdir -p "$racine/maison/.config/zepharo"
printf '[general]\ncarnet=false\n' >"$racine/maison/.config/zepharo/zepharo.conf"
fenetre
verifie "carnet=false chez l'utilisateur : Qt SQL n'est pas chargé" eval '! sql_chargee'
verifie "carnet=false chez l'utilisateur : pas de carnet" test ! -e "$(carnet)"
verifie "carnet=false chez l'utilisateur : pas de dossier de données" test ! -e "$racine/maison/.local"

# The three ways on: the file is made, private, and Qt SQL is loaded.
for maniere in option utilisateur systeme; do
  nouveau
  arguments=()
  case $maniere in
    option) arguments=(--carnet) ;;
    utilisateur) mkdir -p "$racine/maison/.config/zepharo"
                 printf '[general]\ncarnet=true\n' >"$racine/maison/.config/zepharo/zepharo.conf" ;;
    systeme) printf '[General]\ncarnet=true\n' >"$racine/etc/zepharo/zepharo.conf" ;;
  esac
  fenetre "${arguments[@]}"
  verifie "$maniere : la fenêtre s'ouvre" fenetre_vue
  verifie "$maniere : Qt SQL est chargé" sql_chargee
  verifie "$maniere : le carnet est créé" test -f "$(carnet)"
  verifie "$maniere : le carnet en mode 600" test "$(stat -c %a "$(carnet)")" = 600
  verifie "$maniere : son dossier en mode 700" test "$(stat -c %a "$(dirname "$(carnet)")")" = 700
  verifie "$maniere : rien sur les erreurs" test ! -s "$racine/erreurs"
done

# The notebook just made (by the system's file) is exported with no display at all.
exporte() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME -u XDG_CONFIG_HOME \
    HOME="$racine/maison" XDG_CONFIG_DIRS="$racine/etc" \
    timeout 20 "$programme" --exporte-carnet "$@" >"$racine/sortie" 2>"$racine/erreurs"
  code=$?
}
exporte "$racine/notes.csv"
verifie "export : code 0" test "$code" -eq 0
verifie "export : l'en-tête après la marque d'ordre" \
  test "$(head -c 60 "$racine/notes.csv" | head -n1 | tr -d '\r')" = $'\xef\xbb\xbf'"date;activité;question;réponse;attendu;verdict;secondes"
exporte "$racine/absent/notes.csv"
verifie "export impossible : code 1" test "$code" -eq 1
verifie "export impossible : le message" grep -q "^zepharo : impossible d’écrire $racine/absent/notes.csv" "$racine/erreurs"
verifie "export impossible : pas de fichier" test ! -e "$racine/absent"
# The notebook turned off, the file without a run is the class's outbox: no notebook to export.
rm "$racine/etc/zepharo/zepharo.conf"
exporte "$racine/notes2.csv"
verifie "carnet non tenu, export : code 1" test "$code" -eq 1
verifie "carnet non tenu, export : le message" test "$(cat "$racine/erreurs")" = \
  "zepharo : aucun carnet à exporter : le carnet n’est pas tenu sur ce poste (--carnet, ou carnet=true dans zepharo.conf), et $(carnet) ne garde que les résultats de la classe."
verifie "carnet non tenu, export : pas de fichier" test ! -e "$racine/notes2.csv"
rm -f "$(carnet)"*
exporte "$racine/notes.csv"
verifie "export sans carnet : code 1" test "$code" -eq 1
verifie "export sans carnet : le message" grep -q "^zepharo : aucun carnet à exporter" "$racine/erreurs"

# A program without its module says so, once, and goes on without the notebook; the export
# fails with code 1. (Not where the module is installed on this machine: it would be found there.)
if [ ! -e "$installe/libzepharo-records.so" ]; then
  mkdir -p "$racine/seul"
  cp "$programme" "$racine/seul/zepharo"
  programme_seul="$racine/seul/zepharo"
  manque="le module libzepharo-records.so est introuvable dans $racine/seul et $installe"
  nouveau
  programme_avant=$programme
  programme=$programme_seul
  fenetre --carnet
  verifie "sans module : la fenêtre s'ouvre" fenetre_vue
  verifie "sans module : le message, une fois" \
    test "$(cat "$racine/erreurs")" = "zepharo : Le carnet n’est pas tenu : $manque."
  verifie "sans module : pas de carnet" test ! -e "$racine/maison/.local"
  exporte "$racine/notes.csv"
  verifie "sans module, export : code 1" test "$code" -eq 1
  verifie "sans module, export : le message" test "$(cat "$racine/erreurs")" = "zepharo : $manque."
  # A module that is there but is no library is said not to load, in French.
  printf 'pas une bibliothèque\n' >"$racine/seul/libzepharo-records.so"
  exporte "$racine/notes.csv"
  verifie "module illisible, export : code 1" test "$code" -eq 1
  verifie "module illisible, export : le message" test "$(cat "$racine/erreurs")" = \
    "zepharo : le module $racine/seul/libzepharo-records.so ne se charge pas (il ne se charge pas : fichier endommagé ou d’un autre système)."
  programme=$programme_avant
fi

# A file that is not a notebook: one message, the window all the same, the file untouched.
nouveau
mkdir -p "$(dirname "$(carnet)")"
printf 'mes notes de la semaine\n' >"$(carnet)"
fenetre --carnet
verifie "fichier étranger : la fenêtre s'ouvre" fenetre_vue
verifie "fichier étranger : un message, une fois" test "$(grep -c 'n’est pas un carnet de Zepharo' "$racine/erreurs")" -eq 1
verifie "fichier étranger : le fichier est intact" test "$(cat "$(carnet)")" = "mes notes de la semaine"
verifie "fichier étranger : ni journal ni autre fichier" test "$(ls -A "$(dirname "$(carnet)")")" = carnet.sqlite

# A notebook that cannot be written (mode 444), for a user the modes hold: said once at start, in
# French, the window all the same, the file untouched.
nouveau
fenetre --carnet
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$racine/maison" "$racine/run"
  comme=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 444 "$(carnet)"
avant=$(sha256sum <"$(carnet)")
fichiers=$(ls -A "$(dirname "$(carnet)")")
fenetre --carnet
comme=()
verifie "fichier 444 : la fenêtre s'ouvre" fenetre_vue
verifie "fichier 444 : le message, une fois" test "$(cat "$racine/erreurs")" = \
  "zepharo : Le carnet n’est pas tenu : le fichier $(carnet) est en lecture seule ; il est laissé tel quel."
verifie "fichier 444 : le fichier est intact" test "$(sha256sum <"$(carnet)")" = "$avant"
verifie "fichier 444 : aucun autre fichier" test "$(ls -A "$(dirname "$(carnet)")")" = "$fichiers"

[ "$echecs" -eq 0 ] && echo "Toutes les vérifications sont passées."
exit $((echecs > 0))
