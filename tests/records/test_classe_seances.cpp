// SPDX-License-Identifier: GPL-3.0-or-later
// The work a teacher sets, on a real server: sessions made, changed and deleted by the teacher's
// role, who of the group has done one, started it or not, and the sessions a pupil's own login
// finds open on a day; on the pupil's machine, the menu's line of the nearest due, which starts
// it, and its run coming back done.
#include <gtest/gtest.h>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/Keys.h"
#include "records/Classe.h"
#include "records/ClasseAdresse.h"
#include "records/ClasseBilan.h"
#include "records/ClasseInit.h"
#include "records/ClasseSeances.h"
#include "support/Fenetre.h"
#include "support/Serveur.h"

namespace {

using namespace records;

struct Seances : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0);
    ASSERT_TRUE(s.donneMotsDePasse());
    logins = s.inscrit(
        QStringLiteral("Martin;Alice;4e B\nDupont;Bruno;4e A\nLefèvre;Chloé;4e A\nAubert;Denis;4e "
                       "A\n"));
    ASSERT_EQ(logins.size(), 4) << s.erreur.toStdString();
    prof = connecte(QStringLiteral("zepharo_prof"), QStringLiteral("seances-prof"));
    ASSERT_TRUE(prof.isValid());
  }
  void TearDown() override {
    for (const QString& nom : ouvertes) QSqlDatabase::database(nom, false).close();
    prof = {};
    for (const QString& nom : ouvertes) QSqlDatabase::removeDatabase(nom);
  }
  QSqlDatabase connecte(const QString& login, const QString& nom) {
    QString erreur;
    QSqlDatabase db = ouvreServeur(AdresseClasse::lue(s.url(login)), nom, {}, erreur);
    EXPECT_TRUE(db.isValid()) << erreur.toStdString();
    ouvertes << nom;
    return db;
  }
  // A question the pupil's own login sends: right or wrong, for a session or none, `jours` days
  // ago.
  void envoie(int eleve, const QString& seance, bool juste, int jours = 0) {
    const QString sql =
        QStringLiteral(
            "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, "
            "question, reponse, attendue, verdict, secondes, seance, nature) VALUES "
            "(gen_random_uuid(), 1, '', '', now() - interval '%1 days', 2, '1 + 1 + 1 =', '%2', "
            "'3', '%3', 4, %4, '%5')")
            .arg(jours)
            .arg(juste ? QStringLiteral("3") : QStringLiteral("4"),
                 juste ? QStringLiteral("juste") : QStringLiteral("faux"),
                 seance.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seance + '\'',
                 seance.isEmpty() ? QStringLiteral("libre") : QStringLiteral("seance"));
    ASSERT_FALSE(s.psql(sql, logins[eleve], QStringLiteral("zepharo")).isNull())
        << s.erreur.toStdString();
  }
  static Seance seance(const QString& groupe, int debut, int fin) {
    Seance x;
    x.groupe = groupe;
    x.activites = {2, 0};
    x.bonnes = 3;
    x.debut = QDate::currentDate().addDays(debut);
    x.fin = QDate::currentDate().addDays(fin);
    return x;
  }

  ServeurPostgres s;
  QStringList logins;  // Alice (4e B), Bruno, Chloé, Denis (4e A)
  QStringList ouvertes;
  QSqlDatabase prof;
};

