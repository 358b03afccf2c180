#pragma once
// What each resource's breakdown tooltip shows: its title, and rows, dividers
// and hints with the tone of every figure. The figures come from the run
// state's own economy functions; this only lays them out and picks tones.

#include <QCborArray>
#include <QList>
#include <QString>

#include "core/game_state.h"

namespace present {

// Whether a figure is good or bad for the player, not its sign.
enum class TooltipTone { TextMain, TextDesc, TextSub, Green, Amber, Orange, Negative, Tier1, Tier2, Tier3 };

struct TooltipItem {
  enum class Kind { Divider, Row, Note, Hint };
  Kind kind = Kind::Row;
  QString name;   // a row's name; a note's or hint's text
  QString value;  // a row's value
  TooltipTone name_tone = TooltipTone::TextDesc;
  TooltipTone value_tone = TooltipTone::TextSub;
  bool spacer_min = true;  // the gap between name and value is at least 20 px

  bool operator==(const TooltipItem&) const = default;
};

struct TooltipContent {
  QString key;    // the resource
  QString title;
  // Silver and grain without a city show nothing.
  bool empty = false;
  QList<TooltipItem> items;

  bool operator==(const TooltipContent&) const = default;
  // The row of that name, or nullptr.
  const TooltipItem* row(const QString& name) const;
};

struct SoldierFigures {
  qint64 bingyong = 0, grain = 0, silver = 0;
  qint64 grain_net = 0, silver_net = 0;
  double mutiny_probability = 0.0;
  qint64 deficit_loss = 0;
  bool has_zhao_dao = false;
  int minwang = 50, wulue = 50;
};

class TooltipPresenter {
 public:
  // Silver, grain, soldiers, refugees, population (the bar's keys).
  static QString title(const QString& key);

  // From the run state; asks it to rebuild its monthly rows first, except for
  // the refugees, whose figures use the rows of the last rebuild.
  static TooltipContent build(GameState& state, const QString& key);

  // From figures, so each rule can be tested on its own.
  static TooltipContent breakdown(const QString& key, const QCborArray& rows,
                                  const GameState::GrainShortageTier* shortage = nullptr);
  static TooltipContent soldiers(const SoldierFigures& f);
  static QString soldier_advice(const SoldierFigures& f);
  static TooltipContent refugees(const GameState::RiotInfo& riot, const GameState::LiuminNetChange& flow);
  static TooltipContent population(const GameState::RenkouNetChange& flow);

  // Tones of the refugee share and the riot level and probability.
  static TooltipTone share_tone(double ratio);
  static TooltipTone level_tone(int level);
  static TooltipTone probability_tone(double probability);
  static TooltipTone grain_tier_tone(int tier);
  static QString grain_tier_text(int tier);
};

}  // namespace present
