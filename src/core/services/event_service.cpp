/*
 * Picks the story event a run should show, from the prison, branch or main-line lists of the
 * loaded GameData, and words the year, stage and act labels shown with it. The three public branch
 * lookups share branch_event, which tries the zhongchen routing table first and falls back to the
 * plain list position when no row holds. Events are handed out as copies, so a variant text can be
 * swapped in without touching the catalogue. The run state is read and not changed, but variant
 * picks advance the shared Rng, and the act table is kept between calls until the catalogue's
 * generation changes.
 */
#include "core/services/event_service.h"

#include <optional>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"

namespace {

QCborMap speaker(const char16_t* name, const char16_t* role, const char16_t* faction) {
  QCborMap m;
  m[QStringLiteral("name")] = QString::fromUtf16(name);
  m[QStringLiteral("role")] = QString::fromUtf16(role);
  m[QStringLiteral("faction")] = QString::fromUtf16(faction);
  return m;
}

const QString kZhongchen = QStringLiteral("zhongchen");

// One row of the terminal branch's routing: the first row whose condition holds
// decides, even when its event is missing from the list.
struct RouteRow {
  // Position in the branch the row applies to; several rows may share one, and then their order in
  // the table is their priority.
  int index;
  enum Kind { LastChoice, Tag, BothRushTags } kind;
  const char16_t* key;
  const char16_t* event_id;  // empty: the rush event
};

// Order is part of the rules. At index 5 a run tagged both 摄政监国 and 广济桥夜议 gets
// e5_9_guozuo_after_relief_post, because that row stands above the e5_10_dezheng_mandate one;
// swapping them changes the story path.
const RouteRow kZhongchenRoutes[] = {
    {2, RouteRow::LastChoice, u"guozuo_echo_relief", u"e5_8_guozuo_relief"},
    {2, RouteRow::BothRushTags, u"", u""},
    {3, RouteRow::Tag, u"摄政监国", u"e5_8_guozuo_relief_regency"},
    {3, RouteRow::Tag, u"北京解围", u"e5_9_guozuo_after_relief"},
    {4, RouteRow::Tag, u"摄政监国", u"e5_9_guozuo_after_relief"},
    {4, RouteRow::Tag, u"北京解围", u"e5_9_guozuo_after_relief_post"},
    {5, RouteRow::Tag, u"摄政监国", u"e5_9_guozuo_after_relief_post"},
    {5, RouteRow::LastChoice, u"beijing_marquis_pending", u"e5_10_beijing_marquis_offer"},
    {5, RouteRow::Tag, u"广济桥夜议", u"e5_10_dezheng_mandate"},
    {6, RouteRow::Tag, u"广济桥德政起誓", u"e5_11_dezheng_mandate_gather"},
    {6, RouteRow::Tag, u"摄政监国", u"e5_10_beijing_regent_offer"},
    {7, RouteRow::Tag, u"广济桥夜议", u"e5_10_dezheng_mandate"},
};

// The two empty results differ. No value means no row held, and the caller goes on to the indexed
// event; a held row whose event id is not in the list gives a present but empty map, which the
// caller returns as it is.
std::optional<QCborMap> route_zhongchen(int index, const QStringList& tags, const GameState* state) {
  for (const RouteRow& row : kZhongchenRoutes) {
    if (row.index != index) continue;
    bool holds = false;
    switch (row.kind) {
      case RouteRow::LastChoice:
        // Without a run state this row cannot hold, so routing then rests on tags alone.
        holds = state && state->last_branch_choice == QString::fromUtf16(row.key);
        break;
      case RouteRow::Tag:
        holds = tags.contains(QString::fromUtf16(row.key));
        break;
      case RouteRow::BothRushTags:
        holds = tags.contains(QStringLiteral("倾巢北上")) && tags.contains(QStringLiteral("轻装急进"));
        break;
    }
    if (!holds) continue;
    const QString id = QString::fromUtf16(row.event_id);
    if (id.isEmpty()) return GameData::instance().rush_event;
    return EventService::_find_branch_event_by_id(kZhongchen, id);
  }
  return std::nullopt;
}

// An unknown branch, a negative index or one past the end gives an empty map, which callers test
// with isEmpty.
QCborMap indexed_branch_event(const QString& branch, int index) {
  const GameData& data = GameData::instance();
  if (index < 0 || !data.branch_events.contains(branch)) return {};
  const QCborArray list = data.branch(branch);
  if (index >= list.size()) return {};
  return list.at(index).toMap();
}

// The key order fixes the order of the Rng draws, so reordering the keys would change which texts
// a given random sequence yields. A list of one entry still costs a draw.
void pick_variants(QCborMap& event) {
  static const QString keys[] = {QStringLiteral("narrative"), QStringLiteral("speakerLine"),
                                 QStringLiteral("focusLine")};
  for (const QString& key : keys) {
    const QCborArray variants = rec::list(event, key + QStringLiteral("_variants"));
    if (variants.isEmpty()) continue;
    const qint64 pick = Rng::instance().randi_range(0, variants.size() - 1);
    event[key] = variants.at(pick);
  }
}

QCborMap branch_event(const QString& branch, int index, const QStringList& tags, const GameState* state,
                      bool variants) {
  if (branch == kZhongchen) {
    // A routed event leaves here before pick_variants, so it keeps its base texts and draws
    // nothing from Rng even when variants are asked for.
    if (auto routed = route_zhongchen(index, tags, state)) return *routed;
  }
  QCborMap event = indexed_branch_event(branch, index);
  if (variants && !event.isEmpty()) pick_variants(event);
  return event;
}

}  // namespace

