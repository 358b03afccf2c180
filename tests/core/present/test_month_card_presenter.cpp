// What a month card and the governance pill say, as tables: the tag, title,
// summary and note of every kind of card, the effect line in the order the
// effects are written, the cut by code points, the faces of fixture hands
// with the core's lock reasons, the merit help texts and the dots.

#include <QCborArray>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/json_reader.h"
#include "core/resolution/choice_resolution.h"
#include "screens/game/present/delta_text.h"
#include "screens/game/present/merit_presenter.h"
#include "screens/game/present/month_card_presenter.h"
#include "test_support.h"

namespace {

// Small tables for TestMonthCardPresenter. Cards point into the arrays by idx, so an entry
// inserted before another shifts the rows that use it; add new ones at the end. shishen is an
// attitude key without a label, which the field card row relies on.
const QByteArray kBundle = R"j({
  "stat_labels": {"wentao": "文韬", "wulue": "武略", "lizheng": "理政", "tizhi": "体质"},
  "att_labels": {"shengjuan": "圣眷", "minwang": "民望"},
  "att_keys": ["shengjuan", "zhongguan", "qingyi", "shishen", "minwang"],
  "city_stat_keys": ["nongsang", "shangmao", "baigong", "wenjiao", "chengfang"],
  "city_stat_labels": {"nongsang": "农桑", "shangmao": "商贸", "baigong": "百工", "wenjiao": "文教", "chengfang": "城防"},
  "month_names": ["正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "冬月", "腊月"],
  "governance_cards": [
    {"id": "g_canal", "title": "疏浚沟渠", "effects": {"nongsang": 1, "yinliang": -200}, "attEffects": {"minwang": 3},
     "note": "春耕前最宜"},
    {"id": "g_up", "title": "精研政务", "specialType": "card_upgrade", "desc": "把一桩政务做到纯熟"},
    {"id": "", "title": "无名", "effects": {}}
  ],
  "trade_cards": [{"id": "t_grain", "title": "采买官粮", "effects": {"liangshi": 1000, "yinliang": -1200},
                   "note": "仓粮告急时优先呈上"}],
  "home_actions": [{"id": "h_rest", "title": "闭门静养", "effects": {"tizhi": 2}, "effectsByAct": {"1": {"tizhi": 9}}}],
  "field_actions": [{"id": "f_walk", "title": "踏勘田亩", "effects": {"liumin": -20, "shishen": -1}}],
  "rumor_cards": [{"id": "r1", "desc": "坊间都说{current_city}要闹水灾"}],
  "visitors": [{"id": "v_doc", "title": " 游方郎中 ", "desc": "一个摇着串铃的游方郎中"},
               {"id": "v_blank", "title": "", "desc": ""}],
  "court_cases": [{"id": "c_water", "title": "争水械斗", "narrative": "天旱，上下两村\n为一道水闸打了起来"},
                  {"id": "c_bare", "title": "无状"}],
  "dynamic_events": {"riot_lv1": {"cardSummary": "小股流民闹事"}, "riot_lv3": {"narrative": "流民揭竿而起"},
                     "mutiny_lv1_grain": {"cardSummary": "兵勇缺粮鼓噪"}, "mutiny_lv1_silver": {"cardSummary": "兵勇欠饷"},
                     "mutiny_lv3": {"cardSummary": "全营哗变"}}
})j";

// Goes through the game's own reader, because the effect lines are expected in the order the keys
// are written; a QJsonObject would sort them.
QCborMap map(const QByteArray& json) { return rec::read_json(json).value.toMap(); }
QCborArray list(const QByteArray& json) { return rec::read_json(json).value.toArray(); }

}  // namespace

// Cards are written as JSON in the rows, turned into CBOR maps by the helpers and handed to the
// presenter together with state_, a GameState of this class's own. Both the small tables and that
// state are set afresh before each row, so a row may change either.
class TestMonthCardPresenter : public QObject {
  Q_OBJECT
  GameState state_;

 private Q_SLOTS:
  void init() {
    // Game data is shared by the whole process, so the fixture is put in place before each row.
    QVERIFY(test_support::load_bundle_json(kBundle));
    state_.reset();
  }

