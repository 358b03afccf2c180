#pragma once
// What the ending screen shows, worked out from the run and the catalogue
// without any widget: the chips under the ending, the charm texts of the
// reward view and the sizes of each layout mode.

#include <QCborMap>
#include <QList>
#include <QSize>
#include <QString>

class GameData;
class GameState;

namespace ending_view {

struct Chip {
  QString text;
  bool alert = false;  // an attitude at 0 or below
};

// Stats in the catalogue's order (no private silver, no renmai), then the
// attitudes, then "私银 N" last.
QList<Chip> stat_chips(const GameState& state, const GameData& data);
// Shown tags, one chip per normalised name in the order first met; a name met
// more than once reads "name × n".
QList<Chip> tag_chips(const GameState& state);

// The three endings that close on a capital post and let the player go back.
bool offers_back_to_choices(const QString& ending_id);

// The reward view's narrative and its item text with the holding line.
QString reward_narrative();
QString reward_item_text(const QCborMap& item_defs, const QCborMap& reward);

// Sizes of one layout mode.
struct Metrics {
  bool portrait = false;
  QSize page;
  int title_font = 36;
  int badge_font = 13;
  int emotion_font = 14;
  int body_font = 16;
  int body_line_spacing = 8;
  int comment_font = 14;
  int header_body_gap = 0;
  int comment_gap = 24;
  int section_font = 14;
  int chip_font = 12;
  int chip_height = 42;
  int stat_chip_min_width = 64;
  int tag_chip_min_width = 96;
  QSize button{200, 50};
  int button_font = 20;
  int button_gap = 14;
};
Metrics metrics_for(bool portrait, QSize viewport);
// At least the kind's minimum, else characters × font × 1.15 + 48.
int chip_width(const QString& text, int font_size, int min_width);

}  // namespace ending_view
