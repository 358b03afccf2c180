#pragma once
// What a resolved choice shows: the heading, the chosen-choice row, the
// comment (without an action text that only repeats it), the change chips,
// the granted items and dynasty-fortune entries and the gained tags; and the
// one form in which any delta is written, which the month cards, the effects
// toast and the tooltips share.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/resolution/choice_resolution.h"
#include "screens/game/present/choice_presenter.h"
#include "screens/game/present/delta_text.h"

class GameState;

namespace present {

// --- which attitudes a player sees ------------------------------------------
bool has_reached_xiucai(const GameState& state);
// 圣眷 and 中官 before the first degree in the early branches.
bool game_state_attitude_hidden(const GameState& state, const QString& key);
bool game_state_attitude_locked(const GameState& state, const QString& key);
// Read on the state after the choice was applied.
bool should_show_result_change(const GameState& state, const QString& key);

// --- tags --------------------------------------------------------------------
QStringList filter_display_tags(const QStringList& tags);
QStringList unique_display_tags(const QStringList& tags);
bool has_visible_tags(const QStringList& tags);

// --- sections ------------------------------------------------------------------
struct ResultChip {
  QString key;
  qint64 value = 0;
  QString text;
  bool positive = false;
  bool is_city_level_effect = false;
};
// Good chips first, then bad ones, each in the order the effects are written.
QList<ResultChip> result_changes(const GameState& state, const QCborMap& effects);

struct ResultItem {
  QString id, name, source, desc, icon;
};
// Ids the item table knows, their texts' placeholders filled.
QList<ResultItem> result_items(const GameState& state, const QStringList& item_ids);

// "袁案旧影" and the other dynasty-fortune names; the id when it has none.
QString guozuo_label(const QString& id);
// One "国祚 +1：…" line per id.
QStringList result_guozuo_lines(const QStringList& guozuo_ids);

// --- the comment -----------------------------------------------------------------
// Ideographs U+4E00..U+9FA5, ASCII digits and letters, in order.
QString keep_alphanumeric_and_chinese(const QString& text);
double calculate_similarity(const QString& s1, const QString& s2);
int calc_lcs_length(const QString& s1, const QString& s2);
bool is_action_desc_duplicate(const QString& action_desc, const QString& sys_comment);
// What the description adds to the title's dialogue, or nothing.
QString extract_actual_action_desc(const QString& raw_title, const QString& raw_desc);

// --- the whole panel ------------------------------------------------------------
struct ResultView {
  QString title;        // 结 算, 险 中 求 胜 or 铩 羽 而 归
  QString title_source;  // what the chosen-choice row is built from
  ChoiceTitle chosen;    // its pill and line
  QString comment;       // the action text and the system comment, one line each
  QList<ResultChip> chips;
  QList<ResultItem> items;
  QStringList guozuo_lines;
  QStringList tags;  // the chips of the tag row; the row shows when not empty
};
// `state` is the run after the choice was applied.
ResultView build_result(const GameState& state, const ResolvedChoice& resolved);

}  // namespace present
