/*
 * Decides whether the run is over and which ending record to show. determine_ending first asks for
 * a bad ending, built from the attitude or stat that ran out and refined by tags, prison or
 * branch, and then tries the branch endings and a ranked table of conditions. Ending texts come
 * from GameData, and an id without a record falls through to the next candidate. An empty map from
 * determine_ending means that the run goes on.
 */
#include "core/services/ending_service.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"

namespace {

int count_tag(const GameState& state, const char* tag) {
  return static_cast<int>(state.tags.count(QString::fromUtf8(tag)));
}

// An empty map stands for "no such ending", which callers take as the signal to try their next
// candidate.
QCborMap ending_if_present(const QString& id) {
  const QCborValue v = GameData::instance().endings.value(id);
  return v.isMap() ? v.toMap() : QCborMap();
}

}  // namespace

// Returns the key that ran out, or empty text. Attitudes are tested before tizhi, so they win when
// both are at zero. A key missing from the state does not count as zero.
QString EndingService::check_bad_ending(const GameState& state) {
  // In the end game no attitude ends the run, so none is looked up.
  const bool end_game = state.current_event >= END_GAME_EVENT_INDEX || !state.branch.isEmpty();
  if (!end_game) {
    for (const QString& key : GameData::instance().ATT_KEYS) {
      const auto it = state.attitudes.constFind(key);
      if (it != state.attitudes.constEnd() && rec::to_integer(it.value()) <= 0) return key;
    }
  }
  // Unlike the attitudes, tizhi can end the run at any stage, the end game and branches included.
  const auto tizhi = state.stats.constFind(QLatin1StringView("tizhi"));
  if (tizhi != state.stats.constEnd() && rec::to_integer(tizhi.value()) <= 0) return QStringLiteral("tizhi");
  return {};
}

QString EndingService::resolve_shengjuan_ending(const GameState& state) {
  if (count_tag(state, "军功") >= 2 || count_tag(state, "擅权") >= 1 || count_tag(state, "地方坐大") >= 2 ||
      count_tag(state, "养寇自重") >= 1)
    return QStringLiteral("shengjuan_rebel");
  return QStringLiteral("shengjuan");
}

// The first match wins, so prison outranks every branch, and a named branch outranks the end game
// index.
QString EndingService::resolve_tizhi_ending(const GameState& state) {
  if (state.in_prison) return QStringLiteral("tizhi_prison");
  if (state.branch == QLatin1String("zhongchen") || state.branch == QLatin1String("xinghuo"))
    return QStringLiteral("tizhi_war");
  if (state.branch == QLatin1String("bifan")) return QStringLiteral("tizhi_rebel");
  if (state.branch == QLatin1String("xiaoxiong")) return QStringLiteral("tizhi_warlord");
  if (state.current_event >= END_GAME_EVENT_INDEX) return QStringLiteral("tizhi_war");
  return QStringLiteral("tizhi");
}

QCborMap EndingService::get_bad_ending_payload(const GameState& state) {
  const QString id = check_bad_ending(state);
  if (id.isEmpty()) return {};
  QString refined = id;
  if (id == QLatin1String("shengjuan")) refined = resolve_shengjuan_ending(state);
  if (id == QLatin1String("tizhi")) refined = resolve_tizhi_ending(state);
  const QCborMap& bad = GameData::instance().bad_endings;
  // The refined id is tried first, then the plain one, so a variant without a record still shows
  // the general ending.
  if (bad.value(refined).isMap()) return bad.value(refined).toMap();
  if (bad.value(id).isMap()) return bad.value(id).toMap();
  return {};
}

QCborMap EndingService::fallback_ending() {
  QCborMap e;
  e[QStringLiteral("title")] = QStringLiteral("未知结局");
  e[QStringLiteral("narrative")] = QStringLiteral("你的故事还没有写完。");
  e[QStringLiteral("emotion")] = QStringLiteral("未知");
  e[QStringLiteral("badge")] = QStringLiteral("终局");
  e[QStringLiteral("comment")] = QString();
  return e;
}

QCborMap EndingService::determine_ending(GameState& state) {
  const QCborMap bad = get_bad_ending_payload(state);
  if (!bad.isEmpty()) return bad;
  // An unfinished branch still has events to play, so no ending is due yet.
  if (!state.branch.isEmpty() && !state.is_branch_exhausted()) return {};

  if (state.get_guozuo_count() >= 4 && state.branch == QLatin1String("zhongchen")) {
    if (!state.last_branch_choice.isEmpty()) {
      // The id comes from the branchChoice of an earlier choice. If it names no ending, the relief
      // ending is tried, and then the branch's own entry in the table below.
      const QCborMap chosen = ending_if_present(state.last_branch_choice);
      if (!chosen.isEmpty()) return chosen;
    }
    const QCborMap relief = ending_if_present(QStringLiteral("beijing_relief_beijing"));
    if (!relief.isEmpty()) return relief;
  }

  static const QList<QPair<const char*, const char*>> branch_fallbacks = {{"zhongchen", "dumu_nandu"},
                                                                           {"xiaoxiong", "dongnan_tietong"},
                                                                           {"bifan", "bishan_jianshou"},
                                                                           {"xinghuo", "xinhuo_guming"}};
  for (const auto& [branch, ending] : branch_fallbacks) {
    if (state.branch != QLatin1String(branch)) continue;
    const QCborMap e = ending_if_present(QString::fromLatin1(ending));
    if (!e.isEmpty()) return e;
  }

  const auto att = [&](const char* k) { return rec::integer(state.attitudes, QString::fromLatin1(k), 0); };
  const qint64 sj = att("shengjuan"), mw = att("minwang");
  const qint64 lz = rec::integer(state.stats, QStringLiteral("lizheng"), 0);
  const qint64 cb = state.private_silver;
  const qint64 nongsang = rec::integer(state.city, QStringLiteral("nongsang"), 0);
  const qint64 liangshi = rec::integer(state.city, QStringLiteral("liangshi"), 0);
  // The order ranks the rows: with sj 55, mw 70 and none of these tags, the sj row wins although
  // the mw row also holds. Tag rows come first so that a special past outranks plain values.
  const struct {
    bool holds;
    const char* ending;
  } rows[] = {
      {count_tag(state, "擅权") >= 1 && mw >= 60 && sj < 40, "bishangliangshan"},
      {count_tag(state, "地方坐大") >= 2 && lz >= 40 && cb >= 40, "dongnanhubao"},
      {count_tag(state, "薯册救荒") >= 1 && mw >= 50 && lz >= 35 && (nongsang >= 3 || liangshi >= 10000),
       "dongnanhubao"},
      {sj >= 50, "dumunanzhj"},
      {mw >= 50, "bishangliangshan"},
      {lz >= 40, "dongnanhubao"},
      {true, "dumunanzhj"},
  };
  // A row that holds but whose ending has no record is passed over. The last row always holds, so
  // fallback_ending is reached only when its record is missing too.
  for (const auto& row : rows) {
    if (!row.holds) continue;
    const QCborMap e = ending_if_present(QString::fromLatin1(row.ending));
    if (!e.isEmpty()) return e;
  }
  return fallback_ending();
}
