#pragma once
// The one record of the current run. Services take it first and change its
// fields directly; screens read the fields to draw.
//
// The definitions are split by concern:
//   game_state.cpp           fields, reset, run start, chronicle hooks, markers
//   game_state_story.cpp     event cursor and branches
//   game_state_identity.cpp  identity, offices and calendar labels
//   game_state_city.cpp      governance entry, city set-up and merit
//   game_state_economy.cpp   monthly output, production, riots and mutinies
//   game_state_settings.cpp  display settings, consent, theme and music
//   game_state_save.cpp      save data and migrations

#include <QCborArray>
#include <QCborMap>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/music_player.h"
#include "core/theme_color.h"

struct ChronicleEntry;

class GameState : public QObject {
  Q_OBJECT
 public:
  static GameState& instance();
  explicit GameState(QObject* parent = nullptr);
  ~GameState() override;

  // --- constants ----------------------------------------------------------
  static constexpr int CITY_STAT_MAX_LEVEL = 50;
  static constexpr int GOVERNANCE_MERIT_SCHEMA_VERSION = 2;
  static const QStringList& DEZHENG_ITEM_IDS();
  static int starting_shishen(const QString& origin_id);

  // --- identity of the run --------------------------------------------------
  QString char_id;
  QString char_name;
  QString route;
  QString selected_timeline = QStringLiteral("wanli");
  QString difficulty = QStringLiteral("normal");

  // --- the person -----------------------------------------------------------
  QCborMap stats;      // stat key -> int 0..100
  int private_silver = 0;
  QCborMap attitudes;  // attitude key -> int 0..100
  int rank_index = 0;
  QStringList tags;    // may repeat; counts by occurrence
  QStringList items;   // distinct item ids
  QStringList guozuo_entries;
  QCborArray life_chronicle_entries;

  // --- story cursor and examination -----------------------------------------
  int current_event = 0;
  QString branch;
  int branch_index = 0;
  QString last_branch_choice;
  bool in_prison = false;
  int prison_index = 0;
  QCborArray pending_events;
  QCborMap active_pending_event;
  int turn = 1;
  int _base_age = 20;
  bool emperor_dead = false;
  bool sun_chuanting_branch_lock = false;
  bool transitioning_to_governance = false;
  bool showing_result = false;
  int last_choice_index = -1;
  QCborMap last_choice;
  QString keju_status = QStringLiteral("none");
  int keju_year = 0;
  QString keju_year_str;
  bool keju_continue_mode = false;
  int keju_start_act = 1;
  bool force_dice_win = false;
  QCborMap keju_fail_counts;
  QCborMap keju_next_exam_age;
  int jinshi_year = 0;

  // --- governance and the month cycle ---------------------------------------
  QCborMap city;
  int month = 0;
  int year = 0;
  int action_points = 0;
  QCborArray month_cards;
  QList<int> month_cards_done;
  int current_month_card_index = -1;
  QStringList used_month_court;
  QStringList used_month_visitors;
  QStringList used_case_ids;
  QStringList used_chain_ids;
  QStringList month_visitors;
  QStringList recent_rumor_card_ids;
  QCborArray pending_follow_ups;
  QCborArray pending_scheduled_visitors;
  QStringList resolved_scheduled_visitors;
  QCborMap active_case_chain;
  QCborMap historical_chains;
  QStringList upgraded_governance_cards;
  QCborMap applied_carried_city_effects;
  QCborArray monthly_grain_breakdown;
  QCborArray monthly_silver_breakdown;
  QCborMap last_grain_shortage_report;
  QCborMap last_month_resource_delta;
  int last_riot_turn = -99;
  int last_fanshi_turn = -99;
  int wartime_index = 0;

  // --- run start and general operations -------------------------------------
  void reset();
  // False (with a warning) when the origin is not in the catalogue; the run stays reset.
  bool init_character(const QString& id, const QStringList& selected_traits = {});
  bool is_simple_mode() const { return difficulty == QLatin1String("simple"); }
  int monthly_action_points() const { return is_simple_mode() ? 3 : 2; }
  bool add_guozuo_entry(const QString& entry_id);
  int get_guozuo_count() const { return static_cast<int>(guozuo_entries.size()); }
  int get_dezheng_item_count() const;
  bool has_dezheng_mandate() const { return get_dezheng_item_count() >= 5; }
  void record_life_marker(const QString& marker_id);
  void record_life_choice(const QCborMap& event_data, const QCborMap& choice, int choice_index);
  void emit_state_changed() { Q_EMIT state_changed(); }