TEST_F(Seances, LeProfesseurFaitChangeEtSupprimeUneSeance) {
  QString erreur;
  Seance a = seance(QStringLiteral("4e A"), 0, 7);
  a.melange = true;
  a.rapidite = 7;
  a.temps = QStringLiteral("tiers-temps");
  a.tempsEleves = {{logins[1], QStringLiteral("sans-limite")}};
  ASSERT_TRUE(creeSeance(prof, a, erreur)) << erreur.toStdString();
  EXPECT_FALSE(a.id.isEmpty());
  EXPECT_TRUE(a.cree.isValid());
  Seance b = seance(QStringLiteral("4e A"), -3, 2);  // its last day is nearer: listed first
  ASSERT_TRUE(creeSeance(prof, b, erreur)) << erreur.toStdString();
  Seance autre = seance(QStringLiteral("4e B"), 0, 1);
  ASSERT_TRUE(creeSeance(prof, autre, erreur)) << erreur.toStdString();

  std::vector<Seance> lues;
  ASSERT_TRUE(seancesDuGroupe(prof, QStringLiteral("4e A"), lues, erreur)) << erreur.toStdString();
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[0].id, b.id);
  const Seance& l = lues[1];
  EXPECT_EQ(l.id, a.id);
  EXPECT_EQ(l.activites, (std::vector<int>{2, 0}));  // in the order given
  EXPECT_TRUE(l.melange);
  EXPECT_EQ(l.bonnes, 3);
  EXPECT_EQ(l.rapidite, 7);
  EXPECT_EQ(l.temps, QStringLiteral("tiers-temps"));
  EXPECT_EQ(l.debut, a.debut);
  EXPECT_EQ(l.fin, a.fin);
  EXPECT_EQ(l.tempsEleves, a.tempsEleves);

  // A change replaces every setting and the pupils' time settings.
  a.activites = {8};
  a.melange = false;
  a.bonnes = 40;
  a.fin = a.fin.addDays(3);
  a.tempsEleves = {{logins[2], QStringLiteral("tiers-temps")},
                   {logins[3], QStringLiteral("normal")}};
  ASSERT_TRUE(changeSeance(prof, a, erreur)) << erreur.toStdString();
  ASSERT_TRUE(seancesDuGroupe(prof, QStringLiteral("4e A"), lues, erreur));
  ASSERT_EQ(lues.size(), 2u);
  EXPECT_EQ(lues[1].activites, std::vector<int>{8});
  EXPECT_FALSE(lues[1].melange);
  EXPECT_EQ(lues[1].bonnes, 40);
  EXPECT_EQ(lues[1].fin, a.fin);
  EXPECT_EQ(lues[1].tempsEleves, a.tempsEleves);

  // A change the server refuses (a login not in the list) leaves the session as it was.
  Seance refusee = a;
  refusee.bonnes = 5;
  refusee.tempsEleves = {{QStringLiteral("personne"), QStringLiteral("normal")}};
  EXPECT_FALSE(changeSeance(prof, refusee, erreur));
  EXPECT_FALSE(erreur.isEmpty());
  ASSERT_TRUE(seancesDuGroupe(prof, QStringLiteral("4e A"), lues, erreur));
  EXPECT_EQ(lues[1].bonnes, 40);
  EXPECT_EQ(lues[1].tempsEleves, a.tempsEleves);

  // A pupil's question of the session outlives its deletion, without it.
  envoie(1, a.id, true);
  ASSERT_TRUE(supprimeSeance(prof, a.id, erreur)) << erreur.toStdString();
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*), count(seance) FROM zepharo.question"),
                   QStringLiteral("admin"), QStringLiteral("zepharo")),
            QStringLiteral("1|0"));
  ASSERT_TRUE(seancesDuGroupe(prof, QStringLiteral("4e A"), lues, erreur));
  ASSERT_EQ(lues.size(), 1u);
  EXPECT_EQ(lues[0].id, b.id);
  // Gone, or never there: an error, for each.
  for (const QString& id : {a.id, QStringLiteral("pas-un-uuid")}) {
    SCOPED_TRACE(id.toStdString());
    erreur.clear();
    EXPECT_FALSE(supprimeSeance(prof, id, erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n’existe pas"))) << erreur.toStdString();
    a.id = id;
    erreur.clear();
    EXPECT_FALSE(changeSeance(prof, a, erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n’existe pas"))) << erreur.toStdString();
    std::vector<EleveSeance> eleves;
    EXPECT_FALSE(etatSeance(prof, id, eleves, erreur));
  }
}

TEST_F(Seances, UneSeanceMalFaiteEstRefuseeAvantLeServeur) {
  const struct {
    void (*change)(Seance&);
    const char* message;
  } cas[] = {
      {[](Seance& x) { x.groupe = QStringLiteral(" "); }, "la séance n’a pas de groupe"},
      {[](Seance& x) { x.activites = {}; }, "la séance n’a pas d’activité"},
      {[](Seance& x) { x.activites = {9}; }, "activité 10 inconnue (1 à 9)"},
      {[](Seance& x) {
         x.activites = {2, 0, 2};
       },
       "l’activité 3 est donnée deux fois"},
      {[](Seance& x) { x.bonnes = 0; }, "de 1 à 1000 bonnes réponses, pas 0"},
      {[](Seance& x) { x.bonnes = 1001; }, "de 1 à 1000 bonnes réponses, pas 1001"},
      {[](Seance& x) { x.rapidite = 11; }, "une rapidité de 1 à 10, pas 11"},
      {[](Seance& x) { x.temps = QStringLiteral("long"); }, "réglage du temps « long » inconnu"},
      {[](Seance& x) {
         x.tempsEleves = {{QStringLiteral("abc"), QStringLiteral("Normal")}};
       },
       "réglage du temps « Normal » inconnu pour abc"},
      {[](Seance& x) { x.fin = {}; }, "la séance n’a pas de dates"},
      {[](Seance& x) { x.fin = x.debut.addDays(-1); }, "la séance finit avant de commencer"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    Seance x = seance(QStringLiteral("4e A"), 0, 3);
    c.change(x);
    QString erreur;
    EXPECT_FALSE(creeSeance(prof, x, erreur));
    EXPECT_EQ(erreur, QString::fromUtf8(c.message));
    EXPECT_TRUE(x.id.isEmpty());
  }
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) FROM zepharo.seance"), QStringLiteral("admin"),
                   QStringLiteral("zepharo")),
            QStringLiteral("0"));
}

TEST_F(Seances, LEtatDeChaqueEleveDuGroupe) {
  QString erreur;
  Seance a = seance(QStringLiteral("4e A"), -2, 5);
  Seance b = seance(QStringLiteral("4e A"), -2, 5);
  ASSERT_TRUE(creeSeance(prof, a, erreur)) << erreur.toStdString();
  ASSERT_TRUE(creeSeance(prof, b, erreur)) << erreur.toStdString();
  // Bruno gives the three right answers over two runs; Chloé misses once, and her right answers
  // of a free run, of another session and from before the session's first day do not count;
  // Denis has not started.
  envoie(1, a.id, true);
  envoie(1, a.id, false);
  envoie(1, a.id, true);
  envoie(1, a.id, true);
  envoie(2, a.id, false);
  envoie(2, {}, true);
  envoie(2, b.id, true);
  envoie(2, b.id, true);
  envoie(2, b.id, true);
  envoie(2, a.id, true, 4);
  std::vector<EleveSeance> eleves;
  ASSERT_TRUE(etatSeance(prof, a.id, eleves, erreur)) << erreur.toStdString();
  ASSERT_EQ(eleves.size(), 3u);  // the group's pupils only, by name
  const struct {
    const char* nom;
    EtatSeance etat;
    qint64 questions, justes;
    double taux;
  } attendus[] = {
      {"Aubert", EtatSeance::PasCommencee, 0, 0, 0},
      {"Dupont", EtatSeance::Faite, 4, 3, 75},
      {"Lefèvre", EtatSeance::Commencee, 1, 0, 0},
  };
  for (size_t i = 0; i < eleves.size(); ++i) {
    SCOPED_TRACE(attendus[i].nom);
    const EleveSeance& e = eleves[i];
    EXPECT_EQ(e.nom, QString::fromUtf8(attendus[i].nom));
    EXPECT_EQ(e.etat, attendus[i].etat);
    EXPECT_EQ(e.questions, attendus[i].questions);
    EXPECT_EQ(e.justes, attendus[i].justes);
    EXPECT_DOUBLE_EQ(e.taux, attendus[i].taux);
    EXPECT_EQ(e.dernier.isValid(), e.questions > 0);
    if (e.dernier.isValid()) {
      EXPECT_LT(std::abs(e.dernier.secsTo(QDateTime::currentDateTime())), 120);
    }
  }
  EXPECT_EQ(eleves[1].prenom, QStringLiteral("Bruno"));
  EXPECT_EQ(eleves[1].login, logins[1]);
  // Chloé has done the other one.
  ASSERT_TRUE(etatSeance(prof, b.id, eleves, erreur));
  EXPECT_EQ(eleves[2].etat, EtatSeance::Faite);
}

TEST_F(Seances, UnEleveTrouveLesSeancesOuvertesDeSonGroupe) {
  QString erreur;
  Seance proche = seance(QStringLiteral("4e A"), -1, 2);
  proche.tempsEleves = {{logins[2], QStringLiteral("tiers-temps")}};
  Seance loin = seance(QStringLiteral("4e A"), 0, 9);
  Seance passee = seance(QStringLiteral("4e A"), -9, -1);
  Seance future = seance(QStringLiteral("4e A"), 3, 9);
  Seance ailleurs = seance(QStringLiteral("4e B"), -1, 9);
  for (Seance* x : {&loin, &proche, &passee, &future, &ailleurs})
    ASSERT_TRUE(creeSeance(prof, *x, erreur)) << erreur.toStdString();
  const QDate aujourdhui = QDate::currentDate();
  const struct {
    int eleve, jour;
    std::vector<QString> ids;
    const char* temps;  // of the first one
  } cas[] = {
      {1, 0, {proche.id, loin.id}, "normal"},
      {2, 0, {proche.id, loin.id}, "tiers-temps"},  // her own setting
      {1, 2, {proche.id, loin.id}, "normal"},       // its last day included
      {1, 3, {loin.id, future.id}, "normal"},       // the same last day: the older first
      {1, -1, {passee.id, proche.id}, "normal"},
      {1, 10, {}, ""},
      {0, 0, {ailleurs.id}, "normal"},  // the other group's pupil sees its own only
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.eleve) + " " + std::to_string(c.jour));
    std::vector<Seance> ouvertesLe;
    {
      QSqlDatabase db = connecte(logins[c.eleve], QStringLiteral("seances-eleve"));
      ASSERT_TRUE(seancesOuvertes(db, aujourdhui.addDays(c.jour), ouvertesLe, erreur))
          << erreur.toStdString();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seances-eleve"));
    ouvertes.removeAll(QStringLiteral("seances-eleve"));
    std::vector<QString> ids;
    for (const Seance& x : ouvertesLe) ids.push_back(x.id);
    EXPECT_EQ(ids, c.ids);
    if (!ouvertesLe.empty()) {
      EXPECT_EQ(ouvertesLe[0].temps, QString::fromLatin1(c.temps));
      EXPECT_TRUE(ouvertesLe[0].tempsEleves.empty());
    }
  }
}

