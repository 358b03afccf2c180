#pragma once
// Event sequencing, month-card hands and the month advance. Stateless: every
// function takes the run state first.
//
//   event_service.cpp          sequencing, branch routing, labels
//   event_service_card*.cpp    card lookups, card events, execution (see below)
//   event_service_month.cpp    the hand, its repair and the month advance

#include "core/cards/card_records.h"
#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

class GameState;

// What executing a month card hands the screen: the hand's own entry and its
// event. A refused execution is empty (an empty event alone does not refuse).
struct MonthCardExecution {
  QCborMap card;
  QCborMap event;
  bool executed = false;
  bool is_empty() const { return !executed; }
};

// get_action_effects_for_state read key by key, without building the map:
// the act's overrides and the upgrade are looked up once per card.
class ActionEffectReader {
 public:
  // A record read now; the other reads the card as the catalogue holds it.
  ActionEffectReader(const GameState& state, const QCborMap& card);
  ActionEffectReader(const GameState& state, const cards::ActionCard& card);
  // The card as read in `act`, upgraded or not.
  ActionEffectReader(const cards::ActionCard& card, int act, bool upgraded);
  ActionEffectReader(const ActionEffectReader&) = delete;
  ActionEffectReader& operator=(const ActionEffectReader&) = delete;
  QCborValue effect(const QString& key) const;
  // The effect in the card's one choice: its attitude effects over the effects.
  QCborValue choice_effect(const QString& key) const;

 private:
  void look_up(int act);
  cards::ActionCard own_;
  const cards::ActionCard* card_;
  const QHash<QString, QCborValue>* over_ = nullptr;
  bool upgraded_ = false;
};

class EventService {
 public:
  // --- sequencing, branch routing and labels (event_service.cpp) ------------
  static constexpr double RUMOR_CARD_WEIGHT = 0.2;
  static constexpr double RUMOR_CARD_HAND_CHANCE = 0.4;
  static constexpr int RUMOR_CARD_RECENT_WINDOW = 30;
  static inline const QStringList NONGSANG_CARD_IDS = {QStringLiteral("gc2")};
  static constexpr double NONGSANG_CARD_SORT_BIAS = 0.7;
  static inline const QString BINGYONG_CARD_CATEGORY = QStringLiteral("bingyong");
  static inline const QString BINGYONG_CARD_TAG = QStringLiteral("兵勇");
  static constexpr double BINGYONG_CARD_HAND_CHANCE = 0.7;
  static inline const QString ZHENGWU_MASTER_ID = QStringLiteral("gc_zhengwu_master");
  static constexpr double ZHENGWU_MASTER_ACT456_FRONT_CHANCE = 0.3;
  static inline const QStringList COST_RESOURCE_KEYS = {QStringLiteral("yinliang"), QStringLiteral("liangshi"),
                                                        QStringLiteral("bingyong")};
  // Card kind -> {name, role, faction}: the speaker of a card event that names none.
  // The visitor row's role "街谈奇遇" is what the event screen recognises visitors by.
  static const QCborMap& GOVERNANCE_SPEAKERS();

  // An event's era year (`year` when present, whatever its value, else 1) and stage.
  static int get_zl_year(const QCborMap& event);
  static QString get_volume_label(const QCborMap& event);
  static QString get_governance_turn_label(const GameState& state);
  static QString get_governance_stage_label(const GameState& state);

  // The branch event to show: the `zhongchen` routing first, else the indexed
  // event as a copy with its `*_variants` texts picked (one Rng draw per
  // non-empty variant list). With the run state the last-choice rows apply.
  static QCborMap get_branch_event(const QString& branch, int index, const QStringList& tags);
  static QCborMap get_branch_event(const QString& branch, int index, const QStringList& tags, const GameState& state);
  // Same routing (with the run state), but no variant pick: draws nothing from
  // Rng. For callers that read only id, title, choices and isEnding: the locked
  // terminal hand, is_game_over, card events and the label reads.
  static QCborMap get_branch_event_no_variants(const QString& branch, int index, const QStringList& tags,
                                               const GameState& state);
  // Copy of the first event of the branch list with that id, or empty.
  static QCborMap _find_branch_event_by_id(const QString& branch, const QString& event_id);
  // The stateless form: prison, else branch (no run state, so the last-choice
  // rows never match), else main line.
  static QCborMap get_current_event(bool in_prison, int prison_index, const QString& branch, int branch_index,
                                    int main_index, const QStringList& tags);

