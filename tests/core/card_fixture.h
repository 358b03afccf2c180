/*
 * Supplies card tests with a JSON bundle, builders for small records and a text form for comparing
 * results. The bundle mixes complete entries with ones that lack fields or hold odd values. The
 * builders return CBOR maps and arrays like those the game state stores, and diag turns such a
 * value into a string in which key order and number type both show. governance_month writes into
 * the state it is given, so its order relative to a reset matters.
 */
#pragma once
// A small bundle of every month-card table, shared by the card tests.

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QLocale>
#include <QString>
#include <QStringList>

#include "core/game_state.h"
#include "core/records/json_reader.h"

namespace card_fixture {

// Many entries differ by what they leave out, so filling a gap can change what a test covers. Act
// 3 has no title, and only two of the five city stat keys have a label. g2 carries a yinliang of
// -150 under act 2 beside its base of -100. Of the five upgradeOptions in gc_up, two name a card
// in governance_cards; the others are an empty id, a plain string and an id no table here defines.
// The raw string ends at the first closing parenthesis followed by a double quote, so no text
// inside may contain that pair.
inline const QByteArray kBundle = R"({
  "month_names": ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"],
  "act_config": {"1": {"title": "第一卷", "startYear": 1, "endYear": 3},
                 "2": {"title": "第二卷", "startYear": 4, "endYear": 6},
                 "3": {"startYear": 7, "endYear": 9},
                 "4": {"title": "第四卷", "startYear": 10, "endYear": 12}},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "wenjiao": "文教"},
  "att_labels": {"minwang": "民望", "shishen": "士绅"},
  "events": [{"id": "s1", "title": "剧情一", "choices": [{"title": "走"}]},
             {"id": "s2", "year": 5, "month": 7, "choices": [{"title": "走"}]},
             {"id": "s0", "year": 0, "choices": []}],
  "branch_events": {"zhongchen": [{"id": "z0"}, {"id": "z1", "title": "终卷一", "choices": [{"title": "守"}]}]},
  "rush_event": {"id": "rush", "title": "急行", "choices": [{"title": "行"}]},
  "governance_cards": [
    {"id": "g1", "title": "修渠", "desc": "挖渠", "comment": "渠淤了", "effects": {"nongsang": 1, "yinliang": -200},
     "attEffects": {"minwang": 3}, "tags": ["保民"]},
    {"id": "g2", "title": "筑城", "effects": {"yinliang": -100},
     "effectsByAct": {"2": {"yinliang": -150, "chengfang": 1}}},
    {"id": "g3", "title": "劝学", "effects": {"nongsang": 1, "minwang": 1}, "attEffects": {"minwang": 2}},
    {"id": "g4", "title": "试种", "effects": {"nongsang": 0.5, "memo": "x"}},
    {"id": "gc_up", "title": "精研政务", "comment": "翻旧档", "specialType": "card_upgrade",
     "requireAnyStat": {"lizheng": 30, "wulue": 40},
     "upgradeOptions": [{"target_id": "g1"}, {"target_id": "g2", "target_title": "城工", "cost_stat": "wulue", "cost": 15},
                        {"target_id": ""}, "junk", {"target_id": "missing"}]},
    {"id": "gc_up_bare", "title": "无门槛", "specialType": "card_upgrade", "upgradeOptions": [{"target_id": "g1"}]}
  ],
  "trade_cards": [{"id": "tc_buy_grain", "title": "采买官粮", "effects": {"liangshi": 1000, "yinliang": -1200}}],
  "home_actions": [{"id": "h1", "title": "读书", "effects": {"wentao": 1}}],
  "field_actions": [{"id": "f1", "title": "踏勘", "effects": {"lizheng": 1}}],
  "rumor_cards": [
    {"id": "r1", "title": "夜哭", "desc": "庙里夜哭", "comment": "三更", "action": "遣人守夜", "successRate": 0.125,
     "successEffects": {"minwang": 2}, "successComment": "成", "failComment": "败"},
    {"id": "r2", "title": "空"}
  ],
  "court_cases": [
    {"id": "c1", "title": "争水", "narrative": "两村",
     "choices": [{"title": "【断】", "desc": "以法", "comment": "判了"},
                 {"title": "【和】", "description": "D", "systemComment": "S", "desc": "x", "comment": "y"}]},
    {"id": "c2", "title": "当街", "sceneType": "street", "speaker": "  王屠户 ", "choices": [{"title": "劝"}]},
    {"id": "c3", "title": "闹市", "sceneType": "street", "speaker": {"role": "屠户"}, "stage": "闹市口",
     "focusLine": "看", "choices": [{"title": "劝"}]}
  ],
  "chain_cases": [
    {"id": "ch1", "title": "沉船疑案", "events": [
      {"title": "海商状", "narrative": "N0", "previousSummary": "S0", "choices": [{"title": "查", "nextEvent": 1}, {"title": "结"}]},
      {"narrative": "N1", "previousSummary": "S1", "choices": [{"title": "再查"}]}]},
    {"id": "ch2", "events": [{"narrative": "x", "choices": [{"title": "a"}]}]},
    {"id": "ch_street", "sceneType": "street", "requireAct": 4, "events": [{"choices": [{"title": "a"}]}]},
    {"id": "ch_court4", "requireAct": 4, "events": [{"choices": [{"title": "a"}]}]}
  ],
  "visitors": [
    {"id": "v1", "title": "郎中", "isHistorical": true, "bio": "生平",
     "encounter": {"narrative": "摆摊", "choices": [{"title": "延请", "desc": "D"}]}},
    {"id": "v2", "title": "无话", "encounter": {}},
    {"id": "vx1", "title": "一章", "chainId": "x", "chainChapter": 1, "encounter": {"choices": [{"title": "a"}]}},
    {"id": "vx2", "title": "二章", "chainId": "x", "chainChapter": 2, "encounter": {"choices": [{"title": "b"}]}}
  ],
  "dynamic_events": {
    "riot_lv1": {"id": "riot_lv1", "choices": [{"title": "开仓", "description": "放粮"}, {"title": "驱散"}]},
    "riot_lv2": {"id": "riot_lv2", "choices": [
      {"title": "a", "description": "A", "effects": {"minwang": -2, "liumin": -100},
       "effects_suppressed": {"liumin": -300}, "effects_unsuppressed": {"liumin": -50, "bingyong": -30}},
      {"title": "b", "effects_unsuppressed": {"minwang": -5}}]},
    "riot_lv3": {"id": "riot_lv3", "title": "揭竿而起", "_dynamic_effects_note": "n",
      "choices_suppressed": [{"title": "平乱"}],
      "choices_unsuppressed": [{"title": "巷战"}, {"title": "死守"}],
      "choice_recruit": {"title": "招抚", "effects": {"minwang": 1}, "effects_template": true},
      "choice_flee": {"title": "弃城"},
      "choice_scholar": {"title": "士子", "effects": {"minwang": 5}, "requireWenjiao": 10}},
    "mutiny_lv1_grain": {"id": "mutiny_lv1_grain", "choices": [{"title": "借粮"}]},
    "mutiny_lv1_silver": {"id": "mutiny_lv1_silver", "choices": [{"title": "借银"}]},
    "mutiny_lv2_grain": {"id": "mutiny_lv2_grain", "choices": [{"title": "开仓"}]},
    "mutiny_lv3": {"id": "mutiny_lv3", "choices": [{"title": "弹压"}]}
  }
})";

