// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's file: what a run leaves in it, with the texts the pupil saw, and the files it
// refuses to write to.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QSqlError>
#include <cerrno>
#include <cstring>

#include "records/Carnets.h"
#include "records/ClasseBoite.h"
#include "records/Schema.h"

namespace {

TEST(Carnet, ChaqueVerdictEstNoteAvecSesTextes) {
  DossierCarnet d;
  QString message;
  auto c = d.ouvre(&message);
  ASSERT_TRUE(c) << message.toStdString();
  c->setIntitules({QStringLiteral("Somme de deux entiers relatifs")});

  Fenetre w;
  Form1& f = *w;
  f.setRegistre(c.get());
  f.EtiMenu[0].setTag(QStringLiteral("2"));
  f.EtiMenu_Click(0);

  // What the window showed for each question, in order.
  struct Vu {
    QString question, reponse, attendue;
    Verdict verdict;
    QStringList correction;
  };
  std::vector<Vu> vus;
  auto note = [&](const QString& reponse, Verdict v) {
    vus.push_back({f.ligneQuestion(), reponse, f.state.EcritureAttendue, v, {}});
  };
  const QString fausse = f.state.ValeurAttendue == "7" ? QStringLiteral("8") : QStringLiteral("7");
  note(fausse, Verdict::Faux);
  w.attends(3);
  repond(f, fausse);
  vus.back().correction = f.Commentaire.printedLines();
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  note(QString(), Verdict::Corrige);
  f.Form_KeyUp(touche::Fin, 0);
  vus.back().correction = f.Commentaire.printedLines();
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  note(QString(), Verdict::HorsDelai);
  w.attends(60);
  vus.back().correction = f.Commentaire.printedLines();
  for (int i = 0; i < 2; ++i) {
    w.attends(4);
    if (f.ecran() == Ecran::Verdict) f.Form_KeyUp(touche::Espace, 0);
    note(f.state.EcritureAttendue, Verdict::Juste);
    repond(f, f.state.EcritureAttendue);
    w.attends(2);
  }
  ASSERT_EQ(f.ecran(), Ecran::Resume);

  // The three questions not answered right, latest first, as they were shown.
  ASSERT_EQ(c->nombreErreurs(0), 3);
  const std::vector<QuestionNotee> e = c->erreurs(0, 0, 10);
  ASSERT_EQ(e.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Vu& v = vus[static_cast<size_t>(2 - i)];
    const QuestionNotee& n = e[static_cast<size_t>(i)];
    EXPECT_EQ(n.question, v.question) << i;
    EXPECT_EQ(n.reponse, v.reponse) << i;
    EXPECT_EQ(n.attendue, v.attendue) << i;
    EXPECT_EQ(n.verdict, v.verdict) << i;
    EXPECT_EQ(n.correction, v.correction) << i;
    EXPECT_FALSE(n.correction.isEmpty()) << i;
  }
  EXPECT_EQ(e[2].secondes, 3);

  // Every question in its run, with its number, answer and seconds.
  QSqlQuery q(c->base());
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT numero, question, reponse, attendue, verdict FROM questions ORDER BY id")));
  for (size_t i = 0; i < vus.size(); ++i) {
    ASSERT_TRUE(q.next()) << i;
    EXPECT_EQ(q.value(0).toInt(), static_cast<int>(i) + 1);
    EXPECT_EQ(q.value(1).toString(), vus[i].question);
    EXPECT_EQ(q.value(2).toString(), vus[i].reponse);
    EXPECT_EQ(q.value(3).toString(), vus[i].attendue);
    EXPECT_EQ(q.value(4).toString(), carnet::texteVerdict(vus[i].verdict));
  }
  EXPECT_FALSE(q.next());

  // The run: its activity, its end and its grade; then one left with Escape and one whose window
  // closed.
  f.Form_KeyUp(82, 0);
  f.EtiMenu_Click(3);
  f.Form_KeyUp(touche::Echap, 0);
  f.EtiMenu_Click(3);
  f.close();
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT activite, intitule, issue, note, questions, justes, fin >= debut FROM series "
      "ORDER BY id")));
  const struct {
    int activite;
    const char* intitule;
    const char* issue;
    const char* note;
    int questions, justes;
  } series[] = {
      {0, "Somme de deux entiers relatifs", "complete",
       "Ne penses-tu pas que tu aurais pu mieux faire ?", 5, 2},
      {3, "Activité 4", "abandon", "", 0, 0},
      {3, "Activité 4", "fermeture", "", 0, 0},
  };
  for (const auto& s : series) {
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), s.activite);
    EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(s.intitule));
    EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(s.issue));
    EXPECT_EQ(q.value(3).toString(), QString::fromUtf8(s.note));
    EXPECT_EQ(q.value(4).toInt(), s.questions);
    EXPECT_EQ(q.value(5).toInt(), s.justes);
    EXPECT_TRUE(q.value(6).toBool());
  }
  EXPECT_FALSE(q.next());

  const std::array<BilanActivite, 9> b = c->bilans();
  EXPECT_EQ(b[0].series, 1);
  EXPECT_EQ(b[0].questions, 5);
  EXPECT_EQ(b[0].justes, 2);
  const qint64 debut =
      litUne(c->base(), QStringLiteral("SELECT debut FROM series WHERE activite = 0")).toLongLong();
  EXPECT_EQ(b[0].recentes, (std::vector<SerieRecente>{{debut, 40}}));
  EXPECT_EQ(b[3].series, 2);
  EXPECT_TRUE(b[3].recentes.empty());
}

