/*
 * Fills the content tables from one JSON bundle and serves them through a single instance.
 * start_up() registers the resource, lets the editor build rerun the converter, then hands
 * read_file() to a worker; load() and load_text() follow the same route on the calling thread. A
 * read clears the tables, parses, and only then calls apply(), so a failure leaves them empty with
 * loaded_ false. The private read functions do not wait for the worker because they run on it;
 * instance() and the public loads do.
 */
#include "core/game_data.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "core/records/json_reader.h"
#include "core/records/rec.h"

// Q_INIT_RESOURCE has to be expanded outside any namespace, hence this file-level function. The
// call also keeps the resource usable from a static library, where the linker could drop its
// automatic registration.
static void init_content_resource() { Q_INIT_RESOURCE(content); }

GameData& GameData::instance() {
  static GameData data;
  // Blocks only until the first wait after start_up() is over: get() leaves the future invalid, so
  // later calls pass straight through. Before start_up() there is no future and nothing to wait
  // for.
  data.wait_for_start_up();
  return data;
}

// The override wins over the environment variable, which wins over the built-in location; an empty
// value counts as unset. start_up() resolves the path once, so an override must be set before it.
QString GameData::bundle_path() const {
  if (!bundle_path_override_.isEmpty()) return bundle_path_override_;
  const QString env = qEnvironmentVariable("HUANTU_CONTENT");
  if (!env.isEmpty()) return env;
#ifdef HUANTU_EDITOR_BUILD
  // The editor build reads the file the rebuild just wrote, not the resource.
  return QStringLiteral(HUANTU_SOURCE_ROOT "/content/game_content.json");
#else
  return QString::fromLatin1(RESOURCE_BUNDLE);
#endif
}

void GameData::start_up() {
  init_content_resource();
#ifdef HUANTU_EDITOR_BUILD
  const QString root = QStringLiteral(HUANTU_SOURCE_ROOT);
  run_editor_rebuild(QDir(root).absoluteFilePath(QStringLiteral("tools/importers/build_content_bundle.js")),
                     QDir(root).absoluteFilePath(QStringLiteral("content/source")),
                     QDir(root).absoluteFilePath(QStringLiteral("content/game_content.json")));
#endif
  // std::async launches the new worker before the assignment releases the old future. Without this
  // wait a second start_up() would have two workers writing the tables.
  wait_for_start_up();
  // The path is worked out here and captured by value, so the worker never reads the override. It
  // calls read_file() rather than load(), which would wait for the worker itself. The result is
  // dropped; is_loaded() reports it.
  start_up_load_ = std::async(std::launch::async, [this, path = bundle_path()] { read_file(path); });
}

// A bound belongs to the tier above it: 14 gives 0, 15 gives 1, 85 gives 5 and 86 gives 6.
// Negative values land in tier 0, and there is no upper limit on tier 6.
int GameData::get_tier(int value) {
  if (value < 15) return 0;
  if (value < 29) return 1;
  if (value < 43) return 2;
  if (value < 58) return 3;
  if (value < 72) return 4;
  if (value < 86) return 5;
  return 6;
}

void GameData::clear() {
  wait_for_start_up();
  clear_tables();
}

// A table added to apply() needs a line here as well, or a failed load would keep its old content
// beside the emptied ones.
void GameData::clear_tables() {
  TIER_NAMES.clear();
  STAT_LABELS = {};
  STAT_KEYS.clear();
  ATT_LABELS = {};
  ATT_KEYS.clear();
  RANKS.clear();
  MONTH_NAMES.clear();
  characters = {};
  traits = {};
  endings = {};
  bad_endings = {};
  events = {};
  branch_events = {};
  rush_event = {};
  prison_events = {};
  wartime_events = {};
  CITY_STAT_KEYS.clear();
  CITY_STAT_LABELS = {};
  CITY_STAT_ICONS = {};
  CITY_STAT_INIT = {};
  CITY_BY_ACT = {};
  TRANSFER_CITY_BY_ACT_AND_JURIS = {};
  GOVERNANCE_CARDS = {};
  TRADE_CARDS = {};
  ACT_CONFIG = {};
  ACT_TRANSITIONS = {};
  SPECIAL_EVENT_SCHEDULE = {};
  HOME_ACTIONS = {};
  FIELD_ACTIONS = {};
  RUMOR_CARDS = {};
  VISITORS = {};
  COURT_CASES = {};
  CHAIN_CASES = {};
  ITEM_DEFS = {};
  DYNAMIC_EVENTS = {};
  loaded_ = false;
  // One load() that succeeds moves this by three: read_file() and read_text() each clear, then
  // apply() counts once more. Compare generations for equality, not by distance.
  ++generation_;
}

