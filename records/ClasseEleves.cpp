// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseEleves.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QMessageAuthenticationCode>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <cerrno>
#include <map>
#include <set>
#include <tuple>

#include "records/ClasseInit.h"
#include "records/ClasseSchema.h"

namespace records {

namespace {

// The names as a list may give them: blanks around are not part of them.
constexpr int LongueurNomMax = 100;

// Letters without their accents, in lower case, the joined ones of French and German written
// out; what is not a letter or a digit gives nothing.
QString sansAccents(const QString& t) {
  // The KD form splits an accented letter into its base and its marks: "é" becomes "e" and an
  // accent, and the accent matches no branch below. Blanks, hyphens and apostrophes fall out the
  // same way: "Lefèvre-Noël" gives "lefevrenoel".
  QString r;
  for (const QChar c : t.normalized(QString::NormalizationForm_KD)) {
    const char16_t u = c.toLower().unicode();
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) r += QChar(u);
    else if (u == u'œ') r += QStringLiteral("oe");
    else if (u == u'æ') r += QStringLiteral("ae");
    else if (u == u'ß') r += QStringLiteral("ss");
  }
  return r;
}

// Splits a line at its semicolons; false when a quoted field is not closed.
bool champs(const QString& ligne, QStringList& sortie) {
  // Reads one character at a time in two states, inside quotes or outside. For example, "Le
  // ""Grand""";Ana;4B gives Le "Grand", Ana and 4B. The last field is added after the loop, so
  // even an empty line gives one field.
  sortie.clear();
  QString champ;
  bool entreGuillemets = false, cite = false;
  for (qsizetype i = 0; i < ligne.size(); ++i) {
    const QChar c = ligne[i];
    if (entreGuillemets) {
      if (c == QLatin1Char('"')) {
        // Inside quotes, a doubled quote stands for one; the index skips its second half, which
        // would otherwise close the field.
        if (i + 1 < ligne.size() && ligne[i + 1] == QLatin1Char('"')) {
          champ += c;
          ++i;
        } else {
          entreGuillemets = false;
        }
      } else {
        champ += c;
      }
    } else if (c == QLatin1Char('"') && champ.trimmed().isEmpty() && !cite) {
      // Drops the blanks read before the opening quote. `cite` stays true until the next
      // semicolon, so a later quote in the same field is plain text.
      champ.clear();
      entreGuillemets = cite = true;
    } else if (c == QLatin1Char(';')) {
      sortie << champ.trimmed();
      champ.clear();
      cite = false;
    } else {
      champ += c;
    }
  }
  sortie << champ.trimmed();
  // Still inside quotes at the end of the line means an unclosed field. The caller cuts the text
  // at line ends first, so a quoted field cannot run over two lines.
  return !entreGuillemets;
}

QByteArray aleatoire(qsizetype n) {
  QByteArray octets(n, Qt::Uninitialized);
  qsizetype lus = 0;
  // getrandom may give fewer bytes than asked, or be interrupted by a signal before giving any:
  // the loop goes on from the bytes already read until all n are there.
  while (lus < n) {
    const ssize_t r = ::getrandom(octets.data() + lus, static_cast<size_t>(n - lus), 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      // qFatal ends the program: no password or salt is made from a buffer left partly unfilled.
      qFatal("zepharo: the system's random source cannot be read");
    }
    lus += r;
  }
  return octets;
}

// Takes the key first, as the formulas of verificateurScram are written, while Qt's function wants
// the message first.
QByteArray hmac(const QByteArray& cle, const QByteArray& message) {
  return QMessageAuthenticationCode::hash(message, cle, QCryptographicHash::Sha256);
}

// ---- The slips: A4 pages of five, each framed for the scissors. Painted into the file, which
// is kept only when its caller commits it.
void peintFiches(const std::vector<FicheEleve>& fiches, const QString& titre, QSaveFile& f) {
  {
    // The painter is declared after the writer and so destroyed before it; both are gone when the
    // function returns, which leaves the PDF complete in `f` before the caller commits it.
    QPdfWriter w(&f);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    w.setResolution(72);  // one unit, one point
    w.setTitle(titre);
    w.setCreator(QStringLiteral("Zepharo 4e"));
    QPainter p(&w);
    // Five slips share the height left by four gaps of 8 points: on about 757 points between the
    // margins, each is about 145 high. Read after the page size, margins and resolution are set,
    // since they change both measures.
    const qreal largeur = w.width(), hauteur = (w.height() - 4 * 8) / 5.0;
    // Sets the painter's font and returns its measures, so that the text is placed and cut with
    // the font it is drawn in.
    auto police = [&p](const QString& famille, qreal taille, bool gras) {
      QFont police(famille);
      police.setPointSizeF(taille);
      police.setBold(gras);
      p.setFont(police);
      return QFontMetricsF(police);
    };
    for (size_t i = 0; i < fiches.size(); ++i) {
      // The sixth slip (i = 5) opens the second page; the test on i > 0 avoids a blank first one.
      if (i > 0 && i % 5 == 0) w.newPage();
      const FicheEleve& e = fiches[i];
      // The place within the page: slip 7 has 7 % 5 = 2, so it starts two heights and two gaps
      // down.
      const qreal haut = static_cast<qreal>(i % 5) * (hauteur + 8);
      p.setPen(QPen(Qt::gray, 0.8, Qt::DashLine));
      p.drawRect(QRectF(0, haut, largeur, hauteur));
      p.setPen(Qt::black);
      qreal y = haut + 12;
      // Writes one line and moves y down for the next, so the order of the calls below is the
      // order on paper. drawText wants the baseline, hence the ascent added; a text wider than the
      // frame less 14 points a side ends in an ellipsis.
      auto ligne = [&](const QString& t, const QString& famille, qreal taille, bool gras) {
        const QFontMetricsF m = police(famille, taille, gras);
        p.drawText(QPointF(14, y + m.ascent()), m.elidedText(t, Qt::ElideRight, largeur - 28));
        y += m.height() * 1.25;
      };
      const QString sans = QStringLiteral("Liberation Sans"),
                    fixe = QStringLiteral("DejaVu Sans Mono");
      ligne(QStringLiteral("Zepharo 4e : ta connexion à la classe"), sans, 9, false);
      ligne(e.prenom + QLatin1Char(' ') + e.nom, sans, 14, true);
      ligne(QStringLiteral("Groupe : %1").arg(e.groupe), sans, 11, false);
      y += 4;
      ligne(QStringLiteral("À taper une seule fois, quand Zepharo le demande :"), sans, 10, false);
      ligne(QStringLiteral("Identifiant : %1").arg(e.login), fixe, 12, true);
      ligne(QStringLiteral("Mot de passe : %1").arg(e.motDePasse), fixe, 12, true);
    }
  }
}

}  // namespace