  // The act (1 to 6) of the run's governance `year`; the act is never stored.
  static int _get_current_act(const GameState& state);
  static int _act_for_year(int year);
  static QString _year_to_chinese(int year);

  // --- month cards: records, card events, eligibility, execution -------------
  //   event_service_card_records.cpp  lookups, visitor and chain eligibility
  //   event_service_card_events.cpp   card-to-event builders (draw nothing)
  //   event_service_cards.cpp         execution, completion, finalisation
  static const QCborMap& _STAT_LABEL_MAP();      // wentao 文韬, wulue 武略, lizheng 理政, tizhi 体质
  static const QStringList& _LEVEL_STAT_KEYS();  // the city statistics whose effects are levels

  // Lookups: the first record with that id, or empty / -1.
  static QCborMap _find_governance_card_by_id(const QString& id);
  static QCborMap _find_event_by_id(const QString& id);  // main line only
  static int _find_event_index(const QString& id);       // -1 when absent or empty
  static QCborMap _find_visitor_by_id(const QString& id);
  static QCborMap _find_court_case_by_id(const QString& id);
  static QCborMap _find_chain_case_by_id(const QString& id);
  static int _find_trade_card_index(const QString& id);

  static bool _is_visitor_eligible(const GameState& state, const QCborMap& visitor, int act);
  static bool _is_visitor_eligible(const GameState& state, const cards::VisitorGate& visitor, int act);
  static bool _is_chain_case_eligible(const QCborMap& chain_case, int act);
  // After a chain step's choice: marks the chain used, then ends it or points
  // it at the next step and queues that step 1 to 3 months on (one Rng draw).
  static void _finalize_chain_choice(GameState& state, const QCborMap& card, const QCborMap& choice);
  // Drops the visitor from the scheduled queue and marks it resolved.
  static void _remove_pending_scheduled_visitor(GameState& state, const QString& visitor_id);

  // Card-to-event builders. Deterministic: the same run state gives the same
  // event, so a choice index taken from a shown event names the same choice.
  // `kind` is governance, trade, home or field.
  static QCborMap _build_action_card_event(const GameState& state, const QCborMap& card, const QString& kind);
  static QCborMap _build_card_upgrade_event(const GameState& state, const QCborMap& card, const QString& kind);
  static QCborMap _build_rumor_card_event(const GameState& state, const QCborMap& card);
  static QCborMap _build_court_case_event(const QCborMap& court_case);
  static QCborMap _build_chain_case_event(const GameState& state, const QString& chain_id, int step_index);
  static QCborMap _build_visitor_event(const QCborMap& visitor);
  static QCborMap _build_riot_event(const GameState& state, int level);
  // May rebuild the month's breakdown rows first (no draws).
  static QCborMap _build_mutiny_event(GameState& state, int level);
  static QCborMap _normalize_speaker(const QCborValue& raw, const QCborMap& default_speaker);
  static QCborArray _normalize_choices(const QCborArray& choices);
  static QString _format_effects_list(const QCborMap& card);
  static QString _format_effects_list_doubled(const QCborMap& card);
  static QString _format_effect_number(double value);
  static QString _get_effect_label(const QString& key);
  static QString _get_upgrade_effect_label(const QString& key);

  // An open story card lets only story cards through; an open riot or mutiny
  // card lets only riot, mutiny and story cards through.
  static bool _story_card_blocks_selection(const GameState& state, const QCborMap& card);
  static bool _riot_card_blocks_selection(const GameState& state, const QCborMap& card);
  static bool _mutiny_card_blocks_selection(const GameState& state, const QCborMap& card);
  // Any of the three, the hand read once.
  static bool _card_blocks_selection(const GameState& state, const QCborMap& card);

  static MonthCardExecution execute_month_card(GameState& state, int card_index);
  // The card's event with `year` and `month` filled; empty outside the hand.
  static QCborMap get_month_card_event(GameState& state, int card_index);
  // Marks the card played, spends a point, counts a turn, may advance the month.
  static void complete_month_card(GameState& state, int card_index);
  // Records what a court, chain or visitor card's applied choice leaves behind.
  static void finalize_month_card_choice(GameState& state, int card_index, const QCborMap& choice);
  static QCborMap get_action_effects_for_state(const GameState& state, const QCborMap& card);
  // One key of get_action_effects_for_state, read without building the map.
  static QCborValue _action_effect_for_state(const GameState& state, const QCborMap& card, const QString& key);
  // One key of the effects of a plain action card's one choice (its attitudes
  // over its effects), read without building the card's event.
  static QCborValue _action_card_choice_effect(const GameState& state, const QCborMap& card, const QString& key);
  static bool _is_card_upgraded(const GameState& state, const QCborMap& card);
  static bool _is_card_id_upgraded(const GameState& state, const QString& id);
  static bool _is_card_upgrade_eligible(const GameState& state, const QCborMap& card);
  // Integers doubled as integers, reals as reals, anything else copied.
  static QCborMap _double_numeric_effects(const QCborMap& effects);

