// SPDX-License-Identifier: GPL-3.0-or-later
// The reviews of the missed questions: each miss goes into the first box and comes back after 1,
// 3, 7, 14 and 30 days as it is answered right, a wrong answer puts it back into the first box,
// the oldest due come first, twenty at most; the menu tells how many are due.
#include <QDate>
#include <QSqlQuery>
#include <cmath>
#include <ctime>
#include <map>
#include <set>

#include "records/Carnets.h"

namespace {

constexpr double Jour = 86400;

QuestionJugee jugee(int numero, Verdict v) {
  return {0,
          numero,
          QStringLiteral("q%1 =").arg(numero),
          QStringLiteral("1"),
          v == Verdict::Juste ? QStringLiteral("1") : QStringLiteral("2"),
          v,
          3,
          {}};
}

// The notebook's rows of the questions judged so far, in order.
std::vector<qint64> lignesJugees(carnet::CarnetSqlite& c) {
  std::vector<qint64> r;
  QSqlQuery q(c.base());
  q.exec(QStringLiteral("SELECT id FROM questions ORDER BY id"));
  while (q.next()) r.push_back(q.value(0).toLongLong());
  return r;
}

TEST(Revisions, LesQuestionsManqueesReviennentAuxJoursDeLeursBoites) {
  DossierCarnet d;
  ManualClock h(10 * 3600);  // day 0, 10 o'clock
  QString message;
  auto c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &h);
  ASSERT_TRUE(c) << message.toStdString();
  carnet::Revisions& r = c->revisions();
  c->debutSerie(0);
  const Verdict verdicts[] = {Verdict::Faux, Verdict::Juste, Verdict::Corrige, Verdict::HorsDelai};
  for (int i = 0; i < 4; ++i) c->questionJugee(jugee(i + 1, verdicts[i]));
  c->finSerie(FinDeSerie::Complete, QString());
  const std::vector<qint64> l = lignesJugees(*c);
  ASSERT_EQ(l.size(), 4u);
  // Every miss is in the first box, the right answer nowhere; nothing is due the same day.
  EXPECT_EQ(r.boite(l[0]), 1);
  EXPECT_EQ(r.boite(l[1]), 0);
  EXPECT_EQ(r.boite(l[2]), 1);
  EXPECT_EQ(r.boite(l[3]), 1);
  EXPECT_EQ(c->questionsARevoir(), 0);
  EXPECT_TRUE(r.dues().empty());
  EXPECT_FALSE(r.revue(l[1], true));

  // Sixty days, each review taken as soon as it is due: the first miss always answered right,
  // the second wrong at its second review, the third never reviewed.
  const qint64 toujours = l[0], rate = l[2], oubliee = l[3];
  std::map<qint64, std::vector<int>> jours;
  std::map<qint64, int> revues;
  for (int jour = 1; jour <= 60; ++jour) {
    // The second before the day starts, only the forgotten one is due (from day 1 on).
    h.advanceSeconds(jour * Jour - 1 - h.seconds());
    EXPECT_EQ(r.dues(), (jour == 1 ? std::vector<qint64>{} : std::vector<qint64>{oubliee})) << jour;
    h.advanceSeconds(1);
    const std::vector<qint64> dues = r.dues();
    EXPECT_EQ(c->questionsARevoir(), static_cast<int>(dues.size()));
    for (qint64 q : dues) {
      if (q == oubliee) continue;
      jours[q].push_back(jour);
      const bool juste = q == toujours || ++revues[q] != 2;
      EXPECT_TRUE(r.revue(q, juste));
    }
  }
  EXPECT_EQ(jours[toujours], (std::vector<int>{1, 4, 11, 25, 55}));
  // 1 right, 4 wrong (back to the first box), then 5, 8, 15, 29, 59.
  EXPECT_EQ(jours[rate], (std::vector<int>{1, 4, 5, 8, 15, 29, 59}));
  // Learnt out of the last box: they leave the schedule; the forgotten one stays due.
  EXPECT_EQ(r.boite(toujours), 0);
  EXPECT_EQ(r.boite(rate), 0);
  EXPECT_FALSE(r.revue(toujours, true));
  EXPECT_EQ(r.dues(), std::vector<qint64>{oubliee});
  EXPECT_EQ(c->questionsARevoir(), 1);

