/*
 * Turns runs into files and back, and keeps what outlives a run, the unlocked endings and the
 * talisman count, in a codex file of its own. Saving goes from the slot or autosave call into
 * write_run; loading goes through read_save_map, which reduces each failure to an empty map. Codex
 * changes are read, modify and write: read_codex reports how the read went, and write_codex
 * decides from that state whether the old file may be replaced. start_up makes the saves folder
 * and clears leftovers on the assumption that no write is running, so it belongs before the first
 * save.
 */
#include "core/save_manager.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/persistence/record_file.h"
#include "core/records/rec.h"
#include "platform/platform.h"

SaveManager& SaveManager::instance() {
  static SaveManager manager;
  return manager;
}

SaveManager::SaveManager(GameState* state) : state_(state) {}

// Resolved on each call, so a manager built without a run follows the singleton.
GameState& SaveManager::state() const { return state_ ? *state_ : GameState::instance(); }

const QStringList& SaveManager::KUIXING_FU_REWARD_ENDINGS() {
  static const QStringList ids = {
      QStringLiteral("xiucai_ending"),         QStringLiteral("scholar_ending"),
      QStringLiteral("businessman_ending"),    QStringLiteral("soldier_ending"),
      QStringLiteral("scientist_ending"),      QStringLiteral("doctor_ending"),
      QStringLiteral("painter_ending"),        QStringLiteral("musician_ending"),
      QStringLiteral("eunuch_ending"),         QStringLiteral("detour_eunuch_ending"),
      QStringLiteral("detour_farmer_ending"),  QStringLiteral("detour_peddler_ending"),
      QStringLiteral("detour_soldier_border_ending")};
  return ids;
}

void SaveManager::start_up() {
  QDir().mkpath(saves_dir());
  remove_stale_temporary_files();
  // The callback holds this manager by pointer, so the manager must live as long as the count may
  // be asked for. Each call reads the codex again and so includes talismans claimed since
  // start-up.
  GameState::kuixing_fu_count_source() = [this] { return get_kuixing_fu_count(); };
}

QString SaveManager::data_dir() const { return Platform::instance().user_data_dir(); }
QString SaveManager::saves_dir() const { return data_dir() + QStringLiteral("/saves"); }
// Slots count from 0, so the first file is slot_0.save. The number is not checked here; save_game,
// load_game and get_slot_info check it before they ask for the path.
QString SaveManager::get_slot_path(int slot) const {
  return saves_dir() + QStringLiteral("/slot_%1.save").arg(slot);
}
QString SaveManager::autosave_path() const { return saves_dir() + QStringLiteral("/autosave.save"); }
QString SaveManager::codex_path() const { return data_dir() + QStringLiteral("/ending_codex.save"); }
QString SaveManager::manual_slot_unlock_path() const {
  return saves_dir() + QStringLiteral("/manual_slot_unlocks.save");
}

QString SaveManager::local_time_text() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

bool SaveManager::slot_in_range(int slot) const {
  if (slot >= 0 && slot < get_available_manual_slots()) return true;
  qWarning("SaveManager: there is no save slot %d", slot);
  return false;
}

void SaveManager::remove_stale_temporary_files() const {
  // A write killed half-way leaves its temporary file beside the record; at
  // start-up no write is running, so every such file is left over.
  QStringList saves_names = {QFileInfo(autosave_path()).fileName(), QFileInfo(manual_slot_unlock_path()).fileName()};
  // Goes up to the largest slot count, not the one open now, so leftovers of slots beyond the
  // present limit are found too.
  for (int slot = 0; slot < ANDROID_MAX_MANUAL_SLOTS; ++slot) saves_names << QFileInfo(get_slot_path(slot)).fileName();
  const QList<QPair<QString, QStringList>> places = {
      {saves_dir(), saves_names}, {data_dir(), {QFileInfo(codex_path()).fileName()}}};
  for (const auto& [folder, names] : places) {
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      // Links are left alone even when their name matches.
      if (!entry.isFile() || entry.isSymLink()) continue;
      const QString name = entry.fileName();
      const bool stale = std::any_of(names.cbegin(), names.cend(), [&](const QString& target) {
        return record_file::is_temporary_name(name, target);
      });
      if (!stale) continue;
      if (QFile::remove(entry.filePath()))
        qWarning("Removed %s, left by an interrupted write", qPrintable(entry.filePath()));
    }
  }
}