// The pupil's machine: the menu tells the nearest due of its group's sessions open today (read by
// the sender, at start and again back on the menu), the key S starts it at its speed, and once
// its right answers are given the server has it done. The other group's session, one whose days
// are past and one done in this sitting do not show; without a class nothing does.
TEST_F(Seances, LaSeanceDuMenuSeFaitEtRevientFaite) {
  QTemporaryDir donnees;
  qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
  QString erreur;
  Seance faire = seance(QStringLiteral("4e A"), -1, 3);
  faire.activites = {0};
  faire.bonnes = 2;
  faire.rapidite = 7;
  faire.tempsEleves = {{logins[1], QStringLiteral("sans-limite")}};
  Seance plusTard = seance(QStringLiteral("4e A"), 0, 9);
  Seance ailleurs = seance(QStringLiteral("4e B"), 0, 1);
  Seance passee = seance(QStringLiteral("4e A"), -9, -1);
  for (Seance* x : {&plusTard, &faire, &ailleurs, &passee})
    ASSERT_TRUE(creeSeance(prof, *x, erreur)) << erreur.toStdString();

  Fenetre w;
  QStringList avertissements;
  int lectures = 0;
  auto registre =
      RegistreClasse::cree(ReglagesClasse{s.url(logins[1]),
                                          {},
                                          {},
                                          {},
                                          [&w, &lectures](const std::vector<SeanceOuverte>& o) {
                                            ++lectures;
                                            w->afficheSeances(o);
                                          }},
                           {}, avertissements);
  ASSERT_TRUE(avertissements.isEmpty()) << avertissements.join(' ').toStdString();
  w->setRegistre(registre.get());
  QTRY_VERIFY_WITH_TIMEOUT(w->EtiSeance.visible(), 10000);
  EXPECT_EQ(lectures, 1);
  std::vector<QString> ids;
  for (const SeanceOuverte& o : w->seancesOuvertes()) ids.push_back(o.seance.id);
  EXPECT_EQ(ids, (std::vector<QString>{faire.id, plusTard.id}));
  EXPECT_EQ(w->EtiSeance.caption(),
            QStringLiteral("À faire avant le %1 : (1) Somme de deux entiers relatifs, 2 bonnes "
                           "réponses")
                .arg(faire.fin.toString(QStringLiteral("dd/MM"))));

  w->Form_KeyUp(83, 0);  // S
  ASSERT_EQ(w->ecran(), Ecran::Question);
  EXPECT_FALSE(w->EtiSeance.visible());
  EXPECT_EQ(w->state.Rapidite, 7);
  EXPECT_EQ(w->reglageTemps(), ReglageTemps::SansLimite);  // Bruno's own for it
  // Meanwhile the teacher sets one due sooner: the menu finds it when the pupil comes back.
  Seance demain = seance(QStringLiteral("4e A"), 0, 1);
  ASSERT_TRUE(creeSeance(prof, demain, erreur)) << erreur.toStdString();
  for (int i = 0; i < 2; ++i) {
    w.attends(2);
    repond(*w, w->state.EcritureAttendue);
    w.attends(3);
  }
  ASSERT_EQ(w->ecran(), Ecran::Resume);
  w->Form_KeyUp(82, 0);  // R: back to the menu
  ASSERT_EQ(w->ecran(), Ecran::Menu);
  EXPECT_EQ(w->state.Rapidite, 5);  // the pupil's own speed and time again
  EXPECT_EQ(w->reglageTemps(), ReglageTemps::Normal);
  QTRY_COMPARE_WITH_TIMEOUT(lectures, 2, 10000);
  ids.clear();
  for (const SeanceOuverte& o : w->seancesOuvertes()) ids.push_back(o.seance.id);
  EXPECT_EQ(ids, (std::vector<QString>{demain.id, plusTard.id}));
  EXPECT_TRUE(w->EtiSeance.visible());
  EXPECT_TRUE(w->EtiSeance.caption().startsWith(
      QStringLiteral("À faire avant le %1 : ").arg(demain.fin.toString(QStringLiteral("dd/MM")))));

  // The run's rows carry the session; the teacher finds it done.
  QTRY_COMPARE_WITH_TIMEOUT(registre->enAttente(), 0, 10000);
  EXPECT_EQ(s.psql(QStringLiteral("SELECT string_agg(DISTINCT nature || ' ' || seance, ',') FROM "
                                  "(SELECT nature, seance FROM zepharo.question UNION ALL SELECT "
                                  "nature, seance FROM zepharo.serie) x"),
                   QStringLiteral("admin"), QStringLiteral("zepharo")),
            QStringLiteral("seance ") + faire.id);
  std::vector<EleveSeance> eleves;
  ASSERT_TRUE(etatSeance(prof, faire.id, eleves, erreur)) << erreur.toStdString();
  ASSERT_EQ(eleves.size(), 3u);
  EXPECT_EQ(eleves[1].login, logins[1]);
  EXPECT_EQ(eleves[1].etat, EtatSeance::Faite);
  EXPECT_EQ(eleves[1].questions, 2);
  w->setRegistre(nullptr);
  registre.reset();

  // The program started again: the session done is not offered again, the others are.
  {
    Fenetre w2;
    int lues = 0;
    auto r2 = RegistreClasse::cree(ReglagesClasse{s.url(logins[1]),
                                                  {},
                                                  {},
                                                  {},
                                                  [&w2, &lues](const std::vector<SeanceOuverte>& o) {
                                                    ++lues;
                                                    w2->afficheSeances(o);
                                                  }},
                                   {}, avertissements);
    w2->setRegistre(r2.get());
    QTRY_COMPARE_WITH_TIMEOUT(lues, 1, 10000);
    ids.clear();
    for (const SeanceOuverte& o : w2->seancesOuvertes()) ids.push_back(o.seance.id);
    EXPECT_EQ(ids, (std::vector<QString>{demain.id, plusTard.id}));
    w2->setRegistre(nullptr);
  }

  // Without a class, the key S does nothing.
  Fenetre sansClasse;
  sansClasse->Form_KeyUp(83, 0);
  EXPECT_EQ(sansClasse->ecran(), Ecran::Menu);
  EXPECT_FALSE(sansClasse->EtiSeance.visible());
}

