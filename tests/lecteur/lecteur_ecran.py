#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader reads it, through AT-SPI.

Starts its own X server (Xvfb), D-Bus session bus and accessibility bus, then the program, and
reads the accessible tree as a reader does: the menu's texts are read as text, nothing hidden is
told, the arrows and Tab go through the menu's entries, the answer box tells the question as it is
said while the question line shows it as written, the three bars tell their values from the first
question on, the praise of a good answer holds the focus, and the command that has the
focus after End tells the verdict; back on the menu, the notebook's chart of the activity just
left takes the focus with its key, telling its runs' dates and rates, and Tab goes to its errors.
It listens to the program's announcements as a reader listens to them: each focus is heard with
what the control says at that moment, and nothing else takes the focus on the way. The notebook
is kept in a folder of the test's own.

Usage: lecteur_ecran.py PROGRAM [--parle WAV]
With --parle, the texts read are also spoken by espeak-ng into WAV.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commun  # noqa: E402
from commun import attends, echec, etat, lance_programme, noeuds, pompe, texte  # noqa: E402

commun.verifie_pyatspi()

ENTREES = [
    "(1) Somme de deux entiers relatifs",
    "(2) Somme de deux nombres décimaux (relatifs)",
    "(3) Somme de plusieurs nombres relatifs",
    "(4) Produit de deux entiers relatifs",
    "(5) Multiplications à trous (avec calcul du signe)",
    "(6) Produit de deux décimaux relatifs",
    "(7) Valeurs approchées",
    "(8) Notation scientifique",
    "(9) Calculs numériques",
]
TITRE_MENU = "Choisis une activité ou tape Echap pour quitter"
VERDICT_FIN = "Tu as demandé le corrigé par la touche Fin."
BRAVO = "Très Bien. C'est juste, on continue ..."

lus = []  # what a reader would say, in order
# The notebook's folder, removed once the program has ended.
dossier = tempfile.TemporaryDirectory()


