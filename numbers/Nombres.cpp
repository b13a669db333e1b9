// Temporary: the number forms are being written on their own branch.
#include "numbers/Nombres.h"
QString EcritNombre(float x) { return EcritNombre(static_cast<double>(x)); }
QString EcritNombre(double x) { return (x >= 0 ? QStringLiteral(" ") : QString()) + QString::number(x); }
QString EcritNombre(long long x) { return (x >= 0 ? QStringLiteral(" ") : QString()) + QString::number(x); }
QString NormaliseNombre(float x) { return EcritNombre(x).trimmed(); }
QString NormaliseNombre(double x) { return EcritNombre(x).trimmed(); }
QString NormaliseNombre(long long x) { return EcritNombre(x).trimmed(); }
double ValeurTexte(const QString& s) { return s.toDouble(); }
QString AfficheNombre(float nbr, int, int) { return QString::number(nbr); }
double LitNombre(const QString& e) { return e.toDouble(); }