  // The talisman reward count read at run start; the save manager plugs in here.
  static std::function<int()>& kuixing_fu_count_source();

  // Age, derived from the era year (never stored).
  int age() const;
  static int age_for(int era_year, const QString& branch, int branch_index, int base_age);

  // --- one-shot display markers (never saved, restored or reset) -------------
  void set_marker(const QString& name, const QCborValue& value) { markers_.insert(name, value); }
  QCborValue get_marker(const QString& name, const QCborValue& def = {}) const { return markers_.value(name, def); }
  bool has_marker(const QString& name) const { return markers_.contains(name); }
  void remove_marker(const QString& name) { markers_.remove(name); }

  // --- thin operations over the services ------------------------------------
  QString get_governance_turn_label() const;
  QCborMap get_branch_event(const QString& branch_name, int index);
  QCborMap get_month_card_event(int card_index);
  void complete_month_card(int card_index);
  bool is_game_over();
  bool is_branch_exhausted() const;
  QCborMap determine_ending();
  int get_current_governance_act() const;

  // --- story progression (game_state_story.cpp) ------------------------------
  static const QStringList& EARLY_BRANCHES();     // origin, origin_fail, origin_detour, keju, keju_continue
  static const QStringList& TERMINAL_BRANCHES();  // zhongchen, bifan, xiaoxiong, xinghuo
  // Queued event first, then prison, branch, main line. Keeps emperor_dead in
  // step with the event (the change signal follows at the end of the frame).
  QCborMap get_current_event();
  // The same event without side effects and without the variant pick (draws
  // nothing); what the labels, the age and the year offset read.
  QCborMap peek_current_event() const;
  // The branch of the queued event on screen, else the cursor's branch.
  QString active_branch() const;
  // One story step. Events skipped by examination standing are stepped over in
  // the same call, so the event shown afterwards is never a skipped one.
  void advance_event();
  void _check_keju_trigger(int new_age);
  bool is_governance_mode() const;
  void enter_branch(const QString& name, int index = 0);
  void enter_prison();
  void exit_prison();
  void mark_sun_chuanting_branch_split();
  bool is_after_sun_chuanting_branch_split() const;

  // --- identity, offices and calendar labels (game_state_identity.cpp) -------
  struct GradeSalary {
    const char16_t* grade;
    int salary;
  };
  // Monthly salary in private silver by the grade that begins the office title.
  static const QList<GradeSalary>& OFFICIAL_MONTHLY_SALARY_BY_GRADE();
  QString get_display_identity() const;
  QString get_rank_title() const;
  QString get_office_title() const;
  // Empty title: the current rank title.
  QString get_office_juris_from_rank_title(const QString& rank_title = {}) const;
  QString get_current_city_name() const;
  QCborMap resolve_transfer_city_for_act(const QString& act_key, const QString& rank_title = {}) const;
  int get_monthly_official_salary() const;
  QString get_monthly_official_salary_desc() const;
  int get_zlYear() const;
  QString get_current_year_str() const;
  QString get_volume_label() const;
  QString get_attitude_tier(const QString& key) const;
  static QString _format_zl_year(int y);
  // Reign-year text of a year counted from the start of Wanli (万历 / 泰昌 / 天启 / 昭澜).
  static QString _reign_year_text(int wanli_year);
  // Chinese numeral of any whole number (十, 十一, 二十, 一百零五, ...).
  static QString _chinese_numeral(qint64 n);
  // Years the retaken examination on screen has moved the year text on.
  int _keju_retry_year_offset() const;

  // --- governance entry, city set-up and merit (game_state_city.cpp) ---------
  // Where governance starts: city_act 1, start_year 1, city_name 蓬莱县, city_juris 县.
  static QCborMap get_initial_governance_entry();
  // Replaces `city` by a fresh city of the act (0 or less: the entry's act), with
  // the carried-item bonus applied and the monthly rows rebuilt. Emits nothing.
  void initialize_governance_city(int act = -1);
  // Takes back the recorded carried-item bonus and applies the current one; returns 0.
  int apply_carried_item_city_effects();
  // zhengji plus the city-statistic merit; 0 without a city.
  int get_governance_merit() const;
  // 100 for every level a statistic stands above the act city's own default.
  int get_governance_city_stat_merit() const;
  int get_governance_merit_target() const;
  QString get_governance_merit_desc() const;
  bool can_request_merit_promotion() const;
  // What the scripted story events of the current act could have paid so far.
  int get_scripted_governance_merit_cap() const;
  // Old saves counted statistic gains into zhengji; cut it to the scripted cap.
  void _migrate_legacy_governance_merit();

