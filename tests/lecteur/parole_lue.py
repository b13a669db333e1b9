#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every sign of the mathematics is said, over many questions of each activity.

Drives the window question after question (zepharo-serie-lue, a seeded series of draws and a
clock moved by hand) and reads, through AT-SPI as a reader does, the question line (each label's
text as shown and its name as said), the answer box's description (the question as said) and,
once the answer is typed, the box's name and text. What is said goes through espeak-ng (French):
the phonemes of "moins" come once for every long dash shown (the sign of a negative number, a
difference, the sign of a negative exponent), and nothing is left that a speech engine would drop
or spell out: no sign, no digit, no raised figure.

Usage: parole_lue.py DRIVER [QUESTIONS_PER_ACTIVITY]
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commun  # noqa: E402
from commun import echec, lance_programme, texte  # noqa: E402

commun.verifie_pyatspi()
if shutil.which("espeak-ng") is None:
    print("SKIP: espeak-ng is not installed, so nothing can be heard")
    sys.exit(commun.PASSE)

TIRET = "\u2013"
MOINS = re.compile(r"mw[',]?E~")
REPERE = "baobab"  # a word between two texts given to espeak-ng at once, found again in its output
REPERE_DIT = "baob'ab"
# What a speech engine drops or spells out: signs, digits, raised figures.
SIGNES = re.compile("[\u2013\u2212+\u00d7\u00f7=\u2248()\\[\\]~*^%<>0-9\u207b\u2070\u00b9\u00b2\u00b3"
                    "\u2074-\u2079]|(?<![^\\W\\d_])-|-(?![^\\W\\d_])")


def phonemes(textes):
    """The phonemes espeak-ng gives each text, in one run of the engine."""
    entree = "\n\n{}.\n\n".format(REPERE).join(t if t.strip() else "," for t in textes)
    sortie = subprocess.run(["espeak-ng", "-v", "fr", "-q", "-x", "--stdin"], input=entree,
                            capture_output=True, text=True, check=True, timeout=120).stdout
    morceaux = sortie.split(REPERE_DIT)
    if len(morceaux) != len(textes):
        echec("espeak-ng gave %d texts for %d" % (len(morceaux), len(textes)))
    return morceaux


def main():
    if len(sys.argv) < 2:
        echec("usage: parole_lue.py DRIVER [QUESTIONS_PER_ACTIVITY]")
    par_activite = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    debut = time.monotonic()
    env = commun.environnement()
    import pyatspi

    prog, app = lance_programme([sys.argv[1], "2026"], env, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, text=True)

    def commande(c):
        if c:
            prog.stdin.write(c + "\n")
            prog.stdin.flush()
        reponse = prog.stdout.readline()
        if not reponse.startswith("pret"):
            echec("the driver answered %r to %r" % (reponse, c))
        return int(reponse.split()[1])
    commande(None)

    def fond():
        """The window's surface, the pane that holds the question screen."""
        for i in range(app.childCount):
            fenetre = app.getChildAtIndex(i)
            for j in range(fenetre.childCount if fenetre else 0):
                n = fenetre.getChildAtIndex(j)
                if n is not None and n.getRole() == pyatspi.ROLE_PANEL:
                    return n
        return None

    def lit_question(surface):
        """The answer box and the labels level with it, left to right: (box, [(text, name)])."""
        enfants = [surface.getChildAtIndex(i) for i in range(surface.childCount)]
        boite = next((n for n in enfants if n is not None and n.getRole() == pyatspi.ROLE_TEXT),
                     None)
        if boite is None:
            echec("no answer box on the question screen")
        b = boite.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        ligne = []
        for n in enfants:
            if n is None or n.getRole() not in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
                continue
            e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.y < b.y + b.height and b.y < e.y + e.height:
                ligne.append((e.x, texte(n), n.name))
        return boite, [(t, nom) for _, t, nom in sorted(ligne)]

    lus = []  # (what is shown, what is said, where)
    for activite in range(1, 10):
        # Two runs of each activity, so that each kind of question comes (activity 8 asks for
        # the decimal writing at the start of a run, the scientific writing later).
        for moitie in range(2):
            commande("activite %d" % activite)
            surface = commun.attends("the question screen", fond)
            for q in range(par_activite // 2):
                boite, ligne = lit_question(surface)
                ou = "activity %d, question %d" % (activite, q + 1)
                montre = " ".join(t for t, _ in ligne)
                dit = " ".join(nom for _, nom in ligne)
                lus.append((montre, dit, ou + ", question line"))
                # The box tells the question as the line says it (activity 7 tells its statement,
                # which holds the same number).
                lus.append((montre, boite.description, ou + ", answer box's description"))
                if commande("tape") < 0:
                    echec("%s: no question after typing" % ou)
                tape = texte(boite)
                nom = boite.name
                if not nom.startswith("Réponse : "):
                    echec("%s: the box with %r typed is named %r" % (ou, tape, nom))
                lus.append((tape, nom[len("Réponse : "):], ou + ", typed answer"))
                if commande("suivante") < 0:
                    echec("%s: no next question" % ou)
    if prog.poll() is not None:
        echec("the driver ended while it was read (code %s)" % prog.returncode)
    lecture = time.monotonic() - debut

    entendus = phonemes([dit for _, dit, _ in lus])
    negatifs = 0
    for (montre, dit, ou), ph in zip(lus, entendus):
        if SIGNES.search(dit):
            echec("%s: %r is said %r, with a sign left for the speech engine" % (ou, montre, dit))
        attendus = montre.count(TIRET)
        entendu = len(MOINS.findall(ph))
        if entendu != attendus:
            echec("%s: %r is said %r, heard %r: %d times \"moins\" for %d long dashes"
                  % (ou, montre, dit, ph.strip(), entendu, attendus))
        negatifs += attendus
    if negatifs < 100:
        echec("only %d negative signs in %d texts: the draws did not come" % (negatifs, len(lus)))
    print("PASS: %d texts of %d questions per activity read in %.1f s, %d times \"moins\" heard "
          "(%.1f s in all)" % (len(lus), par_activite, lecture, negatifs, time.monotonic() - debut))


if __name__ == "__main__":
    try:
        main()
    finally:
        commun.termine()