  void tag_text_data() {
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<QString>("tag");
    // The card's own tag is replaced, not extended.
    QTest::newRow("story shown as 重要") << QByteArray(R"({"type": "story", "tag": "剧情事件"})") << false << "重要";
    // This one tag is exempt from the replacement shown in the row above.
    QTest::newRow("the last fork keeps its tag") << QByteArray(R"({"type": "story", "tag": "终卷·抉择"})") << false << "终卷·抉择";
    QTest::newRow("no tag") << QByteArray(R"({"type": "court"})") << false << "月卡";
    QTest::newRow("governance") << QByteArray(R"({"type": "governance", "idx": 0, "id": "g_canal", "tag": "政务"})")
                                << false << "政务";
    // The card has no idx, so its own id is what matches the upgraded list.
    QTest::newRow("upgraded by its id") << QByteArray(R"({"type": "governance", "id": "g_canal", "tag": "政务"})")
                                        << true << "政务·2级";
    // The card has no id, so idx 0 leads to the table's record, whose id g_canal is on the list.
    // The suffix follows whatever tag the card bears.
    QTest::newRow("upgraded by its record") << QByteArray(R"({"type": "governance", "idx": 0, "tag": "兵勇"})") << true
                                            << "兵勇·2级";
    // There is neither an id nor a record at 9, so nothing can match although g_canal is upgraded.
    QTest::newRow("index outside: no upgrade") << QByteArray(R"({"type": "governance", "idx": 9, "tag": "政务"})") << true
                                               << "政务";
    // The id matches, but the kind is checked too and only governance cards show a level.
    QTest::newRow("a field card is never 2级") << QByteArray(R"({"type": "field", "id": "g_canal", "tag": "兵勇"})") << true
                                              << "兵勇";
  }
  void tag_text() {
    QFETCH(QByteArray, card);
    QFETCH(bool, upgraded);
    QFETCH(QString, tag);
    // Upgrades are kept by id, not by position; the reset in init() clears them before the next
    // row.
    if (upgraded) state_.upgraded_governance_cards << QStringLiteral("g_canal");
    QCOMPARE(present::month_card_tag_text(state_, map(card)), tag);
  }

  void effect_summary_data() {
    QTest::addColumn<QByteArray>("effects");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("line");
    // The gains nongsang and minwang move ahead of the losses yinliang and wentao, and within each
    // group the written order stays. City stats carry Lv. before the number.
    QTest::newRow("gains before losses, each in written order")
        << QByteArray(R"({"yinliang": -200, "nongsang": 1, "wentao": -2, "minwang": 3})") << QByteArray("{}")
        << "农桑 Lv. +1 / 民望 +3 / 库银 -200 / 文韬 -2";
    // For liumin the sign is read the other way round when sorting. The two maps are listed one
    // after the other without being summed; otherwise 20 and -20 would cancel and disappear.
    QTest::newRow("fewer refugees is a gain, more a loss")
        << QByteArray(R"({"liumin": 20, "bingyong": 5})") << QByteArray(R"({"liumin": -20})")
        << "兵勇 +5 / 流民 -20 / 流民 +20";
    // 0.6 is cut to the whole number 0 and dropped like a plain zero.
    QTest::newRow("zeros and fractions below one are left out")
        << QByteArray(R"({"wentao": 0, "tizhi": 0.6, "zhengji": 3})") << QByteArray("{}") << "政绩 +3";
    QTest::newRow("nothing") << QByteArray("{}") << QByteArray("{}") << "";
  }
  void effect_summary() {
    QFETCH(QByteArray, effects);
    QFETCH(QByteArray, extra);
    QFETCH(QString, line);
    QCOMPARE(present::format_effect_summary(map(effects), map(extra)), line);
  }