const QCborMap& EventService::GOVERNANCE_SPEAKERS() {
  static const QCborMap table = [] {
    QCborMap m;
    m[QStringLiteral("governance")] = speaker(u"告示房", u"衙门布告", u"县治");
    m[QStringLiteral("trade")] = speaker(u"粮行", u"市面交易", u"商贾");
    m[QStringLiteral("home")] = speaker(u"内宅", u"家中私议", u"自宅");
    m[QStringLiteral("field")] = speaker(u"乡间", u"踏勘见闻", u"田野");
    m[QStringLiteral("court")] = speaker(u"衙署公堂", u"升堂问案", u"衙门");
    m[QStringLiteral("visitor")] = speaker(u"街巷人物", u"街谈奇遇", u"街巷");
    m[QStringLiteral("rumor")] = speaker(u"坊间传闻", u"传闻勘验", u"传闻");
    return m;
  }();
  return table;
}

int EventService::get_zl_year(const QCborMap& event) {
  // Presence decides: a written 0 stays 0.
  if (!rec::has(event, QStringLiteral("year"))) return 1;
  return rec::int32(event, QStringLiteral("year"), 1);
}

QString EventService::get_volume_label(const QCborMap& event) {
  if (!rec::has(event, QStringLiteral("stage"))) return QStringLiteral("昭澜元年");
  return rec::str(event, QStringLiteral("stage"));
}

QString EventService::get_governance_turn_label(const GameState& state) {
  const QStringList& names = GameData::instance().MONTH_NAMES;
  // Months count from 1 while the name list counts from 0; a month outside the list reads as the
  // first month instead of indexing out of range.
  const QString month_name = (state.month >= 1 && state.month <= names.size()) ? names.at(state.month - 1)
                                                                                  : QStringLiteral("正月");
  return QStringLiteral("昭澜") + _year_to_chinese(state.year) + QStringLiteral("年 · ") + month_name;
}

QString EventService::get_governance_stage_label(const GameState& state) {
  const QCborValue cfg = GameData::instance().ACT_CONFIG.value(QString::number(_get_current_act(state)));
  const QString title = rec::str(cfg, QStringLiteral("title"));
  return title.isEmpty() ? QStringLiteral("地方治理") : title;
}

