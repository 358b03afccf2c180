#pragma once
// A run in mid-career and a small catalogue, shared by the requirement tests.

#include <QCborMap>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/records/rec.h"
#include "test_support.h"

namespace requirement_fixture {

inline const QByteArray kBundle = R"j({
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质",
                  "private_silver": "私银", "both": "从属性"},
  "att_labels": {"shengjuan": "圣眷", "minwang": "民望", "both": "从态度"},
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "shangmao": "商贸", "baigong": "百工", "wenjiao": "文教",
                       "chengfang": "城防", "yinliang": "库银", "liangshi": "粮食"},
  "city_stat_init": {"nongsang": 3, "shangmao": 1, "baigong": 1, "wenjiao": 1, "chengfang": 1},
  "item_defs": {"a": {"name": "玉佩"}, "noname": {"desc": "x"}}
})j";

inline QCborMap json_map(const QByteArray& json) {
  const rec::JsonReadResult r = rec::read_json(json);
  if (!r.ok) qWarning("bad test JSON: %s", qPrintable(r.error));
  return r.value.toMap();
}

// wentao 70, wulue 30; minwang 20; treasury 500, grain 200, merit 150 (no
// city statistic above its start); private silver 80; tag t twice; items a, b
// and two of the five dezheng pieces; one chain record.
inline void fill_run(GameState& s) {
  s.stats = json_map(R"j({"wentao": 70, "wulue": 30, "lizheng": 45, "tizhi": 50, "shared": 2, "dup": 4})j");
  s.attitudes = json_map(R"j({"shengjuan": 60, "minwang": 20, "shared": 1})j");
  s.city = json_map(R"j({"nongsang": 3, "shangmao": 1, "yinliang": 500, "liangshi": 200, "liumin": 40,
                        "renkou_val": 9000, "zhengji": 150, "dup": 3})j");
  s.private_silver = 80;
  s.tags = {QStringLiteral("t"), QStringLiteral("清流"), QStringLiteral("t"), QStringLiteral("a||b")};
  s.items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("dezheng_umbrella_1"),
             QStringLiteral("dezheng_plaque_2")};
  s.guozuo_entries = {QStringLiteral("g1"), QStringLiteral("g2")};
  s.keju_status = QStringLiteral("juren");
  s.last_branch_choice = QStringLiteral("zhongchen");
  s.historical_chains = json_map(R"j({"ganshu": {"outcome": "accepted", "chapter": 2, "actMet": 1,
                                     "history": ["reduced", "accepted"], "done": true}})j");
}

}  // namespace requirement_fixture
