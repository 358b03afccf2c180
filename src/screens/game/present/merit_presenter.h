#pragma once
// The city block's merit line with its help text, and the month overview's
// action-points pill: the month, "行动力" and one dot per point.

#include <QString>

class GameState;

namespace present {

struct MeritLine {
  QString caption = QStringLiteral("政绩 ");
  QString value;   // the current merit
  QString target;  // "/1800", or "/未定" without a target
  bool promotable = false;  // the caption takes the accent colour
};
MeritLine build_merit_line(const GameState& state);

// The year of the current act's final assessment: the act's last year
// (`endYear`) when the act names one, else its third year.
int governance_assessment_year(const GameState& state);
// The content's name of month 1..12; "腊月" for 12 and "正月" for anything else outside.
QString month_name(int month_idx);
// 昭澜元年, 昭澜三年, 昭澜十二年, 昭澜二十一年; "" for 0 or less.
QString format_zl_year_for_ui(int year);
// Four paragraphs: when the assessment falls, the merit against the target,
// the merit rule, the advice.
QString build_governance_merit_help_text(const GameState& state);
inline QString governance_merit_help_title() { return QStringLiteral("政 绩 考 成"); }

struct ActionPointsPill {
  QString turn;  // 昭澜三年 · 五月
  QString caption = QStringLiteral("行动力");
  QString dots;  // ● ● ○
};
// One dot per point of the larger of the monthly allowance and the points held.
QString build_action_points_dots_text(const GameState& state);
ActionPointsPill build_action_points_pill(const GameState& state);

}  // namespace present