// Stops at the first faulty line, with its number in `erreur`. `eleves` is emptied once the text
// is decoded and may hold the lines before the fault, so it is of use only when the result is
// true.
bool lisListe(const QByteArray& contenu, std::vector<EleveListe>& eleves, QString& erreur) {
  // Stateless, because the whole file is decoded in one call: a character cut short at its end
  // counts as an error instead of waiting for more bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texte = utf8.decode(contenu);
  if (utf8.hasError()) {
    erreur = QStringLiteral("la liste n’est pas écrite en UTF-8 (l’enregistrer en « CSV UTF-8 »)");
    return false;
  }
  // A byte order mark left in place would become an invisible first character of the first pupil's
  // name in a list without headings.
  if (texte.startsWith(QChar(0xFEFF))) texte.remove(0, 1);
  const QStringList lignes = texte.split(QLatin1Char('\n'));
  std::set<std::tuple<QString, QString, QString>> vus;
  bool premiere = true;
  eleves.clear();
  for (qsizetype n = 0; n < lignes.size(); ++n) {
    QString ligne = lignes[n];
    // Lines ended the Windows way keep their carriage return after the split.
    if (ligne.endsWith(QLatin1Char('\r'))) ligne.chop(1);
    QStringList c;
    const bool close = champs(ligne, c);
    // A line of separators only is a blank line of the spreadsheet.
    if (close && c.join(QString()).trimmed().isEmpty()) continue;
    // Counted from 1 with blank lines and headings included, to match the line number an editor
    // shows.
    const QString ou = QStringLiteral("ligne %1 de la liste").arg(n + 1);
    if (!close) {
      erreur = QStringLiteral("%1 : guillemets non fermés").arg(ou);
      return false;
    }
    while (c.size() > 3 && c.last().isEmpty()) c.removeLast();
    // Only the first line that is not blank can be the headings, and its first cell alone decides,
    // whatever its case or accents: "Nom;Prénom;Groupe" and "NOM;Prenom" are both skipped, without
    // a check of their columns.
    if (premiere && !c.isEmpty() && sansAccents(c[0]) == QLatin1String("nom")) {
      premiere = false;
      continue;
    }
    premiere = false;
    // The empty cells past the third are gone by now: "Durand;Léa;4B;;" passes as three, while
    // "Durand;Léa" is refused here and "Durand;Léa;" by the length check below.
    if (c.size() != 3) {
      erreur = QStringLiteral("%1 : trois colonnes attendues (nom;prénom;groupe), %2 lues")
                   .arg(ou)
                   .arg(c.size());
      return false;
    }
    for (const QString& champ : c)
      if (champ.isEmpty() || champ.size() > LongueurNomMax) {
        erreur = QStringLiteral("%1 : nom, prénom et groupe de 1 à %2 caractères attendus")
                     .arg(ou)
                     .arg(LongueurNomMax);
        return false;
      }
    // The three texts are compared exactly, case and accents included. The same name in two groups
    // makes two pupils.
    if (!vus.insert({c[0], c[1], c[2]}).second) {
      erreur = QStringLiteral("%1 : %2 %3 (%4) est déjà dans la liste").arg(ou, c[1], c[0], c[2]);
      return false;
    }
    eleves.push_back({c[0], c[1], c[2]});
  }
  // Reached by an empty file, or one with headings alone.
  if (eleves.empty()) {
    erreur = QStringLiteral("la liste ne nomme aucun élève");
    return false;
  }
  return true;
}

