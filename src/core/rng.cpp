/*
 * Seeds one shared generator and turns its output into numbers; scripted values, while they last,
 * take the place of engine output in both kinds of draw.
 */
#include "core/rng.h"

#include <QtGlobal>
#include <random>

Rng& Rng::instance() {
  static Rng rng;
  return rng;
}

Rng::Rng() {
  bool ok = false;
  const quint64 env = qEnvironmentVariable("HUANTU_SEED").toULongLong(&ok);
  if (ok) {
    seed(env);
  } else {
    std::random_device rd;
    seed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
  }
}

void Rng::seed(std::uint64_t s) {
  seed_ = s;
  engine_.seed(s);
}

void Rng::set_script(const QList<double>& values) { script_ = values; }
void Rng::clear_script() { script_.clear(); }

double Rng::randf() {
  ++draws_;
  if (!script_.isEmpty()) {
    double v = script_.takeFirst();
    // Written as a negated test so that NaN also becomes 0.
    if (!(v >= 0.0)) v = 0.0;
    if (v >= 1.0) v = 0.9999999999;
    return v;
  }
  // The top 53 bits fill a double's precision exactly, so 1.0 is not reached.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

qint64 Rng::randi_range(qint64 from, qint64 to) {
  if (from > to) std::swap(from, to);
  const double span = static_cast<double>(to - from) + 1.0;
  qint64 v = from + static_cast<qint64>(randf() * span);
  return v > to ? to : v;
}
