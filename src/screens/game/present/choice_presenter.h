#pragma once
// The choice cards of an event as plain rows: which card each shown choice
// becomes, its title pill and line, and the one text line under them. The
// card states themselves come from the core's choice rules; this only turns
// them into what the cards draw.

#include <QCborMap>
#include <QList>
#include <QString>

#include "core/resolution/choice_resolution.h"

class GameState;

namespace present {

// 【tag】line of a choice title: the tag's "(x)" becomes "·x", quotes of the
// line become 「」; a title without 【】 is a tag alone.
QString format_choice_title(const QString& raw_title);

struct ChoiceTitle {
  QString tag;
  QString line;
};
ChoiceTitle split_choice_title(const QString& raw_title);

// origin, origin_fail, origin_detour, keju, keju_continue and every keju… branch.
bool is_early_branch(const QString& branch);
bool in_early_branch(const GameState& state);

// The title a card (or the chosen-choice row) shows: in the early branches
// the tag stays and the choice's own description replaces the line. The
// cards take `description` only when the choice has no `desc` key; the
// result panel also when its `desc` is empty.
enum class DescRead { WhenAbsent, WhenEmpty };
QString early_branch_title(const QCborMap& choice, const QString& title, DescRead read = DescRead::WhenAbsent);

struct ChoiceCardView {
  enum class Kind { Open, Risky, Locked };
  // How alarming a risky card's odds are: by the die threshold's level.
  enum class Odds { Fair, Hard, Grim };

  int index = -1;  // in the event's choices
  Kind kind = Kind::Open;
  bool is_hidden = false;
  ChoiceTitle title;
  QString upgrade_desc;  // a card-upgrade choice's description; empty for none
  QString hint;          // open card: the green line under the title; empty leaves it out
  QString lock_text;     // locked card
  QString risk_text;     // risky card: the lock text and the die's dots
  Odds odds = Odds::Fair;
};

// One row per card state, in order. `event` is the event as shown (its
// placeholders filled); the title and texts are filled once more as single texts.
QList<ChoiceCardView> build_choice_cards(const GameState& state, const QCborMap& event,
                                         const QList<ChoiceCardState>& cards);

}  // namespace present