  // --- monthly output, production, riots and mutinies (game_state_economy.cpp)
  static constexpr double RENKOU_MONTHLY_NATURAL_GROWTH_RATE = 0.0015;
  static constexpr int LIUMIN_MONTHLY_BASE_INFLOW = 50;
  static constexpr int LIUMIN_YEARLY_PRESSURE_START_YEAR = 1;
  static constexpr int LIUMIN_YEARLY_PRESSURE_END_YEAR = 17;
  static constexpr double LIUMIN_YEARLY_PRESSURE_START_MULTIPLIER = 1.0;
  static constexpr double LIUMIN_YEARLY_PRESSURE_END_MULTIPLIER = 24.0;
  static constexpr double GRAIN_SAFETY_MONTHS = 1.0;
  static constexpr double GRAIN_TIER_REFUGEE_RATE[4] = {0.0, 0.005, 0.015, 0.025};
  static constexpr double GRAIN_TIER_POP_DEATH_RATE[4] = {0.0, 0.0, 0.002, 0.01};
  static constexpr double GRAIN_TIER_REF_DEATH_RATE[4] = {0.0, 0.0, 0.004, 0.02};
  static constexpr int GRAIN_TIER_MINWANG_DROP[4] = {0, 1, 3, 5};
  static constexpr double LIUMIN_GRAIN_SHORTAGE_DEFICIT_RATE = 0.2;
  static constexpr int LIUMIN_GRAIN_SHORTAGE_MIN_GROWTH = 50;
  static constexpr int LIUMIN_GRAIN_SHORTAGE_MAX_GROWTH = 600;
  static constexpr int RIOT_MIN_REFUGEE_COUNT = 1000;
  static constexpr double RIOT_LOW_RATIO_PROBABILITY_START = 0.03;
  static constexpr double RIOT_LOW_RATIO_PROBABILITY_END = 0.3;
  static constexpr double RIOT_LOW_RATIO_MAX = 0.15;
  static constexpr double RIOT_GRAIN_EMPTY_MIN_PROBABILITY = 0.12;
  static constexpr int GRAIN_DEFICIT_SOLDIER_LOSS_CAP = 500;
  static constexpr double JIANGMEN_YULIE_MUTINY_TRIGGER_CHANCE = 0.45;
  static const QStringList& GRAIN_SHORTAGE_TIER_LABELS();  // 充足, 告急, 缺粮, 绝粮
  static const QStringList& RIOT_LEVEL_LABELS();           // 安全, 小股闹事, 聚众哗变, 揭竿而起

  struct GrainShortageTier {
    int tier = 0;
    QString label;
    int deficit = 0;      // minus the grain net change when it is negative
    int safety_line = 0;  // the stock that counts as safe
  };
  // Saved as last_grain_shortage_report through to_map().
  struct GrainShortageReport {
    int tier = 0;
    QString label;
    int to_refugee = 0;
    int pop_death = 0;
    int ref_death = 0;
    int minwang_drop = 0;
    QCborMap to_map() const;
  };
  struct LiuminNetChange {
    int base_growth = 0, grain_shortage_growth = 0, ref_death = 0, pop_death = 0, tier = 0;
    QString tier_label;
    int incoming_growth = 0, settled = 0, net_change = 0;
  };
  struct RenkouNetChange {
    int natural_growth = 0, settled = 0, to_refugee = 0, pop_death = 0, tier = 0;
    QString tier_label;
    int net_change = 0;
  };
  struct GaojiBanyinIncome {
    int silver = 0;
    int grain = 0;
    int private_silver = 0;  // key "private" in the item text
    QString label;
  };
  struct SpecialItemsResult {
    QCborArray grain_breakdowns;
    QCborArray silver_breakdowns;
    int private_silver = 0;
    int bingyong = 0;
  };
  struct RiotInfo {
    int level = 0;
    double probability = 0.0;
    double ratio = 0.0;
    QString label;
    bool cooldown = false;
  };
  struct MutinyInfo {
    int level = 0;
    double probability = 0.0;
    int deficit_loss = 0;
    QString label;
  };