// A session the teacher deletes before the pupil's machine could send its run: the run still
// reaches the server, without it, as the rows it already had of that session; none is set aside.
TEST_F(Seances, UneSeanceSupprimeeAvantLEnvoiLaisseArriverSesLignes) {
  QTemporaryDir donnees;
  qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
  QString erreur;
  Seance x = seance(QStringLiteral("4e A"), 0, 3);
  ASSERT_TRUE(creeSeance(prof, x, erreur)) << erreur.toStdString();
  QStringList avertissements;
  // No login yet: the rows wait on the machine.
  auto r = RegistreClasse::cree(
      ReglagesClasse{QStringLiteral("postgresql://127.0.0.1:%1/zepharo").arg(s.port), {}, {}, {}},
      {}, avertissements);
  DebutDeSerie d(0);
  d.seance = x.id;
  r->debutSerie(d);
  QuestionJugee q;
  q.numero = 1;
  q.question = QStringLiteral("1 + 1 =");
  q.reponse = q.attendue = QStringLiteral("2");
  q.verdict = Verdict::Juste;
  q.secondes = 3;
  r->questionJugee(q);
  r->finSerie(FinDeSerie::Complete, QStringLiteral("Bien."));
  ASSERT_TRUE(supprimeSeance(prof, x.id, erreur)) << erreur.toStdString();
  r->identifie(logins[1]);
  QTRY_COMPARE_WITH_TIMEOUT(r->enAttente(), 0, 10000);
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) || ' ' || count(seance) || ' ' || "
                                  "string_agg(DISTINCT nature, ',') FROM (SELECT seance, nature "
                                  "FROM zepharo.question UNION ALL SELECT seance, nature FROM "
                                  "zepharo.serie) x"),
                   QStringLiteral("admin"), QStringLiteral("zepharo")),
            QStringLiteral("2 0 seance"));
  // Nothing refused: the status, told from the sender's thread, comes to say so.
  QTRY_VERIFY_WITH_TIMEOUT(r->etat().isEmpty(), 5000);
}

