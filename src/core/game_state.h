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
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/music_player.h"
#include "core/theme_color.h"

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

  // --- monthly output, production, riots and mutinies (game_state_economy.cpp)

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

 Q_SIGNALS:
  void state_changed();
  void theme_changed(const QString& new_theme);
  void event_advanced();

 private:
  QHash<QString, QCborValue> markers_;
  void apply_screen_orientation();
  std::unique_ptr<MusicPlayer> music_player_;
};