// --- runs ----------------------------------------------------------------------

bool SaveManager::write_run(const QString& path, bool autosave, QCborMap* written) {
  // The time stamp and the autosave mark go into the map made for this write, not into the run.
  // `written` is filled only after the write succeeded, so a caller's map keeps its old content on
  // failure.
  QCborMap data = state().to_save_data();
  data[QStringLiteral("save_time")] = local_time_text();
  if (autosave) data[QStringLiteral("autosave")] = true;
  if (!record_file::write(path, data)) {
    qCritical("Cannot open save file: %s", qPrintable(path));
    return false;
  }
  if (written) *written = data;
  return true;
}

bool SaveManager::save_game(int slot, QCborMap* written) {
  if (!slot_in_range(slot)) return false;
  return write_run(get_slot_path(slot), false, written);
}

bool SaveManager::save_autosave() { return write_run(autosave_path(), true); }

// An empty map stands for every way of having no run: file missing, not openable, otherwise failed
// to read, or holding something other than a map. Callers test isEmpty and need no status.
QCborMap SaveManager::read_save_map(const QString& path) const {
  const record_file::ReadResult r = record_file::read(path);
  if (r.status == record_file::ReadStatus::Unopenable) qCritical("Cannot open save file: %s", qPrintable(path));
  if (r.status != record_file::ReadStatus::Ok) return {};
  if (!r.value.isMap()) {
    qWarning("Ignoring %s: not a saved run", qPrintable(path));
    return {};
  }
  return r.value.toMap();
}

bool SaveManager::load_run(const QString& path) {
  const QCborMap data = read_save_map(path);
  // Leaves before load_save_data, so a failed read does not touch the run in progress.
  if (data.isEmpty()) return false;
  state().load_save_data(data);
  return true;
}

bool SaveManager::load_game(int slot) {
  if (!slot_in_range(slot)) return false;
  return load_run(get_slot_path(slot));
}

bool SaveManager::load_autosave() { return load_run(autosave_path()); }

QCborMap SaveManager::summarize(const QCborMap& data) const {
  if (data.isEmpty()) return {};
  // The identity stored with the run wins; a run without one gets the name at `rank_index`. With
  // an index outside RANKS, such as -1, the rank stays empty.
  QString rank = rec::str(data, QStringLiteral("display_identity"));
  if (rank.isEmpty()) {
    const qint64 index = rec::integer(data, QStringLiteral("rank_index"), 0);
    const QStringList& ranks = GameData::instance().RANKS;
    if (index >= 0 && index < ranks.size()) rank = ranks.at(index);
  }
  QCborMap info;
  info[QStringLiteral("char_name")] = rec::str(data, QStringLiteral("char_name"));
  info[QStringLiteral("rank")] = rank;
  info[QStringLiteral("turn")] = rec::integer(data, QStringLiteral("turn"), 1);
  info[QStringLiteral("save_time")] = rec::str(data, QStringLiteral("save_time"));
  return info;
}

QCborMap SaveManager::get_slot_info(int slot) const {
  // Same limits as slot_in_range but without its warning, so asking about a closed slot puts
  // nothing in the log.
  if (slot < 0 || slot >= get_available_manual_slots()) return {};
  return summarize(read_save_map(get_slot_path(slot)));
}

QCborMap SaveManager::get_autosave_info() const { return summarize(read_save_map(autosave_path())); }

bool SaveManager::has_autosave() const { return !read_save_map(autosave_path()).isEmpty(); }

// The autosave has to read as a non-empty map, while a manual slot counts as soon as its file
// exists; slot files are not opened here.
bool SaveManager::has_any_save() const {
  if (has_autosave()) return true;
  for (int slot = 0; slot < get_available_manual_slots(); ++slot)
    if (QFile::exists(get_slot_path(slot))) return true;
  return false;
}

// --- manual slots behind rewarded ads (switched off) ---------------------------

bool SaveManager::reward_slots_active() const {
  // With the switch off this is false before the platform is asked, and the slot count is then
  // MAX_SLOTS on Android as well.
  return ANDROID_REWARD_SAVE_SLOTS_ENABLED && Platform::instance().is_android();
}

