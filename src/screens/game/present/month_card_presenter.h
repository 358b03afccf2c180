#pragma once
// What a month card of the overview shows: its tag pill, title, summary,
// note and status line, the colours of its face and the style of its
// button; and the hand as a list of faces, one per card, locked or playable
// with the reason the core gives. Pure functions of the card, the content
// and the run; the month overview draws what they return.

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "core/theme_color.h"

class GameState;

namespace present {

// --- texts -------------------------------------------------------------------
// The text placeholders filled, line feeds dropped, carriage returns made
// blanks, surrounding blanks stripped; longer than `length` code points: the
// first `length`, less a placeholder cut in its middle, and "…".
QString truncate_text(const GameState& state, const QString& value, int length);
// All gains, then all losses, each in the order the maps write them (effects,
// then extra_effects), joined by " / "; zero entries are left out.
QString format_effect_summary(const QCborMap& effects, const QCborMap& extra_effects = {});
// The record's attEffects, doubled when the card is upgraded.
QCborMap maybe_doubled_att_effects(const GameState& state, const QCborMap& action_data);

// The card's event: the event of its position in the run's hand (the first
// equal entry); empty when it is not in the hand.
QCborMap month_card_event(GameState& state, const QCborMap& card);

QString month_card_title(GameState& state, const QCborMap& card);
// "" hides the summary. `phone_portrait` shortens the cut to 28.
QString month_card_summary(GameState& state, const QCborMap& card, bool phone_portrait);
// The summary's line limit in phone portrait.
int month_card_summary_lines(const QCborMap& card);
QString month_card_note_text(const QCborMap& card);
bool is_governance_card_upgraded(const GameState& state, const QCborMap& card);
// "政务", "重要" for a story card, "政务·2级" for an upgraded governance card.
QString month_card_tag_text(const GameState& state, const QCborMap& card);

// --- colours (dark palette) -----------------------------------------------------
ThemeColor month_card_text_color(const GameState& state, bool disabled, bool strong);
ThemeColor month_card_tag_bg(bool disabled);
// Top and bottom of the face's banded gradient.
std::pair<ThemeColor, ThemeColor> month_card_overlay_colors(const QCborMap& card, bool disabled);
ThemeColor governance_header_color(bool strong);
// An attitude value 0..100 from low through middle to high.
ThemeColor get_tier_color(int value);

// The card button's flat box.
struct MonthCardStyle {
  ThemeColor background;
  ThemeColor border;
  int border_width = 1;
  int corner_radius = 2;
  int margin_h = 14;  // left and right
  int margin_v = 12;  // top and bottom
};
MonthCardStyle make_month_card_style(const GameState& state, const QCborMap& card, bool disabled, bool hovered,
                                     bool pressed, bool phone_portrait);

// --- the hand ---------------------------------------------------------------------
struct MonthCardFace {
  int index = -1;
  QString type;
  QCborMap card;
  bool locked = false;
  QString lock_reason;  // "" for a playable card
  QString tag;
  QString title;
  QString summary;       // "" hides it
  int summary_lines = 3;  // the most lines it takes
  QString note;          // "" when the face shows none
  int note_lines = 0;    // 0: as many as it needs
  QString status;        // "" shows no status line
  bool status_faint = false;  // "需先处置本月大事": smaller and at 35 % opacity
  ThemeColor strong_color, plain_color, note_color, status_color, tag_bg, tag_border;
  ThemeColor overlay_top, overlay_bottom;
  double grain_alpha = 0.42;
};
struct MonthHand {
  QList<MonthCardFace> faces;
  bool story_blocking = false, riot_blocking = false, mutiny_blocking = false;
};
// One face per card, in hand order; `lock_reasons` is the core's, one per card.
MonthHand build_month_hand(GameState& state, const QCborArray& hand, const QStringList& lock_reasons,
                           bool phone_portrait);

double month_card_grain_alpha(bool disabled);

// --- the effects toast ------------------------------------------------------------
// Gold for a gain (a fall of refugees too), red-brown for a loss, else text_desc.
ThemeColor effect_delta_color(const GameState& state, const QString& key, qint64 value);
struct ToastEntry {
  QString key;
  qint64 value = 0;
  QString text;
  bool is_city_level_effect = false;
  ThemeColor color;
};
// One entry per non-zero effect, in the order the effects are written.
QList<ToastEntry> build_effects_toast(const GameState& state, const QCborMap& effects);

}  // namespace present