// Each question keeps the time setting it was asked with. A notebook made before the setting
// existed takes it with its rows, which had the program's own timing; a row of the class's
// outbox that the server refuses is set aside with its reason and its setting in their places.
TEST(Carnet, LeReglageDuTempsDeChaqueQuestion) {
  DossierCarnet d;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(d.chemin()).path()));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ancien"));
    db.setDatabaseName(d.chemin());
    ASSERT_TRUE(db.open());
    // The steps before the time setting, as an older program made them.
    for (size_t etape = 0; etape < 2; ++etape)
      for (const QString& instruction : carnet::migrations()[etape])
        ASSERT_TRUE(QSqlQuery(db).exec(instruction)) << instruction.toStdString();
    for (const char* ligne :
         {"UPDATE version_du_schema SET version = 2",
          "INSERT INTO series (id, debut, activite, intitule) VALUES (1, 0, 0, 'Somme')",
          "INSERT INTO questions (serie, activite, moment, numero, question, reponse, attendue, "
          "verdict, secondes, correction) VALUES (1, 0, 0, 1, '2 + 2 =', '4', '4', 'juste', 3, '')"})
      ASSERT_TRUE(QSqlQuery(db).exec(QString::fromUtf8(ligne))) << ligne;
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ancien"));

  QString message;
  auto c = d.ouvre(&message);
  ASSERT_TRUE(c) << message.toStdString();
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT temps FROM questions")).toString(),
            QStringLiteral("normal"));
  {
    Fenetre w;
    w->setRegistre(c.get());
    for (ReglageTemps r : {ReglageTemps::TiersTemps, ReglageTemps::SansLimite}) {
      w->setReglageTemps(r);
      w->EtiMenu_Click(0);
      w->Form_KeyUp(touche::Fin, 0);
      w->AfficheMenu();
    }
    w->setRegistre(nullptr);
  }
  QSqlQuery q(c->base());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT temps, verdict FROM questions ORDER BY id")));
  QStringList temps;
  while (q.next()) temps << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
  EXPECT_EQ(temps, (QStringList{QStringLiteral("normal juste"), QStringLiteral("tiers-temps corrige"),
                                QStringLiteral("sans-limite corrige")}));

  records::BoiteEnvoi boite(QStringLiteral("boite-temps"));
  QString erreur;
  ASSERT_TRUE(boite.ouvre(d.chemin(), erreur)) << erreur.toStdString();
  records::LigneEnvoi l;
  l.genre = QStringLiteral("question");
  l.serie = QStringLiteral("6f1c2d1e-0000-4000-8000-000000000001");
  l.numero = 1;
  l.verdict = QStringLiteral("juste");
  l.temps = QStringLiteral("sans-limite");
  ASSERT_TRUE(boite.ajoute(l, erreur)) << erreur.toStdString();
  const std::vector<records::LigneEnvoi> lot = boite.lot(10);
  ASSERT_EQ(lot.size(), 1u);
  EXPECT_EQ(lot[0].temps, QStringLiteral("sans-limite"));
  ASSERT_TRUE(boite.refuse(lot[0].id, QStringLiteral("valeur refusée")));
  QSqlQuery r(c->base());
  ASSERT_TRUE(r.exec(QStringLiteral("SELECT motif, temps, verdict FROM classe_refusees")) && r.next());
  EXPECT_EQ(r.value(0).toString(), QStringLiteral("valeur refusée"));
  EXPECT_EQ(r.value(1).toString(), QStringLiteral("sans-limite"));
  EXPECT_EQ(r.value(2).toString(), QStringLiteral("juste"));
}