  void truncation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("cut");
    QTest::newRow("exactly the limit, whole") << "一二三四五" << 5 << "一二三四五";
    // The mark is added after the five kept characters, so the result is one longer than the
    // limit.
    QTest::newRow("one more, cut") << "一二三四五六" << 5 << "一二三四五…";
    // The text has 5 code points but 8 UTF-16 units; counting units would cut it.
    QTest::newRow("code points, not UTF-16 units") << QString::fromUtf8("𠀀𠀁𠀂一二") << 5 << QString::fromUtf8("𠀀𠀁𠀂一二");
    // Four code points are kept, three of them surrogate pairs, and none may be split.
    QTest::newRow("an astral point cut whole") << QString::fromUtf8("𠀀𠀁𠀂一二三") << 4 << QString::fromUtf8("𠀀𠀁𠀂一…");
    // The line feed joins its neighbours, the return leaves one blank, and the trailing blank is
    // trimmed.
    QTest::newRow("line feeds vanish, returns turn blank") << "上下\n两村\r打架 " << 20 << "上下两村 打架";
    // The sixth character falls inside the braces. The opened placeholder is removed with the
    // blank before it, so no stray brace is shown.
    QTest::newRow("a placeholder cut in its middle goes whole") << "来到 {unknown_place}之后" << 6 << "来到…";
    // Filling comes before counting: the raw text has 16 characters, the filled one exactly 5, so
    // nothing is cut.
    QTest::newRow("a resolved placeholder counts as its value") << "{current_city}大水" << 5 << "蓬莱县大水";
  }
  void truncation() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, cut);
    // Gives {current_city} its value in the last row; the other rows do not use it.
    state_.city[QStringLiteral("name")] = QStringLiteral("蓬莱县");
    QCOMPARE(present::truncate_text(state_, text, length), cut);
  }

  void faces_data() {
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<bool>("phone");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("note");
    // Effects and attEffects are sorted into gains and losses together, so the attitude gain
    // stands before the silver spent. The note comes from the table, as the card has none.
    QTest::newRow("governance: effects then attitudes")
        << QByteArray(R"({"type": "governance", "idx": 0, "title": "疏浚沟渠"})") << false << "疏浚沟渠"
        << "农桑 Lv. +1 / 民望 +3 / 库银 -200" << "春耕前最宜";
    // This record has no effects to list, so its desc becomes the summary.
    QTest::newRow("governance: the upgrade card reads its description")
        << QByteArray(R"({"type": "governance", "idx": 1})") << false << "精研政务" << "把一桩政务做到纯熟" << "";
    // An index past the table gives an empty face instead of reading out of range.
    QTest::newRow("governance: outside the table") << QByteArray(R"({"type": "governance", "idx": 7})") << false << ""
                                                   << "" << "";
    QTest::newRow("trade with its note") << QByteArray(R"({"type": "trade", "idx": 0, "title": "采买官粮"})") << false
                                         << "采买官粮" << "官粮 +1000 / 库银 -1200" << "仓粮告急时优先呈上";
    // The record also holds 9 for act 1 under effectsByAct; the face keeps to the plain value of
    // 2.
    QTest::newRow("home shows its stored effects, not the act's")
        << QByteArray(R"({"type": "home", "idx": 0})") << false << "闭门静养" << "体质 +2" << "";
    // Losing refugees counts as a gain and comes first. shishen has no label in the fixture, so
    // its key is shown as it stands.
    QTest::newRow("field: fewer refugees first") << QByteArray(R"({"type": "field", "idx": 0, "note": "亲往"})") << false
                                                 << "踏勘田亩" << "流民 -20 / shishen -1" << "亲往";
    QTest::newRow("a field note is kept on a phone") << QByteArray(R"({"type": "field", "idx": 0, "note": "亲往"})")
                                                     << true << "踏勘田亩" << "流民 -20 / shishen -1" << "亲往";
    // The content's title also loses its surrounding blanks.
    QTest::newRow("visitor: the content's title wins")
        << QByteArray(R"({"type": "visitor", "visitor_id": "v_doc", "title": "旧名"})") << false << "游方郎中"
        << "一个摇着串铃的游方郎中" << "";
    // Only a title with text in it replaces the one stored on the card.
    QTest::newRow("visitor: an empty content title keeps the cached one")
        << QByteArray(R"({"type": "visitor", "visitor_id": "v_blank", "title": "旧名"})") << false << "旧名" << "" << "";
    // Without its line feed the narrative has 16 code points, so it comes back whole with no mark
    // at the end.
    QTest::newRow("court: line feeds dropped, cut at 32")
        << QByteArray(R"({"type": "court", "case_id": "c_water"})") << false << "争水械斗" << "天旱，上下两村为一道水闸打了起来"
        << "";
    // The note is hidden for this kind on a phone, while the field card above keeps its own. The
    // summary is short enough to stay whole here as well.
    QTest::newRow("court: cut at 28 on a phone, its note hidden")
        << QByteArray(R"({"type": "court", "case_id": "c_water", "note": "急"})") << true << "争水械斗"
        << "天旱，上下两村为一道水闸打了起来" << "";
    // The record exists but has no narrative, so a fixed sentence is shown.
    QTest::newRow("court: no narrative, the stand-in") << QByteArray(R"({"type": "court", "case_id": "c_bare"})") << false
                                                       << "无状" << "公堂之上摆的是案卷，背后牵的却是乡绅、人命和风声。" << "";
    QTest::newRow("rumor: placeholders filled") << QByteArray(R"({"type": "rumor", "idx": 0, "title": "传闻"})") << false
                                                << "传闻" << "坊间都说蓬莱县要闹水灾" << "";
    // Level 0 is raised to 1 and reads riot_lv1. The card has no title, so the title comes from
    // the level.
    QTest::newRow("riot level 0: the first title and template")
        << QByteArray(R"({"type": "riot", "riot_level": 0})") << false << "小股闹事" << "小股流民闹事" << "";
    // Level 5 is lowered to 3 and reads riot_lv3, which has no cardSummary, so its narrative is
    // used.
    QTest::newRow("riot level 5: the third, from its narrative")
        << QByteArray(R"({"type": "riot", "riot_level": 5})") << false << "揭竿而起" << "流民揭竿而起" << "";
    // A missing cause_grain counts as true and picks the template ending in _grain.
    QTest::newRow("mutiny without a cause: over grain")
        << QByteArray(R"({"type": "mutiny", "mutiny_level": 1, "title": "哗变"})") << false << "哗变" << "兵勇缺粮鼓噪" << "";
    // Unlike a riot, a mutiny without a title on the card gets none from its level.
    QTest::newRow("mutiny over pay") << QByteArray(R"({"type": "mutiny", "mutiny_level": 1, "cause_grain": false})")
                                     << false << "" << "兵勇欠饷" << "";
    // The third level has a single template with no cause in its key, so cause_grain is not
    // consulted.
    QTest::newRow("mutiny level 3 whatever the cause")
        << QByteArray(R"({"type": "mutiny", "mutiny_level": 3, "cause_grain": false})") << false << "" << "全营哗变" << "";
    // A kind the presenter does not know keeps its trimmed title and gets a generic summary, so
    // the face is never blank.
    QTest::newRow("an unknown kind") << QByteArray(R"({"type": "omen", "title": " 异兆 "})") << false << "异兆"
                                     << "月度事件卡。" << "";
  }
  void faces() {
    QFETCH(QByteArray, card);
    QFETCH(bool, phone);
    QFETCH(QString, title);
    QFETCH(QString, summary);
    QFETCH(QString, note);
    state_.city[QStringLiteral("name")] = QStringLiteral("蓬莱县");
    state_.month_cards = QCborArray{map(card)};
    // The third argument is a list of lock reasons, one for each card; the single empty string
    // leaves this card unlocked.
    const present::MonthHand hand = present::build_month_hand(state_, state_.month_cards, {QString()}, phone);
    QCOMPARE(hand.faces.size(), 1);
    QCOMPARE(hand.faces.first().title, title);
    QCOMPARE(hand.faces.first().summary, summary);
    QCOMPARE(hand.faces.first().note, note);
  }

  // An upgraded card summarises doubled effects and doubled attitudes.
  void an_upgraded_card_doubles() {
    state_.upgraded_governance_cards << QStringLiteral("g_canal");
    const QCborMap c = map(R"({"type": "governance", "idx": 0, "id": "g_canal"})");
    // The governance row above gives +1, +3 and -200; costs double together with the gains.
    QCOMPARE(present::month_card_summary(state_, c, false), QStringLiteral("农桑 Lv. +2 / 民望 +6 / 库银 -400"));
  }

  // The statuses a hand shows, from the core's lock reasons, desktop and phone.
  void hands_data() {
    // The reasons column serves twice: as what the core must answer and as the status the desktop
    // must show. The phone has a column of its own because it may hide a reason.
    QTest::addColumn<QByteArray>("hand");
    QTest::addColumn<QList<int>>("done");
    QTest::addColumn<int>("points");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QStringList>("phone_status");
    // The story card locks the others on both layouts, but the phone leaves their status blank.
    QTest::newRow("a story card first")
        << QByteArray(R"([{"type": "story"}, {"type": "court", "case_id": "c_water"}, {"type": "home", "idx": 0}])")
        << QList<int>{} << 2 << QStringList{"", "需先处置本月大事", "需先处置本月大事"} << QStringList{"", "", ""};
    // Priority goes by kind and not by position: the riot is second in the hand and still blocks
    // the mutiny before it.
    QTest::newRow("riot before mutiny, mutiny before the rest")
        << QByteArray(R"([{"type": "mutiny"}, {"type": "riot"}, {"type": "home", "idx": 0}])") << QList<int>{} << 2
        << QStringList{"需先处置流民暴动", "", "需先处置流民暴动"}
        << QStringList{"需先处置流民暴动", "", "需先处置流民暴动"};
    // With the riot done the mutiny opens up, and the home card now waits for the mutiny instead.
    QTest::newRow("the riot played") << QByteArray(R"([{"type": "mutiny"}, {"type": "riot"}, {"type": "home", "idx": 0}])")
                                     << QList<int>{1} << 1 << QStringList{"", "已处理", "需先处置兵勇哗变"}
                                     << QStringList{"", "已处理", "需先处置兵勇哗变"};
    // A played story no longer blocks, so the lack of points becomes the home card's reason.
    QTest::newRow("no points left") << QByteArray(R"([{"type": "story"}, {"type": "home", "idx": 0}])") << QList<int>{0}
                                    << 0 << QStringList{"已处理", "行动力不足"} << QStringList{"已处理", "行动力不足"};
    // The trade card needs 1200 silver and the city has 100; the home card costs none and stays
    // open.
    QTest::newRow("unaffordable last")
        << QByteArray(R"([{"type": "trade", "idx": 0}, {"type": "home", "idx": 0}])") << QList<int>{} << 2
        << QStringList{"资源不足", ""} << QStringList{"资源不足", ""};
  }
  void hands() {
    QFETCH(QByteArray, hand);
    QFETCH(QList<int>, done);
    QFETCH(int, points);
    QFETCH(QStringList, reasons);
    QFETCH(QStringList, phone_status);
    state_.month_cards = list(hand);
    // Played cards are recorded as indexes into the hand, so these numbers depend on the order of
    // the cards.
    state_.month_cards_done = done;
    state_.action_points = points;
    state_.city[QStringLiteral("yinliang")] = 100;  // the trade card costs 1200
    QStringList core;
    for (int i = 0; i < state_.month_cards.size(); ++i)
      core << ChoiceResolution::_month_card_lock_reason(state_, state_.month_cards, i);
    // Checked before the faces are built, so a change in the core's rules fails here and is not
    // mistaken for a presenter fault.
    QCOMPARE(core, reasons);
    // Both layouts are built from the same reasons, so a difference between them can only come
    // from the phone flag.
    const present::MonthHand desk = present::build_month_hand(state_, state_.month_cards, core, false);
    const present::MonthHand phone = present::build_month_hand(state_, state_.month_cards, core, true);
    QStringList desk_status, shown;
    for (const present::MonthCardFace& f : desk.faces) {
      desk_status << f.status;
      // A played card counts as locked too, since 已处理 is itself a lock reason.
      QCOMPARE(f.locked, !f.lock_reason.isEmpty());
      // Only the wait for a story card is drawn faint; the other reasons keep full strength.
      QCOMPARE(f.status_faint, f.status == QStringLiteral("需先处置本月大事"));
      QCOMPARE(f.grain_alpha, f.locked ? 0.28 : 0.42);
    }
    for (const present::MonthCardFace& f : phone.faces) shown << f.status;
    QCOMPARE(desk_status, reasons);
    QCOMPARE(shown, phone_status);
  }

  void colours() {
    // The checks compare channel by channel with qFuzzyCompare, as exact equality on computed
    // doubles could fail in the last digits.
    const ThemeColor quarter = present::get_tier_color(25), three_quarters = present::get_tier_color(75);
    QVERIFY(qFuzzyCompare(quarter.r, 0.77) && qFuzzyCompare(quarter.g, 0.42) && qFuzzyCompare(quarter.b, 0.18));
    QVERIFY(qFuzzyCompare(three_quarters.r, 0.86) && qFuzzyCompare(three_quarters.g, 0.67) &&
            qFuzzyCompare(three_quarters.b, 0.3));
    // Values outside 0 to 100 take the colour of the nearer end.
    QCOMPARE(present::get_tier_color(-5), present::get_tier_color(0));
    QCOMPARE(present::get_tier_color(180), present::get_tier_color(100));
    // Pressed darkens the fill by 8 %, opacity kept; locked looks alike for every kind.
    const QCborMap story = map(R"({"type": "story"})"), court = map(R"({"type": "court"})");
    // This call and the next differ only in the third flag, pressed, so any difference between the
    // styles comes from pressing.
    const present::MonthCardStyle hover = present::make_month_card_style(state_, story, false, true, false, false);
    const present::MonthCardStyle pressed = present::make_month_card_style(state_, story, false, true, true, false);
    QVERIFY(qFuzzyCompare(pressed.background.r, hover.background.r * 0.92));
    QCOMPARE(pressed.background.a, hover.background.a);
    QCOMPARE(hover.border.a, 0.75);
    // The two calls differ in kind and also in the hover flag, so hovering must not change a
    // locked card's fill either.
    QCOMPARE(present::make_month_card_style(state_, story, true, true, false, true).background,
             present::make_month_card_style(state_, court, true, false, false, true).background);
    QCOMPARE(present::make_month_card_style(state_, court, false, false, false, true).border_width, 2);
  }

  void effects_toast_keeps_the_written_order() {
    // Unlike the summary line, the toast does not move gains to the front: the silver loss stays
    // first. The zero for wentao is dropped, so five effects give four entries.
    const QList<present::ToastEntry> entries =
        present::build_effects_toast(state_, map(R"({"yinliang": -200, "wentao": 0, "nongsang": 1, "liumin": -5, "liangshi": 30})"));
    QStringList texts;
    for (const present::ToastEntry& e : entries) texts << e.text;
    QCOMPARE(texts, (QStringList{"库银 -200", "农桑 Lv. +1", "流民 -5", "官粮 +30"}));
    // Index 1 is the city stat, the only one here whose number is a level; silver is a plain
    // amount.
    QVERIFY(entries.at(1).is_city_level_effect && !entries.at(0).is_city_level_effect);
    QCOMPARE(entries.at(0).color, (ThemeColor{0.7, 0.32, 0.14, 1.0}));
    QCOMPARE(entries.at(2).color, (ThemeColor{0.92, 0.72, 0.3, 1.0}));  // fewer refugees: gold
  }
};