  // The schedule is in the file: opened again, the notebook finds it as it was.
  c.reset();
  c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &h);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->revisions().dues(), std::vector<qint64>{oubliee});
  EXPECT_EQ(c->revisions().boite(oubliee), 1);
}

TEST(Revisions, LesPlusAnciennesDAbordEtVingtAuPlus) {
  DossierCarnet d;
  ManualClock h(8 * 3600);
  QString message;
  auto c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &h);
  ASSERT_TRUE(c) << message.toStdString();
  carnet::Revisions& r = c->revisions();
  c->debutSerie(0);
  // Day 0: 22 misses; day 1 the first is answered right (due again on day 4).
  for (int i = 1; i <= 22; ++i) c->questionJugee(jugee(i, Verdict::Faux));
  h.advanceSeconds(Jour);
  const std::vector<qint64> jour0 = lignesJugees(*c);
  ASSERT_TRUE(r.revue(jour0[0], true));
  // Day 2: one more miss, due on day 3, before the first although its row comes after.
  h.advanceSeconds(Jour);
  c->questionJugee(jugee(23, Verdict::Faux));
  const qint64 jour2 = lignesJugees(*c).back();
  h.advanceSeconds(3 * Jour);  // day 5

  EXPECT_EQ(c->questionsARevoir(), 23);
  // The 21 due since day 1 in the order they were missed, then the ones due on days 3 and 4; a
  // run takes the first twenty.
  std::vector<qint64> attendu(jour0.begin() + 1, jour0.end());
  attendu.push_back(jour2);
  attendu.push_back(jour0[0]);
  EXPECT_EQ(r.dues(30), attendu);
  attendu.resize(carnet::Revisions::ParSerie);
  EXPECT_EQ(r.dues(), attendu);
}

TEST(Revisions, UneQuestionManqueeEstGardeeAvecSaRevisionOuPasDuTout) {
  DossierCarnet d;
  ManualClock h;
  QString message;
  auto c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &h);
  ASSERT_TRUE(c) << message.toStdString();
  c->debutSerie(0);
  c->questionJugee(jugee(1, Verdict::Faux));
  // The file may not grow: the next long miss cannot be written, neither its row nor its review.
  const int pages = litUne(c->base(), QStringLiteral("PRAGMA page_count")).toInt();
  QSqlQuery(c->base()).exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
  QuestionJugee longue = jugee(2, Verdict::Faux);
  longue.correction = QStringList(200, QString(100, QLatin1Char('x')));
  c->questionJugee(longue);
  EXPECT_FALSE(c->avis().isEmpty());
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT count(*) FROM questions")).toInt(), 1);
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT count(*) FROM revisions")).toInt(), 1);
  // A notebook no longer kept has nothing to review.
  h.advanceSeconds(2 * Jour);
  EXPECT_EQ(c->revisions().nombreDues(), 1);
  EXPECT_EQ(c->questionsARevoir(), 0);
}

}  // namespace

// The program's clock for the reviews counts the local calendar's days: today is today's number of
// days since 1 January 1970, whatever the time zone.
TEST(Revisions, LHorlogeCompteLesJoursDuCalendrierLocal) {
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/Los_Angeles"}) {
    SCOPED_TRACE(zone);
    const QByteArray avant = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    const qint64 veille = QDate(1970, 1, 1).daysTo(QDate::currentDate());
    const double jour = carnet::HorlogeCalendrier().now();
    const qint64 lendemain = QDate(1970, 1, 1).daysTo(QDate::currentDate());
    avant.isNull() ? qunsetenv("TZ") : qputenv("TZ", avant);
    tzset();
    EXPECT_GE(static_cast<qint64>(std::floor(jour)), veille);
    EXPECT_LE(static_cast<qint64>(std::floor(jour)), lendemain);
  }
}

