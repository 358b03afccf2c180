#pragma once
// The one generator behind every game draw (refugees, riots, hands, shuffles,
// text variants). Cosmetic randomness uses its own generators elsewhere.

#include <QList>
#include <QString>
#include <cstdint>
#include <random>

class Rng {
 public:
  static Rng& instance();

  // Seeded from HUANTU_SEED when set, else from the system.
  void seed(std::uint64_t seed);
  std::uint64_t current_seed() const { return seed_; }

  // A script of values in [0, 1) served before the generator; tests use it.
  void set_script(const QList<double>& values);
  void clear_script();
  int script_left() const { return static_cast<int>(script_.size()); }

  double randf();                      // [0, 1)
  qint64 randi_range(qint64 from, qint64 to);  // inclusive; from > to swaps
  // Fisher-Yates, one draw per position from the back.
  template <typename T>
  void shuffle(QList<T>& list) {
    for (qsizetype i = list.size() - 1; i > 0; --i) {
      const qsizetype j = static_cast<qsizetype>(randi_range(0, i));
      if (i != j) list.swapItemsAt(i, j);
    }
  }

  quint64 draws() const { return draws_; }
  void reset_draws() { draws_ = 0; }

 private:
  Rng();
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
  QList<double> script_;
  quint64 draws_ = 0;
};
