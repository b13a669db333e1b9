// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's report from a real server: the CSV's figures against the rows the pupils
// sent, the filters, the PDF read back with pdftotext, and the program run with no display.
#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>

#include "records/Carnet.h"
#include "records/Classe.h"
#include "records/ClasseBilan.h"
#include "records/ClasseBoite.h"
#include "records/ClasseInit.h"
#include "support/Serveur.h"

namespace {

using namespace records;

struct Envoyee {
  const char *eleve, *groupe;
  int serie;  // the pupil's run it belongs to
  int activite;
  Verdict verdict;
  int secondes;
  const char *question, *attendue;
  const char* erreur;            // the kind the pupil's machine gave the mistake
  const char* temps = "normal";  // the time setting it was asked with
};

const QStringList Correction = {QStringLiteral("3 + (– 5) = – (5 – 3)"), QStringLiteral("= – 2")};

// What three pupils answered. Alice misses "3 + (– 5) =" twice, in two runs; in activity 3 she
// lets a question's time run out and asks for a correction at once, which tell nothing of her
// speed, in a run with a third more time. One of Bruno's questions had no limit. Chloé took
// more than a thousand seconds on average: her slowest question is longer than any the server
// takes now, a row kept from a class of its first schema.
const Envoyee Envoyees[] = {
    {"Alice Martin", "4e B", 1, 0, Verdict::Juste, 2, "1 + 1 =", "2", ""},
    {"Alice Martin", "4e B", 1, 0, Verdict::Juste, 4, "2 + (– 1) =", "1", ""},
    {"Alice Martin", "4e B", 1, 0, Verdict::Faux, 6, "3 + (– 5) =", "– 2", "signe"},
    {"Alice Martin", "4e B", 1, 0, Verdict::Juste, 8, "– 4 + 4 =", "0", ""},
    {"Alice Martin", "4e B", 2, 0, Verdict::Faux, 3, "3 + (– 5) =", "– 2", "autre"},
    {"Alice Martin", "4e B", 2, 0, Verdict::Juste, 1, "5 + 5 =", "10", ""},
    {"Alice Martin", "4e B", 3, 2, Verdict::HorsDelai, 20, "1 – 2 + 3 =", "2", "operation",
     "tiers-temps"},
    {"Alice Martin", "4e B", 3, 2, Verdict::Corrige, 0, "– 1 – 1 – 1 =", "– 3", "", "tiers-temps"},
    {"Alice Martin", "4e B", 3, 2, Verdict::Faux, 9, "2 – 7 + 1 =", "– 4", "signe", "tiers-temps"},
    {"B;\"le grand\" Durand", "4e B", 1, 0, Verdict::Juste, 3, "6 + 1 =", "7", ""},
    {"B;\"le grand\" Durand", "4e B", 1, 0, Verdict::Juste, 3, "6 + 2 =", "8", ""},
    {"B;\"le grand\" Durand", "4e B", 1, 0, Verdict::Juste, 4, "6 + 3 =", "9", "", "sans-limite"},
    {"Chloé Lefèvre", "4e A", 1, 0, Verdict::Faux, 7, "2 + 2 =", "4", "signe"},
    {"Chloé Lefèvre", "4e A", 1, 0, Verdict::Faux, 1993, "2 + 3 =", "5", ""},
};

// Worked out by hand from the rows above: per activity, then group, then pupil; then each
// group's mistakes by kind, the most frequent first and "autre" after the named ones. The figures
// are plain numbers, with a decimal comma and no thousands separator.
const QString Entete = QStringLiteral(
    "groupe;élève;activité;questions;justes;faux;corrigés demandés;temps dépassé;réussite (%);"
    "secondes moyennes des réponses;questions en tiers-temps;questions sans limite de "
    "temps;erreurs");
const QString Chloe =
    QStringLiteral("4e A;Chloé Lefèvre;(1) Somme de deux entiers relatifs;2;0;2;0;0;0,0;1000,0;0;0;"
                   "1 erreur de signe sur 1");
const QString Alice1 =
    QStringLiteral("4e B;Alice Martin;(1) Somme de deux entiers relatifs;6;4;2;0;0;66,7;4,0;0;0;1 "
                   "erreur de signe sur 2, 1 autre erreur sur 2");
const QString Bruno = QStringLiteral("4e B;\"B;\"\"le grand\"\" Durand\";(1) Somme de deux entiers "
                                     "relatifs;3;3;0;0;0;100,0;3,3;0;1;");
const QString Alice3 = QStringLiteral(
    "4e B;Alice Martin;(3) Somme de plusieurs nombres relatifs;3;0;1;1;1;0,0;9,0;3;0;"
    "1 erreur d'opération sur 2, 1 erreur de signe sur 2");
// Chloé's slowest question was kept by the first schema, which kept no kind of mistake.
const QString GroupeA1 =
    QStringLiteral("4e A;;(1) Somme de deux entiers relatifs;;;;;;;;;;1 erreur de signe sur 1");
const QString GroupeB1 =
    QStringLiteral("4e B;;(1) Somme de deux entiers relatifs;;;;;;;;;;1 erreur "
                   "de signe sur 2, 1 autre erreur sur 2");
const QString GroupeB3 = QStringLiteral(
    "4e B;;(3) Somme de plusieurs nombres relatifs;;;;;;;;;;1 erreur d'opération sur "
    "2, 1 erreur de signe sur 2");

QStringList litCsv(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(absent)")};
  const QByteArray octets = f.readAll();
  if (!octets.startsWith("\xEF\xBB\xBF")) return {QStringLiteral("(no byte-order mark)")};
  return QString::fromUtf8(octets.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

struct Bilan : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dossier.path()));
    // The class was set up by the first schema, whose roles were the server's, and kept the
    // rows sent then: the set-up brings it up to date with them.
    ASSERT_FALSE(s.psql(QStringLiteral("CREATE ROLE zepharo_eleve LOGIN; CREATE ROLE zepharo_prof "
                                       "LOGIN"))
                     .isNull())
        << s.erreur.toStdString();
    QStringList premier = amorceServeur();
    premier << etapesServeur(RolesClasse::de(QStringLiteral("zepharo")))[0];
    premier << QStringLiteral("UPDATE zepharo.version SET version = 1");
    for (const Envoyee& q : Envoyees)
      if (q.secondes > SecondesMax)
        premier << QStringLiteral("INSERT INTO zepharo.question (serie, numero, eleve, groupe, "
                                  "moment, activite, question, reponse, attendue, verdict, "
                                  "secondes, correction) VALUES (gen_random_uuid(), 1, %1, %2, "
                                  "now(), %3, %4, '?', %5, %6, %7, %8)")
                       .arg(litteral(QString::fromUtf8(q.eleve)),
                            litteral(QString::fromUtf8(q.groupe)))
                       .arg(q.activite)
                       .arg(litteral(QString::fromUtf8(q.question)),
                            litteral(QString::fromUtf8(q.attendue)),
                            litteral(carnet::texteVerdict(q.verdict)))
                       .arg(q.secondes)
                       .arg(litteral(Correction.join(QLatin1Char('\n'))));
    ASSERT_FALSE(s.psql(premier.join(QStringLiteral(";\n")), QStringLiteral("admin"),
                        QStringLiteral("zepharo"))
                     .isNull())
        << s.erreur.toStdString();
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0) << e.toStdString();
    ASSERT_TRUE(s.donneMotsDePasse());
    // The names and groups are the class list's, a name with a semicolon and quotes among them.
    const QStringList logins = s.inscrit(QStringLiteral(
        "nom;prénom;groupe\r\nMartin;Alice;4e B\r\nDurand;\"B;\"\"le grand\"\"\";4e B\r\n"
        "Lefèvre;Chloé;4e A\r\n"));
    ASSERT_EQ(logins.size(), 3) << s.erreur.toStdString();
    // Each pupil's machine sends its runs through the outbox.
    int n = 0;
    for (const char* eleve : {"Alice Martin", "B;\"le grand\" Durand", "Chloé Lefèvre"}) {
      ReglagesEnvoi envoi;
      envoi.adresse = AdresseClasse::lue(s.url(logins[n++]));
      envoi.cheminBoite = dossier.filePath(QString::fromUtf8(eleve) + QStringLiteral(".sqlite"));
      int serie = 0, numero = 0;
      std::unique_ptr<RegistreClasse> r;
      for (const Envoyee& q : Envoyees) {
        if (qstrcmp(q.eleve, eleve) != 0 || q.secondes > SecondesMax) continue;
        if (!r) r = std::make_unique<RegistreClasse>(envoi, nullptr);
        if (q.serie != serie) {
          if (serie) r->finSerie(FinDeSerie::Complete, QStringLiteral("Bien."));
          r->debutSerie(q.activite);
          serie = q.serie;
          numero = 0;
        }
        QuestionJugee j{q.activite,
                        ++numero,
                        QString::fromUtf8(q.question),
                        QStringLiteral("?"),
                        QString::fromUtf8(q.attendue),
                        q.verdict,
                        q.secondes,
                        q.verdict == Verdict::Juste ? QStringList() : Correction};
        j.erreur = QString::fromLatin1(q.erreur);
        j.temps = QString::fromUtf8(q.temps);
        r->questionJugee(j);
      }
      r->finSerie(FinDeSerie::Complete, QStringLiteral("Bien."));
      QTRY_COMPARE_WITH_TIMEOUT(r->enAttente(), 0, 10000);
    }
  }

  int bilan(const DemandeBilan& d, QString* erreurs = nullptr) {
    QString o, e;
    QTextStream so(&o), se(&e);
    const int code = commandeBilan(d, so, se);
    se.flush();
    if (erreurs) *erreurs = e;
    return code;
  }
  QString fichier(const char* nom) { return dossier.filePath(QString::fromLatin1(nom)); }

  ServeurPostgres s;
  QTemporaryDir dossier;
};

