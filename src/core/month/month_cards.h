#pragma once
// Small pieces shared by the deal, the cached-hand repair and the month
// advance: building hand entries from content records, and the month's clock.

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QSet>
#include <QString>

class GameState;

namespace month {

inline const QString TAG_STORY = QStringLiteral("剧情事件");
inline const QString TAG_LOCKED_STORY = QStringLiteral("终卷·抉择");
inline const QString TAG_MUTINY = QStringLiteral("哗变");
inline const QString TAG_RIOT = QStringLiteral("暴动");
inline const QString TAG_COURT = QStringLiteral("衙门");
inline const QString TAG_STREET = QStringLiteral("街巷");
inline const QString TAG_TRADE = QStringLiteral("交易");
inline const QString TAG_GOVERNANCE = QStringLiteral("政务");
inline const QString TAG_HOME = QStringLiteral("自宅");
inline const QString TAG_FIELD = QStringLiteral("田野");
inline const QString TAG_RUMOR = QStringLiteral("传闻");
inline const QString BUY_GRAIN_ID = QStringLiteral("tc_buy_grain");

// year × 12 + month, the clock follow-ups and schedules count in.
int time_index(const GameState& state);
// "year-month" in plain decimals, the schedule's key.
QString schedule_key(const GameState& state);
// The story event the schedule names for this month; empty for none.
const QString& scheduled_story_id(const GameState& state);

// {type, idx, id, title, tag} from the record at `idx` of its table, with the
// record's `note` copied when asked and present.
QCborMap indexed_card(const QString& type, qsizetype idx, const QCborMap& record, const QString& tag, bool with_note);
bool is_bingyong(const QCborMap& record);

// A card of a deal's pool by reference into its content table. Pools are
// shuffled as references and only the cards taken become hand entries.
struct PoolEntry {
  enum class Kind { Indexed, Court, Chain, Visitor };
  Kind kind = Kind::Indexed;
  const QString* type = nullptr;  // indexed cards: governance, trade, home, field, rumor
  const QCborArray* table = nullptr;
  qsizetype idx = 0;
  const QString* tag = nullptr;  // the hand entry's tag
  bool with_note = false;

  QCborValue record() const { return table->at(idx); }
  // The record's `id`, read once per loaded catalogue.
  const QString& id() const;
  // What the hand entry's identity key would be, without building the entry.
  QString identity_key() const;
  // The hand entry, exactly as the deal writes it.
  QCborMap entry() const;
};
using Pool = QList<PoolEntry>;

QCborArray entries_of(const Pool& pool);
// The first entry of `pool` whose identity is not in `used`, or null; `key`
// gets that entry's identity key.
const PoolEntry* first_distinct(const Pool& pool, const QSet<QString>& used, QString& key);

// Governance cards (no soldier cards; upgrade cards only while eligible; only
// the affordable), then every trade card, then every home action.
Pool regular_governance_pool(const GameState& state);
QCborArray regular_governance_cards(const GameState& state);
// Field actions that are not soldier cards and are affordable.
Pool regular_field_pool(const GameState& state);
QCborArray regular_field_cards(const GameState& state);

// The deal's pools in their drawn order; each shuffle is a draw.
Pool governance_class_pool(GameState& state);
Pool court_slot_pool(GameState& state);
Pool street_slot_pool(GameState& state);
Pool field_slot_pool(GameState& state);
Pool rumor_slot_pool(GameState& state);
Pool bingyong_member_pool(const GameState& state);

}  // namespace month
