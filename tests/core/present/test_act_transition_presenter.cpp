// The relocation scene as rows: which narrative is read, the city and office
// names rewritten for the post actually held, the placeholders, the route,
// the reward of a high people's favour and the paragraphs.

#include <QTest>

#include "core/game_state.h"
#include "screens/game/present/act_transition_presenter.h"
#include "test_support.h"

namespace {

const QByteArray kBundle = R"j({
  "ranks": ["正七品·知县", "从五品·知州", "正四品·知府", "正四品 · 知府"],
  "city_by_act": {
    "1": {"name": "蓬莱县", "province": "山东", "juris": "县"},
    "2": {"name": "蒲州", "province": "山西", "juris": "州"},
    "3": {"name": "真定府", "province": "北直隶", "juris": "府"}
  },
  "act_config": {"3": {"title": "第三卷 · 夹缝求存", "sub": "四面围堵"}},
  "act_transitions": {
    "2": {"rank": "从五品·知州", "from": "山东 · 蓬莱县", "to": "山西 · 蒲州",
          "narrative": "擢你为蒲州知州。\n\n  离了蓬莱县，府学诸生相送。  \n",
          "fallback_narrative": "改你赴{current_city}，旧治[city_1]。",
          "high_minwang": {"reward_item": "umbrella", "narrative": "父老送伞。\n{city_1}人不舍。",
                           "fallback_narrative": "伞随{current_city}。"}},
    "3": {"rank": "正四品·知府", "title": "升迁", "from": "山西 · 蒲州", "to": "北直隶 · 真定府",
          "narrative": "真定府城下，府衙在望。知府到任。"},
    "4": {"rank": "正四品·知府", "to": "湖广 · 襄阳府", "narrative": "南下。"},
    "5": {"rank": "从五品·知州", "narrative": "府学与府城，知州升堂。"}
  },
  "item_defs": {"umbrella": {"name": "万民伞", "icon": "伞", "desc": "{city_1}父老所赠"}}
})j";

QCborMap pending(const char* act, bool high = false, const QString& from = {}, const QString& old_name = {}) {
  QCborMap p;
  p[QStringLiteral("act")] = QString::fromLatin1(act);
  p[QStringLiteral("high_minwang")] = high;
  if (!from.isEmpty()) p[QStringLiteral("from_str")] = from;
  if (!old_name.isEmpty()) p[QStringLiteral("old_city_name")] = old_name;
  return p;
}

}  // namespace

class TestActTransitionPresenter : public QObject {
  Q_OBJECT

 private:
  static void post(int rank_index, const QString& city, const QString& province) {
    GameState& s = GameState::instance();
    s.rank_index = rank_index;
    s.city = QCborMap();
    if (!city.isEmpty()) {
      s.city[QStringLiteral("name")] = city;
      s.city[QStringLiteral("province")] = province;
    }
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(test_support::load_bundle_json(kBundle)); }
  void init() { GameState::instance().reset(); }

