#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's window as a screen reader reads it, through AT-SPI.

Starts its own PostgreSQL server (initdb in a temporary folder, as the postgres user when run as
root), sets a class up on it with the program's own commands, keeps a few pupils' rows in it,
then its own X server and buses and `zepharo --professeur`. A reader finds the table of the
group's pupils by its name, reads its column headers and each cell as the screen writes them
(a pupil with no work since the window's day said so in words), and the status line says the
server is reached.

Usage: professeur_lu.py PROGRAM
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import commun  # noqa: E402
from commun import attends, echec, lance_programme, noeuds  # noqa: E402

commun.verifie_pyatspi()

ENTETES = ["Élève", "Activité", "Questions", "Réussite", "Secondes", "Dernier travail",
           "Tendance"]
MOT_ADMIN = "admin-secret"
MOT_PROF = "prof-secret"


def binaires():
    racine = "/usr/lib/postgresql"
    versions = sorted((v for v in os.listdir(racine) if v.isdigit()), key=int, reverse=True) \
        if os.path.isdir(racine) else []
    for v in versions:
        if os.path.exists(os.path.join(racine, v, "bin", "initdb")):
            return os.path.join(racine, v, "bin")
    print("SKIP: initdb not found (package postgresql)")
    sys.exit(commun.PASSE)


def port_libre():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


class Serveur:
    """A server of the test's own, stopped and removed at the end."""

    def __init__(self):
        self.bin = binaires()
        parent = "/var/tmp" if os.getuid() == 0 else None
        self.dossier = tempfile.mkdtemp(prefix="zepharo-pg-", dir=parent)
        self.donnees = os.path.join(self.dossier, "donnees")
        self.port = port_libre()
        mot = os.path.join(self.dossier, "mot")
        with open(mot, "w") as f:
            f.write(MOT_ADMIN + "\n")
        self.pgpass = os.path.join(self.dossier, "pgpass")
        self.ecrit_pgpass([])
        if os.getuid() == 0:
            subprocess.run(["chown", "-R", "postgres", self.dossier], check=True)
        self.lance("initdb", "-D", self.donnees, "-U", "admin", "--pwfile=" + mot, "-A",
                   "scram-sha-256", "-E", "UTF8", "--locale=C.UTF-8", "-N")
        # The port was free when it was chosen; another test's server may have taken it since.
        for essai in range(3):
            if self.lance("pg_ctl", "-D", self.donnees, "-l",
                          os.path.join(self.dossier, "journal"), "-w", "-o",
                          "-p %d -c listen_addresses=127.0.0.1 -k %s -c fsync=off"
                          % (self.port, self.dossier), "start", dernier=essai == 2):
                break
            self.port = port_libre()
            self.ecrit_pgpass([])

    def lance(self, programme, *arguments, dernier=True):
        """Runs a server's program; a failure ends the test, unless another try follows."""
        args = [os.path.join(self.bin, programme)] + list(arguments)
        if os.getuid() == 0:
            args = ["runuser", "-u", "postgres", "--"] + args
        r = subprocess.run(args, cwd=self.dossier, capture_output=True, timeout=120)
        if r.returncode != 0 and dernier:
            echec("%s: %s" % (programme, (r.stderr + r.stdout).decode()))
        return r.returncode == 0

    def ecrit_pgpass(self, autres):
        lignes = ["127.0.0.1:%d:*:admin:%s" % (self.port, MOT_ADMIN),
                  "127.0.0.1:%d:*:zepharo_prof:%s" % (self.port, MOT_PROF)] + autres
        with open(self.pgpass, "w") as f:
            f.write("\n".join(lignes) + "\n")
        os.chmod(self.pgpass, 0o600)

    def url(self, role):
        return "postgresql://%s@127.0.0.1:%d/zepharo" % (role, self.port)

    def psql(self, sql, base="zepharo"):
        r = subprocess.run(["psql", "-X", "-w", "-q", "-At", "-v", "ON_ERROR_STOP=1",
                            "postgresql://admin@127.0.0.1:%d/%s" % (self.port, base), "-c", sql],
                           env=dict(os.environ, PGPASSFILE=self.pgpass), capture_output=True,
                           timeout=60)
        if r.returncode != 0:
            echec("psql: " + r.stderr.decode())
        return r.stdout.decode().strip()

    def arrete(self):
        if os.path.exists(os.path.join(self.donnees, "postmaster.pid")):
            self.lance("pg_ctl", "-D", self.donnees, "-w", "-m", "immediate", "stop")
        shutil.rmtree(self.dossier, ignore_errors=True)


def prepare(serveur, programme):
    """The class: its set-up and list by the program's commands, then the pupils' rows."""
    env = dict(os.environ, PGPASSFILE=serveur.pgpass, QT_QPA_PLATFORM="offscreen")
    serveur.psql("CREATE DATABASE zepharo", base="postgres")
    for args in ([programme, "--classe-init", serveur.url("admin")],):
        r = subprocess.run(args, env=env, capture_output=True, timeout=120)
        if r.returncode != 0:
            echec("%s: %s" % (" ".join(args), r.stderr.decode()))
    serveur.psql("ALTER ROLE zepharo_prof PASSWORD '%s'" % MOT_PROF)
    liste = os.path.join(serveur.dossier, "liste.csv")
    with open(liste, "w") as f:
        f.write("nom;prénom;groupe\nMartin;Alice;4e B\nDurand;Bruno;4e B\n")
    r = subprocess.run([programme, "--classe-eleves", serveur.url("admin"), liste], env=env,
                       capture_output=True, timeout=120)
    if r.returncode != 0:
        echec("--classe-eleves: " + r.stderr.decode())
    logins = dict(l.split("|") for l in serveur.psql(
        "SELECT prenom, login FROM zepharo.eleve").splitlines())
    rangees = [("Alice", 2, 0, "juste", 2), ("Alice", 2, 0, "faux", 6), ("Alice", 2, 0, "juste", 4),
               ("Alice", 2, 0, "juste", 8), ("Bruno", 40, 2, "juste", 10)]
    sql = []
    for n, (prenom, jours, activite, verdict, secondes) in enumerate(rangees, 1):
        nom = "Alice Martin" if prenom == "Alice" else "Bruno Durand"
        sql.append("INSERT INTO zepharo.question (serie, numero, login, eleve, groupe, moment,"
                   " activite, question, reponse, attendue, verdict, secondes) VALUES"
                   " (gen_random_uuid(), %d, '%s', '%s', '4e B', now() - interval '%d days',"
                   " %d, '1 + 1 =', '2', '2', '%s', %d)"
                   % (n, logins[prenom], nom, jours, activite, verdict, secondes))
    serveur.psql(";\n".join(sql))


def main():
    if len(sys.argv) < 2:
        echec("usage: professeur_lu.py PROGRAM")
    programme = sys.argv[1]
    serveur = Serveur()
    try:
        prepare(serveur, programme)
        env = commun.environnement()
        import pyatspi
        prog, app = lance_programme([programme, "--professeur", serveur.url("zepharo_prof")],
                                    dict(env, PGPASSFILE=serveur.pgpass))

        def table():
            for n in noeuds(app):
                if n.getRole() == pyatspi.ROLE_TABLE and n.name == "Élèves du groupe":
                    t = n.queryTable()
                    return (n, t) if t.nRows == 2 else None
            return None
        noeud, t = attends("the pupils' table with its two lines", table)

        # Its headers, as a reader reads them before the cells.
        entetes = []
        for c in range(t.nColumns):
            h = t.getColumnHeader(c)
            entetes.append(h.name if h is not None else t.getColumnDescription(c))
        if entetes != ENTETES:
            echec("the table's headers read %r, not %r" % (entetes, ENTETES))

        # Each cell as the screen writes it, by its name.
        lignes = [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)]
                  for r in range(t.nRows)]
        bruno, alice = lignes
        attendus = {
            0: (["Bruno Durand", "(3) Somme de plusieurs nombres relatifs", "1", "100,0 %",
                 "10,0 s"], bruno),
            1: (["Alice Martin", "(1) Somme de deux entiers relatifs", "4", "75,0 %", "5,0 s"],
                alice),
        }
        for debut, ligne in attendus.values():
            if ligne[:5] != debut:
                echec("a line of the table reads %r, not %r" % (ligne[:5], debut))
        if "sans travail depuis le" not in bruno[5]:
            echec("Bruno's last work does not say he has not worked since the day: %r" % bruno[5])
        if "sans travail" in alice[5]:
            echec("Alice's last work says she has not worked: %r" % alice[5])
        # A cell told with the header of its column, as a reader announces it when moving.
        cellule = t.getAccessibleAt(1, 3)
        if t.getColumnAtIndex(t.getIndexAt(1, 3)) != 3 or cellule.name != "75,0 %":
            echec("the rate's cell of Alice reads %r" % cellule.name)

        def etat_serveur():
            for n in noeuds(app):
                if n.getRole() == pyatspi.ROLE_LABEL and n.name.startswith("Connecté à ") and \
                        n.description == "État du serveur":
                    return n.name
            return None
        attends("the status line saying the server is reached", etat_serveur)
        print("read: headers %s; %s; %s" % (" | ".join(entetes), " | ".join(bruno),
                                            " | ".join(alice)))
        prog.terminate()
        prog.wait(timeout=10)
    finally:
        commun.termine()
        serveur.arrete()


if __name__ == "__main__":
    main()
