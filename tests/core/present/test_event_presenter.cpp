// What the event view shows: time labels, alternative narratives, speaker
// names, paragraph compaction, the speaker header, the top bar's turn text
// and the toasts' texts.

#include <QCborArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "core/game_data.h"
#include "core/game_state.h"
#include "screens/game/present/event_presenter.h"
#include "test_support.h"

using present::AltNarrativeContext;
using present::EventPresenter;
using present::EventTextsView;
using present::ToastTexts;

namespace {

// Turns a JSON literal into the CBOR map the presenter takes. Text that does not parse gives an
// empty map and no error, so a typo in a test row shows up as missing fields. The bytes are
// copied, which makes passing a temporary such as event.toUtf8() fine.
QCborMap json(const char* text) {
  return QCborValue::fromJsonValue(QJsonDocument::fromJson(QByteArray(text)).object()).toMap();
}

// Month n is the entry at n - 1. The list is handed to event_time_label as an argument, and its
// twelve names set the range of months that can be shown.
const QStringList kMonths = {"正月", "二月", "三月", "四月", "五月", "六月",
                             "七月", "八月", "九月", "十月", "冬月", "腊月"};

}  // namespace

// Tests of time labels, alternative narratives and paragraph breaks pass their whole input as
// arguments. Those that call build() or topbar_turn_label() also depend on the shared GameState,
// and set the city, rank or branch lock they need themselves.
class TestEventPresenter : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  // Needed because tests write the city name, the rank and the branch lock into the singleton; a
  // lock left on would change the top bar text of whatever test came after it.
  void init() { GameState::instance().reset(); }

  void time_label_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("label");
    // Year 1 is written 元年 and not 一年. Later years use Chinese numerals without a leading 一 for
    // the tens: 11 is 十一 and 17 is 十七.
    QTest::newRow("first year, third month") << R"({"year":1,"month":3})" << "昭澜元年·三月";
    QTest::newRow("year only") << R"({"year":17,"month":5,"displayYearOnly":true})" << "昭澜十七年";
    QTest::newRow("eleven, no month") << R"({"year":11})" << "昭澜十一年";
    QTest::newRow("twenty, last month") << R"({"year":20,"month":12})" << "昭澜二十年·腊月";
    QTest::newRow("ninety-nine") << R"({"year":99,"month":1})" << "昭澜九十九年·正月";
    // A four-digit year is taken as a calendar year: it is printed in digits, without the reign
    // name, and its month is dropped.
    QTest::newRow("a full year") << R"({"year":1629,"month":4})" << "1629年";
    // A month without a name, 13 here and 0 in the next row, costs only the month part; the year
    // is still shown.
    QTest::newRow("month past the names") << R"({"year":2,"month":13})" << "昭澜二年";
    QTest::newRow("month zero") << R"({"year":2,"month":0})" << "昭澜二年";
    // A year that is zero, negative or absent gives an empty label, even when a valid month is
    // present.
    QTest::newRow("year zero") << R"({"year":0,"month":3})" << "";
    QTest::newRow("negative year") << R"({"year":-4})" << "";
    QTest::newRow("no year") << R"({"title":"x"})" << "";
    // A fractional year is cut, not rounded: 3.7 reads as year 3.
    QTest::newRow("year as a real") << R"({"year":3.7,"month":2})" << "昭澜三年·二月";
  }
  void time_label() {
    QFETCH(QString, event);
    QFETCH(QString, label);
    QCOMPARE(EventPresenter::event_time_label(json(event.toUtf8()), kMonths), label);
  }

  void alt_narrative_match_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("keju");
    QTest::addColumn<bool>("matches");
    QTest::newRow(">= at the year") << R"({"requireFn":"year>=1630"})" << 1630 << "none" << true;
    // Blanks around the condition do not disturb the comparison.
    QTest::newRow(">= after") << R"({"requireFn":"  year>=1630 "})" << 1641 << "none" << true;
    QTest::newRow(">= before") << R"({"requireFn":"year>=1630"})" << 1629 << "none" << false;
    // An entry with <= 1630 must not match in 1630 itself, only from 1629 down, the same as the <
    // form two rows further on. Reading it as "at or below" would let such narratives appear a
    // year longer.
    QTest::newRow("<= is read as strictly below") << R"({"requireFn":"year<=1630"})" << 1630 << "none" << false;
    QTest::newRow("<= below") << R"({"requireFn":"year<=1630"})" << 1629 << "none" << true;
    QTest::newRow("< at the year") << R"({"requireFn":"year<1630"})" << 1630 << "none" << false;
    QTest::newRow("== exact") << R"({"requireFn":"year==1618"})" << 1618 << "none" << true;
    QTest::newRow("== other") << R"({"requireFn":"year==1618"})" << 1619 << "none" << false;
    // Characters that are not digits are dropped from the right-hand side, so "16 30" is read as
    // 1630.
    QTest::newRow("digits only after the operator") << R"({"requireFn":"year>=16 30"})" << 1630 << "none" << true;
    // A year condition that cannot be read makes the entry fail. It is not skipped as if it were
    // absent, so 1700 does not match here.
    QTest::newRow("no operator never matches") << R"({"requireFn":"year > 1600"})" << 1700 << "none" << false;
    // Once a year condition is present it decides alone. The run's standing is "none", which would
    // fail the list, yet the entry matches.
    QTest::newRow("a year test ignores the other conditions")
        << R"({"requireFn":"year>=1600","requireKeju":["juren"]})" << 1610 << "none" << true;
    QTest::newRow("keju listed") << R"({"requireKeju":["juren"]})" << 1610 << "juren" << true;
    QTest::newRow("keju not listed") << R"({"requireKeju":["juren"]})" << 1610 << "gongshi" << false;
    QTest::newRow("origin listed") << R"({"requireChar":["hanmen"]})" << 1610 << "none" << true;
    QTest::newRow("origin not listed") << R"({"requireChar":["shijia"]})" << 1610 << "none" << false;
    // The count must be equal, not merely reached. The context holds 2 failures for xianshi, so 2
    // matches and the 1 in the next row does not.
    QTest::newRow("fail count equal") << R"({"requireFailKey":"xianshi","requireFailCount":2})" << 1610 << "none"
                                      << true;
    QTest::newRow("fail count differs") << R"({"requireFailKey":"xianshi","requireFailCount":1})" << 1610 << "none"
                                        << false;
    QTest::newRow("fail key never failed") << R"({"requireFailKey":"xiangshi","requireFailCount":1})" << 1610
                                           << "none" << false;
    // Without a count the key itself tests nothing. Here no other condition remains and the entry
    // matches; in the next row the keju list is still checked and fails.
    QTest::newRow("fail key without count: the rest decides") << R"({"requireFailKey":"xiangshi"})" << 1610 << "none"
                                                              << true;
    QTest::newRow("fail key without count, keju fails")
        << R"({"requireFailKey":"xiangshi","requireKeju":["juren"]})" << 1610 << "none" << false;
    // An entry without conditions is not a default: it never applies. Empty lists, in the next
    // row, count as no condition and end the same way.
    QTest::newRow("no condition never matches") << R"({"narrative":"x"})" << 1610 << "none" << false;
    QTest::newRow("empty lists never match") << R"({"requireKeju":[],"requireChar":[]})" << 1610 << "none" << false;
  }
  void alt_narrative_match() {
    QFETCH(QString, entry);
    QFETCH(int, year);
    QFETCH(QString, keju);
    QFETCH(bool, matches);
    // Origin and failure count are the same for all rows, hanmen and 2 failures at xianshi; only
    // the year and the keju standing come from the table.
    AltNarrativeContext ctx;
    ctx.calendar_year = year;
    ctx.keju_status = keju;
    ctx.char_id = QStringLiteral("hanmen");
    ctx.keju_fail_counts[QStringLiteral("xianshi")] = 2;
    QCOMPARE(EventPresenter::alt_narrative_matches(json(entry.toUtf8()), ctx), matches);
  }

  // The first match wins and overwrites only what it holds.
  void alt_narratives_first_match_wins() {
    // For a hanmen juren the first entry fails and both the second and the third match. The second
    // must win, and since it has no speaker, the speaker map of the event has to survive, as does
    // focusLine.
    const QCborMap event = json(R"({"narrative":"本文","flavor":"风","focusLine":"焦","speaker":{"name":"甲"},
      "alt_narratives":[
        {"requireKeju":["xiucai"],"narrative":"不中"},
        {"requireKeju":["juren"],"narrative":"其一","stageOverride":"异卷"},
        {"requireChar":["hanmen"],"narrative":"其二","speaker":"乙"}]})");
    AltNarrativeContext ctx;
    ctx.keju_status = QStringLiteral("juren");
    ctx.char_id = QStringLiteral("hanmen");
    const QCborMap out = EventPresenter::apply_alt_narratives(event, ctx);
    QCOMPARE(out.value(QStringLiteral("narrative")).toString(), QStringLiteral("其一"));
    QCOMPARE(out.value(QStringLiteral("stageOverride")).toString(), QStringLiteral("异卷"));
    QCOMPARE(out.value(QStringLiteral("focusLine")).toString(), QStringLiteral("焦"));
    QCOMPARE(out.value(QStringLiteral("speaker")).toMap().value(QStringLiteral("name")).toString(),
             QStringLiteral("甲"));
    QCOMPARE(event.value(QStringLiteral("narrative")).toString(), QStringLiteral("本文"));  // the record stays
    // As a gongshi neither keju list matches, so the third entry applies. Its speaker is plain
    // text and replaces the event's speaker map as a whole, with no merging of the two.
    ctx.keju_status = QStringLiteral("gongshi");
    QCOMPARE(EventPresenter::apply_alt_narratives(event, ctx).value(QStringLiteral("speaker")).toString(),
             QStringLiteral("乙"));
  }

  void speaker_name_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("shown");
    // The generic title for the emperor is replaced by the reign named in the year text plus 帝, so
    // 天启三年 gives 天启帝. If the reign is not known or the text is empty, the title stays as it is.
    QTest::newRow("天启") << "当朝天子" << "天启三年" << "天启帝";
    QTest::newRow("万历") << "当朝天子" << "万历四十八年" << "万历帝";
    QTest::newRow("泰昌") << "当朝天子" << "泰昌元年" << "泰昌帝";
    QTest::newRow("昭澜") << "当朝天子" << "昭澜十七年" << "昭澜帝";
    QTest::newRow("unknown reign") << "当朝天子" << "崇德二年" << "当朝天子";
    QTest::newRow("no year text") << "当朝天子" << "" << "当朝天子";
    QTest::newRow("another name") << "天子近侍" << "天启三年" << "天子近侍";
    // The name has to match exactly. A trailing blank is enough to leave it untouched, and the
    // blank is not trimmed from the result either.
    QTest::newRow("the name with a blank") << "当朝天子 " << "天启三年" << "当朝天子 ";
  }
  void speaker_name() {
    QFETCH(QString, name);
    QFETCH(QString, year);
    QFETCH(QString, shown);
    QCOMPARE(EventPresenter::resolve_speaker_name(name, year), shown);
  }

  void paragraph_compaction_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    // Each line is trimmed, empty lines are dropped and the rest is joined with a single \n,
    // whichever line ending the text came with.
    QTest::newRow("blank lines, CR LF and spaces")
        << "  第一段。 \r\n\r\n\t第二段。\n \n第三段。  " << "第一段。\n第二段。\n第三段。";
    QTest::newRow("a lone CR") << "甲\r乙" << "甲\n乙";
    // U+3000 is the paragraph indent and must stay. QString::trimmed() counts it as whitespace and
    // would remove it, so it cannot replace the narrower trimming expected here.
    QTest::newRow("full-width indentation stays") << "\u3000\u3000起首\n\n\u3000\u3000再起" << "\u3000\u3000起首\n\u3000\u3000再起";
    QTest::newRow("only blanks") << " \n\r\n\t " << "";
    QTest::newRow("one line") << "一行" << "一行";
  }
  void paragraph_compaction() {
    QFETCH(QString, raw);
    QFETCH(QString, shown);
    QCOMPARE(EventPresenter::compact_paragraph_breaks(raw), shown);
  }

  // The header as the widgets get it, placeholders filled through the run.
  void speaker_header_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("faction");
    QTest::addColumn<QString>("line");
    QTest::newRow("full speaker")
        << R"({"speaker":{"name":"孙福","role":"户房书办","faction":"县衙"},"speakerLine":"老爷。"})" << "孙"
        << "孙福" << "户房书办" << "县衙" << "老爷。";
    // Both spellings of the line's key are accepted, speakerLine and speaker_line. The avatar is
    // the first character of the shown name, or 人 when there is no speaker.
    QTest::newRow("bare text is a name without role") << R"({"speaker":"老农","speaker_line":"唉。"})" << "老"
                                                       << "老农" << "" << "" << "唉。";
    QTest::newRow("role falls back to the title")
        << R"({"speaker":{"name":"周先生","title":"塾师"}})" << "周" << "周先生" << "塾师" << "" << "";
    QTest::newRow("no speaker") << R"({"narrative":"x"})" << "人" << "" << "" << "" << "";
    // The presence of speakerLine decides, not its content: an empty one still hides the older
    // key, so no bubble is shown.
    QTest::newRow("an empty speakerLine wins over speaker_line")
        << R"({"speaker":{"name":"甲"},"speakerLine":"","speaker_line":"旧"})" << "甲" << "甲" << "" << "" << "";
    // The avatar is taken after the placeholders are filled, which gives 真 from 真定府县丞 and not the
    // opening brace. The wording for {city_under} depends on the city: whole_event gets a
    // different phrase for 蒲州.
    QTest::newRow("placeholders in the header")
        << R"({"speaker":{"name":"{current_city}县丞","role":"{office_title}属官"},"speakerLine":"{city_under}不宁。"})"
        << "真" << "真定府县丞" << "知县属官" << "" << "辖下十余县不宁。";
    // The role 街谈奇遇 marks an encounter, for which the event's title replaces the speaker's own
    // name. The bio alone does not bring the button, because is_historical is missing.
    QTest::newRow("street encounter takes the title")
        << R"({"title":"游方道人","speaker":{"name":"某","role":"街谈奇遇"},"bio":"生平"})" << "游" << "游方道人"
        << "街谈奇遇" << "" << "";
  }
  void speaker_header() {
    QFETCH(QString, event);
    QFETCH(QString, avatar);
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, faction);
    QFETCH(QString, line);
    GameState& state = GameState::instance();
    state.city[QStringLiteral("name")] = QStringLiteral("真定府");
    state.rank_index = 0;  // 知县
    const EventTextsView v = EventPresenter::build(state, json(event.toUtf8()));
    QCOMPARE(v.speaker_avatar, avatar);
    QCOMPARE(v.speaker_name, name);
    QCOMPARE(v.speaker_role, role);
    // Role, faction and speech bubble are shown exactly when their text is not empty, so the
    // expected visibility is derived from the text columns.
    QCOMPARE(v.speaker_role_visible, !role.isEmpty());
    QCOMPARE(v.speaker_faction, faction);
    QCOMPARE(v.speaker_faction_visible, !faction.isEmpty());
    QCOMPARE(v.speaker_line, line);
    QCOMPARE(v.speaker_bubble_visible, !line.isEmpty());
    QVERIFY(!v.bio_button_visible);  // a biography only for a historical visitor
  }

  void whole_event() {
    GameState& state = GameState::instance();
    state.city[QStringLiteral("name")] = QStringLiteral("蒲州");
    state.city[QStringLiteral("bingyong")] = 115;
    // The literal is raw, so \n and \r reach the JSON parser as escapes and become real line
    // breaks in the narrative. It tests placeholder filling and paragraph compaction together,
    // with 115 written out as 一百一十五.
    const QCborMap event = json(R"({"title":"{current_city}兵册","year":2,"month":3,"stageOverride":"别卷",
      "narrative":"\n\n{current_city}{city_under}，额兵{bingyong}名。\r\n\r\n  次段  \n",
      "focusLine":"焦点","flavor":"不示"})");
    const EventTextsView v = EventPresenter::build(state, event);
    QCOMPARE(v.title, QStringLiteral("蒲州兵册"));
    QCOMPARE(v.date, QStringLiteral("昭澜二年·三月"));
    QVERIFY(v.stage_visible);
    QCOMPARE(v.stage, QStringLiteral("别卷"));
    QCOMPARE(v.narrative, QStringLiteral("蒲州下辖各县，额兵一百一十五名。\n次段"));
    QCOMPARE(v.focus, QStringLiteral("焦点"));

    // No soldiers: the placeholder stays as written; no stage line without an override.
    state.city[QStringLiteral("bingyong")] = 0;
    const EventTextsView w = EventPresenter::build(state, json(R"({"narrative":"额兵{bingyong}名。"})"));
    QCOMPARE(w.narrative, QStringLiteral("额兵{bingyong}名。"));
    QVERIFY(!w.stage_visible);
  }

  void historical_visitor_offers_a_biography() {
    // The button needs three things at once: the encounter role, is_historical and a bio. This
    // record has them all, and the copies below each lose one.
    const QCborMap base = json(R"({"title":"徐光启","speaker":{"name":"访客","role":"街谈奇遇"},
      "is_historical":true,"bio":"上海人，精历算。"})");
    EventTextsView v = EventPresenter::build(GameState::instance(), base);
    QCOMPARE(v.speaker_name, QStringLiteral("徐光启"));
    QCOMPARE(v.title, QStringLiteral("徐光启"));
    QVERIFY(v.bio_button_visible);
    QCOMPARE(v.bio, QStringLiteral("上海人，精历算。"));
    QCborMap no_bio = base;
    no_bio.remove(QStringLiteral("bio"));
    QVERIFY(!EventPresenter::build(GameState::instance(), no_bio).bio_button_visible);
    QCborMap plain = base;
    // Replacing the speaker map with text removes the role. The event then stops being an
    // encounter, so the name returns to the speaker's own 访客 although is_historical and bio are
    // still there.
    plain[QStringLiteral("speaker")] = QStringLiteral("访客");  // no role: not an encounter
    v = EventPresenter::build(GameState::instance(), plain);
    QVERIFY(!v.bio_button_visible);
    QCOMPARE(v.speaker_name, QStringLiteral("访客"));
  }

  void topbar_turn_label() {
    GameState& state = GameState::instance();
    // The run's own label is read from the state and not written out, so the test checks which
    // source is chosen and does not depend on the wording. An empty event and an event without a
    // year must both fall back to it.
    const QString run_label = state.get_volume_label();
    QCOMPARE(EventPresenter::topbar_turn_label(state, {}), run_label);
    QCOMPARE(EventPresenter::topbar_turn_label(state, json(R"({"id":"g1","year":3,"month":2})")),
             QStringLiteral("昭澜三年·二月"));
    QCOMPARE(EventPresenter::topbar_turn_label(state, json(R"({"id":"g1"})")), run_label);  // no year: the run's
    // This event id has a fixed closing text that takes precedence over the label its year 17
    // would give.
    QCOMPARE(EventPresenter::topbar_turn_label(state, json(R"({"id":"e5_5","year":17})")),
             QStringLiteral("终卷 · 尘埃渐落"));
    // With the lock on, the closing text replaces the date of an ordinary event as well. It is set
    // last because it would override the cases above.
    state.sun_chuanting_branch_lock = true;
    QCOMPARE(EventPresenter::topbar_turn_label(state, json(R"({"id":"g1","year":3})")),
             QStringLiteral("终卷 · 尘埃渐落"));
  }

  void date_label_prefers_the_run_year() {
    // The second text wins when anything is left after trimming, and it is shown trimmed. If it
    // holds only blanks, the first text is used.
    QCOMPARE(EventPresenter::date_label_text(QStringLiteral("昭澜二年·三月"), QStringLiteral(" 天启三年 ")),
             QStringLiteral("天启三年"));
    QCOMPARE(EventPresenter::date_label_text(QStringLiteral("昭澜二年·三月"), QStringLiteral("  ")),
             QStringLiteral("昭澜二年·三月"));
  }

  // Desktop: the date line and the focus panel are hidden and use up no delay.
  void enter_animation_staggers_the_shown_controls() {
    // The result has one optional delay per control, empty for a hidden one. Delays grow by 0.045
    // per shown control, so the last entry, the fourth one shown, gets 3 × 0.045 = 0.135 and not
    // the 0.225 its index would give.
    const auto d = EventPresenter::enter_delays({false, true, true, true, false, true});
    QCOMPARE(d.size(), 6);
    QVERIFY(!d[0] && !d[4]);
    QCOMPARE(*d[1], 0.0);
    QCOMPARE(*d[2], 0.045);
    QCOMPARE(*d[3], 0.09);
    QCOMPARE(*d[5], 0.135);
  }

  void keju_toast_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("title");  // "-" for no toast
    QTest::newRow("举人 to 贡士") << "juren" << "gongshi" << "贡士";
    QTest::newRow("to 状元") << "gongshi" << "zhuangyuan" << "状元及第";
    QTest::newRow("to 三甲") << "gongshi" << "sanjia" << "三甲同进士";
    QTest::newRow("to 童生") << "tongshi_prep" << "tongshi" << "童生";
    QTest::newRow("to 秀才") << "tongshi" << "xiucai" << "秀才";
    // Reaching jinshi after a placing such as tanhua or erjia stays silent; only the direct step
    // from gongshi, two rows below, gives a toast of its own.
    QTest::newRow("进士 after a placing") << "tanhua" << "jinshi" << "-";
    QTest::newRow("进士 after 二甲") << "erjia" << "jinshi" << "-";
    QTest::newRow("进士 from 贡士") << "gongshi" << "jinshi" << "进士";
    QTest::newRow("back to none") << "xiucai" << "none" << "-";
    QTest::newRow("a preparation") << "none" << "xianshi_prep" << "-";
    QTest::newRow("unchanged") << "juren" << "juren" << "-";
    // A standing without a known title still counts as a change and raises a toast, with the
    // commoner's title as the fallback.
    QTest::newRow("an unknown standing") << "juren" << "odd" << "平民";
  }
  void keju_toast() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, title);
    const std::optional<QString> t = ToastTexts::keju_toast_title(before, after);
    // An empty optional means no toast; it is mapped to "-" so that one text column can express
    // both outcomes.
    QCOMPARE(t.value_or(QStringLiteral("-")), title);
  }

  void settings_labels() {
    QCOMPARE(present::landscape_size_text(QStringLiteral("auto")), QStringLiteral("尺寸：自动"));
    QCOMPARE(present::landscape_size_text(QStringLiteral("desktop")), QStringLiteral("尺寸：桌面"));
    QCOMPARE(present::landscape_size_text(QStringLiteral("tablet")), QStringLiteral("尺寸：平板"));
    QCOMPARE(present::landscape_size_text(QStringLiteral("phone")), QStringLiteral("尺寸：手机"));
    // An unknown size name falls back to the text for auto.
    QCOMPARE(present::landscape_size_text(QStringLiteral("huge")), QStringLiteral("尺寸：自动"));
    QCOMPARE(present::screen_orientation_text(true), QStringLiteral("屏幕：横屏"));
    QCOMPARE(present::screen_orientation_text(false), QStringLiteral("屏幕：竖屏"));
  }
};

// As in the dashboard tests, a QCoreApplication is enough, because what is checked are texts and
// flags and not widgets.
QTEST_GUILESS_MAIN(TestEventPresenter)
#include "test_event_presenter.moc"
