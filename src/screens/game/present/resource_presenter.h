#pragma once
// The top bar's texts: the identity button, the five city resources with the
// key set of the run's stage, the number form every resource display uses,
// and the number a label's text carries (for the count-up of a change).

#include <QList>
#include <QString>
#include <QStringList>

class GameState;

namespace present {

// Below 10000 in digits with its sign, else one decimal and 万 (".0万" is "万").
QString format_large_number(qint64 val);

struct ResourceCell {
  QString key;
  QString text;        // caption, one space (two in phone portrait), the number
  qint64 value = 0;    // the city's value, not raised to 0 (what a change compares)
  bool visible = false;

  bool operator==(const ResourceCell&) const = default;
};

struct ResourceBarContent {
  bool bar_visible = false;
  // Silver, grain, soldiers, population, refugees, always all five.
  QList<ResourceCell> cells;
  // The keys shown, in that order.
  QStringList shown_keys;
  // Presses on the bar open the breakdown tooltips (not past the branch split).
  bool tooltips_enabled = true;

  bool operator==(const ResourceBarContent&) const = default;
};

class ResourcePresenter {
 public:
  // Silver, grain, soldiers, population, refugees: the labels' order.
  static const QStringList& KEYS();
  static QString caption(const QString& key);
  // The three of the military stage past the branch split, else all five.
  static QStringList key_set(const GameState& state);
  static bool should_show_top_resources(const GameState& state);
  static ResourceBarContent build(const GameState& state, bool phone_portrait);
  // The identity button's text: whole, or cut before its first bracket in
  // phone portrait (状元（昭澜元年） reads 状元).
  static QString identity_text(const QString& identity, bool phone_portrait);
};

// The first number in a label's text, with what stands around it.
struct ParsedNumber {
  bool success = false;
  QString prefix;
  double value = 0.0;
  QString suffix;
  bool is_int = true;
  bool has_wan = false;

  bool operator==(const ParsedNumber&) const = default;
};

ParsedNumber parse_numeric_text(const QString& text);
// The parsed number's value as counted: times 10000 when the text holds 万.
double parsed_count_value(const ParsedNumber& parsed);
// One step of a count-up: the text with `running` in place of the number.
QString count_up_text(const ParsedNumber& parsed, double running);

}  // namespace present
