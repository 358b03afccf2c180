#pragma once
// Event sequencing, month-card hands and the month advance. Stateless: every
// function takes the run state first.
//
//   event_service.cpp          sequencing, branch routing, labels
//   event_service_cards.cpp    card records, card events, execution
//   event_service_month.cpp    the hand, its repair and the month advance

#include <QCborMap>
#include <QString>
#include <QStringList>

class GameState;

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

  // --- month cards and the month advance (other files) ----------------------
  static QCborMap get_month_card_event(GameState& state, int card_index);
  static void complete_month_card(GameState& state, int card_index);
  static bool is_game_over(GameState& state);
  static bool is_branch_exhausted(const QString& branch, int branch_index);
};