  void paragraphs() {
    QCOMPARE(present::split_nonempty_paragraphs(QStringLiteral("甲\n\n  乙 \t\n\r\n丙")),
             (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    // Full-width indentation is content, not a blank.
    QCOMPARE(present::split_nonempty_paragraphs(QStringLiteral("\u3000\u3000甲")), QStringList{QStringLiteral("\u3000\u3000甲")});
    QCOMPARE(present::office_part(QStringLiteral("正四品·知府·兼理")), QStringLiteral("知府"));
    QCOMPARE(present::office_part(QStringLiteral("知县")), QStringLiteral("知县"));
  }

  void narrative_choice_data() {
    QTest::addColumn<int>("rank");
    QTest::addColumn<bool>("high");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<bool>("reward");
    QTest::newRow("the rank it was written for")
        << 1 << false << QStringList{"擢你为蒲州知州。", "离了蓬莱县，府学诸生相送。"} << false;
    QTest::newRow("another rank reads the fallback") << 0 << false << QStringList{"改你赴蒲州，旧治蓬莱县。"} << false;
    QTest::newRow("high favour, its own narrative and the reward")
        << 1 << true << QStringList{"父老送伞。", "蓬莱县人不舍。"} << true;
    QTest::newRow("high favour at another rank") << 0 << true << QStringList{"伞随蒲州。"} << true;
  }
  void narrative_choice() {
    QFETCH(int, rank);
    QFETCH(bool, high);
    QFETCH(QStringList, paragraphs);
    QFETCH(bool, reward);
    post(rank, QStringLiteral("蒲州"), QStringLiteral("山西"));
    const present::ActTransitionView v = present::build_act_transition(GameState::instance(), pending("2", high));
    QVERIFY(v.shown);
    QCOMPARE(v.paragraphs, paragraphs);
    QCOMPARE(v.has_reward, reward);
    if (reward) {
      QCOMPARE(v.reward.name, QStringLiteral("伞 万民伞"));
      QCOMPARE(v.reward.desc, QStringLiteral("蓬莱县父老所赠"));
    }
    QCOMPARE(v.title, QStringLiteral("离任赴任"));
    QVERIFY(!v.has_stage_card);
  }

  // A county magistrate moved into a prefecture's text: the office and the
  // prefecture's seats read as the county's; the city names as the run's.
  void names_rewritten_for_the_post_held() {
    post(0, QStringLiteral("获鹿县"), QStringLiteral("北直隶"));
    const present::ActTransitionView v =
        present::build_act_transition(GameState::instance(), pending("3", false, QStringLiteral("山西 · 解州"),
                                                                     QStringLiteral("解州")));
    // The city name first (真定府 → 获鹿县), then the office (知府 → 知县, 府衙 → 县衙).
    QCOMPARE(v.paragraphs, QStringList{QStringLiteral("获鹿县城下，县衙在望。知县到任。")});
    QCOMPARE(v.route, QStringLiteral("山西 · 解州  ->  北直隶 · 获鹿县"));
    QCOMPARE(v.title, QStringLiteral("升迁"));
    QCOMPARE(v.rank, QStringLiteral("正七品·知县"));
    QVERIFY(v.has_stage_card);
    QCOMPARE(v.stage_title, QStringLiteral("第三卷 · 夹缝求存"));
  }

  // Into a department's text only 府学 changes; a rank that differs only by
  // spaces is the same rank and keeps the text as written.
  void department_school_and_spaces() {
    post(0, QStringLiteral("蒲州"), QStringLiteral("山西"));
    QCOMPARE(present::build_act_transition(GameState::instance(), pending("5")).paragraphs,
             QStringList{QStringLiteral("县学与府城，知县升堂。")});
    GameState::instance().rank_index = 3;  // "正四品 · 知府" against "正四品·知府"
    post(3, QStringLiteral("真定府"), QStringLiteral("北直隶"));
    QCOMPARE(present::build_act_transition(GameState::instance(), pending("3")).paragraphs,
             QStringList{QStringLiteral("真定府城下，府衙在望。知府到任。")});
  }

  void placeholders_and_the_route_from_the_transition() {
    post(0, QString(), QString());
    const QList<present::Placeholder> r = present::act_transition_replacements(GameState::instance());
    QCOMPARE(present::apply_replacements(QStringLiteral("{city_1}/[city_1]"), r), QStringLiteral("蓬莱县/蓬莱县"));
    const present::ActTransitionView v = present::build_act_transition(GameState::instance(), pending("4"));
    // No city held, none for the act: both ends of the route come from its `to`.
    QCOMPARE(v.route, QStringLiteral("  ->  湖广 · 襄阳府"));
    QVERIFY(!present::build_act_transition(GameState::instance(), pending("6")).shown);
  }
};

QTEST_GUILESS_MAIN(TestActTransitionPresenter)
#include "test_act_transition_presenter.moc"
