#pragma once
// The read-only content catalogue: the 35 tables of the bundle, loaded once.

#include <QCborArray>
#include <QCborMap>
#include <QString>
#include <QStringList>
#include <future>

class GameData {
 public:
  static GameData& instance();

  static constexpr const char* RESOURCE_BUNDLE = ":/content/game_content.json";

  // Start-up: the editor build rebuilds the bundle first, then it is loaded from
  // bundle_path() (the resource, or HUANTU_CONTENT / set_bundle_path for tests).
  // The load runs on a worker while the window is built; instance() and the
  // calls below wait for it, so nothing reads a table before it is there.
  void start_up();
  // Loads a bundle file; on failure logs the error and leaves every table empty.
  bool load(const QString& path);
  // Loads from parsed text (fuzzing, tests); `origin` names it in messages.
  bool load_text(const QByteArray& text, const QString& origin);
  void clear();
  bool is_loaded() const {
    wait_for_start_up();
    return loaded_;
  }
  // Changes whenever the tables are cleared or loaded; lookups built from the
  // tables are rebuilt when it moves.
  quint64 generation() const {
    wait_for_start_up();
    return generation_;
  }

  void set_bundle_path(const QString& path) { bundle_path_override_ = path; }
  QString bundle_path() const;

  // The stat tier rule: thresholds 15, 29, 43, 58, 72, 86 give tiers 0 to 6.
  static int get_tier(int value);

  // Editor build only. True when the bundle is missing or a .json under
  // source_dir (names starting with "." skipped) is strictly newer than it.
  static bool needs_rebuild(const QString& source_dir, const QString& bundle_path);
  static bool source_tree_newer(const QString& source_dir, qint64 bundle_mtime_ms);
  // Runs `program converter` when needed; prints or warns as the game does.
  // Returns the exit code, or -1 when nothing ran.
  static int run_editor_rebuild(const QString& converter, const QString& source_dir,
                                const QString& bundle_path, const QString& program = QStringLiteral("node"));

  // --- tables -------------------------------------------------------------
  QStringList TIER_NAMES;
  QCborMap STAT_LABELS;
  QStringList STAT_KEYS;
  QCborMap ATT_LABELS;
  QStringList ATT_KEYS;
  QStringList RANKS;
  QStringList MONTH_NAMES;
  QCborMap characters;
  QCborMap traits;
  QCborMap endings;
  QCborMap bad_endings;
  QCborArray events;
  QCborMap branch_events;
  QCborMap rush_event;
  QCborArray prison_events;
  QCborArray wartime_events;
  QStringList CITY_STAT_KEYS;
  QCborMap CITY_STAT_LABELS;
  QCborMap CITY_STAT_ICONS;
  QCborMap CITY_STAT_INIT;
  QCborMap CITY_BY_ACT;
  QCborMap TRANSFER_CITY_BY_ACT_AND_JURIS;
  QCborArray GOVERNANCE_CARDS;
  QCborArray TRADE_CARDS;
  QCborMap ACT_CONFIG;
  QCborMap ACT_TRANSITIONS;
  QCborMap SPECIAL_EVENT_SCHEDULE;
  QCborArray HOME_ACTIONS;
  QCborArray FIELD_ACTIONS;
  QCborArray RUMOR_CARDS;
  QCborArray VISITORS;
  QCborArray COURT_CASES;
  QCborArray CHAIN_CASES;
  QCborMap ITEM_DEFS;
  QCborMap DYNAMIC_EVENTS;

  // Convenience reads used all over.
  QCborArray branch(const QString& name) const;
  QString stat_label(const QString& key) const;
  QString att_label(const QString& key) const;
  QString city_stat_label(const QString& key) const;

 private:
  GameData() = default;
  // The loads and clear() without waiting: the start-up worker runs them.
  bool read_file(const QString& path);
  bool read_text(const QByteArray& text, const QString& origin);
  void clear_tables();
  bool apply(const QCborMap& bundle);
  void wait_for_start_up() const {
    if (start_up_load_.valid()) start_up_load_.get();
  }

  QString bundle_path_override_;
  bool loaded_ = false;
  quint64 generation_ = 0;
  // Last, so that it is waited for before the tables go.
  mutable std::future<void> start_up_load_;
};
