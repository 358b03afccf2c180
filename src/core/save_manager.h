#pragma once
// Save slots, the autosave and the ending codex kept across runs. Keeps
// nothing in memory: every call reads or writes its file anew.

#include <QCborMap>
#include <QString>
#include <QStringList>

class GameState;

class SaveManager {
 public:
  static SaveManager& instance();
  // Works on the given run state (the singleton when null).
  explicit SaveManager(GameState* state = nullptr);

  static constexpr int MAX_SLOTS = 10;
  static constexpr const char* KUIXING_FU_ITEM_ID = "kuixing_fu";
  static constexpr int KUIXING_FU_MAX_COUNT = 6;
  static const QStringList& KUIXING_FU_REWARD_ENDINGS();
  static constexpr bool ANDROID_REWARD_SAVE_SLOTS_ENABLED = false;
  static constexpr int ANDROID_DEFAULT_MANUAL_SLOTS = 3;
  static constexpr int ANDROID_MAX_MANUAL_SLOTS = 30;

  // Makes the saves folder and lends the talisman count to run starts.
  void start_up();

  QString data_dir() const;
  QString saves_dir() const;
  QString get_slot_path(int slot) const;
  QString autosave_path() const;
  QString codex_path() const;
  QString manual_slot_unlock_path() const;

  // `written`, when given, takes the run as it was written, its save time included.
  bool save_game(int slot, QCborMap* written = nullptr);
  bool save_autosave();
  bool load_game(int slot);
  bool load_autosave();
  QCborMap get_slot_info(int slot) const;
  QCborMap get_autosave_info() const;
  bool has_autosave() const;
  bool has_any_save() const;
  int get_available_manual_slots() const;
  bool can_unlock_more_manual_slots() const;
  bool unlock_manual_slot_from_reward();

  void record_ending(const QCborMap& ending);
  QString resolve_ending_id(const QCborMap& ending) const;
  QStringList get_unlocked_ending_ids() const;
  int get_kuixing_fu_count() const;
  QCborMap claim_kuixing_reward_for_ending(const QCborMap& ending);

  static QString local_time_text();

 private:
  GameState& state() const;
  bool slot_in_range(int slot) const;
  bool write_run(const QString& path, bool autosave, QCborMap* written = nullptr);
  bool load_run(const QString& path);
  QCborMap read_save_map(const QString& path) const;
  QCborMap summarize(const QCborMap& data) const;
  // Usable: read, or absent; Invalid: read and not a codex (kept aside before
  // the next write); Unopenable: there but unreadable (never written over).
  enum class CodexState { Usable, Invalid, Unopenable };
  QCborMap read_codex(CodexState* state = nullptr) const;
  bool write_codex(const QCborMap& codex, CodexState was);
  void remove_stale_temporary_files() const;
  bool reward_slots_active() const;

  GameState* state_;
};
