#pragma once
// The left panes as rows: the attitudes (list and phone strip), the tag
// chips, the archive card and the reputation title under 时评. Widgets draw
// these and decide nothing.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/theme_color.h"

class GameState;

namespace present {

// --- attitudes -------------------------------------------------------------------
inline constexpr int COMPACT_ATTITUDE_WARN_THRESHOLD = 30;

struct AttitudeRow {
  QString key;
  QString label;     // the key when the bundle has no label
  qint64 value = 0;
  QString tier;      // get_attitude_tier
  ThemeColor tier_color;  // get_tier_color of the value (the list's chip)
  bool locked = false;
  double ratio = 0.0;  // value / 100, limited to 0..1 (the bar)
  // The phone strip's colours: a value below 30 is written in the warning accent.
  ThemeColor compact_value_color;  // alpha 0 means the theme's text_desc
  ThemeColor compact_tier_color;
};
// ATT_KEYS order; attitudes the run lacks and hidden ones are left out.
QList<AttitudeRow> attitude_rows(const GameState& state);

// The bar's two-colour gradient, left to right.
struct BarGradient {
  ThemeColor left, right;
};
BarGradient gradient_bar_colors(double ratio, bool locked);

// --- tags --------------------------------------------------------------------------
struct TagChip {
  QString text;  // "奉公 × 3" for a tag held three times
  bool multi = false;
};
// One chip per distinct shown tag, in order of first occurrence.
QList<TagChip> tag_chips(const QStringList& tags);

// --- archive -----------------------------------------------------------------------
struct ArchiveRow {
  QString key;
  QString main;
  QString sub;  // a second line when not empty
};
QString keju_status_name(const QString& keju_status);
// A title with a bracket splits into the text before it and the bracket onwards.
ArchiveRow split_rank_title(const QString& key, const QString& title);
QString archive_time_label(const GameState& state);
QString reputation_title(const GameState& state);
// Months since the ninth month of governance year 1, never below 0.
int tenure_months(const GameState& state);
QList<ArchiveRow> archive_rows(const GameState& state, bool phone_portrait);

}  // namespace present