int SaveManager::get_available_manual_slots() const {
  if (!reward_slots_active()) return MAX_SLOTS;
  // The count may be stored as a map with `manual_slots` or as a bare number. A failed read leaves
  // the default of 3, and the clamp holds stored values between 3 and 30, so a stored 50 opens 30
  // slots.
  const record_file::ReadResult r = record_file::read(manual_slot_unlock_path());
  qint64 count = ANDROID_DEFAULT_MANUAL_SLOTS;
  if (r.status == record_file::ReadStatus::Ok) {
    if (r.value.isMap())
      count = rec::integer(r.value, QStringLiteral("manual_slots"), ANDROID_DEFAULT_MANUAL_SLOTS);
    else if (rec::is_number(r.value))
      count = rec::to_integer(r.value);
  }
  return static_cast<int>(std::clamp<qint64>(count, ANDROID_DEFAULT_MANUAL_SLOTS, ANDROID_MAX_MANUAL_SLOTS));
}

bool SaveManager::can_unlock_more_manual_slots() const {
  return reward_slots_active() && get_available_manual_slots() < ANDROID_MAX_MANUAL_SLOTS;
}

bool SaveManager::unlock_manual_slot_from_reward() {
  if (!can_unlock_more_manual_slots()) return false;
  QCborMap data;
  // Steps on from the clamped count, not the raw stored one: a file saying 1 counts as 3, and the
  // unlock writes 4.
  data[QStringLiteral("manual_slots")] =
      qBound(ANDROID_DEFAULT_MANUAL_SLOTS, get_available_manual_slots() + 1, ANDROID_MAX_MANUAL_SLOTS);
  data[QStringLiteral("updated_at")] = local_time_text();
  if (!record_file::write(manual_slot_unlock_path(), data)) {
    qCritical("Cannot open manual slot unlock file: %s", qPrintable(manual_slot_unlock_path()));
    return false;
  }
  return true;
}

// --- the ending codex -----------------------------------------------------------

QCborMap SaveManager::read_codex(CodexState* state) const {
  // An absent file counts as Usable, so the first ending can start a new codex. Unopenable is kept
  // apart from Invalid because such a file may still hold good content, and callers that write
  // must then stop.
  if (state) *state = CodexState::Usable;
  const record_file::ReadResult r = record_file::read(codex_path());
  if (r.status == record_file::ReadStatus::Missing) return {};
  if (r.status == record_file::ReadStatus::Ok && r.value.isMap()) return r.value.toMap();
  if (r.status == record_file::ReadStatus::Unopenable) {
    qCritical("Cannot open ending codex file: %s", qPrintable(codex_path()));
    if (state) *state = CodexState::Unopenable;
    return {};
  }
  if (r.status == record_file::ReadStatus::Ok) qWarning("Ignoring %s: not an ending codex", qPrintable(codex_path()));
  if (state) *state = CodexState::Invalid;
  return {};
}

// `was` must come from the read that produced `codex`; passing Usable for a file that was Invalid
// would replace it without keeping a copy.
bool SaveManager::write_codex(const QCborMap& codex, CodexState was) {
  const QString path = codex_path();
  // A codex that could not even be opened may be whole: never write over it.
  if (was == CodexState::Unopenable) return false;
  if (was == CodexState::Invalid && QFile::exists(path)) {
    // The old codex was read and is not one: keep it, never overwrite what the player earned.
    QString aside = path + QStringLiteral(".bad");
    // Earlier copies are kept as well: the first goes to .bad, the next to .bad.2, then .bad.3.
    // The rename has to succeed before the write below, or the old content would be lost.
    for (int n = 2; QFile::exists(aside); ++n) aside = path + QStringLiteral(".bad.%1").arg(n);
    if (!QFile::rename(path, aside)) {
      qCritical("Cannot open ending codex file: %s", qPrintable(path));
      return false;
    }
    qWarning("Kept the unreadable ending codex as %s", qPrintable(aside));
  }
  if (!record_file::write(path, codex)) {
    qCritical("Cannot open ending codex file: %s", qPrintable(path));
    return false;
  }
  return true;
}