  // --- month hand and advance ----------------------------------------------
  //   event_service_month.cpp    the deal, its pools, the locked hand, the stall test
  //   month/cached_hand.cpp      a saved hand checked against the content and repaired
  //   month/month_advance.cpp    the month advance and the scheduled visitors
  // The month's hand (empty outside governance): the one already dealt, else a
  // fresh deal. Every draw goes through Rng, in a fixed order.
  static QCborArray generate_month_cards(GameState& state);
  // The hand as it stands, or a fresh deal when it is empty.
  static QCborArray _materialized_month_cards(GameState& state);
  static QCborArray _build_governance_class_pool(GameState& state);
  static QCborArray _build_court_slot_pool(GameState& state);
  static QCborArray _build_street_slot_pool(GameState& state);
  static QCborArray _build_field_slot_pool(GameState& state);
  static QCborArray _build_rumor_slot_pool(GameState& state);
  static QCborArray _collect_bingyong_member_cards(const GameState& state);
  // type:id, else type:idx, else type:case/chain/visitor id or level; "" for none.
  static QString _month_card_identity_key(const QCborMap& card);
  static QCborMap _take_distinct(const QCborArray& pool, const QSet<QString>& used_keys);
  static bool _hand_has_tag(const QCborArray& cards, const QString& tag);
  // No yinliang, liangshi or bingyong cost above what the city holds.
  static bool _card_meets_resource_requirements(const GameState& state, const QCborMap& card);
  static bool _card_meets_resource_requirements(const GameState& state, const cards::ActionCard& card);
  // The city's holdings of COST_RESOURCE_KEYS, in that order, read once for a
  // pool's worth of cards.
  using CostResources = std::array<qint64, 3>;
  static CostResources _cost_resources(const GameState& state);
  static bool _card_meets_resource_requirements(const GameState& state, const cards::ActionCard& card,
                                                const CostResources& held);
  static bool _should_prioritize_buy_grain(const GameState& state);
  static bool _is_direct_story_event(const QCborMap& event);
  static QStringList _get_recent_rumor_card_ids(const GameState& state);
  static void _remember_rumor_card_id(GameState& state, const QString& id);
  static void _remember_visible_rumor_cards(GameState& state, const QCborArray& cards);
  // Before the terminal split the calendar cannot leave year 17, month 1.
  static bool _needs_terminal_fork_recovery(const GameState& state);
  static bool _recover_overdue_terminal_fork(GameState& state);
  static QCborArray _generate_sun_chuanting_locked_month_cards(GameState& state);
  // Whether some card of the month's hand passes the overview's lock rules
  // (played, action points, story/riot/mutiny first, affordability).
  static bool month_has_playable_card(GameState& state);
  // Before the split, a month whose hand holds nothing playable while action
  // points remain is closed as the last completion would close it. Call it when
  // the overview is about to show; true when the month advanced (show again).
  static bool advance_month_if_stalled(GameState& state);
  // The same close for a caller that has just judged the month's hand and
  // found nothing playable in it, so the hand is not judged a second time.
  static bool close_unplayable_month(GameState& state);

  static bool _cached_month_cards_match_schedule(const GameState& state);
  static QList<int> _find_cached_month_card_invalid_indices(const GameState& state);
  static bool _is_cached_month_card_valid(const QCborValue& card);
  static bool _is_cached_indexed_action_valid(const QCborMap& card, const QCborArray& table);
  static bool _refresh_invalid_cached_month_cards(GameState& state);
  static QCborArray _build_cached_month_card_replacements(GameState& state, int count);
  static QCborArray _build_regular_month_action_pool(GameState& state);

  static void advance_month(GameState& state);
  static void _queue_due_scheduled_visitors(GameState& state, int now);
  static void _age_pending_scheduled_visitors(GameState& state, int act);
  static void _drop_scheduled_visitors_for_finished_act(GameState& state, int next_act);

  // --- endings (event_service_endings.cpp) ------------------------------------
  static bool is_game_over(GameState& state);
  static bool is_branch_exhausted(const QString& branch, int branch_index);
};