// A record as JSON-like text in its own key order; reals always show a point,
// so 2 and 2.0 read differently.
inline QString diag(const QCborValue& v) {
  // QCborMap iterates in insertion order, so two maps with equal pairs in a different order give
  // different text. A map of a to 1 and b to the array of 2.0 and null reads {"a": 1, "b": [2.0,
  // null]}.
  if (v.isMap()) {
    QStringList parts;
    const QCborMap m = v.toMap();
    for (auto it = m.constBegin(); it != m.constEnd(); ++it)
      parts << diag(it.key()) + QStringLiteral(": ") + diag(it.value());
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
  }
  if (v.isArray()) {
    QStringList parts;
    for (const QCborValue& e : v.toArray()) parts << diag(e);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  // Quotes inside a string are not escaped: the result is for comparing and reading, not for
  // parsing back.
  if (v.isString()) return QLatin1Char('"') + v.toString() + QLatin1Char('"');
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) {
    // The shortest form that reads back as the same double: 0.125 stays 0.125, while 2.0 comes out
    // as 2 and gets its point below. A text with an exponent already differs from an integer and
    // is left alone.
    const QString t = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return t.contains(QLatin1Char('.')) || t.contains(QLatin1Char('e')) ? t : t + QStringLiteral(".0");
  }
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.isNull()) return QStringLiteral("null");
  // Also reached by kinds not tested above, such as byte arrays, so those cannot be told apart in
  // the output.
  return QStringLiteral("undefined");
}

// JSON text read in document order (QJsonObject would sort the keys).
inline QCborMap from_json(const QString& text) { return rec::read_json(text.toUtf8()).value.toMap(); }

// An empty key means no second field, and value is then ignored. A key passed without a value is
// stored as undefined, not null. Passing "type" as the key would overwrite the type.
inline QCborMap card(const QString& type, const QString& key = {}, const QCborValue& value = {}) {
  QCborMap c;
  c[QStringLiteral("type")] = type;
  if (!key.isEmpty()) c[key] = value;
  return c;
}

// Keeps the order of the list and its duplicates, one separate card for each; an empty list gives
// an empty hand.
inline QCborArray hand_of(const QStringList& types) {
  QCborArray hand;
  for (const QString& t : types) hand.append(card(t));
  return hand;
}

// A governance month in act 1: year 2, month 3, two points, a small city.
inline void governance_month(GameState& s, int year = 2, int month = 3) {
  // Only the fields set here change. Branch, stats and the rest keep what an earlier test left, so
  // reset the state before this call, not after it, when a fresh run is wanted.
  s.char_id = QStringLiteral("hanmen");
  s.year = year;
  s.month = month;
  s.action_points = 2;
  // The city is built apart and replaces the old one whole, so stats from an earlier city do not
  // linger. Its yinliang of 5000 covers each single cost in the bundle, the largest being the 1200
  // of tc_buy_grain.
  QCborMap c;
  c[QStringLiteral("name")] = QStringLiteral("某县");
  c[QStringLiteral("wenjiao")] = 1;
  c[QStringLiteral("liangshi")] = 5000;
  c[QStringLiteral("yinliang")] = 5000;
  s.city = c;
}

// The value stays an integer, which diag prints without a point. The braces in the return make an
// array with the map as its one element.
inline QCborArray one_row(int value) {
  QCborMap r;
  r[QStringLiteral("label")] = QStringLiteral("test");
  r[QStringLiteral("value")] = value;
  return QCborArray{r};
}

}  // namespace card_fixture
