/*
 * Turns the run's merit, assessment date and action points into the short texts that the city
 * block and the month overview show. The assessment year comes from the content or, failing that,
 * from a three-year rule; the help text derives both its date label and its countdown from that
 * one year, so the two agree.
 */
#include "screens/game/present/merit_presenter.h"

#include <QStringList>
#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace present {

MeritLine build_merit_line(const GameState& state) {
  MeritLine line;
  const int target = state.get_governance_merit_target();
  line.value = QString::number(state.get_governance_merit());
  // A target of 0 or less counts as none and shows as "/未定"; the help text makes the same test.
  line.target = QStringLiteral("/") + (target > 0 ? QString::number(target) : QStringLiteral("未定"));
  line.promotable = state.can_request_merit_promotion();
  return line;
}

int governance_assessment_year(const GameState& state) {
  // Acts below 1 count as act 1, so the formula at the end gives year 3 at the earliest.
  const int act = std::max(1, state.get_current_governance_act());
  // An act shorter than three years is assessed in its last year.
  const QCborValue cfg = GameData::instance().ACT_CONFIG.value(QString::number(act));
  const qint64 end_year = rec::integer(cfg, QStringLiteral("endYear"), 0);
  if (end_year > 0) return static_cast<int>(end_year);
  // Three years to an act, starting in year 1: act 2 gives 1 + 3 + 2 = 6.
  return 1 + (act - 1) * 3 + 2;
}

QString month_name(int month_idx) {
  const QStringList& names = GameData::instance().MONTH_NAMES;
  // Months count from 1, the list from 0.
  if (month_idx >= 1 && month_idx <= names.size()) return names.at(month_idx - 1);
  return month_idx == 12 ? QStringLiteral("腊月") : QStringLiteral("正月");
}

QString format_zl_year_for_ui(int year) {
  if (year <= 0) return {};
  if (year == 1) return QStringLiteral("昭澜元年");
  static const char16_t* const kTens[] = {u"", u"十", u"二十", u"三十", u"四十", u"五十", u"六十"};
  static const char16_t* const kUnits[] = {u"", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};
  const int tens = year / 10, units = year % 10;
  const QString tens_word = tens < 7 ? QString::fromUtf16(kTens[tens]) : QString::number(tens * 10);
  return QStringLiteral("昭澜") + tens_word + QString::fromUtf16(kUnits[units]) + QStringLiteral("年");
}

QString build_governance_merit_help_text(const GameState& state) {
  const int year = governance_assessment_year(state);
  const QString label = format_zl_year_for_ui(year) + month_name(12);
  // Both dates become month counts, with the assessment in month 12: year 3 seen from year 3,
  // month 5 is 48 - 41 = 7. A date already past gives 0 and takes the "就在" wording.
  const int months_left = std::max(0, (year * 12 + 12) - (state.year * 12 + state.month));
  QStringList paragraphs;
  paragraphs << (months_left > 0 ? QStringLiteral("本任终考定在%1，距今尚有%2个月。").arg(label).arg(months_left)
                                 : QStringLiteral("本任终考就在%1。").arg(label));
  const int target = state.get_governance_merit_target();
  const int merit = state.get_governance_merit();
  if (target <= 0)
    paragraphs << QStringLiteral("本任尚无明确政绩线。");
  else
    paragraphs << QStringLiteral("当前政绩为%1/%2，%3。")
                      .arg(merit)
                      .arg(target)
                      .arg(merit >= target ? QStringLiteral("已达考成线") : QStringLiteral("尚未达考成线"));
  paragraphs << state.get_governance_merit_desc();
  paragraphs << QStringLiteral(
      "政绩能否达标，决定你能否按常途正常晋升。若政绩一时追不上，早些与宫里打好关系，也未尝不是一条路。");
  return paragraphs.join(QStringLiteral("\n\n"));
}

QString build_action_points_dots_text(const GameState& state) {
  // Points held above the allowance add dots: 4 held of 3 gives four filled ones, 2 held of 3
  // gives "● ● ○".
  const int count = std::max(state.monthly_action_points(), state.action_points);
  QStringList dots;
  for (int i = 0; i < count; ++i) dots << (i < state.action_points ? QStringLiteral("●") : QStringLiteral("○"));
  return dots.join(QLatin1Char(' '));
}

ActionPointsPill build_action_points_pill(const GameState& state) {
  ActionPointsPill pill;
  pill.turn = state.get_governance_turn_label();
  pill.dots = build_action_points_dots_text(state);
  return pill;
}

}  // namespace present
