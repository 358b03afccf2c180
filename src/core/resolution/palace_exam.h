#pragma once
// The palace examination: one of the emperor's questions, the answer roll, the
// four stat dice for the class and for the top three, and the rewrite of the
// choice for the placing. It places everybody; it fails nobody.

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <functional>

#include "core/requirements/requirement_rules.h"

class GameState;

struct DianshiStatRoll {
  QList<int> faces;  // wentao, wulue, lizheng, tizhi
  QList<bool> passed;
  int passed_count = 0;
};

class PalaceExam {
 public:
  static constexpr int DIANSHI_ROLL_TARGET = 60;
  static constexpr int DIANSHI_YIJIA_ROLL_TARGET = 75;
  static constexpr int ANSWER_ROLL_MIN = 4;
  struct RollStat {
    const char* key;
    const char16_t* label;
  };
  static const QList<RollStat>& DIANSHI_ROLL_STATS();

  static QCborArray questions(const QCborMap& ch) { return rec_questions(ch); }
  // The questions that can be put: those with at least one answer. A question
  // without answers would leave the player no way forward.
  static QCborArray drawable_questions(const QCborMap& ch);
  // A uniform pick of one question (or answer) through the game's generator.
  static int draw_question(int count);
  // The answer roll: one die, won at 4 or more; the stats play no part.
  static int roll_answer_die();
  static bool answer_roll_won(int face) { return face >= ANSWER_ROLL_MIN; }

  // Thresholds of the four stat dice against a target, taken once per overlay.
  static QList<DiceThreshold> stat_thresholds(const GameState& state, int target);
  static DianshiStatRoll roll_stats(const QList<DiceThreshold>& thresholds);
  static QString _resolve_dianshi_rank_from_pass_count(int passed_count, bool first_rank_roll);

  static bool _is_dianshi_before_zhaolan(const GameState& state);
  static QString placing_comment(const QString& rank, bool before_zhaolan);
  static QString waiting_passage(const QString& year_text);
  // The copy of the choice for the placing, ready for a plain resolution. Sets
  // `jinshi_year`; before the zhaolan era it also moves the run back to the
  // origin strand at index 24.
  static QCborMap _resolve_dianshi_result(GameState& state, const QCborMap& ch, const QString& final_rank);

  // The player's side of the examination when no screen is there.
  struct Decisions {
    std::function<int(int answer_count)> pick_answer;  // index of the answer taken
    std::function<bool()> take_reroll;                // pressed "再 试 一 次" when offered
  };
  // Plays the whole examination and returns the final placing.
  static QString play_palace_exam(GameState& state, const QCborMap& ch, const Decisions& decisions);

 private:
  static QCborArray rec_questions(const QCborMap& ch);
  static QString play_direct_roll(GameState& state, const Decisions& decisions);
  static QString play_top_three(GameState& state, const Decisions& decisions, bool allow_reroll);
  static QString play_answer_roll(GameState& state, const Decisions& decisions, bool allow_reroll);
};
