#pragma once
// The relocation scene shown when the governance calendar enters a new act:
// the route from the old post to the new one, the heading, the rank, the
// narrative rewritten for the city and office the player actually holds, the
// reward of a high people's favour and the act's title card after 赴 任.

#include <QCborMap>
#include <QString>
#include <QList>
#include <QStringList>

#include "screens/game/present/placeholders.h"

class GameState;

namespace present {

// Split on line breaks, each piece stripped of ASCII blanks and controls,
// empty pieces dropped.
QStringList split_nonempty_paragraphs(const QString& text);

// The office part of a rank title: after its first "·" up to any next one.
QString office_part(const QString& rank_title);

struct ActTransitionReward {
  QString id;
  QString heading = QStringLiteral("收 获 物 品");
  QString name;  // the icon and a space before it when the item has one
  QString desc;
};

struct ActTransitionView {
  bool shown = false;  // the act has a transition to show
  QString act;
  QString route;
  QString title;
  QString rank;
  QStringList paragraphs;
  bool has_reward = false;
  ActTransitionReward reward;
  QString button = QStringLiteral("赴 任");
  // The act's title card after 赴 任; none when the act has no entry.
  bool has_stage_card = false;
  QString stage_title;
  QString stage_sub;
};

// The city placeholders of the narrative and the reward: {current_city},
// {city_1…6} and their [bracket] spellings, in the order they are applied.
QList<Placeholder> act_transition_replacements(const GameState& state);
QString apply_replacements(QString text, const QList<Placeholder>& replacements);

// `pending` is the pending transition the month advance left.
ActTransitionView build_act_transition(const GameState& state, const QCborMap& pending);

}  // namespace present