TEST_F(Bilan, LesChiffresDuCsvSontCeuxDesLignesEnvoyees) {
  const QString prof = s.url(QStringLiteral("zepharo_prof"));
  const QString demain = QDate::currentDate().addDays(1).toString(Qt::ISODate);
  const QString hier = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
  const struct {
    QString groupe, depuis, activite;
    QStringList lignes;
  } cas[] = {
      {{}, {}, {}, {Entete, Chloe, Alice1, Bruno, Alice3, GroupeA1, GroupeB1, GroupeB3}},
      {QStringLiteral("4e B"), {}, {}, {Entete, Alice1, Bruno, Alice3, GroupeB1, GroupeB3}},
      {QStringLiteral("4e A"), {}, {}, {Entete, Chloe, GroupeA1}},
      {{}, {}, QStringLiteral("3"), {Entete, Alice3, GroupeB3}},
      {QStringLiteral("4e B"), hier, QStringLiteral("1"), {Entete, Alice1, Bruno, GroupeB1}},
      {{}, demain, {}, {Entete}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE((c.groupe + " " + c.depuis + " " + c.activite).toStdString());
    QString erreurs;
    EXPECT_EQ(bilan({prof, c.groupe, c.depuis, c.activite, {}, fichier("b.csv")}, &erreurs), 0)
        << erreurs.toStdString();
    EXPECT_EQ(litCsv(fichier("b.csv")), c.lignes);
  }
}

TEST_F(Bilan, LePdfReluDitLesChiffresEtLesQuestionsManquees) {
  ASSERT_EQ(bilan({s.url(QStringLiteral("zepharo_prof")),
                   QStringLiteral("4e B"),
                   {},
                   {},
                   fichier("b.pdf"),
                   {}}),
            0);
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {fichier("b.pdf"), QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // pdftotext guesses the spaces between words from the glyphs' places and does not always
  // find them in a short line: the texts are compared without their spaces.
  auto sansEspaces = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
  const QString texte = sansEspaces(QString::fromUtf8(p.readAllStandardOutput()));
  for (const char* attendu :
       {"Bilan de la classe 4e B", "(1) Somme de deux entiers relatifs",
        "(3) Somme de plusieurs nombres relatifs", "Alice Martin", "B;\"le grand\" Durand",
        "66,7 %", "100,0 %", "9,0 s", "Ensemble", "Temps dépassé",
        "Questions les plus souvent manquées", "3 + (– 5) = (attendu : – 2 ; manquée 2 fois)",
        "3 + (– 5) = – (5 – 3)", "= – 2",
        "Erreurs du groupe 4e B : 1 erreur de signe sur 2, 1 autre erreur sur 2",
        "Erreurs en (1) Somme de deux entiers relatifs : 1 erreur de signe sur 2, 1 autre erreur "
        "sur 2",
        "Erreurs en (3) Somme de plusieurs nombres relatifs : 1 erreur d'opération sur 2, 1 erreur "
        "de signe sur 2",
        // The time settings the questions were asked with: column by column in the activity's
        // table (its pupils and their total), row by row in Alice's (her two activities).
        "Temps normal normal, sans limite normal, sans limite",
        "66,7 % 4,0 s normal 1 1 0,0 % 9,0 s tiers-temps"}) {
    EXPECT_TRUE(texte.contains(sansEspaces(QString::fromUtf8(attendu)))) << attendu;
  }
  // The other group is not in it.
  EXPECT_FALSE(texte.contains(QStringLiteral("Chloé")));
}

TEST_F(Bilan, LeProgrammeSansAffichage) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
    env.remove(QString::fromLatin1(v));
  p.setProcessEnvironment(env);
  const QString prof = s.url(QStringLiteral("zepharo_prof"));
  auto lance = [&](const QStringList& arguments) {
    p.start(QStringLiteral(ZEPHARO_PROGRAMME), arguments);
    p.waitForFinished(30000);
    return p.exitCode();
  };
  EXPECT_EQ(
      lance({QStringLiteral("--bilan"), QStringLiteral("--classe"), prof, QStringLiteral("--pdf"),
             fichier("p.pdf"), QStringLiteral("--csv"), fichier("p.csv")}),
      0);
  // Nothing on the error output but the program's own lines: none here.
  EXPECT_EQ(p.readAllStandardError().toStdString(), "");
  EXPECT_EQ(litCsv(fichier("p.csv")),
            (QStringList{Entete, Chloe, Alice1, Bruno, Alice3, GroupeA1, GroupeB1, GroupeB3}));
  QFile pdf(fichier("p.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");

  // What cannot be done says why, and writes nothing.
  const struct {
    QStringList arguments;
    int code;
    const char* message;
  } refus[] = {
      {{"--bilan", "--classe", prof, "--depuis", "31/12/2026", "--csv", fichier("x.csv")},
       2,
       "AAAA-MM-JJ"},
      {{"--bilan", "--classe", prof, "--activite", "10", "--csv", fichier("x.csv")}, 2, "1 à 9"},
      {{"--bilan", "--classe", prof}, 2, "--pdf"},
      {{"--bilan", "--classe", "postgresql://zepharo_prof:mdp@127.0.0.1/zepharo", "--csv",
        fichier("x.csv")},
       2,
       "pgpass"},
      {{"--bilan", "--classe", prof, "--csv", "/proc/zepharo/x.csv"}, 1, "impossible d’écrire"},
      {{"--bilan", "--classe", s.url(QStringLiteral("zepharo.amartin")), "--csv", fichier("x.csv")},
       1,
       "droits insuffisants pour « zepharo.amartin »"},
      // The groups the server holds, each once and in order.
      {{"--bilan", "--classe", prof, "--groupe", "4e b", "--csv", fichier("x.csv")},
       1,
       "zepharo : aucun groupe « 4e b » dans la classe (les majuscules comptent : « 4e B » "
       "existe) ; ses groupes : « 4e A », « 4e B ».\n"},
  };
  for (const auto& r : refus) {
    SCOPED_TRACE(r.arguments.join(' ').toStdString());
    EXPECT_EQ(lance(r.arguments), r.code);
    const QString erreurs = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(erreurs.contains(QString::fromUtf8(r.message))) << erreurs.toStdString();
    for (const QString& l : erreurs.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      EXPECT_TRUE(l.startsWith(QStringLiteral("zepharo : "))) << l.toStdString();
    EXPECT_FALSE(QFile::exists(fichier("x.csv")));
  }
}

// The same figures from the pupil's notebook on the machine, read without a server and left as
// it was. The notebook is written as the window writes it (times in milliseconds since the epoch);
// a day given with --depuis is a day of the machine's clock, here one fourteen hours ahead of UTC.
TEST(BilanCarnet, LesChiffresDuCarnetDeCePoste) {
  QTemporaryDir d;
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  struct Fuseau {
    const QByteArray avant = qgetenv("TZ");
    const bool defini = qEnvironmentVariableIsSet("TZ");
    Fuseau() {
      qputenv("TZ", "<+14>-14");
      ::tzset();
    }
    ~Fuseau() {
      if (defini) qputenv("TZ", avant);
      else qunsetenv("TZ");
      ::tzset();
    }
  } fuseau;
  const QString chemin = carnet::cheminDuCarnet();
  {
    QString message;
    auto c = carnet::CarnetSqlite::ouvre(chemin, message);
    ASSERT_TRUE(c) << message.toStdString();
    int serie = -1, n = 0;
    for (const Envoyee& e : Envoyees) {
      if (QString::fromUtf8(e.eleve) != QLatin1String("Alice Martin")) continue;
      if (e.serie != serie) {
        if (serie >= 0) c->finSerie(FinDeSerie::Complete, QStringLiteral("12/20"));
        c->debutSerie(e.activite);
        serie = e.serie;
      }
      QuestionJugee j{e.activite,
                      ++n,
                      QString::fromUtf8(e.question),
                      QStringLiteral("?"),
                      QString::fromUtf8(e.attendue),
                      e.verdict,
                      e.secondes,
                      e.verdict == Verdict::Juste ? QStringList() : Correction};
      j.erreur = QString::fromLatin1(e.erreur);
      j.temps = QString::fromUtf8(e.temps);
      c->questionJugee(j);
    }
    c->finSerie(FinDeSerie::Abandon, {});
  }
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray avant = f.readAll();
  f.close();

  const QString demain = QDate::currentDate().addDays(1).toString(Qt::ISODate);
  // Alice's rows, with no group and no name.
  const QString Carnet1 =
      QStringLiteral(";;(1) Somme de deux entiers relatifs;6;4;2;0;0;66,7;4,0;0;0;1 erreur de "
                     "signe sur 2, 1 autre "
                     "erreur sur 2");
  const QString Carnet3 = QStringLiteral(
      ";;(3) Somme de plusieurs nombres relatifs;3;0;1;1;1;0,0;9,0;3;0;1 erreur d'opération sur 2, "
      "1 erreur de signe sur 2");
  const struct {
    QString depuis, activite;
    QStringList lignes;
  } cas[] = {
      {{}, {}, {Entete, Carnet1, Carnet3}},
      {{}, QStringLiteral("3"), {Entete, Carnet3}},
      {demain, {}, {Entete}},
      {QDate::currentDate().toString(Qt::ISODate), {}, {Entete, Carnet1, Carnet3}},
  };
  for (const auto& c : cas) {
    QString o, e;
    QTextStream so(&o), se(&e);
    EXPECT_EQ(commandeBilan({{},
                             {},
                             c.depuis,
                             c.activite,
                             d.filePath(QStringLiteral("b.pdf")),
                             d.filePath(QStringLiteral("b.csv"))},
                            so, se),
              0);
    se.flush();
    EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(litCsv(d.filePath(QStringLiteral("b.csv"))), c.lignes);
  }
  // The notebook has no group: a group asked for is said not to be there.
  {
    QString o, e;
    QTextStream so(&o), se(&e);
    EXPECT_EQ(
        commandeBilan({{}, QStringLiteral("4e B"), {}, {}, {}, d.filePath(QStringLiteral("g.csv"))},
                      so, se),
        1);
    se.flush();
    EXPECT_EQ(e, QStringLiteral("zepharo : le carnet de ce poste n’a pas de groupe : --groupe "
                                "s’emploie avec --classe URL.\n"));
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("g.csv"))));
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), avant);

  // No notebook: said, and nothing made.
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.filePath(QStringLiteral("ailleurs"))));
  QString o, e;
  QTextStream so(&o), se(&e);
  EXPECT_EQ(commandeBilan({{}, {}, {}, {}, {}, d.filePath(QStringLiteral("c.csv"))}, so, se), 1);
  se.flush();
  EXPECT_TRUE(e.contains(QStringLiteral("aucun carnet sur ce poste"))) << e.toStdString();
  EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("ailleurs"))));
}