// The report of one session holds the questions done for it only: not the free runs of its
// pupils, nor another session's; its title and period say which session it is.
TEST_F(Seances, LeBilanDUneSeanceNaQueSesQuestions) {
  QString erreur;
  Seance a = seance(QStringLiteral("4e A"), -1, 5);
  Seance b = seance(QStringLiteral("4e A"), -1, 5);
  ASSERT_TRUE(creeSeance(prof, a, erreur)) << erreur.toStdString();
  ASSERT_TRUE(creeSeance(prof, b, erreur)) << erreur.toStdString();
  envoie(1, a.id, true);
  envoie(1, a.id, false);
  envoie(1, a.id, true);
  envoie(1, {}, true);
  envoie(2, b.id, false);
  QTemporaryDir dossier;
  const QString csv = dossier.filePath(QStringLiteral("s.csv")),
                pdf = dossier.filePath(QStringLiteral("s.pdf"));
  auto bilan = [](const DemandeBilan& d, QString& erreurs) {
    QString o;
    QTextStream so(&o), se(&erreurs);
    const int code = commandeBilan(d, so, se);
    se.flush();
    return code;
  };
  QString erreurs;
  ASSERT_EQ(bilan({s.url(QStringLiteral("zepharo_prof")), {}, {}, {}, pdf, csv, a.id}, erreurs), 0)
      << erreurs.toStdString();
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lignes = QString::fromUtf8(f.readAll())
                           .remove(QChar(0xfeff))
                           .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The header and Bruno's row: three questions of the session, not his free one.
  EXPECT_EQ(lignes, (QStringList{lignes.value(0),
                                 QStringLiteral("4e A;Bruno Dupont;(3) Somme de plusieurs nombres "
                                                "relatifs;3;2;1;0;0;66,7;4,0;0;0;")}));
  EXPECT_FALSE(lignes.join(' ').contains(QStringLiteral("Chloé")));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString texte = QString::fromUtf8(p.readAllStandardOutput()).simplified();
  EXPECT_TRUE(texte.contains(QStringLiteral("Bilan de la séance de la classe 4e A")))
      << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("séance du %1 au %2 : (3) Somme de plusieurs nombres "
                                            "relatifs, (1) Somme de deux entiers relatifs, 3 "
                                            "bonnes réponses")
                                 .arg(a.debut.toString(QStringLiteral("dd/MM/yyyy")),
                                      a.fin.toString(QStringLiteral("dd/MM/yyyy")))))
      << texte.toStdString();

  // What cannot be one session's report.
  const struct {
    QString url, seance;
    int code;
    const char* message;
  } cas[] = {
      {s.url(QStringLiteral("zepharo_prof")), QStringLiteral("pas-un-uuid"), 2,
       "zepharo : séance « pas-un-uuid » invalide (un identifiant comme "
       "6f1c2d1e-0000-4000-8000-000000000001).\n"},
      {{},
       a.id,
       2,
       "zepharo : --seance donne le bilan d’une séance de la classe : --classe URL.\n"},
      {s.url(QStringLiteral("zepharo_prof")),
       QStringLiteral("6f1c2d1e-0000-4000-8000-000000000001"), 1,
       "zepharo : bilan impossible : la séance « 6f1c2d1e-0000-4000-8000-000000000001 » n’existe "
       "pas.\n"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    erreurs.clear();
    EXPECT_EQ(bilan({c.url, {}, {}, {}, {}, csv, c.seance}, erreurs), c.code);
    EXPECT_EQ(erreurs, QString::fromUtf8(c.message));
  }
}