TEST(Carnet, LeFichierEstPriveEtSeRouvreSansRienPerdre) {
  DossierCarnet d;
  {
    auto c = d.ouvre();
    ASSERT_TRUE(c);
    c->debutSerie(2);
    c->questionJugee({2,
                      1,
                      QStringLiteral("1,5 + 2 ="),
                      QStringLiteral("3"),
                      QStringLiteral("3,5"),
                      Verdict::Faux,
                      4,
                      {QStringLiteral("ligne")}});
    c->finSerie(FinDeSerie::Abandon, QString());
    EXPECT_EQ(litUne(c->base(), QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
  }
  struct stat dossier {
  }, fichier{};
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(d.chemin()).absolutePath()).constData(), &dossier),
            0);
  ASSERT_EQ(::stat(QFile::encodeName(d.chemin()).constData(), &fichier), 0);
  EXPECT_EQ(dossier.st_mode & 0777, 0700u);
  EXPECT_EQ(fichier.st_mode & 0777, 0600u);

  auto c = d.ouvre();
  ASSERT_TRUE(c);
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT version FROM version_du_schema")).toInt(),
            carnet::versionCourante());
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT count(*) FROM version_du_schema")).toInt(), 1);
  ASSERT_EQ(c->nombreErreurs(2), 1);
  EXPECT_EQ(c->erreurs(2, 0, 1)[0].attendue, QStringLiteral("3,5"));
  EXPECT_EQ(c->bilans()[2].series, 1);
}