// First letter of the first name, then the surname: "Élodie Lefèvre" gives "elefevre". Cut to 20
// characters, which leaves room for what the caller adds; names without one usable letter or digit
// give "eleve". It is not unique: elevesClasse settles the clashes.
QString loginCourt(const QString& prenom, const QString& nom) {
  const QString p = sansAccents(prenom);
  QString court = (p.isEmpty() ? QString() : p.left(1)) + sansAccents(nom);
  court.truncate(20);
  return court.isEmpty() ? QStringLiteral("eleve") : court;
}

QString motDePasseAleatoire() {
  // No 0/o, 1/l/i: the pupil copies it from paper.
  static const char Signes[] = "abcdefghjkmnpqrstuvwxyz23456789";
  // 31 signs, the terminating zero left out.
  constexpr unsigned Nombre = sizeof Signes - 1;
  QString mot;
  // Twelve signs and two hyphens make 14 characters, as in xxxx-xxxx-xxxx. Should too many of the
  // 32 bytes be thrown away, the loop draws again.
  while (mot.size() < 14) {
    for (const char o : aleatoire(32)) {
      // A plain char may be signed: without the cast, bytes from 128 up could be negative and give
      // a wrong index.
      const auto u = static_cast<unsigned char>(o);
      // Drawn without bias: the bytes past the last whole multiple are thrown away.
      if (u >= 256 - 256 % Nombre) continue;
      // The hyphens go in just before the fifth and the ninth sign, when the word is 4 and then 9
      // characters long.
      if (mot.size() == 4 || mot.size() == 9) mot += QLatin1Char('-');
      mot += QLatin1Char(Signes[u % Nombre]);
      if (mot.size() == 14) break;
    }
  }
  return mot;
}