// The menu's line stands inside the bottom strip at the usual screens, on one line, or on two for a
// session of the nine activities; the arrows bring the focus to it and Enter starts it.
TEST(LigneSeance, TientDansLeBandeauEtSeCommenceAuClavier) {
  Seance neuf;
  neuf.fin = QDate::currentDate().addDays(3);
  neuf.bonnes = 100;
  for (int a = 0; a < NombreActivites; ++a) neuf.activites.push_back(a);
  Seance une = neuf;
  une.activites = {2};
  const struct {
    float largeur, hauteur;  // the screen, in twips
    const Seance* seance;
    bool deuxLignes;
  } cas[] = {
      {20490, 11520, &une, false},
      {20490, 11520, &neuf, true},
      {28800, 16200, &une, false},
      {28800, 16200, &neuf, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + " " + std::to_string(c.seance->activites.size()));
    Fenetre w({}, c.largeur, c.hauteur);
    SeanceDeTravail t;
    t.id = QStringLiteral("6f1c2d1e-0000-4000-8000-000000000001");
    t.activites = QList<int>(c.seance->activites.begin(), c.seance->activites.end());
    t.bonnes = c.seance->bonnes;
    t.fin = c.seance->fin;
    w->afficheSeances({{t, ligneSeance(*c.seance)}});
    const Label& l = w->EtiSeance;
    ASSERT_TRUE(l.visible());
    EXPECT_EQ(l.caption().contains(QLatin1Char('\r')), c.deuxLignes);
    EXPECT_EQ(QString(l.caption()).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              ligneSeance(*c.seance));
    EXPECT_GE(l.left(), 0);
    EXPECT_GE(l.top(), 0);
    EXPECT_LE(l.left() + l.width(), w->Bandeau[0].scaleWidth());
    EXPECT_LE(l.top() + l.height(), w->Bandeau[0].scaleHeight());
    // Not much smaller than the strip's captions.
    EXPECT_GE(l.fontSize(), 0.9f * w->state.Zoom * 45 * 0.15f);
    // The nine entries, then the line.
    for (int i = 0; i < NombreActivites + 1; ++i) w->Form_KeyUp(touche::Bas, 0);
    EXPECT_TRUE(l.hasFocus());
    w->Form_KeyUp(touche::Entree, 0);
    EXPECT_EQ(w->ecran(), Ecran::Question);
    EXPECT_EQ(w->plan().bonnesDemandees(), c.seance->bonnes);
  }
}

TEST(LigneSeance, DitCeQuIlFautFaireEtAvantQuand) {
  Seance x;
  x.fin = QDate(2027, 1, 12);
  x.activites = {2};
  x.bonnes = 20;
  EXPECT_EQ(ligneSeance(x),
            QStringLiteral("À faire avant le 12/01 : (3) Somme de plusieurs nombres relatifs, 20 "
                           "bonnes réponses"));
  x.activites = {0, 8};
  x.bonnes = 1;
  x.fin = QDate(2027, 3, 5);
  EXPECT_EQ(ligneSeance(x),
            QStringLiteral("À faire avant le 05/03 : (1) Somme de deux entiers relatifs, (9) "
                           "Calculs numériques, 1 bonne réponse"));
}

}  // namespace
