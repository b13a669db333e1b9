# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader's tests share: their own X server (Xvfb), D-Bus session bus and
accessibility bus, the program started on them, and the reading of its accessible tree."""
import importlib.util
import os
import signal
import subprocess
import sys
import time

PASSE = 77  # ctest's code for a skipped test
DELAI = 30.0  # seconds any one wait may last on a loaded machine


def verifie_pyatspi():
    if importlib.util.find_spec("pyatspi") is None:
        print("SKIP: python3-pyatspi is not installed, so the window cannot be read through AT-SPI")
        sys.exit(PASSE)


processus = []


def echec(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


boucle = None  # the main loop's context, which delivers the announcements once listened to


def pompe():
    """Delivers the announcements received so far to their listener."""
    if boucle is not None:
        while boucle.iteration(False):
            pass


def attends(quoi, condition, delai=DELAI):
    """Polls condition() until it gives something true; fails with quoi after the delay."""
    fin = time.monotonic() + delai
    erreur = None
    while time.monotonic() < fin:
        pompe()
        try:
            dernier = condition()
        except Exception as e:  # a node may go away while it is read
            dernier, erreur = None, e
        if dernier:
            return dernier
        time.sleep(0.05)
    echec("waited %.0f s for %s%s" % (delai, quoi, " (%s)" % erreur if erreur else ""))


def lance(args, **kw):
    p = subprocess.Popen(args, **kw)
    processus.append(p)
    return p


def termine():
    for p in reversed(processus):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
    for p in reversed(processus):
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def demarre_x():
    lecture, ecriture = os.pipe()
    lance(["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
          pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ecriture)
    numero = b""
    fin = time.monotonic() + DELAI
    while not numero.endswith(b"\n"):
        if time.monotonic() > fin:
            echec("Xvfb gave no display number")
        morceau = os.read(lecture, 16)
        if not morceau:
            echec("Xvfb ended before giving a display number")
        numero += morceau
    os.close(lecture)
    return ":" + numero.decode().strip()


def demarre_bus():
    p = lance(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    adresse = p.stdout.readline().decode().strip()
    if not adresse:
        echec("the D-Bus session bus gave no address")
    return adresse


def demarre_bus_accessibilite(env):
    lanceur = next((c for c in ("/usr/libexec/at-spi-bus-launcher",
                                "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                    if os.path.exists(c)), None)
    if not lanceur:
        echec("at-spi-bus-launcher is missing (package at-spi2-core)")
    lance([lanceur, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)

    def pret():
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                           capture_output=True, timeout=10)
        return r.returncode == 0 and b"unix:" in r.stdout
    attends("the accessibility bus", pret)


# ---------------------------------------------------------------- reading the tree

def noeuds(racine):
    """Every node under racine, depth first, as a reader reviews the screen."""
    pile = [racine]
    while pile:
        n = pile.pop()
        yield n
        enfants = [n.getChildAtIndex(i) for i in range(n.childCount)]
        pile.extend(reversed([e for e in enfants if e is not None]))


def texte(n):
    try:
        t = n.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def etat(n, s):
    return n.getState().contains(s)


def environnement():
    """Starts the X server and both buses; gives the environment a program is started in. The
    test's own process reads the accessibility bus of that environment from now on."""
    affichage = demarre_x()
    adresse = demarre_bus()
    env = dict(os.environ, DISPLAY=affichage, DBUS_SESSION_BUS_ADDRESS=adresse)
    for v in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS"):
        env.pop(v, None)
    demarre_bus_accessibilite(env)
    os.environ.update(DISPLAY=affichage, DBUS_SESSION_BUS_ADDRESS=adresse)
    os.environ.pop("AT_SPI_BUS_ADDRESS", None)
    from gi.repository import GLib
    global boucle
    boucle = GLib.MainContext.default()
    return env


def lance_programme(args, env, **kw):
    """The program on the accessibility bus, as a reader finds it: (process, application)."""
    import pyatspi
    from gi.repository import Atspi
    env_programme = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                         QT_FONT_DPI="96", QT_ACCESSIBILITY="1")
    # The program is ended by a signal once read: what it leaks at exit is not checked here.
    env_programme["ASAN_OPTIONS"] = "detect_leaks=0:abort_on_error=1"
    prog = lance(args, env=env_programme, **kw)

    def application():
        if prog.poll() is not None:
            echec("the program ended at start (code %s)" % prog.returncode)
        bureau = pyatspi.Registry.getDesktop(0)
        for i in range(bureau.childCount):
            a = bureau.getChildAtIndex(i)
            if a is not None and a.name == os.path.basename(args[0]):
                return a
        return None
    app = attends("the program on the accessibility bus", application)
    # Every read goes to the program: what a reader sees is what the program says now.
    Atspi.Accessible.set_cache_mask(app, Atspi.Cache.NONE)
    return prog, app