// An ending's own id is accepted as text or number, but only if one of the two tables has it.
// Otherwise title and narrative must both match an entry exactly; `endings` is searched before
// `bad_endings`, and the first match gives the id. An empty result means the ending is unknown.
QString SaveManager::resolve_ending_id(const QCborMap& ending) const {
  const GameData& data = GameData::instance();
  if (ending.contains(QStringLiteral("id"))) {
    const QCborValue raw = ending.value(QStringLiteral("id"));
    const QString id = raw.isString() ? raw.toString()
                       : rec::is_number(raw) ? QString::number(rec::to_integer(raw))
                                             : QString();
    if (!id.isEmpty() && (data.endings.contains(id) || data.bad_endings.contains(id))) return id;
  }
  const QString title = rec::str(ending, QStringLiteral("title"));
  const QString narrative = rec::str(ending, QStringLiteral("narrative"));
  for (const QCborMap* table : {&data.endings, &data.bad_endings}) {
    for (auto it = table->constBegin(); it != table->constEnd(); ++it) {
      if (rec::str(it.value(), QStringLiteral("title")) == title &&
          rec::str(it.value(), QStringLiteral("narrative")) == narrative)
        return it.key().toString();
    }
  }
  return {};
}

void SaveManager::record_ending(const QCborMap& ending) {
  const QString id = resolve_ending_id(ending);
  if (id.isEmpty()) return;
  CodexState was = CodexState::Usable;
  QCborMap codex = read_codex(&was);
  if (was == CodexState::Unopenable) return;
  QCborArray unlocked = rec::list(codex, QStringLiteral("unlocked_endings"));
  // An ending already listed ends the call without a write, so the file changes only for new ones.
  for (const QCborValue& v : unlocked)
    if (rec::to_str(v) == id) return;
  unlocked.append(id);
  codex[QStringLiteral("unlocked_endings")] = unlocked;
  write_codex(codex, was);
}

QStringList SaveManager::get_unlocked_ending_ids() const {
  QStringList out;
  for (const QCborValue& v : rec::list(read_codex(), QStringLiteral("unlocked_endings"))) {
    // Ids stored as numbers come out as text, values of other kinds are dropped, and a repeated id
    // keeps its first place.
    const QString id = v.isString() ? v.toString() : rec::is_number(v) ? QString::number(rec::to_integer(v)) : QString();
    if (!id.isEmpty() && !out.contains(id)) out << id;
  }
  return out;
}

// Clamped on reading, so a stored 9 counts as 6 and -2 as 0; without a usable codex the count is
// 0.
int SaveManager::get_kuixing_fu_count() const {
  return static_cast<int>(
      std::clamp<qint64>(rec::integer(read_codex(), QStringLiteral("kuixing_fu_count"), 0), 0, KUIXING_FU_MAX_COUNT));
}

// Grants one more talisman when the ending is on the reward list, the run's `char_id` is hanmen
// and fewer than six are held; in other cases it returns an empty map. The codex does not note
// which ending paid, so each successful call adds one. With 2 stored, the codex and the returned
// `count` both become 3.
QCborMap SaveManager::claim_kuixing_reward_for_ending(const QCborMap& ending) {
  const QString id = resolve_ending_id(ending);
  if (id.isEmpty() || !KUIXING_FU_REWARD_ENDINGS().contains(id)) return {};
  if (state().char_id != QLatin1String("hanmen")) return {};
  CodexState was = CodexState::Usable;
  QCborMap codex = read_codex(&was);
  // An unopenable codex reads as an empty map, whose count would pass for 0, so the call stops
  // before counting.
  if (was == CodexState::Unopenable) return {};
  const int count = static_cast<int>(
      std::clamp<qint64>(rec::integer(codex, QStringLiteral("kuixing_fu_count"), 0), 0, KUIXING_FU_MAX_COUNT));
  if (count >= KUIXING_FU_MAX_COUNT) return {};
  codex[QStringLiteral("kuixing_fu_count")] = count + 1;
  // A talisman that was not stored is never shown as granted.
  if (!write_codex(codex, was)) return {};
  QCborMap reward;
  reward[QStringLiteral("item_id")] = QString::fromLatin1(KUIXING_FU_ITEM_ID);
  reward[QStringLiteral("count")] = count + 1;
  reward[QStringLiteral("max_count")] = KUIXING_FU_MAX_COUNT;
  return reward;
}