def main():
    if len(sys.argv) < 2:
        echec("usage: lecteur_ecran.py PROGRAM [--parle WAV]")
    programme = sys.argv[1]
    parle = sys.argv[sys.argv.index("--parle") + 1] if "--parle" in sys.argv else None
    debut = time.monotonic()

    env = commun.environnement()

    import pyatspi

    # What a reader hears: each control that takes the focus, each change of a value, with what
    # the control says when the announcement comes. Listening starts before the
    # program, which tells only the announcements someone listens to.
    annonces = []

    def ecoute(e):
        try:
            n = e.source
            valeur = None
            if n.getRole() == pyatspi.ROLE_PROGRESS_BAR:
                valeur = n.queryValue().currentValue
            annonces.append((e.type, e.detail1, n.getRole(), n.name, n.description, valeur))
        except Exception as x:  # a control may go away before it is read
            annonces.append((e.type, e.detail1, None, "(%s)" % x, "", None))
    pyatspi.Registry.registerEventListener(ecoute, "object:state-changed:focused",
                                           "object:property-change:accessible-value")

    def focus_annonces():
        """The controls that took the focus since the last reading, as (role, name, description)."""
        pompe()
        return [(r, nom, d) for t, d1, r, nom, d, _ in annonces
                if t == "object:state-changed:focused" and d1 == 1]

    prog, app = lance_programme([programme, "--carnet"],
                                dict(env, XDG_DATA_HOME=dossier.name, XDG_CONFIG_HOME=dossier.name,
                                     XDG_CONFIG_DIRS=dossier.name))

    def tous():
        return list(noeuds(app))

    def fenetre_prete():
        ns = tous()
        return ns if any(n.name == ENTREES[8] for n in ns) else None
    ns = attends("the menu in the tree", fenetre_prete)

    # ---- The menu's texts are text, with their captions as text too.
    for attendu in ENTREES + [TITRE_MENU]:
        memes = [n for n in ns if n.name == attendu]
        if not memes:
            echec("no node tells %r" % attendu)
        n = next((n for n in memes if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)),
                 None)
        if n is None:
            echec("%r is a %s, not a text" % (attendu, memes[0].getRoleName()))
        if texte(n) != attendu:
            echec("the text of %r reads %r" % (attendu, texte(n)))
    fillers = [n.name for n in ns if n.getRole() == pyatspi.ROLE_FILLER and n.name]
    if fillers:
        echec("texts told as fillers: %r" % fillers)

    # ---- Nothing hidden or out of the window is told.
    def caches(ns):
        return [(n.getRoleName(), n.name) for n in ns[1:]
                if not (etat(n, pyatspi.STATE_SHOWING) and etat(n, pyatspi.STATE_VISIBLE))]
    if caches(ns):
        echec("hidden nodes are told: %r" % caches(ns))
    for absent in ("(non visible)", "Vu", "Entrée", "Réponse",
                   "Tu as maintenant terminé cet exercice."):
        if any(n.name == absent for n in ns):
            echec("the menu tells %r, which is not on screen" % absent)
    lus.append(TITRE_MENU)

    # ---- The arrows and Tab go through the menu's entries, each heard by its caption.
    def cle(nom):
        subprocess.run(["xdotool", "key", "--clearmodifiers", nom], env=env, check=True,
                       timeout=10)

    def tape(texte):
        subprocess.run(["xdotool", "type", "--delay", "20", "--", texte], env=env, check=True,
                       timeout=10)

    def focus():
        for n in tous():
            if etat(n, pyatspi.STATE_FOCUSED) and n.getRole() != pyatspi.ROLE_FRAME:
                return n
        return None

    def entend(quoi, test):
        """Waits for the next control to take the focus; it must pass test(role, name,
        description), and no other control may have taken the focus before it."""
        def vient():
            l = focus_annonces()
            return l[0] if l else None
        a = attends(quoi, vient)
        del annonces[:]
        if not test(*a):
            echec("%s: the focus went to %r" % (quoi, a))
        return a

    attends("the window to be active",
            lambda: any(etat(n, pyatspi.STATE_ACTIVE) for n in
                        (app.getChildAtIndex(i) for i in range(app.childCount)) if n))
    pompe()
    del annonces[:]
    for touche, i in (("Down", 0), ("Tab", 1), ("Down", 2), ("shift+Tab", 1), ("Up", 0)):
        cle(touche)
        _, nom, _ = entend("%s to focus entry %d" % (touche, i + 1),
                           lambda r, nom, d: r == pyatspi.ROLE_LABEL and nom == ENTREES[i])
        lus.append(nom)
    f = focus()
    if f is None or f.name != ENTREES[0] or not etat(f, pyatspi.STATE_FOCUSABLE):
        echec("the focused entry is not the first, focusable one: %r" % (f and f.name))

    # ---- Enter starts it: the answer box takes the focus, telling the question line.
    cle("Return")
    _, nom, question = entend("the answer box to take the focus",
                              lambda r, nom, d: r == pyatspi.ROLE_TEXT and nom == "Réponse")
    if not question:
        echec("the answer box took the focus telling no question")
    boite = focus()
    ext = boite.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # The labels of the question line, left to right: their names say what the box tells, their
    # texts are what the line shows (what a braille display gives).
    ligne = []
    for n in tous():
        if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC) and n.name:
            e = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.y < ext.y + ext.height and ext.y < e.y + e.height and e.x < ext.x:
                ligne.append((e.x, n.name, texte(n)))
    dite = " ".join(nom for _, nom, _ in sorted(ligne))
    vue = " ".join(t for _, _, t in sorted(ligne))
    if question != dite:
        echec("the answer box tells %r, the question line says %r" % (question, dite))
    if "moins" in vue or vue.count("\u2013") != question.split().count("moins"):
        echec("the question line shows %r and says %r" % (vue, question))
    lus.append(nom + ". " + question)

    # ---- The three bars tell their values from the first question on, the zeros too.
    def barre(nom):
        for n in tous():
            if n.getRole() == pyatspi.ROLE_PROGRESS_BAR and n.name == nom:
                return n
        return None
    for nom_barre, attendu in (("Progression", (0, 0, 10)), ("Réussite", (0, 0, 1))):
        b = attends("the bar %r at the first question" % nom_barre, lambda: barre(nom_barre))
        v = b.queryValue()
        if (v.currentValue, v.minimumValue, v.maximumValue) != attendu:
            echec("at the first question the bar %r reads %s of %s to %s"
                  % (nom_barre, v.currentValue, v.minimumValue, v.maximumValue))
        if not (etat(b, pyatspi.STATE_SHOWING) and etat(b, pyatspi.STATE_VISIBLE)):
            echec("at the first question the bar %r is not told as shown" % nom_barre)
        lus.append("%s %d sur %d" % (nom_barre, v.currentValue, v.maximumValue))

    # ---- The time bar tells its value, the seconds left out of the limit, and announces each.
    temps = attends("the time bar", lambda: barre("Temps restant"))
    v = temps.queryValue()
    if not (v.minimumValue == 0 and v.maximumValue >= 10):
        echec("the time bar reads from %s to %s" % (v.minimumValue, v.maximumValue))
    limite = v.maximumValue
    reste = attends("the time bar to announce a second gone", lambda: next(
        (val for t, _, r, nom, _, val in annonces
         if t == "object:property-change:accessible-value" and nom == "Temps restant"
         and val is not None and val < limite), None))
    if reste != limite - 1:
        echec("a second on, the time bar tells %s seconds left of %s" % (reste, limite))
    lus.append("Temps restant %d secondes sur %d" % (reste, limite))

    # ---- The good answer: the praise holds the focus, then the next question comes.
    reponse = eval(vue.replace("\u2013", "-").replace("=", ""), {"__builtins__": {}})
    del annonces[:]
    tape(str(reponse))
    cle("Return")
    _, nom, _ = entend("the praise to take the focus",
                       lambda r, nom, d: r == pyatspi.ROLE_LABEL and nom == BRAVO)
    lus.append(nom)
    for nom, attendu in (("Progression", (1, 0, 10)), ("Réussite", (1, 0, 1))):
        b = barre(nom)
        if b is None:
            echec("no bar %r after the good answer" % nom)
        v = b.queryValue()
        if (v.currentValue, v.minimumValue, v.maximumValue) != attendu:
            echec("the bar %r reads %s of %s to %s" % (nom, v.currentValue, v.minimumValue,
                                                       v.maximumValue))
        lus.append("%s %d sur %d" % (nom, v.currentValue, v.maximumValue))
    _, nom, question2 = entend("the answer box after the pause",
                               lambda r, nom, d: r == pyatspi.ROLE_TEXT and nom == "Réponse" and d)
    lus.append(nom + ". " + question2)

    # ---- End: the command that takes the focus tells the verdict, straight from the answer
    # box; the correction is read as text.
    cle("End")
    _, nom, verdict = entend("the command after End",
                             lambda r, nom, d: r == pyatspi.ROLE_PUSH_BUTTON)
    if verdict != VERDICT_FIN:
        echec("the command after End tells %r" % verdict)
    lus.append(nom + ". " + verdict)
    ns = tous()
    textes = [(texte(n), n.name) for n in ns
              if n.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]
    correction = [(t, nom) for t, nom in textes if t and "\n" in t]
    if not correction:
        echec("no correction is read as text: %r" % textes)
    ecrite, dite = correction[0]
    # As text, the lines as printed; as name, as they are said, every sign in words.
    if "\u2013" in dite or ecrite.count("\u2013") != dite.replace("\n", " ").split().count("moins"):
        echec("the correction reads %r and says %r" % (ecrite, dite))
    lus.append(dite.replace("\n", ". "))
    if caches(ns):
        echec("hidden nodes are told on the verdict: %r" % caches(ns))

    TEXTES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)
    # ---- The notebook: its key 1 gives the chart the focus, which tells the activity and its one
    # run (one right of two: 50 %) with its date and time; Tab goes to the errors, read as text.
    entend("the hint to go on", lambda r, nom, d: r in TEXTES and "barre d'espace" in nom)
    cle("space")
    entend("the next question", lambda r, nom, d: r == pyatspi.ROLE_TEXT and nom == "Réponse")
    cle("Escape")
    attends("the menu again", lambda: any(n.name == TITRE_MENU and etat(n, pyatspi.STATE_SHOWING)
                                          for n in tous()))
    cle("c")
    attends("the notebook", lambda: any(n.name == "(1) Somme de deux entiers relatifs"
                                        for n in tous() if etat(n, pyatspi.STATE_SHOWING)))
    pompe()
    del annonces[:]
    cle("1")
    _, nom, dit = entend("the chart to take the focus",
                         lambda r, nom, d: r in TEXTES and "réussite" in nom)
    if nom != ENTREES[0] + " : réussite de la dernière série":
        echec("the chart tells %r" % nom)
    if not re.fullmatch(r"le \d\d/\d\d/\d{4} à \d\d:\d\d, 50 %", dit or ""):
        echec("the chart describes its run as %r" % dit)
    lus.append(nom + ". " + dit)
    cle("Tab")
    _, nom, _ = entend("Tab to the errors",
                       lambda r, nom, d: r in TEXTES and "erreur un sur un" in nom)
    lus.append(nom.split("\n")[0])

    if prog.poll() is not None:
        echec("the program ended while it was read (code %s)" % prog.returncode)
    print("PASS in %.1f s; a reader says:" % (time.monotonic() - debut))
    for l in lus:
        print("  " + l)
    if parle:
        subprocess.run(["espeak-ng", "-v", "fr", "-s", "160", "-w", parle, ". ".join(lus)],
                       check=True, timeout=60)
        print("spoken into " + parle)


if __name__ == "__main__":
    try:
        main()
    finally:
        commun.termine()
        dossier.cleanup()