// The files the notebook must not write to: each gives one message, and the file is left byte
// for byte as it was.
TEST(Carnet, UnFichierQuiNEstPasUnCarnetEstLaisseTelQuel) {
  const struct {
    const char* cas;
    std::function<void(const QString&)> prepare;
    const char* message;
  } cas[] = {
      {"texte",
       [](const QString& c) {
         QFile f(c);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("date;question\n2026-01-05;2 + 2\n");
       },
       "n’est pas un carnet de Zepharo"},
      {"base d’un autre programme",
       [](const QString& c) {
         QSqlDatabase db =
             QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
         db.setDatabaseName(c);
         ASSERT_TRUE(db.open());
         QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (eleve TEXT, note REAL)"));
         QSqlQuery(db).exec(QStringLiteral("INSERT INTO notes VALUES ('Léa', 14.5)"));
         db.close();
       },
       "n’est pas un carnet de Zepharo"},
      {"carnet plus récent",
       [](const QString& c) {
         QSqlDatabase db =
             QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
         db.setDatabaseName(c);
         ASSERT_TRUE(db.open());
         QSqlQuery(db).exec(QStringLiteral("CREATE TABLE version_du_schema (version INTEGER)"));
         QSqlQuery(db).exec(QStringLiteral("INSERT INTO version_du_schema VALUES (%1)")
                                .arg(carnet::versionCourante() + 1));
         db.close();
       },
       "vient d’une version plus récente de Zepharo"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    DossierCarnet d;
    QDir().mkpath(QFileInfo(d.chemin()).absolutePath());
    k.prepare(d.chemin());
    QSqlDatabase::removeDatabase(QStringLiteral("autre"));
    const QByteArray avant = contenu(d.chemin());
    ASSERT_FALSE(avant.isEmpty());
    QString message;
    EXPECT_FALSE(d.ouvre(&message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Le carnet n’est pas tenu : ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(k.message))) << message.toStdString();
    EXPECT_TRUE(message.contains(d.chemin()));
    EXPECT_EQ(contenu(d.chemin()), avant);
    EXPECT_FALSE(QFileInfo::exists(d.chemin() + QStringLiteral("-wal")));
  }
}

TEST(Carnet, UnDossierSansDroitDEcritureEstDitEtRienNEstCree) {
  DossierCarnet d;
  const QString dossier = QFileInfo(d.chemin()).absolutePath();
  ASSERT_TRUE(QDir().mkpath(dossier));
  ::chmod(QFile::encodeName(d.racine.path()).constData(), 0755);
  ::chmod(QFile::encodeName(dossier).constData(), 0555);
  // The super-user writes anywhere: the test then runs as nobody for the time of the opening.
  const bool superUtilisateur = ::geteuid() == 0;
  if (superUtilisateur) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  QString message;
  auto c = d.ouvre(&message);
  if (superUtilisateur) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_FALSE(c);
  // The folder named is the notebook's, or the one above it when the test's user cannot even
  // enter that one.
  const QString dit =
      QStringLiteral("Le carnet n’est pas tenu : impossible d’écrire dans le dossier ");
  EXPECT_TRUE(message.startsWith(dit + dossier + QLatin1Char(' ')) ||
              message.startsWith(dit + d.racine.path() + QLatin1Char('.')))
      << message.toStdString();
  EXPECT_EQ(QDir(dossier).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  ::chmod(QFile::encodeName(dossier).constData(), 0700);
}

// A write the file refuses in the middle of a run (here the connection made read-only) stops the
// notebook once, said in French, not in SQLite's English.
TEST(Carnet, UneEcritureRefuseeEnCoursDeSerieEstDiteEnFrancais) {
  DossierCarnet d;
  auto c = d.ouvre();
  ASSERT_TRUE(c);
  QStringList avis;
  c->onAvis = [&](const QString& a) { avis << a; };
  c->debutSerie(0);
  ASSERT_TRUE(QSqlQuery(c->base()).exec(QStringLiteral("PRAGMA query_only = ON")));
  c->questionJugee({0, 1, QStringLiteral("1 + 1 ="), QStringLiteral("2"), QStringLiteral("2"),
                    Verdict::Juste, 1, {}});
  c->debutSerie(1);
  ASSERT_EQ(avis.size(), 1);
  EXPECT_EQ(avis[0].toStdString(),
            QStringLiteral("Le carnet n’est plus tenu : le fichier est en lecture seule. Les "
                           "questions déjà notées sont gardées dans %1.")
                .arg(d.chemin())
                .toStdString());
}

// A good notebook with one judged question, made at `chemin`.
void faitUnCarnet(const QString& chemin) {
  QString m;
  auto c = carnet::CarnetSqlite::ouvre(chemin, m);
  ASSERT_TRUE(c) << m.toStdString();
  c->debutSerie(0);
  c->questionJugee({0,
                    1,
                    QStringLiteral("– 3 + 5 ="),
                    QStringLiteral("2"),
                    QStringLiteral("2"),
                    Verdict::Juste,
                    2,
                    {}});
  c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
}

QByteArray empreinte(const QString& chemin) {
  return QCryptographicHash::hash(contenu(chemin), QCryptographicHash::Sha256).toHex();
}

// What stands in the way of a notebook, opened by an ordinary user (for whom the modes count; the
// super-user writes a file of mode 444 all the same): the user nobody, in a folder of its own, when
// the test runs as the super-user. Each case says what is true, in French, and leaves the file byte
// for byte as it was.
TEST(Carnet, ChaqueEmpechementEstDitTelQuIlEstEtLeFichierResteIntact) {
  const bool superUtilisateur = ::geteuid() == 0;
  const uid_t eleve = superUtilisateur ? 65534 : ::geteuid();
  const gid_t groupe = superUtilisateur ? 65534 : ::getegid();
  const auto tronque = [](const QString& c, qint64 taille) {
    ASSERT_EQ(::truncate(QFile::encodeName(c).constData(), taille), 0);
  };
  const struct {
    const char* cas;
    std::function<void(const QString& fichier, const QString& dossier)> prepare;
    const char* message;  // %1 the file, %2 its folder
  } cas[] = {
      {"folder of mode 500",
       [](const QString&, const QString& dossier) {
         ::chmod(QFile::encodeName(dossier).constData(), 0500);
       },
       "impossible d’écrire dans le dossier %2 ; le fichier %1 y est laissé tel quel"},
      {"file of mode 444",
       [](const QString& fichier, const QString&) {
         ::chmod(QFile::encodeName(fichier).constData(), 0444);
       },
       "le fichier %1 est en lecture seule ; il est laissé tel quel"},
      {"cut to half its size",
       [&](const QString& fichier, const QString&) {
         tronque(fichier, QFileInfo(fichier).size() / 2);
       },
       "le carnet %1 est abîmé ; il est gardé tel quel, à la même place"},
      {"cut within its header",
       [&](const QString& fichier, const QString&) { tronque(fichier, 60); },
       "le carnet %1 est abîmé ; il est gardé tel quel, à la même place"},
      {"its table of tables overwritten",
       [](const QString& fichier, const QString&) {
         QFile f(fichier);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.seek(100);
         f.write(QByteArray(200, '\x5a'));
       },
       "le carnet %1 est abîmé ; il est gardé tel quel, à la même place"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    DossierCarnet d;
    const QString fichier = d.chemin(), dossier = QFileInfo(fichier).absolutePath();
    faitUnCarnet(fichier);
    ::chmod(QFile::encodeName(d.racine.path()).constData(), 0755);
    for (const QString& p : {dossier, fichier})
      ASSERT_EQ(::chown(QFile::encodeName(p).constData(), eleve, groupe), 0);
    k.prepare(fichier, dossier);
    const QByteArray avant = empreinte(fichier);
    const QStringList fichiers = QDir(dossier).entryList(QDir::Files);
    if (superUtilisateur) {
      ASSERT_EQ(::setegid(groupe) | ::seteuid(eleve), 0);
    }
    QString message;
    auto c = d.ouvre(&message);
    if (superUtilisateur) {
      ASSERT_EQ(::seteuid(0) | ::setegid(0), 0);
    }
    EXPECT_FALSE(c);
    EXPECT_EQ(message, QStringLiteral("Le carnet n’est pas tenu : ") +
                           QString::fromUtf8(k.message).arg(fichier, dossier) + QLatin1Char('.'));
    c.reset();
    EXPECT_EQ(empreinte(fichier), avant);
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), fichiers);
    ::chmod(QFile::encodeName(dossier).constData(), 0700);
  }
}

// A disk that fills (a small file system of its own, which only the super-user can mount): one
// message, whatever room is left and whether the notebook is made or opened; a notebook that was
// there is left as it was.
TEST(Carnet, UnDisquePleinALOuvertureDonneUnSeulMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs the super-user";
  // (With 48 KiB left a notebook that is there opens: it needs less room than a new one.)
  const std::pair<int, bool> cas[] = {
      {0, false}, {8 * 1024, false}, {48 * 1024, false}, {0, true}, {8 * 1024, true}};
  for (const auto& [libre, existant] : cas) {
    {
      SCOPED_TRACE(std::to_string(libre) +
                   (existant ? " bytes left, notebook there" : " bytes left, new notebook"));
      QTemporaryDir racine;
      const QByteArray point = QFile::encodeName(racine.path());
      ASSERT_EQ(::mount("tmpfs", point.constData(), "tmpfs", 0, "size=256k,mode=0755"), 0)
          << std::strerror(errno);
      const QString fichier = racine.filePath(QStringLiteral("zepharo/carnet.sqlite"));
      if (existant) faitUnCarnet(fichier);
      const QByteArray avant = empreinte(fichier);
      {
        // The disk is filled to the room asked for.
        QFile plein(racine.filePath(QStringLiteral("plein")));
        ASSERT_TRUE(plein.open(QIODevice::WriteOnly));
        const QByteArray bloc(4096, 'x');
        while (plein.write(bloc) == bloc.size() && plein.flush()) {
        }
        plein.close();
        if (libre > 0) plein.resize(plein.size() - libre);
      }
      QString message;
      auto c = carnet::CarnetSqlite::ouvre(fichier, message);
      EXPECT_FALSE(c);
      EXPECT_EQ(message,
                QStringLiteral("Le carnet n’est pas tenu : le disque est plein ; le carnet "
                               "%1 ne peut pas y être écrit.")
                    .arg(fichier));
      c.reset();
      if (existant) {
        EXPECT_EQ(empreinte(fichier), avant);
      }
      ASSERT_EQ(::umount(point.constData()), 0) << std::strerror(errno);
    }
  }
}

TEST(Carnet, UnDisquePleinArreteLeCarnetUneFoisEtGardeCeQuiEstNote) {
  DossierCarnet d;
  auto c = d.ouvre();
  ASSERT_TRUE(c);
  QStringList avis;
  c->onAvis = [&](const QString& a) { avis << a; };
  c->debutSerie(0);
  const QuestionJugee j{
      0, 1, QStringLiteral("– 3 + 5 ="), QStringLiteral("2"), QStringLiteral("2"), Verdict::Juste,
      2, {}};
  c->questionJugee(j);
  // The file may not grow past the pages it has: the next pages written find the disk full.
  const int pages = litUne(c->base(), QStringLiteral("PRAGMA page_count")).toInt();
  QSqlQuery(c->base()).exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
  QuestionJugee longue = j;
  longue.correction = QStringList(200, QString(100, QLatin1Char('x')));
  for (int i = 0; i < 5; ++i) c->questionJugee(longue);
  c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  c->debutSerie(1);
  ASSERT_EQ(avis.size(), 1);
  EXPECT_TRUE(
      avis[0].startsWith(QStringLiteral("Le carnet n’est plus tenu : le disque est plein.")))
      << avis[0].toStdString();
  EXPECT_EQ(c->avis(), avis[0]);
  c.reset();

  // The file is still there, whole, with the question kept before the disk filled.
  ASSERT_TRUE(QFileInfo::exists(d.chemin()));
  c = d.ouvre();
  ASSERT_TRUE(c);
  EXPECT_EQ(litUne(c->base(), QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT count(*) FROM questions")).toInt(), 1);
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT count(*) FROM series")).toInt(), 1);
}

}  // namespace