QCborMap EventService::get_branch_event(const QString& branch, int index, const QStringList& tags) {
  return branch_event(branch, index, tags, nullptr, true);
}

QCborMap EventService::get_branch_event(const QString& branch, int index, const QStringList& tags,
                                        const GameState& state) {
  return branch_event(branch, index, tags, &state, true);
}

QCborMap EventService::get_branch_event_no_variants(const QString& branch, int index, const QStringList& tags,
                                                    const GameState& state) {
  return branch_event(branch, index, tags, &state, false);
}

QCborMap EventService::_find_branch_event_by_id(const QString& branch, const QString& event_id) {
  for (const QCborValue& ev : GameData::instance().branch(branch))
    if (rec::str(ev, QStringLiteral("id")) == event_id) return ev.toMap();
  return {};
}

QCborMap EventService::get_current_event(bool in_prison, int prison_index, const QString& branch,
                                         int branch_index, int main_index, const QStringList& tags) {
  const GameData& data = GameData::instance();
  // Prison outranks the branch, and the branch outranks the main line. A bad index in the chosen
  // list gives an empty map and does not fall through to the next one.
  if (in_prison) {
    if (prison_index < 0 || prison_index >= data.prison_events.size()) return {};
    return data.prison_events.at(prison_index).toMap();
  }
  if (!branch.isEmpty()) return get_branch_event(branch, branch_index, tags);
  if (main_index < 0 || main_index >= data.events.size()) return {};
  return data.events.at(main_index).toMap();
}

int EventService::_get_current_act(const GameState& state) { return _act_for_year(state.year); }

int EventService::_act_for_year(int year) {
  // The act table read once per loaded catalogue, in its own order.
  struct Span {
    int act;
    qint64 start, end;
  };
  // Kept across calls so that the config is not parsed on each lookup. A reloaded catalogue has
  // another generation, which throws the old spans away.
  static quint64 built_for = 0;
  static QList<Span> spans;
  static int largest = 1;
  const GameData& data = GameData::instance();
  if (built_for != data.generation()) {
    built_for = data.generation();
    spans.clear();
    largest = 1;
    const QCborMap& config = data.ACT_CONFIG;
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
      bool ok = false;
      const int act = it.key().toString().toInt(&ok);
      // Config keys that are not whole numbers are skipped and do not count towards the largest
      // act.
      if (!ok) continue;
      largest = qMax(largest, act);
      const qint64 start = rec::integer(it.value(), QStringLiteral("startYear"), 1);
      // A missing endYear falls back to the start year, so such an act lasts one year. Where spans
      // overlap, the earlier entry wins the lookup below.
      spans.append({act, start, rec::integer(it.value(), QStringLiteral("endYear"), start)});
    }
  }
  for (const Span& s : spans)
    if (year >= s.start && year <= s.end) return s.act;
  // Reached when no span covers the year: 18 or later stays in the highest act, anything else,
  // such as a gap between spans or year 0, reads as act 1.
  return year > 17 ? largest : 1;
}

// Spells a year the way Chinese counts tens: 1 gives 元, 7 gives 七, 10 gives 十, 15 gives 十五, 20
// gives 二十 and 23 gives 二十三. The tens digit is left out below 20 and the zero is left out of round
// tens, hence the separate cases.
QString EventService::_year_to_chinese(int year) {
  static const QString digits = QStringLiteral("零一二三四五六七八九");
  const QString shi = QStringLiteral("十");
  if (year <= 1) return QStringLiteral("元");
  // Era dates never reach 100; a larger year still reads as a number.
  if (year >= 100) return GameState::_chinese_numeral(year);
  if (year < 10) return digits.at(year);
  if (year == 10) return shi;
  if (year < 20) return shi + digits.at(year % 10);
  if (year % 10 == 0) return digits.at(year / 10) + shi;
  return digits.at(year / 10) + shi + digits.at(year % 10);
}