// The menu's line: shown on the notebook's row while questions are due, with their number, and
// nowhere else; the menu's other lines keep their places.
TEST(Revisions, LeMenuDitCombienDeQuestionsSontARevoir) {
  const struct { float l, h; } ecrans[] = {{1366 * 15, 768 * 15}, {1920 * 15, 1080 * 15}};
  for (const auto& e : ecrans) {
    SCOPED_TRACE(e.l / 15);
    DossierCarnet d;
    ManualClock jours(9 * 3600);
    QString message;
    auto c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &jours);
    ASSERT_TRUE(c) << message.toStdString();
    Fenetre w({}, e.l, e.h);
    Form1& f = *w;
    f.setCarnet(c.get());
    f.setRegistre(c.get());
    EXPECT_FALSE(f.EtiRevisions.visible());
    struct Place {
      float left, top;
      bool operator==(const Place&) const = default;
    };
    auto places = [&f] {
      std::vector<Place> p;
      for (const Label* l : {&f.EtiMenu[0], &f.EtiMenu[8], &f.EtiCarnet, &f.TitreMenu})
        p.push_back({l->left(), l->top()});
      p.push_back({f.Menu.width(), f.Menu.height()});
      return p;
    };
    const std::vector<Place> avant = places();

    // A run in the window: one wrong answer, one left to its correction, one right.
    f.EtiMenu[0].setTag(QStringLiteral("1"));
    f.EtiMenu_Click(0);
    repond(f, f.state.ValeurAttendue == "7" ? QStringLiteral("8") : QStringLiteral("7"));
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
    f.Form_KeyUp(touche::Fin, 0);
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
    repond(f, f.state.EcritureAttendue);
    w.attends(3);
    f.Form_KeyUp(82, 0);
    ASSERT_EQ(f.ecran(), Ecran::Menu);
    // Nothing is due the day of the misses.
    EXPECT_FALSE(f.EtiRevisions.visible());

    // The next day, at the menu's next showing.
    jours.advanceSeconds(Jour);
    f.Form_KeyUp(67, 0);
    f.Form_KeyUp(touche::Echap, 0);
    ASSERT_TRUE(f.EtiRevisions.visible());
    EXPECT_EQ(f.EtiRevisions.caption(), QStringLiteral("(V) Révisions : 2 questions à revoir"));
    EXPECT_EQ(f.EtiRevisions.widget()->accessibleName(), f.EtiRevisions.caption());
    EXPECT_EQ(places(), avant);
    // On the notebook's row, after its entry, whole and inside the menu.
    EXPECT_EQ(f.EtiRevisions.top(), f.EtiCarnet.top());
    EXPECT_EQ(f.EtiRevisions.height(), f.EtiCarnet.height());
    EXPECT_GT(f.EtiRevisions.left(), f.EtiCarnet.left() + f.EtiCarnet.width());
    EXPECT_GE(f.EtiRevisions.width() + 1,
              largeurTexte(f.EtiRevisions.font(), f.EtiRevisions.caption()));
    EXPECT_LE(f.EtiRevisions.left() + f.EtiRevisions.width(), f.Menu.scaleWidth());
    EXPECT_LE(f.EtiRevisions.top() + f.EtiRevisions.height(), f.TitreMenu.top());

    // One answered right: one left, in the singular; laid out again, the line keeps its place.
    const std::vector<qint64> dues = c->revisions().dues();
    ASSERT_EQ(dues.size(), 2u);
    ASSERT_TRUE(c->revisions().revue(dues[0], true));
    f.AfficheMenu();
    EXPECT_EQ(f.EtiRevisions.caption(), QStringLiteral("(V) Révisions : 1 question à revoir"));
    const float gauche = f.EtiRevisions.left();
    f.Form_Resize();
    EXPECT_EQ(f.EtiRevisions.left(), gauche);
    EXPECT_GE(f.EtiRevisions.width() + 1,
              largeurTexte(f.EtiRevisions.font(), f.EtiRevisions.caption()));

    // Nothing due: no line. The notebook gone: no line either.
    ASSERT_TRUE(c->revisions().revue(dues[1], true));
    f.AfficheMenu();
    EXPECT_FALSE(f.EtiRevisions.visible());
    jours.advanceSeconds(3 * Jour);
    f.AfficheMenu();
    EXPECT_TRUE(f.EtiRevisions.visible());
    f.setCarnet(nullptr, QStringLiteral("Le carnet n’est pas tenu."));
    EXPECT_FALSE(f.EtiRevisions.visible());
    EXPECT_TRUE(f.EtiCarnet.visible());
  }
}