// A name as long as a pupil may type it (5 000 characters, with or without blanks) is cut with an
// ellipsis in the PDF's headings and tables: nothing runs off the page.
TEST(BilanPdf, LesNomsLongsSontCoupesAuBordDeLaPage) {
  QTemporaryDir d;
  const QString sansBlanc = QString(5000, QLatin1Char('x'));
  QString avecBlancs;
  while (avecBlancs.size() < 5000) avecBlancs += QStringLiteral("Marie-Éléonore ");
  records::Bilan b;
  b.titre = QStringLiteral("Bilan de la classe ") + sansBlanc;
  for (const QString& nom : {sansBlanc, avecBlancs}) {
    LigneBilan l;
    l.groupe = QStringLiteral("4e B");
    l.eleve = nom;
    l.questions = 1234;
    l.justes = 1000;
    l.faux = 200;
    l.corriges = 30;
    l.horsDelai = 4;
    l.taux = 81.0;
    l.secondes = 3.5;
    b.lignes.push_back(l);
    b.manquees.push_back({l.groupe, nom, QStringLiteral("1 + 1 ="), QStringLiteral("2"),
                          QStringLiteral("1 + 1 = 2"), 3});
  }
  LigneBilan total = b.lignes.front();
  total.groupe.clear();
  total.eleve.clear();
  b.totaux.push_back(total);
  const QString pdf = d.filePath(QStringLiteral("b.pdf"));
  QString erreur;
  ASSERT_TRUE(ecritPdf(b, pdf, erreur)) << erreur.toStdString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(20000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QString boites = QString::fromUtf8(p.readAllStandardOutput());
  const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
  const QRegularExpression mot(
      QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  const auto largeur = page.match(boites);
  ASSERT_TRUE(largeur.hasMatch());
  const double bord = largeur.captured(1).toDouble() - 18 / 25.4 * 72;  // the right margin
  int mots = 0, coupes = 0;
  for (auto it = mot.globalMatch(boites); it.hasNext();) {
    const auto m = it.next();
    ++mots;
    EXPECT_LE(m.captured(2).toDouble(), bord + 0.5) << m.captured(3).left(40).toStdString();
    EXPECT_LT(m.captured(3).size(), 1000);
    if (m.captured(3).endsWith(QChar(0x2026))) ++coupes;
  }
  EXPECT_GT(mots, 20);
  // The title, both pupils' headings, their table rows and chart labels.
  EXPECT_GE(coupes, 5);
  // A pupil's heading keeps the group after the cut name.
  QProcess t;
  t.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(t.waitForFinished(20000));
  EXPECT_TRUE(QString::fromUtf8(t.readAllStandardOutput())
                  .remove(QRegularExpression(QStringLiteral("\\s")))
                  .contains(QStringLiteral("x…–4eB")));
}

}  // namespace
