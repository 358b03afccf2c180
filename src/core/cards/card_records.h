#pragma once
// The nested records of the month-card tables whose defaults matter in more
// than one place: upgrade options, visitor schedules, chain requirements and
// the titles of chain steps. The flat keys are read with rec:: where used.

#include <QCborArray>
#include <QCborMap>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace cards {

inline const QString CHAIN_DEFAULT_TITLE = QStringLiteral("连环案");
inline const QString VISITOR_DEFAULT_FOCUS_LINE = QStringLiteral("这位来客既带着麻烦，也可能带着机会。");
inline const QString RUMOR_DEFAULT_ACTION = QStringLiteral("派人查验");
constexpr double RUMOR_DEFAULT_SUCCESS_RATE = 0.5;

// One entry of an upgrade card's `upgradeOptions` (snake_case keys).
struct UpgradeOption {
  QString target_id;
  QString target_title;  // as written; empty means the target card's title
  QString cost_stat = QStringLiteral("lizheng");
  int cost = 20;
  static UpgradeOption from(const QCborMap& option);
};

// A visitor's `schedule`; `present` is false when the visitor has none.
struct VisitorSchedule {
  bool present = false;
  int year = 0;
  int month = 0;
  bool retry_mode = false;
  int max_appearances = 5;
  int retry_gap_min = 2;
  int retry_gap_max = 3;
  int expire_after_turns = 4;
  // year * 12 + month; 0 or less never falls due.
  int due_time() const { return year * 12 + month; }
  static VisitorSchedule from(const QCborMap& visitor);
  // The schedule of the visitor at `idx` of `visitors`, read once while the
  // catalogue stays loaded.
  static const VisitorSchedule& of(const QCborArray& visitors, qsizetype idx);
  // Every visitor's schedule, index for index, for a walk over the table.
  static const QList<VisitorSchedule>& all(const QCborArray& visitors);
};

// A visitor's `requireChain`; `empty` when absent or an empty record.
struct ChainRequirement {
  bool empty = true;
  QString id;
  QStringList not_outcomes;
  int required_chapter = 0;
  QStringList history_equals;
  QList<QStringList> history_not_equals_any;  // entries that are not lists are left out
  static ChainRequirement from(const QCborMap& visitor);
};

// What a visitor's eligibility reads of its record, read once per loaded
// catalogue: the act it needs, the chain chapter it opens and the chain it
// requires.
struct VisitorGate {
  bool empty = true;  // no record, or an empty one
  QString id;
  bool has_require_act = false;
  int require_act = 0;
  QString chain_id;
  int chain_chapter = 0;
  ChainRequirement requires_chain;
  static VisitorGate from(const QCborMap& visitor);
  static const VisitorGate& of(const QCborArray& visitors, qsizetype idx);
  static const QList<VisitorGate>& all(const QCborArray& visitors);
};

// Entries of a list compared as text (strings as they are, numbers in decimal).
QStringList texts_of(const QCborArray& list);

// A chain step's title: the step's `title`, else the chain's, else "连环案".
QString chain_step_title(const QCborMap& chain, int step_index);

// A governance, trade, home or field card's record read once per loaded
// catalogue: what the deal and the overview ask of it every month. Keys that
// appear twice keep their first value, as a record read does.
struct ActionCard {
  using Values = QHash<QString, QCborValue>;
  bool valid = false;  // the entry is a record
  QString id;
  bool bingyong = false;  // cardCategory "bingyong"
  bool upgrade = false;   // specialType "card_upgrade"
  Values effects;
  Values att_effects;
  bool has_by_act = false;       // effectsByAct is a record
  QHash<QString, Values> by_act;  // by the act's key as written (an act that is no record reads as empty)
  static ActionCard from(const QCborValue& record);
};
// The entry at `idx` of `table`, read once while the catalogue stays loaded.
const ActionCard& action_card(const QCborArray& table, qsizetype idx);
// Every entry of `table`, index for index, for a walk over the table.
const QList<ActionCard>& action_cards(const QCborArray& table);

// The `id` of each entry of `table`, index for index (empty for an entry that
// is no record or has none), read once while the catalogue stays loaded.
const QStringList& record_ids(const QCborArray& table);
// The `title` of each entry, as the ids are.
const QStringList& record_titles(const QCborArray& table);

// The table an indexed card (governance, trade, home, field, rumour) points into; null for other types.
const QCborArray* indexed_table(const QString& type);

}  // namespace cards