  // The city's level of a statistic, clamped to 1..CITY_STAT_MAX_LEVEL.
  int get_city_stat_level(const QString& stat_key) const;
  static int _city_stat_grain_output(int level);
  // kind "shangmao" is commerce; anything else is crafts.
  static int _city_stat_silver_output(int level, const QString& kind);
  static int _wenjiao_silver_output(int level);
  // Rewrites monthly_grain_breakdown and monthly_silver_breakdown (BreakdownRow: label, value).
  void update_monthly_breakdowns();
  // The same with the carried items' part already worked out.
  void update_monthly_breakdowns(const SpecialItemsResult& special);
  void _append_sanxiang_breakdown();
  SpecialItemsResult _compute_special_items() const;
  GaojiBanyinIncome get_gaoji_banyin_income() const;
  // Sum of the grain rows, rebuilt first when the grain list is empty.
  int get_monthly_grain_net_change();
  // Sum of the silver rows, rebuilt first when the silver list is empty (the mutiny risk).
  int _monthly_silver_net_change();

  // One month of the city's economy; emits state_changed unless the city is empty.
  void process_monthly_production();
  // Overrides are used when 0 or more; -1 reads the city.
  int get_monthly_wenjiao_refugee_settlement(int liumin_override = -1) const;
  double get_liumin_yearly_pressure_multiplier() const;
  int get_monthly_liumin_natural_inflow() const;
  GrainShortageTier get_grain_shortage_tier();
  GrainShortageReport get_grain_shortage_report(int renkou_override = -1, int liumin_override = -1);
  LiuminNetChange get_monthly_liumin_net_change(int liumin_override = -1);
  RenkouNetChange get_monthly_renkou_net_change();

  RiotInfo get_riot_info();
  // 0, or the level of a riot breaking out now (one Rng draw when a roll is due).
  int check_riot();
  MutinyInfo get_mutiny_info();
  // 0, or the level of a mutiny breaking out now (one Rng draw when a roll is due).
  int check_mutiny();

  // --- display settings, consent, theme and music (game_state_settings.cpp) --
  // Not part of the run: they belong to the device and the process.
  bool screen_landscape = true;
  QString landscape_size_mode = QStringLiteral("auto");
  static const QStringList& LANDSCAPE_SIZE_MODES();
  QString theme = QStringLiteral("dark");
  bool sound_on = false;

  static QString settings_path();
  static QString privacy_consent_path();
  // Reads settings.cfg and sets the screen orientation; the constructor calls it.
  void load_display_settings();
  bool save_display_settings();
  void set_screen_orientation(bool landscape);
  void set_landscape_size_mode(const QString& mode);
  void cycle_landscape_size_mode();
  bool is_privacy_agreed() const;
  bool set_privacy_agreed();
  ThemeColor get_theme_color(const QString& key) const;
  void toggle_theme();
  void set_theme(const QString& name);
  // Start-up hands over the player; the same one serves the whole process.
  void set_music_player(std::unique_ptr<MusicPlayer> player);
  MusicPlayer* music_player() const { return music_player_.get(); }
  void set_music(bool on);

  // --- save data and migrations (game_state_save.cpp) -------------------------
  QCborMap to_save_data() const;
  void load_save_data(const QCborMap& data);
  bool repair_governance_city_for_current_act();
  void _normalize_legacy_city_identity();
  QCborMap _normalize_attitude_keys(const QCborMap& raw) const;
  bool _city_identity_matches(const QCborMap& candidate) const;
  bool _city_identity_matches_act(int act) const;

 Q_SIGNALS:
  void state_changed();
  void theme_changed(const QString& new_theme);
  void event_advanced();

 private:
  void append_chronicle(const ChronicleEntry& entry);
  void forget_chronicle_ids();
  QSet<QString> chronicle_ids_;
  qsizetype chronicle_ids_covered_ = 0;
  QHash<QString, QCborValue> markers_;
  void apply_screen_orientation();
  std::unique_ptr<MusicPlayer> music_player_;
};