bool GameData::load(const QString& path) {
  wait_for_start_up();
  return read_file(path);
}

bool GameData::load_text(const QByteArray& text, const QString& origin) {
  wait_for_start_up();
  return read_text(text, origin);
}

bool GameData::read_file(const QString& path) {
  // Clearing comes before the file checks so that a missing or unreadable file also leaves no old
  // content.
  clear_tables();
  if (!QFileInfo::exists(path)) {
    qCritical("GameData: missing content bundle at %s", qPrintable(path));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCritical("GameData: failed to open content bundle at %s", qPrintable(path));
    return false;
  }
  return read_text(file.readAll(), path);
}

bool GameData::read_text(const QByteArray& text, const QString& origin) {
  // Repeated here because load_text() enters at this point without passing read_file().
  clear_tables();
  const rec::JsonReadResult parsed = rec::read_json(text);
  // Valid JSON whose root is a list or a plain value is refused too, since the tables are looked
  // up by key.
  if (!parsed.ok || !parsed.value.isMap()) {
    qCritical("GameData: invalid JSON content in %s", qPrintable(origin));
    return false;
  }
  return apply(parsed.value.toMap());
}

namespace {

// Lists of text keep their positions: an entry that is not text reads as empty.
QStringList text_list(const QCborMap& bundle, const QString& key) {
  QStringList out;
  for (const QCborValue& v : bundle.value(key).toArray()) out << rec::to_str(v);
  return out;
}

// A missing key or a value of another type converts to an empty container, so an absent table is
// simply empty.
QCborMap map_of(const QCborMap& bundle, const QString& key) { return bundle.value(key).toMap(); }
QCborArray list_of(const QCborMap& bundle, const QString& key) { return bundle.value(key).toArray(); }

}  // namespace

// Nothing is validated here and the result is always true: an empty root object counts as loaded,
// with every table empty.
bool GameData::apply(const QCborMap& b) {
  TIER_NAMES = text_list(b, QStringLiteral("tier_names"));
  STAT_LABELS = map_of(b, QStringLiteral("stat_labels"));
  STAT_KEYS = text_list(b, QStringLiteral("stat_keys"));
  ATT_LABELS = map_of(b, QStringLiteral("att_labels"));
  ATT_KEYS = text_list(b, QStringLiteral("att_keys"));
  RANKS = text_list(b, QStringLiteral("ranks"));
  MONTH_NAMES = text_list(b, QStringLiteral("month_names"));
  characters = map_of(b, QStringLiteral("characters"));
  traits = map_of(b, QStringLiteral("traits"));
  endings = map_of(b, QStringLiteral("endings"));
  bad_endings = map_of(b, QStringLiteral("bad_endings"));
  events = list_of(b, QStringLiteral("events"));
  branch_events = map_of(b, QStringLiteral("branch_events"));
  rush_event = map_of(b, QStringLiteral("rush_event"));
  prison_events = list_of(b, QStringLiteral("prison_events"));
  wartime_events = list_of(b, QStringLiteral("wartime_events"));
  CITY_STAT_KEYS = text_list(b, QStringLiteral("city_stat_keys"));
  CITY_STAT_LABELS = map_of(b, QStringLiteral("city_stat_labels"));
  CITY_STAT_ICONS = map_of(b, QStringLiteral("city_stat_icons"));
  CITY_STAT_INIT = map_of(b, QStringLiteral("city_stat_init"));
  CITY_BY_ACT = map_of(b, QStringLiteral("city_by_act"));
  TRANSFER_CITY_BY_ACT_AND_JURIS = map_of(b, QStringLiteral("transfer_city_by_act_and_juris"));
  GOVERNANCE_CARDS = list_of(b, QStringLiteral("governance_cards"));
  TRADE_CARDS = list_of(b, QStringLiteral("trade_cards"));
  ACT_CONFIG = map_of(b, QStringLiteral("act_config"));
  ACT_TRANSITIONS = map_of(b, QStringLiteral("act_transitions"));
  SPECIAL_EVENT_SCHEDULE = map_of(b, QStringLiteral("special_event_schedule"));
  HOME_ACTIONS = list_of(b, QStringLiteral("home_actions"));
  FIELD_ACTIONS = list_of(b, QStringLiteral("field_actions"));
  RUMOR_CARDS = list_of(b, QStringLiteral("rumor_cards"));
  VISITORS = list_of(b, QStringLiteral("visitors"));
  COURT_CASES = list_of(b, QStringLiteral("court_cases"));
  CHAIN_CASES = list_of(b, QStringLiteral("chain_cases"));
  ITEM_DEFS = map_of(b, QStringLiteral("item_defs"));
  DYNAMIC_EVENTS = map_of(b, QStringLiteral("dynamic_events"));
  loaded_ = true;
  ++generation_;
  return true;
}