// Builds the text PostgreSQL keeps for SCRAM-SHA-256: the rounds and the salt, then the stored key
// and the server key. The salt is drawn anew, so the same password gives another verifier at each
// call.
QString verificateurScram(const QString& motDePasse) {
  constexpr int Tours = 4096;
  // The bytes are used as they are, without the normalization SCRAM asks of other characters: the
  // passwords of motDePasseAleatoire are plain ASCII.
  const QByteArray sel = aleatoire(16), mot = motDePasse.toUtf8();
  // PBKDF2 with HMAC-SHA-256, one block; the key's pads are made once.
  QMessageAuthenticationCode code(QCryptographicHash::Sha256, mot);
  // The salt is followed by the block number 1 on four bytes; the explicit length is needed
  // because the literal starts with zeros. One block is enough, as its 32 bytes are the whole
  // length of the key.
  code.addData(sel + QByteArray("\0\0\0\1", 4));
  QByteArray u = code.result();
  QByteArray sale = u;
  // Starts at 1 because the first round is done above: 4096 in all. Each round hashes the result
  // of the one before, and `sale` gathers the exclusive or of them all.
  for (int i = 1; i < Tours; ++i) {
    code.reset();
    code.addData(u);
    u = code.result();
    for (qsizetype j = 0; j < sale.size(); ++j) sale[j] = static_cast<char>(sale[j] ^ u[j]);
  }
  const QByteArray cleClient = hmac(sale, "Client Key");
  // Only the hash of the client key goes into the verifier: the server can check a client's proof
  // with it, but the key itself cannot be read back from it.
  const QByteArray cleStockee = QCryptographicHash::hash(cleClient, QCryptographicHash::Sha256);
  const QByteArray cleServeur = hmac(sale, "Server Key");
  return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
      .arg(Tours)
      .arg(QString::fromLatin1(sel.toBase64()), QString::fromLatin1(cleStockee.toBase64()),
           QString::fromLatin1(cleServeur.toBase64()));
}

// Beside the list, whatever the current directory, and without its last extension only:
// "4eB.2026.csv" gives "4eB.2026-fiches.pdf".
QString cheminFiches(const QString& liste) {
  const QFileInfo i(liste);
  return i.absoluteDir().filePath(i.completeBaseName() + QStringLiteral("-fiches.pdf"));
}