// The merit line and the pill on the shipped content: its acts, targets and months.
class TestMeritPresenter : public QObject {
  Q_OBJECT

  static GameState& governing(int act, int year, int month) {
    GameState& s = GameState::instance();
    // The singleton is reused by all rows of this class, which has no init() of its own, so each
    // run starts from a reset here.
    s.reset();
    s.selected_timeline = QStringLiteral("zhaolan");
    // QVERIFY returns from its function without a value, which cannot compile in one that returns
    // a reference, so a failure here aborts the program.
    if (!s.init_character(QStringLiteral("hanmen"))) qFatal("no hanmen");
    s.rank_index = 3;
    s.keju_status = QStringLiteral("jinshi");
    test_support::govern(s, year, month);
    // The act is passed by the caller and not worked out here; it has to agree with the year
    // given, which help_text() checks.
    s.initialize_governance_city(act);
    return s;
  }

 private Q_SLOTS:
  // Replaces the small fixture left by the class that ran before. Loading once is enough, because
  // the slots here change only the run and not the tables.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }

  void era_years_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    // Year 0 has no era name, so the text is empty.
    QTest::newRow("0") << 0 << "";
    // The first year is written 元 and not 一.
    QTest::newRow("1") << 1 << "昭澜元年";
    QTest::newRow("3") << 3 << "昭澜三年";
    QTest::newRow("10") << 10 << "昭澜十年";
    // From ten to nineteen no 一 stands before 十, while 21 does name its tens.
    QTest::newRow("12") << 12 << "昭澜十二年";
    QTest::newRow("18") << 18 << "昭澜十八年";
    QTest::newRow("21") << 21 << "昭澜二十一年";
  }
  void era_years() {
    QFETCH(int, year);
    QFETCH(QString, text);
    QCOMPARE(present::format_zl_year_for_ui(year), text);
  }

  void help_text_data() {
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("first");
    // From month 6 of year 2 to month 12 of year 3 is 12 + 6 = 18 months.
    QTest::newRow("act 1, year 2, month 6") << 1 << 2 << 6 << "本任终考定在昭澜三年腊月，距今尚有18个月。";
    // With no months left the sentence changes form instead of stating a distance of 0.
    QTest::newRow("act 1 at its assessment") << 1 << 3 << 12 << "本任终考就在昭澜三年腊月。";
    // The last act ends in its second year: its assessment falls there.
    QTest::newRow("act 6 ends in year 17") << 6 << 16 << 3 << "本任终考定在昭澜十七年腊月，距今尚有21个月。";
  }
  void help_text() {
    QFETCH(int, act);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, first);
    GameState& s = governing(act, year, month);
    // Confirms that the row's year lies in its act; otherwise the dates below would be those of
    // another term.
    QCOMPARE(s.get_current_governance_act(), act);
    // The text is four paragraphs parted by blank lines: the assessment date, the standing against
    // the target, the core's description and a fixed closing. In the last row the first counts 12
    // + 9 = 21 months.
    const QStringList paragraphs = present::build_governance_merit_help_text(s).split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 4);
    QCOMPARE(paragraphs.at(0), first);
    QCOMPARE(paragraphs.at(2), s.get_governance_merit_desc());
    QCOMPARE(paragraphs.at(3), QStringLiteral("政绩能否达标，决定你能否按常途正常晋升。若政绩一时追不上，早些与宫里打好关系，也未尝不是一条路。"));
    // The target comes from the shipped content and may be absent for an act, so both outcomes are
    // covered without fixing which act has one.
    const int target = s.get_governance_merit_target();
    const present::MeritLine line = present::build_merit_line(s);
    if (target <= 0) {
      QCOMPARE(paragraphs.at(1), QStringLiteral("本任尚无明确政绩线。"));
      QCOMPARE(line.target, QStringLiteral("/未定"));
    } else {
      // This wording holds while a new run's merit is below the target; reaching it changes the
      // ending, as merit_at_the_target() shows.
      QCOMPARE(paragraphs.at(1), QStringLiteral("当前政绩为%1/%2，尚未达考成线。").arg(s.get_governance_merit()).arg(target));
      // The slash belongs to the target's text, so the merit value can stand before it as a
      // separate piece.
      QCOMPARE(line.target, QStringLiteral("/%1").arg(target));
    }
  }

  void merit_at_the_target() {
    GameState& s = governing(1, 2, 6);
    // Merit equal to the target already counts as reached, so this pins the edge of the
    // comparison.
    s.city[QStringLiteral("zhengji")] = s.get_governance_merit_target();
    QVERIFY(present::build_governance_merit_help_text(s).contains(QStringLiteral("，已达考成线。")));
    // Compared with the core's own answer and not with true, so the line cannot drift from the
    // rule the game applies.
    QCOMPARE(present::build_merit_line(s).promotable, s.can_request_merit_promotion());
  }

  void dots_data() {
    QTest::addColumn<bool>("simple");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("dots");
    QTest::newRow("two of two") << false << 2 << "● ●";
    // Filled dots for the points left come first, then hollow ones up to the month's allowance of
    // 2.
    QTest::newRow("one of two") << false << 1 << "● ○";
    // The simple difficulty gives 3 points a month, so three hollow dots remain when all are
    // spent.
    QTest::newRow("none of three") << true << 0 << "○ ○ ○";
    // Points beyond the allowance each get a filled dot, so the row grows past 2 and has no hollow
    // ones.
    QTest::newRow("four when the month gives two") << false << 4 << "● ● ● ●";
  }
  void dots() {
    QFETCH(bool, simple);
    QFETCH(int, points);
    QFETCH(QString, dots);
    GameState& s = governing(1, 2, 6);
    s.difficulty = simple ? QStringLiteral("simple") : QStringLiteral("normal");
    s.action_points = points;
    QCOMPARE(present::build_action_points_dots_text(s), dots);
    QCOMPARE(present::build_action_points_pill(s).turn, s.get_governance_turn_label());
  }
};

// Written out by hand because the QTEST main macros run a single class and this program has two.
int main(int argc, char** argv) {
  // Must exist before the tests and outlive them, as Qt Test expects an application object.
  QCoreApplication app(argc, argv);
  int status = 0;
  {
    // The inner scope destroys this object, and its state_, before the next class starts.
    TestMonthCardPresenter t;
    // qExec returns non-zero when a test fails; OR-ing the results keeps a failure here from being
    // overwritten by a pass in the second class.
    status |= QTest::qExec(&t, argc, argv);
  }
  {
    TestMeritPresenter t;
    status |= QTest::qExec(&t, argc, argv);
  }
  // Zero only when both classes passed, which is what a test runner reads as success.
  return status;
}
#include "test_month_card_presenter.moc"