QCborArray GameData::branch(const QString& name) const { return branch_events.value(name).toArray(); }

// The key is also passed as the fallback text, so a missing label shows up as its key.
QString GameData::stat_label(const QString& key) const { return rec::str(STAT_LABELS, key, key); }
QString GameData::att_label(const QString& key) const { return rec::str(ATT_LABELS, key, key); }
QString GameData::city_stat_label(const QString& key) const { return rec::str(CITY_STAT_LABELS, key, key); }

// --- editor-build rebuild ---------------------------------------------------

bool GameData::source_tree_newer(const QString& source_dir, qint64 bundle_mtime_ms) {
  QDir dir(source_dir);
  // Without a source folder nothing can be newer, so an existing bundle is kept.
  if (!dir.exists()) return false;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  for (const QFileInfo& info : entries) {
    if (info.fileName().startsWith(QLatin1Char('.'))) continue;
    if (info.isDir()) {
      // The walk is depth-first and stops at the first newer file; the time of a folder itself is
      // not compared.
      if (source_tree_newer(info.absoluteFilePath(), bundle_mtime_ms)) return true;
    } else if (info.fileName().endsWith(QLatin1String(".json")) &&
               info.lastModified().toMSecsSinceEpoch() > bundle_mtime_ms) {
      return true;
    }
  }
  return false;
}

bool GameData::needs_rebuild(const QString& source_dir, const QString& bundle_path) {
  const QFileInfo bundle(bundle_path);
  // Zero stands for a missing bundle, which asks for a rebuild before the source folder is even
  // looked at.
  const qint64 mtime = bundle.exists() ? bundle.lastModified().toMSecsSinceEpoch() : 0;
  if (mtime == 0) return true;
  return source_tree_newer(source_dir, mtime);
}

// source_dir and bundle_path only decide whether to run. The script receives neither and has to
// locate its own input and output.
int GameData::run_editor_rebuild(const QString& converter, const QString& source_dir,
                                 const QString& bundle_path, const QString& program) {
  const QString script = QFileInfo(converter).absoluteFilePath();
  if (!QFileInfo::exists(script)) return -1;
  if (!needs_rebuild(QFileInfo(source_dir).absoluteFilePath(), QFileInfo(bundle_path).absoluteFilePath()))
    return -1;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  // The script is the only argument: no shell is involved.
  process.start(program, {script});
  // There is no time limit: start-up stays here until the converter ends, so the load that follows
  // does not read a half-written bundle.
  process.waitForFinished(-1);
  const QString output = QString::fromUtf8(process.readAll());
  // A program that could not be started still reports NormalExit, so the error is checked as well.
  // Both that case and a crash become -2, apart from real exit codes and from -1 for not run.
  const int code = process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart
                       ? process.exitCode()
                       : -2;
  if (code == 0) {
    std::fputs("GameData: rebuilt content bundle from source.\n", stdout);
    std::fflush(stdout);
  } else {
    const QString msg =
        QStringLiteral("GameData: content bundle rebuild failed (exit %1). Falling back to existing bundle.\n%2\n")
            .arg(code)
            .arg(output);
    qWarning("%s", qPrintable(msg));
  }
  return code;
}