// Returns 1 when the list cannot be read or the slips cannot be kept, 2 when the list is faulty,
// the code of enTransaction when that is not 0, and 0 otherwise. Running it again with the same
// list enrols nobody twice.
int elevesClasse(const DemandeEleves& d, QTextStream& sortie, QTextStream& erreurs,
                 std::vector<FicheEleve>* fichesEcrites) {
  QFile fichier(d.liste);
  if (!fichier.open(QIODevice::ReadOnly)) {
    erreurs << "zepharo : liste « " << d.liste << " » illisible : " << fichier.errorString()
            << ".\n";
    return 1;
  }
  std::vector<EleveListe> liste;
  QString erreur;
  // The whole list is checked before the server is reached, so a fault on its last line enrols
  // none of the pupils above it.
  if (!lisListe(fichier.readAll(), liste, erreur)) {
    erreurs << "zepharo : " << d.liste << " : " << erreur << ".\n";
    return 2;
  }
  // The slips are painted before the logins are committed and kept only after: passwords that
  // work are never lost, and none that do not is printed.
  QSaveFile pdf(cheminFiches(d.liste));
  // Only their owner reads the slips, from their first byte: they hold passwords.
  const mode_t masque = ::umask(077);
  // Filled inside the transaction but declared outside: the messages and the caller's copy are
  // made from them only once it has succeeded.
  std::vector<FicheEleve> fiches;
  QStringList ajoutes, absents;
  const int code = enTransaction(
      d.url, QStringLiteral("élèves non inscrits"), erreurs,
      [&](QSqlDatabase& db, const AdresseClasse&) {
        seulAdministrateur(db);
        const RolesClasse roles = classePrete(db);
        // The pupils already listed, by name, first name and group.
        std::map<std::tuple<QString, QString, QString>, QString> inscrits;
        // Kept besides `inscrits` to look a login up by itself, which that map, keyed by pupil,
        // does not allow.
        std::set<QString> logins;
        {
          QSqlQuery q(db);
          if (!q.exec(QStringLiteral("SELECT nom, prenom, groupe, login FROM zepharo.eleve")))
            throw EchecServeur{q.lastError().text()};
          while (q.next()) {
            // The key has the order used for the list too: surname, first name, group. Another
            // order on either side would make every pupil look new.
            inscrits[{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}] =
                q.value(3).toString();
            logins.insert(q.value(3).toString());
          }
        }
        // Both places are checked because PostgreSQL's roles belong to the whole server, not to
        // one database: a name absent from this class's table may still be taken, and CREATE ROLE
        // would fail on it.
        auto pris = [&](const QString& login) {
          return logins.count(login) > 0 ||
                 valeurSql(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"),
                           {login})
                         .toInt() > 0;
        };
        std::set<std::tuple<QString, QString, QString>> dansLaListe;
        for (const EleveListe& e : liste) {
          dansLaListe.insert({e.nom, e.prenom, e.groupe});
          // A pupil already enrolled keeps login and password and gets no slip. The group is part
          // of the key: a pupil listed under another group is enrolled anew, and the former entry
          // is reported among the absent.
          if (inscrits.count({e.nom, e.prenom, e.groupe})) continue;
          const QString court = loginCourt(e.prenom, e.nom);
          QString login = roles.login(court);
          // The number goes after the shortened name: when the login made from "ldurand" is taken,
          // "ldurand2" is tried, then "ldurand3".
          for (int n = 2; pris(login); ++n) login = roles.login(court + QString::number(n));
          // PostgreSQL cuts longer names to 63 bytes, and the role would then no longer match the
          // login written in the table and on the slip. Measured in UTF-8, since the limit is in
          // bytes.
          if (login.toUtf8().size() > 63)
            throw EchecServeur{
                QStringLiteral("login « %1 » trop long (63 octets au plus)").arg(login)};
          // The password is kept in clear only in this record, for the slip; what goes to the
          // server is derived from it.
          FicheEleve f{e.nom, e.prenom, e.groupe, login, motDePasseAleatoire()};
          // The verifier, not the password: nothing the server logs holds the password.
          executeSql(db, QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE "
                                        "PASSWORD %2 IN ROLE %3")
                             .arg(identifiant(login), litteral(verificateurScram(f.motDePasse)),
                                  identifiant(roles.eleve)));
          executeSql(db,
                     QStringLiteral("INSERT INTO zepharo.eleve (login, nom, prenom, groupe) "
                                    "VALUES (?, ?, ?, ?)"),
                     {login, e.nom, e.prenom, e.groupe});
          // Makes the login taken for the rest of the list, as two new pupils may share the same
          // short name.
          logins.insert(login);
          ajoutes << QStringLiteral("%1 %2 (%3) : %4").arg(e.prenom, e.nom, e.groupe, login);
          fiches.push_back(std::move(f));
        }
        // Pupils enrolled but missing from the list are only reported; nothing of theirs is
        // removed here.
        for (const auto& [cle, login] : inscrits) {
          const auto& [nom, prenom, groupe] = cle;
          if (!dansLaListe.count(cle))
            absents << QStringLiteral("%1 %2 (%3, %4)").arg(prenom, nom, groupe, login);
        }
        // Done in the same transaction as the enrolments: if the login given is unknown, the new
        // pupils are not enrolled either.
        if (!d.nouveauMotDePasse.isEmpty()) {
          QSqlQuery q(db);
          if (!q.prepare(
                  QStringLiteral("SELECT nom, prenom, groupe FROM zepharo.eleve WHERE login = ?")))
            throw EchecServeur{q.lastError().text()};
          q.addBindValue(d.nouveauMotDePasse);
          if (!q.exec()) throw EchecServeur{q.lastError().text()};
          // The login must be in the class's own table, which keeps the ALTER ROLE below from
          // changing the password of a role that is not one of its pupils.
          if (!q.next())
            throw EchecServeur{QStringLiteral("« %1 » n’est pas un élève de cette classe")
                                   .arg(d.nouveauMotDePasse)};
          FicheEleve f{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       d.nouveauMotDePasse, motDePasseAleatoire()};
          executeSql(db, QStringLiteral("ALTER ROLE %1 PASSWORD %2")
                             .arg(identifiant(f.login), litteral(verificateurScram(f.motDePasse))));
          fiches.push_back(std::move(f));
        }
        // Without a new password the PDF is not even opened, so slips kept from an earlier run
        // stay as they are.
        if (fiches.empty()) return;
        // Opened and painted as the last step of the transaction: a file that cannot be opened
        // throws while the new roles can still be given up.
        if (!pdf.open(QIODevice::WriteOnly))
          throw EchecServeur{QStringLiteral("impossible d’écrire « %1 » : %2")
                                 .arg(pdf.fileName(), pdf.errorString())};
        peintFiches(fiches,
                    QStringLiteral("Identifiants de la classe, %1")
                        .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                    pdf);
      });
  // The slips would show passwords the server does not have: the temporary file is dropped and a
  // PDF from an earlier run stays in place.
  if (code != 0) {
    pdf.cancelWriting();
    ::umask(masque);
    return code;
  }
  if (!fiches.empty()) {
    // The logins are already committed at this point, and this rename puts the slips in place. If
    // it fails, the passwords exist nowhere else, hence the advice in the message to give new
    // ones.
    const bool garde = pdf.commit();
    ::umask(masque);
    // A slip file kept from before keeps its mode: it is made the owner's alone again.
    if (!garde || !QFile::setPermissions(pdf.fileName(), QFile::ReadOwner | QFile::WriteOwner)) {
      erreurs << "zepharo : impossible d’écrire « " << pdf.fileName()
              << " » : " << pdf.errorString()
              << " ; les logins sont faits : donner un nouveau mot de "
              << "passe à chacun avec --nouveau-mot-de-passe LOGIN.\n";
      return 1;
    }
  }
  ::umask(masque);
  // The lists are shown only from here on, when both the server and the PDF hold the result.
  if (!ajoutes.isEmpty())
    sortie << "Élèves inscrits (" << ajoutes.size() << ") :\n  "
           << ajoutes.join(QStringLiteral("\n  ")) << '\n';
  else sortie << "Aucun nouvel élève dans la liste.\n";
  if (!d.nouveauMotDePasse.isEmpty())
    sortie << "Nouveau mot de passe pour " << d.nouveauMotDePasse << ".\n";
  if (!absents.isEmpty())
    sortie << "Plus dans la liste (login et résultats gardés ; zepharo --classe-efface-eleve URL "
              "LOGIN pour les effacer) :\n  "
           << absents.join(QStringLiteral("\n  ")) << '\n';
  if (!fiches.empty())
    sortie << "Fiches à imprimer et à distribuer : " << pdf.fileName()
           << " (mots de passe en clair : l’effacer une fois imprimé).\n";
  // Optional, and left untouched on every failure; it holds the clear passwords, and is emptied
  // when no slip was made.
  if (fichesEcrites) *fichesEcrites = fiches;
  return 0;
}

}  // namespace records
