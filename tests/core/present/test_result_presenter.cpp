// The result panel as rows: delta texts and directions, which changes show,
// the chip order, tags, items and dynasty-fortune lines, the comment's
// de-duplication and the heading of a plain, won and lost resolution.

#include <QCborArray>
#include <QTest>

#include "core/game_state.h"
#include "core/resolution/choice_resolution.h"
#include "screens/game/present/result_presenter.h"
#include "test_support.h"

namespace {

// The map keeps its pairs in the order written, since QCborMap stores them as inserted, and the
// chip order tests rest on that. Keys go through fromLatin1, so they must be plain ASCII. A key
// given twice keeps its first place and takes the later value.
QCborMap effects(std::initializer_list<std::pair<const char*, int>> pairs) {
  QCborMap m;
  for (const auto& [k, v] : pairs) m[QString::fromLatin1(k)] = v;
  return m;
}

// Strips the chips down to their texts in panel order, so one compare covers wording, order and
// count together.
QStringList chip_texts(const QList<present::ResultChip>& chips) {
  QStringList out;
  for (const present::ResultChip& c : chips) out << c.text;
  return out;
}

}  // namespace

// Most tests come in pairs: a _data function fills a table and its partner runs once per row. They
// share the GameState singleton and the loaded bundle, so whatever a test writes into the state is
// undone by init() and not by the test itself.
class TestResultPresenter : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once, before the first test. If the bundle fails to load, Qt Test skips the remaining
  // tests instead of reporting a wrong label in each of them.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  // Runs before every test and before every data row, so a tag or a dead emperor set by one row
  // cannot reach the next.
  void init() { GameState::instance().reset(); }

  // The sign in the text and the judgement of good or bad are separate columns because they can
  // part ways: liumin at -5 prints a minus yet counts as positive, and at +5 prints a plus yet
  // counts as negative.
  void delta_texts_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("positive");
    QTest::addColumn<bool>("negative");
    QTest::newRow("merit") << "zhengji" << 3 << "政绩 +3" << true << false;
    QTest::newRow("a stat falls: its own minus, no plus") << "wentao" << -2 << "文韬 -2" << false << true;
    QTest::newRow("an attitude") << "minwang" << 4 << "民望 +4" << true << false;
    QTest::newRow("a city statistic") << "nongsang" << 1 << "农桑 Lv. +1" << true << false;
    QTest::newRow("refugees falling is good") << "liumin" << -5 << "流民 -5" << true << false;
    QTest::newRow("refugees rising is bad") << "liumin" << 5 << "流民 +5" << false << true;
    QTest::newRow("a resource reads the rules' own name") << "yinliang" << 200 << "库银 +200" << true << false;
    QTest::newRow("population, unnamed by the rules") << "renkou_val" << -30 << "人口 -30" << false << true;
    QTest::newRow("the private purse, unnamed by the rules") << "private_silver" << 12 << "私银 +12" << true << false;
    // An unknown key falls back to the key itself, so the change still shows.
    QTest::newRow("a key nobody names") << "no_such_key" << 1 << "no_such_key +1" << true << false;
    // Zero prints without a sign and satisfies neither predicate, so "not positive" must not be
    // read as "negative".
    QTest::newRow("zero is neither") << "wentao" << 0 << "文韬 0" << false << false;
  }
  void delta_texts() {
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, positive);
    QFETCH(bool, negative);
    QCOMPARE(present::format_effect_delta_text(key, value), text);
    QCOMPARE(present::is_effect_positive(key, value), positive);
    QCOMPARE(present::is_effect_negative(key, value), negative);
  }

  // Good chips first, bad ones after, each in the order the effects are
  // written; a zero gives no chip; city statistics are marked for the count-up.
  void chips_keep_the_effects_order_within_each_group() {
    // The good group takes liumin, minwang and nongsang in written order, the bad group wentao and
    // lizheng; tizhi at 0 falls out. Six effects therefore give five chips, and wentao, written
    // first, ends up fourth.
    const QCborMap e = effects({{"wentao", -2}, {"liumin", -5}, {"minwang", 3}, {"tizhi", 0}, {"nongsang", 1},
                                {"lizheng", -1}});
    const QList<present::ResultChip> chips = present::result_changes(GameState::instance(), e);
    QCOMPARE(chip_texts(chips), (QStringList{QStringLiteral("流民 -5"), QStringLiteral("民望 +3"),
                                             QStringLiteral("农桑 Lv. +1"), QStringLiteral("文韬 -2"),
                                             QStringLiteral("理政 -1")}));
    // Place 2 is nongsang, a city statistic, and place 1 is minwang, an attitude, so the mark must
    // tell two good chips apart.
    QVERIFY(chips.at(2).is_city_level_effect);
    QVERIFY(!chips.at(1).is_city_level_effect);
    // The value stays signed next to the text. The cast is needed because QCOMPARE wants the same
    // type on both sides.
    QCOMPARE(chips.at(3).value, qint64(-2));
  }

  // A non-empty branch stands for the early game. There the attitudes can be hidden but are not
  // locked; with an empty branch a dead emperor both hides and locks them, unless one of the two
  // tags at the end of the table lifts that.
  void court_attitudes_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<QString>("keju");
    QTest::addColumn<bool>("emperor_dead");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("court_shown");
    QTest::addColumn<bool>("court_locked");
    QTest::newRow("early, before the first degree") << "origin" << "tongshi" << false << "" << false << false;
    QTest::newRow("early, a xiucai already") << "keju" << "xiucai" << false << "" << true << false;
    QTest::newRow("early, the emperor dead: hidden, never locked there") << "origin" << "jinshi" << true << "" << false << false;
    QTest::newRow("in office") << "" << "jinshi" << false << "" << true << false;
    QTest::newRow("the emperor dead") << "" << "jinshi" << true << "" << false << true;
    QTest::newRow("dead, the capital relieved") << "" << "jinshi" << true << "北京解围" << true << false;
    QTest::newRow("dead, a regency") << "" << "jinshi" << true << "摄政监国" << true << false;
  }
  // Shown and locked are checked as two answers, because hidden does not imply locked: the first
  // and third rows expect false for both.
  void court_attitudes() {
    QFETCH(QString, branch);
    QFETCH(QString, keju);
    QFETCH(bool, emperor_dead);
    QFETCH(QString, tag);
    QFETCH(bool, court_shown);
    QFETCH(bool, court_locked);
    GameState& s = GameState::instance();
    s.branch = branch;
    s.keju_status = keju;
    s.emperor_dead = emperor_dead;
    // Rows without a tag leave the list alone, so no empty string is added as if it were a tag.
    if (!tag.isEmpty()) s.tags << tag;
    for (const char* key : {"shengjuan", "zhongguan"}) {
      QCOMPARE(present::should_show_result_change(s, QString::fromLatin1(key)), court_shown);
      QCOMPARE(present::game_state_attitude_locked(s, QString::fromLatin1(key)), court_locked);
    }
    // The other attitudes and everything that is no attitude always show.
    QVERIFY(present::should_show_result_change(s, QStringLiteral("qingyi")));
    // Holds in the rows with a dead emperor too, so the lock must stay limited to the two keys in
    // the loop above.
    QVERIFY(!present::game_state_attitude_locked(s, QStringLiteral("qingyi")));
    QVERIFY(present::should_show_result_change(s, QStringLiteral("wentao")));
  }

  // The inputs are stored tags and the expected lists are display names. Several stored tags may
  // map to one name, and some map to nothing.
  void tags_data() {
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("hidden state flags only") << QStringList{"欠账", "北京解围"} << QStringList{};
    QTest::newRow("two aliases of one tag give one chip") << QStringList{"薅士绅", "豪右结怨", "清流"}
                                                           << QStringList{"得罪士绅", "清流"};
    // 务实 and 实务 end up as the same name. The second one is dropped and does not move the first, so
    // the order on the panel stays that of the stored list.
    QTest::newRow("a repeat keeps its first place") << QStringList{"清流", "务实", "实务"} << QStringList{"清流", "务实"};
    QTest::newRow("an internal route tag gives no empty chip") << QStringList{"北靖封侯待决", "清流"}
                                                                << QStringList{"清流"};
  }
  // The expected list also decides the second check: has_visible_tags must agree with whether
  // unique_display_tags leaves anything, or a heading could stand over an empty row of chips.
  void tags() {
    QFETCH(QStringList, tags);
    QFETCH(QStringList, shown);
    QCOMPARE(present::unique_display_tags(tags), shown);
    QCOMPARE(present::has_visible_tags(tags), !shown.isEmpty());
  }

  // Unknown ids are treated in two ways. An unknown item is left out, so two ids give one entry,
  // while an unknown fortune id keeps its line and shows the raw id.
  void items_and_fortune() {
    GameState& s = GameState::instance();
    const QList<present::ResultItem> items =
        present::result_items(s, {QStringLiteral("no_such_item"), QStringLiteral("dezheng_umbrella_1")});
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().name, QStringLiteral("万民伞"));
    QCOMPARE(items.first().icon, QStringLiteral("伞"));
    QCOMPARE(items.first().source, QStringLiteral("蓬莱父老所赠"));
    QVERIFY(present::result_items(s, {QStringLiteral("no_such_item")}).isEmpty());
    QCOMPARE(present::result_guozuo_lines({QStringLiteral("refugee_tuntian"), QStringLiteral("odd_id")}),
             (QStringList{QStringLiteral("国祚 +1：流民屯田"), QStringLiteral("国祚 +1：odd_id")}));
  }

  // The upper edge of the kept Chinese range is pinned here: 龥 is U+9FA5 and stays, the next code
  // point U+9FA6 goes. Full-width marks and the ideographic space go as well.
  void clean_text_and_similarity() {
    QCOMPARE(present::keep_alphanumeric_and_chinese(QStringLiteral("「你好」，Ab1！　龥\u9FA6")),
             QStringLiteral("你好Ab1龥"));
    QCOMPARE(present::calculate_similarity(QStringLiteral("甲乙"), QStringLiteral("甲乙")), 1.0);
    QCOMPARE(present::calculate_similarity(QStringLiteral(""), QStringLiteral("甲")), 0.0);
    QCOMPARE(present::calculate_similarity(QStringLiteral("甲"), QStringLiteral("甲乙丙丁戊己庚辛")), 0.0);  // 7 apart
    // 2/3 is what counting each character of the first text that occurs in the second gives: both
    // 甲 are found, 乙 is not, over a length of 3. A common subsequence would hold one 甲 and give
    // 1/3.
    QCOMPARE(present::calculate_similarity(QStringLiteral("甲甲乙"), QStringLiteral("甲丙丁")), 2.0 / 3.0);
    // The common part may have gaps but must keep its order: 乙 and 丁 count, while 甲 comes too late
    // in the second text.
    QCOMPARE(present::calc_lcs_length(QStringLiteral("甲乙丙丁"), QStringLiteral("乙丁甲")), 2);
  }

  // The limit is inclusive: 甲乙丙 out of four characters is 3/4 = 0.75 and counts as a duplicate,
  // while 甲乙 out of four is 0.5 and does not.
  void action_text_de_duplication_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("inside the comment") << "开仓放粮" << "你下令开仓放粮，百姓称颂。" << true;
    QTest::newRow("the comment inside it") << "你下令开仓放粮，百姓称颂" << "开仓放粮" << true;
    QTest::newRow("a common subsequence of exactly 0.75") << "甲乙丙丁" << "甲乙丙戊" << true;
    QTest::newRow("below 0.75") << "甲乙丙丁" << "甲乙戊己" << false;
    // An empty text is contained in any other, so this case has to be settled before the
    // containment test.
    QTest::newRow("an empty comment") << "甲乙" << "" << false;
  }
  void action_text_de_duplication() {
    QFETCH(QString, action);
    QFETCH(QString, comment);
    QFETCH(bool, duplicate);
    QCOMPARE(present::is_action_desc_duplicate(action, comment), duplicate);
  }

  // The title's leading 【…】 tag takes no part in the comparison. An empty expected action means
  // that the description adds nothing to the title.
  void action_text_against_the_title_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("action");
    QTest::newRow("the same words") << "【应答】「学生不敢」" << "学生不敢。" << "";
    QTest::newRow("the spoken line cut out, leading marks stripped")
        << "【应答】「学生不敢」" << "学生不敢。，说罢低头退下。" << "说罢低头退下。";
    // Four of five characters match, which is 0.8, and the text is kept; five of six, about 0.83,
    // is dropped in the next row. This limit is exclusive, unlike the 0.75 above.
    QTest::newRow("a similarity of exactly 0.8 keeps it") << "【问】甲乙丙丁戊" << "甲乙丙丁己" << "甲乙丙丁己";
    QTest::newRow("above 0.8 drops it") << "【问】甲乙丙丁戊己" << "甲乙丙丁戊庚" << "";
    // Counting characters alone would find 甲 in seven of eight places, 0.875, and drop the text.
    // The difference in length, 8 against 1, is what keeps it.
    QTest::newRow("lengths 7 apart are not similar") << "【问】甲" << "乙甲甲甲甲甲甲甲" << "乙甲甲甲甲甲甲甲";
    QTest::newRow("no description") << "【问】甲" << "" << "";
  }
  void action_text_against_the_title() {
    QFETCH(QString, title);
    QFETCH(QString, desc);
    QFETCH(QString, action);
    QCOMPARE(present::extract_actual_action_desc(title, desc), action);
  }

  // The heading and comment of a plain, won and lost resolution; the lost roll
  // reads the missed stat's own failure text, through the core's rewrite.
  void headings_and_the_failure_comment() {
    GameState& s = GameState::instance();
    QCborMap ch;
    ch[QStringLiteral("title")] = QStringLiteral("【搏】夜渡");
    ch[QStringLiteral("comment")] = QStringLiteral("你平安渡河。");
    ch[QStringLiteral("failComment")] = QStringLiteral("船翻了。");
    ch[QStringLiteral("failCommentWulue")] = QStringLiteral("力有不逮，船翻人伤。");
    ch[QStringLiteral("effects")] = effects({{"wulue", 2}});
    ch[QStringLiteral("failEffects")] = effects({{"tizhi", -3}});

    // The first row has won as false too, yet expects the success comment and effects: without a
    // risk, won does not select the failure side.
    struct Case {
      bool risky, won;
      const char* title;
      const char* comment;
      const char* chip;
    } cases[] = {{false, false, "结 算", "你平安渡河。", "武略 +2"},
                 {true, true, "险 中 求 胜", "你平安渡河。", "武略 +2"},
                 {true, false, "铩 羽 而 归", "力有不逮，船翻人伤。", "体质 -3"}};
    for (const Case& c : cases) {
      // Every case starts from a fresh run, so nothing from the previous resolution carries over.
      // The stat is set after the reset, which would otherwise wipe it.
      s.reset();
      s.stats[QStringLiteral("tizhi")] = 50;
      // The list names wulue as the missed stat, so the lost case must pick failCommentWulue over
      // the general failComment.
      const ResolvedChoice r = ChoiceResolution::_resolve_choice_internal(s, 0, ch, c.risky, c.won,
                                                                          {QStringLiteral("wulue")}, -1);
      const present::ResultView v = present::build_result(s, r);
      QCOMPARE(v.title, QString::fromUtf8(c.title));
      QCOMPARE(v.chosen.tag, QStringLiteral("搏"));
      QCOMPARE(v.chosen.line, QStringLiteral("夜渡"));
      QCOMPARE(v.comment, QString::fromUtf8(c.comment));
      // Comparing the whole list also proves that the effects of the other outcome give no chip.
      QCOMPARE(chip_texts(v.chips), QStringList{QString::fromUtf8(c.chip)});
    }
  }

  // A description that adds to the comment shows above it, one line each.
  void description_and_comment_join() {
    // The resolution is filled in by hand here, without the resolver, so the two texts that meet
    // in the comment are exactly the ones written below.
    GameState& s = GameState::instance();
    ResolvedChoice r;
    r.applied_choice[QStringLiteral("title")] = QStringLiteral("【赈】开仓");
    r.applied_choice[QStringLiteral("description")] = QStringLiteral("你亲自登上粮仓。");
    r.result.system_comment = QStringLiteral("百姓感念。");
    QCOMPARE(present::build_result(s, r).comment, QStringLiteral("你亲自登上粮仓。\n百姓感念。"));
    // With punctuation ignored, the description is now contained in the comment, so only the
    // comment remains, on one line.
    r.result.system_comment = QStringLiteral("你亲自登上粮仓，百姓感念。");
    QCOMPARE(present::build_result(s, r).comment, QStringLiteral("你亲自登上粮仓，百姓感念。"));
  }
};

// Starts a QCoreApplication without a GUI, so the tests must not come to need widgets or fonts.
QTEST_GUILESS_MAIN(TestResultPresenter)
#include "test_result_presenter.moc"
