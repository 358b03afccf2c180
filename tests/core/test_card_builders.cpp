// Card events: the texts and effects each kind of card is played with, the
// speakers and choices they carry, riots and mutinies, and the blocking rules.

#include <QTest>

#include "card_fixture.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"
#include "core/services/event_service.h"
#include "test_support.h"

using card_fixture::diag;

namespace {

// Builds card events through EventService and compares the records, often as printed text, so that
// key order and number types count as well as values. A typical test puts a GameState into the
// fixture month, sets the few fields a rule depends on, builds the event and reads its choices
// with the helpers here. Catalogues and random numbers live in the GameData and Rng singletons,
// which init() prepares before each test. The last tests cover how unplayed story, riot and mutiny
// cards hold back other cards, and that building an event uses no random draws.
QCborMap gov(int i) { return GameData::instance().GOVERNANCE_CARDS.at(i).toMap(); }

// For an event without choices this yields an empty map, since QCborArray::at() gives an undefined
// value past the end; the comparison that follows then fails instead of crashing.
QCborMap first_choice(const QCborMap& event) { return rec::list(event, QStringLiteral("choices")).at(0).toMap(); }

// Keeps the order of the choices, so comparing two lists checks the order as well as the set.
QStringList titles(const QCborMap& event) {
  QStringList out;
  for (const QCborValue& c : rec::list(event, QStringLiteral("choices"))) out << rec::str(c, QStringLiteral("title"));
  return out;
}

// QCborMap iterates in insertion order, which makes the result suitable for pinning the layout of
// an event and not only which keys it has.
QStringList keys_of(const QCborMap& m) {
  QStringList out;
  for (auto it = m.constBegin(); it != m.constEnd(); ++it) out << it.key().toString();
  return out;
}

// Folds the speaker record into name/role/faction, so that one string in a data row can check all
// three parts.
QString speaker_text(const QCborMap& event) {
  const QCborMap s = rec::map(event, QStringLiteral("speaker"));
  return rec::str(s, QStringLiteral("name")) + QLatin1Char('/') + rec::str(s, QStringLiteral("role")) +
         QLatin1Char('/') + rec::str(s, QStringLiteral("faction"));
}

// The fixture month is set up first and the three city values are written over it, so the numbers
// passed in are the ones the riot builder sees.
void riot_city(GameState& s, int soldiers, int refugees, int wenjiao) {
  card_fixture::governance_month(s);
  s.city[QStringLiteral("bingyong")] = soldiers;
  s.city[QStringLiteral("liumin")] = refugees;
  s.city[QStringLiteral("wenjiao")] = wenjiao;
}

}  // namespace

// Slots ending in _data hold the rows for the test of the same name; the others run once each.
class TestCardBuilders : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before every test and every data row. The random generator is shared by the whole
  // process, so a script left in it could otherwise steer the next test.
  void init() {
    QVERIFY(test_support::load_bundle_json(card_fixture::kBundle));
    Rng::instance().clear_script();
  }

  // Follows one governance card through the action builder: the event wraps the card's text, and
  // its single choice carries the effects to be applied. Year, month and action points come from
  // the state, the rest from the card and from fixed wording.
  void action_event_shape() {
    GameState s;
    card_fixture::governance_month(s);
    const QCborMap e = EventService::_build_action_card_event(s, gov(0), QStringLiteral("governance"));
    // Pins the order of the keys too, because keys_of() lists them as they are stored.
    QCOMPARE(keys_of(e), (QStringList{"id", "title", "stage", "year", "speaker", "speakerLine", "narrative",
                                      "focusLine", "choices"}));
    QCOMPARE(rec::str(e, "id"), QStringLiteral("g1"));
    QCOMPARE(rec::str(e, "stage"), QStringLiteral("第一卷 · 昭澜二年 · 三月"));
    QCOMPARE(rec::integer(e, "year"), 2);
    QCOMPARE(speaker_text(e), QStringLiteral("告示房/衙门布告/县治"));
    QCOMPARE(rec::str(e, "speakerLine"), QString());
    QCOMPARE(rec::str(e, "narrative"), QStringLiteral("渠淤了"));
    QCOMPARE(rec::str(e, "focusLine"), QStringLiteral("本月只剩 2 点行动力，你准备如何落子？"));
    QCOMPARE(rec::list(e, "choices").size(), 1);
    // Effects and attitudes end up in one map: minwang comes last because attitudes are merged in
    // after the plain effects. The card's narrative serves a second time as the comment on the
    // choice.
    QCOMPARE(diag(first_choice(e)),
             QStringLiteral(R"({"title": "【照此施行】", "description": "挖渠", )"
                            R"("effects": {"nongsang": 1, "yinliang": -200, "minwang": 3}, )"
                            R"("tags": ["保民"], "systemComment": "渠淤了"})"));
    // A card without tags still carries an empty list; an act without a title reads 地方治理.
    s.year = 8;
    // With no points left the event is still built and the line simply says 0; the builder does
    // not judge whether the card can be paid for.
    s.action_points = 0;
    const QCborMap e2 = EventService::_build_action_card_event(s, gov(1), QStringLiteral("governance"));
    QCOMPARE(diag(rec::value(first_choice(e2), "tags")), QStringLiteral("[]"));
    QCOMPARE(rec::str(e2, "stage"), QStringLiteral("地方治理 · 昭澜八年 · 三月"));
    QCOMPARE(rec::str(e2, "focusLine"), QStringLiteral("本月只剩 0 点行动力，你准备如何落子？"));
    // An empty card gives an empty event, which is how the builders here report that there is
    // nothing to show.
    QVERIFY(EventService::_build_action_card_event(s, {}, QStringLiteral("governance")).isEmpty());
  }

  // The kind passed in picks the speaker, not the card, as every row uses the same card. A kind
  // without its own speaker falls back to the governance one.
  void action_speakers_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("speaker");
    QTest::newRow("governance") << "governance" << "告示房/衙门布告/县治";
    QTest::newRow("trade") << "trade" << "粮行/市面交易/商贾";
    QTest::newRow("home") << "home" << "内宅/家中私议/自宅";
    QTest::newRow("field") << "field" << "乡间/踏勘见闻/田野";
    QTest::newRow("a kind without a row") << "unknown" << "告示房/衙门布告/县治";
  }
  void action_speakers() {
    QFETCH(QString, kind);
    QFETCH(QString, speaker);
    GameState s;
    card_fixture::governance_month(s);
    QCOMPARE(speaker_text(EventService::_build_action_card_event(s, gov(0), kind)), speaker);
  }

  // The order of the steps matters: the act's override is chosen first, attitudes are merged in,
  // and an upgrade doubles the outcome. Card 1 costs 100 silver in year 2; in year 5 its override
  // asks 150 and adds chengfang 1, and upgraded that becomes 300 and 2.
  void action_effects_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<QString>("effects");
    QTest::newRow("plain") << 0 << 2 << false << R"({"nongsang": 1, "yinliang": -200, "minwang": 3})";
    QTest::newRow("upgraded doubles effects and attitudes")
        << 0 << 2 << true << R"({"nongsang": 2, "yinliang": -400, "minwang": 6})";
    // On a shared key the attitude value wins outright; the two numbers are not added together.
    QTest::newRow("an attitude key replaces the same effect key") << 2 << 2 << false << R"({"nongsang": 1, "minwang": 2})";
    QTest::newRow("act override only in its act") << 1 << 2 << false << R"({"yinliang": -100})";
    QTest::newRow("act 2 override") << 1 << 5 << false << R"({"yinliang": -150, "chengfang": 1})";
    QTest::newRow("act 2 override upgraded") << 1 << 5 << true << R"({"yinliang": -300, "chengfang": 2})";
    // The doubled real is printed as 1.0 and not as 1, so it keeps its type. Text cannot be
    // doubled and passes through unchanged.
    QTest::newRow("reals stay reals, text is copied") << 3 << 2 << true << R"({"nongsang": 1.0, "memo": "x"})";
  }
  void action_effects() {
    QFETCH(int, card);
    QFETCH(int, year);
    QFETCH(bool, upgraded);
    QFETCH(QString, effects);
    GameState s;
    card_fixture::governance_month(s, year);
    // An upgrade is recorded in the state by card id; the catalogue entry itself stays as it was,
    // and the builder looks the id up.
    if (upgraded) s.upgraded_governance_cards << rec::str(gov(card), "id");
    const QCborMap e = EventService::_build_action_card_event(s, gov(card), QStringLiteral("governance"));
    QCOMPARE(diag(rec::value(first_choice(e), "effects")), effects);
  }

  // An upgrade card offers one choice per card that can still be improved. Each choice takes its
  // cost as a negative effect, guards it with a matching requireFn and names its target in
  // upgradeCardId.
  void upgrade_event() {
    GameState s;
    card_fixture::governance_month(s);
    // Reached through the action builder; empty, broken and unknown targets are left out.
    const QCborMap e = EventService::_build_action_card_event(s, gov(4), QStringLiteral("governance"));
    // The order of the two titles matters below, where choices are picked by position: 0 is 修渠 and
    // 1 is 城工.
    QCOMPARE(titles(e), (QStringList{"【精研·修渠】", "【精研·城工】"}));
    QCOMPARE(rec::str(e, "focusLine"), QStringLiteral("你想把哪一桩政务真正做到纯熟？"));
    QCOMPARE(rec::str(e, "narrative"), QStringLiteral("翻旧档"));
    QCOMPARE(rec::integer(e, "year"), 2);
    const QCborArray choices = rec::list(e, "choices");
    // The description is put together from the two effect lists, before and after: 200 silver
    // becomes 400 and 民望 3 becomes 6. The cost of 20 appears three times, in the description, the
    // effect and the condition, and the three have to agree.
    QCOMPARE(diag(choices.at(0)),
             QStringLiteral(R"({"title": "【精研·修渠】", )"
                            R"("description": "消耗 20 点理政。升级前「修渠」：农桑等级 +1，库银 -200，民望 +3；)"
                            R"(升级后：农桑等级 +2，库银 -400，民望 +6", "effects": {"lizheng": -20}, )"
                            R"("requireFn": "stat('lizheng') >= 20", "upgradeCardId": "g1", )"
                            R"("systemComment": "此政已然驾轻就熟，「修渠」今后施行，事半而功倍。"})"));
    // The preview reads the base effects, never the act overrides.
    s.year = 5;
    // In year 5 this card is really played at 150 silver, or 300 once upgraded, as the
    // action_effects rows show. The preview still says 100 and 200.
    const QCborMap c2 = rec::list(EventService::_build_card_upgrade_event(s, gov(4), "governance"), "choices").at(1).toMap();
    QCOMPARE(rec::str(c2, "description"), QStringLiteral("消耗 15 点武略。升级前「城工」：库银 -100；升级后：库银 -200"));
    QCOMPARE(rec::str(c2, "requireFn"), QStringLiteral("stat('wulue') >= 15"));
    QCOMPARE(diag(rec::value(c2, "effects")), QStringLiteral(R"({"wulue": -15})"));

    // Every target done: only the refusal is left.
    s.upgraded_governance_cards = {QStringLiteral("g1"), QStringLiteral("g2")};
    // Targets already upgraded are left out. With none remaining, the event still carries one
    // choice without effects, so the player has a way to leave it.
    const QCborMap done = EventService::_build_card_upgrade_event(s, gov(4), "governance");
    QCOMPARE(diag(rec::value(done, "choices")),
             QStringLiteral(R"([{"title": "【暂且作罢】", "description": "暂无可再精研的政务。", "effects": {}, )"
                            R"("systemComment": "今日只是翻了翻旧档，未动笔墨。"}])"));
  }

  // Both texts come from the same card: the second column is the list as it stands, the third the
  // same list with its numbers doubled.
  void effects_lists_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("levels, silver and attitudes")
        << R"({"effects": {"nongsang": 1, "yinliang": -200}, "attEffects": {"minwang": 3}})"
        << "农桑等级 +1，库银 -200，民望 +3" << "农桑等级 +2，库银 -400，民望 +6";
    // Each of the two formatters has its own wording for an empty list, so neither returns a blank
    // text.
    QTest::newRow("nothing") << "{}" << "无特殊效果" << "效用加倍";
    // A value that is not a number is skipped, and a card with nothing else then reads like one
    // without effects.
    QTest::newRow("only text values") << R"({"effects": {"memo": "x"}})" << "无特殊效果" << "效用加倍";
    // Doubling comes before printing: 2.5 turns into 5 and loses its decimal part, while 0 stays 0
    // and never gains a plus.
    QTest::newRow("zero has no sign, reals print short")
        << R"({"effects": {"wentao": 0, "liumin": 2.5}})" << "文韬 0，流民 +2.5" << "文韬 0，流民 +5";
    // Without a label the raw key is printed. The level suffix depends on the key and not on the
    // label, so chengfang still gets 等级 while renkou_val does not.
    QTest::newRow("a level key without a catalogue label")
        << R"({"effects": {"chengfang": -1, "renkou_val": 300}})" << "chengfang等级 -1，renkou_val +300"
        << "chengfang等级 -2，renkou_val +600";
  }
  void effects_lists() {
    QFETCH(QString, card);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QCborMap c = card_fixture::from_json(card);
    QCOMPARE(EventService::_format_effects_list(c), before);
    QCOMPARE(EventService::_format_effects_list_doubled(c), after);
  }

  // The number formatter writes a minus but no plus; the plus seen in the effect lists is added by
  // them. Whole reals lose their decimal part, so 2.0 and 2 look the same.
  void numbers_and_labels() {
    QCOMPARE(EventService::_format_effect_number(3), QStringLiteral("3"));
    QCOMPARE(EventService::_format_effect_number(-200), QStringLiteral("-200"));
    QCOMPARE(EventService::_format_effect_number(2.0), QStringLiteral("2"));
    // A sum of binary fractions must still print as a plain 3, without a tail of digits.
    QCOMPARE(EventService::_format_effect_number(0.1 + 0.2 + 2.7), QStringLiteral("3"));
    QCOMPARE(EventService::_format_effect_number(2.5), QStringLiteral("2.5"));
    QCOMPARE(EventService::_format_effect_number(-0.25), QStringLiteral("-0.25"));
    // The last pair is the fallback: a key the label table does not know is returned as it is.
    const QList<std::pair<const char*, const char*>> labels = {
        {"wentao", "文韬"}, {"tizhi", "体质"}, {"nongsang", "农桑"}, {"minwang", "民望"}, {"liangshi", "官粮"},
        {"yinliang", "库银"}, {"bingyong", "兵勇"}, {"liumin", "流民"}, {"zhengji", "政绩"}, {"private_silver", "private_silver"}};
    for (const auto& [key, label] : labels) QCOMPARE(EventService::_get_effect_label(key), QString::fromUtf8(label));
    // Upgrade labels add 等级 for level keys such as nongsang and wenjiao, while an attitude such as
    // minwang keeps its ordinary label.
    QCOMPARE(EventService::_get_upgrade_effect_label("nongsang"), QStringLiteral("农桑等级"));
    QCOMPARE(EventService::_get_upgrade_effect_label("wenjiao"), QStringLiteral("文教等级"));
    QCOMPARE(EventService::_get_upgrade_effect_label("minwang"), QStringLiteral("民望"));
  }

  // A rumor is a pure gamble: effects stays empty, the odds go into pureChance and the gain into
  // diceWinEffects, apart from the ordinary effects.
  void rumor_event() {
    GameState s;
    card_fixture::governance_month(s);
    const QCborMap e = EventService::_build_rumor_card_event(s, GameData::instance().RUMOR_CARDS.at(0).toMap());
    QCOMPARE(speaker_text(e), QStringLiteral("坊间传闻/传闻勘验/传闻"));
    QCOMPARE(rec::str(e, "speakerLine"), QStringLiteral("三更"));
    QCOMPARE(rec::str(e, "narrative"), QStringLiteral("庙里夜哭"));
    QCOMPARE(rec::str(e, "stage"), QStringLiteral("第一卷 · 昭澜二年 · 三月"));
    // The player reads 13%, while pureChance keeps 0.125. The winning comment is written twice, as
    // diceWinComment and as systemComment.
    QCOMPARE(diag(first_choice(e)),
             QStringLiteral(R"({"title": "【遣人守夜】", "description": "胜算约 13%，成则有获，败则无所得。", )"
                            R"("effects": {}, "pureChance": 0.125, "diceWinEffects": {"minwang": 2}, )"
                            R"("diceWinComment": "成", "failComment": "败", "systemComment": "成"})"));
    // The second rumor gives a choice with the same keys, holding an empty gain and empty
    // comments; no key is dropped.
    const QCborMap bare = EventService::_build_rumor_card_event(s, GameData::instance().RUMOR_CARDS.at(1).toMap());
    QCOMPARE(diag(first_choice(bare)),
             QStringLiteral(R"({"title": "【派人查验】", "description": "胜算约 50%，成则有获，败则无所得。", )"
                            R"("effects": {}, "pureChance": 0.5, "diceWinEffects": {}, )"
                            R"("diceWinComment": "", "failComment": "", "systemComment": ""})"));
    QVERIFY(EventService::_build_rumor_card_event(s, {}).isEmpty());
  }

  // Halves round up: 0.125 is 12.5 percent and reads 13, where cutting off the fraction or
  // rounding to even would give 12. Two thirds is 66.67 percent and reads 67.
  void rumor_percent_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("an eighth rounds half up") << 0.125 << "胜算约 13%";
    QTest::newRow("certain") << 1.0 << "胜算约 100%";
    QTest::newRow("never") << 0.0 << "胜算约 0%";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "胜算约 67%";
  }
  void rumor_percent() {
    QFETCH(double, rate);
    QFETCH(QString, text);
    GameState s;
    // The card has only an id and a rate, and the state is left as constructed, so the text can
    // depend on nothing but the rate.
    QCborMap card;
    card[QStringLiteral("id")] = QStringLiteral("r");
    card[QStringLiteral("successRate")] = rate;
    const QCborMap c = first_choice(EventService::_build_rumor_card_event(s, card));
    // Only the start is compared, as the sentence goes on after the percentage. The second
    // argument prints the whole description when the check fails.
    QVERIFY2(rec::str(c, "description").startsWith(text), qPrintable(rec::str(c, "description")));
    // The rounding is for display only; the chance itself must stay the rate given on the card.
    QCOMPARE(rec::real(c, "pureChance"), rate);
  }

  // The index picks a court case from the catalogue. Hearings and street cases have different
  // default speakers and closing lines, and a case that gives only part of a speaker gets the
  // other parts from the default of its sort.
  void court_events_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("focus");
    QTest::newRow("hearing") << 0 << "升堂问案" << "衙署公堂/升堂问案/衙门" << "案卷和人心都摆在公堂上，你准备怎么断？";
    QTest::newRow("street, a bare name") << 1 << "街巷事件" << "王屠户/街谈奇遇/街巷" << "人声已经聚起来了，你准备怎么处置？";
    QTest::newRow("street, a role only") << 2 << "闹市口" << "街巷人物/屠户/街巷" << "看";
  }
  void court_events() {
    QFETCH(int, index);
    QFETCH(QString, stage);
    QFETCH(QString, speaker);
    QFETCH(QString, focus);
    const QCborMap e = EventService::_build_court_case_event(GameData::instance().COURT_CASES.at(index).toMap());
    // Unlike the action events, these carry no year; the builder takes only the case and no
    // GameState.
    QCOMPARE(keys_of(e), (QStringList{"id", "title", "stage", "speaker", "speakerLine", "narrative", "focusLine", "choices"}));
    QCOMPARE(rec::str(e, "stage"), stage);
    QCOMPARE(speaker_text(e), speaker);
    QCOMPARE(rec::str(e, "focusLine"), focus);
  }

  // Normalising fills in a description and a comment where a choice has none and leaves existing
  // ones alone, as D and S on the second choice show.
  void choices_are_normalised() {
    const QCborMap e = EventService::_build_court_case_event(GameData::instance().COURT_CASES.at(0).toMap());
    const QCborArray c = rec::list(e, "choices");
    QCOMPARE(rec::str(c.at(0), "description"), QStringLiteral("以法"));
    QCOMPARE(rec::str(c.at(0), "systemComment"), QStringLiteral("判了"));
    QCOMPARE(rec::str(c.at(1), "description"), QStringLiteral("D"));
    QCOMPARE(rec::str(c.at(1), "systemComment"), QStringLiteral("S"));
    // The catalogue's choice is untouched.
    QVERIFY(!rec::has(rec::list(GameData::instance().COURT_CASES.at(0), "choices").at(0), "description"));
    QVERIFY(EventService::_build_court_case_event({}).isEmpty());
    // Nothing dropped, even an entry that is not a record.
    QCborArray raw{QCborMap(), QStringLiteral("junk")};
    QCOMPARE(EventService::_normalize_choices(raw).size(), 2);
  }

  // The value is wrapped in a one-key object so that a row can leave it out entirely: {} makes the
  // lookup return an undefined value. Text is trimmed and used as the name, and blank text counts
  // as absent. A record replaces the default field by field, so 甲 and 乙 take over name and faction
  // while the role stays.
  void speaker_normalisation_data() {
    QTest::addColumn<QString>("raw");  // JSON of {"s": value}
    QTest::addColumn<QString>("speaker");
    QTest::newRow("absent") << "{}" << "街巷人物/街谈奇遇/街巷";
    QTest::newRow("blank text") << R"({"s": "  "})" << "街巷人物/街谈奇遇/街巷";
    QTest::newRow("name") << R"({"s": " 老妪 "})" << "老妪/街谈奇遇/街巷";
    QTest::newRow("record over the default") << R"({"s": {"name": "甲", "faction": "乙"}})" << "甲/街谈奇遇/乙";
  }
  void speaker_normalisation() {
    QFETCH(QString, raw);
    QFETCH(QString, speaker);
    const QCborMap holder = card_fixture::from_json(raw);
    // The speaker is put back into an event-shaped map because speaker_text() reads it from under
    // that key.
    QCborMap e;
    e[QStringLiteral("speaker")] =
        EventService::_normalize_speaker(holder.value(QStringLiteral("s")), EventService::GOVERNANCE_SPEAKERS()["visitor"].toMap());
    QCOMPARE(speaker_text(e), speaker);
  }

  // A chain is a case told in numbered steps, and the event id is the chain's id plus the step.
  // The chain's own title always appears as the stage.
  void chain_steps() {
    GameState s;
    const QCborMap first = EventService::_build_chain_case_event(s, "ch1", 0);
    QCOMPARE(rec::str(first, "id"), QStringLiteral("ch1_0"));
    QCOMPARE(rec::str(first, "title"), QStringLiteral("海商状"));
    QCOMPARE(rec::str(first, "stage"), QStringLiteral("沉船疑案"));
    QCOMPARE(rec::str(first, "narrative"), QStringLiteral("N0"));  // step 0 never shows its summary
    QCOMPARE(rec::str(first, "focusLine"), QStringLiteral("案中有案，这一回你的手准备伸到哪一步？"));
    QCOMPARE(speaker_text(first), QStringLiteral("衙署公堂/升堂问案/衙门"));
    // nextEvent has to survive the normalising of choices, as it is what ties this choice to a
    // later step.
    QCOMPARE(rec::integer(first_choice(first), "nextEvent"), 1);

    const QCborMap second = EventService::_build_chain_case_event(s, "ch1", 1);
    QCOMPARE(rec::str(second, "id"), QStringLiteral("ch1_1"));
    // Step 1 has no title of its own here and borrows the chain's, so title and stage read the
    // same.
    QCOMPARE(rec::str(second, "title"), QStringLiteral("沉船疑案"));
    // From step 1 on, the summary stands above the narrative, parted from it by a ruled line.
    QCOMPARE(rec::str(second, "narrative"), QStringLiteral("S1\n\n——————\n\nN1"));

    // A chain without a title falls back to a generic name, which then serves as both title and
    // stage.
    const QCborMap untitled = EventService::_build_chain_case_event(s, "ch2", 0);
    QCOMPARE(rec::str(untitled, "title"), QStringLiteral("连环案"));
    QCOMPARE(rec::str(untitled, "stage"), QStringLiteral("连环案"));

    // ch1 has steps 0 and 1 only. One past the end, a negative step and an unknown chain all give
    // an empty event.
    QVERIFY(EventService::_build_chain_case_event(s, "ch1", 2).isEmpty());
    QVERIFY(EventService::_build_chain_case_event(s, "ch1", -1).isEmpty());
    QVERIFY(EventService::_build_chain_case_event(s, "nope", 0).isEmpty());
  }

  void visitor_events() {
    const QCborMap e = EventService::_build_visitor_event(GameData::instance().VISITORS.at(0).toMap());
    // Visitors have the layout of court events plus is_historical and bio at the end.
    QCOMPARE(keys_of(e), (QStringList{"id", "title", "stage", "speaker", "speakerLine", "narrative", "focusLine",
                                      "choices", "is_historical", "bio"}));
    QCOMPARE(rec::str(e, "stage"), QStringLiteral("街巷奇遇"));
    QCOMPARE(speaker_text(e), QStringLiteral("街巷人物/街谈奇遇/街巷"));
    QCOMPARE(rec::str(e, "narrative"), QStringLiteral("摆摊"));
    QCOMPARE(rec::str(e, "focusLine"), QStringLiteral("这位来客既带着麻烦，也可能带着机会。"));
    QCOMPARE(rec::str(first_choice(e), "description"), QStringLiteral("D"));
    QCOMPARE(rec::boolean(e, "is_historical"), true);
    QCOMPARE(rec::str(e, "bio"), QStringLiteral("生平"));
    const QCborMap plain = EventService::_build_visitor_event(GameData::instance().VISITORS.at(1).toMap());
    // Compared as raw values: both keys must be present, with a real false and an empty text,
    // since an undefined value would not be equal to either.
    QCOMPARE(rec::value(plain, "is_historical"), QCborValue(false));
    QCOMPARE(rec::value(plain, "bio"), QCborValue(QString()));
    QVERIFY(EventService::_build_visitor_event({}).isEmpty());
  }

  // Soldiers suffice from 30 percent of the refugees upward, the limit included: 400 refugees need
  // 120, and 119 falls short. With 0 against 0 the condition holds as well, so an empty city
  // counts as well guarded.
  void riot_level_one_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("refugees");
    QTest::addColumn<QString>("description");
    QTest::newRow("just enough soldiers") << 120 << 400 << "放粮（兵力充足，损失减半）";
    QTest::newRow("one short") << 119 << 400 << "放粮";
    QTest::newRow("no city values") << 0 << 0 << "放粮（兵力充足，损失减半）";
  }
  void riot_level_one() {
    QFETCH(int, soldiers);
    QFETCH(int, refugees);
    QFETCH(QString, description);
    GameState s;
    riot_city(s, soldiers, refugees, 1);
    const QCborMap e = EventService::_build_riot_event(s, 1);
    QCOMPARE(rec::str(first_choice(e), "description"), description);
    // Only the first choice gets the remark about soldiers; the second goes without a description.
    QCOMPARE(rec::str(rec::list(e, "choices").at(1), "description"), QString());
  }

  // The same limit of 120 against 400 now changes the effects. Short of it, the first choice costs
  // 30 soldiers and removes 50 refugees, and the second costs 5 民望. At the limit the first removes
  // 300 refugees without loss of soldiers, and the second has no effects key at all.
  void riot_level_two_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<QString>("choices");
    QTest::newRow("100 soldiers against 400 refugees")
        << 100
        << R"([{"title": "a", "description": "A", "effects": {"minwang": -2, "liumin": -50, "bingyong": -30}}, )"
           R"({"title": "b", "effects": {"minwang": -5}}])";
    QTest::newRow("120 soldiers against 400 refugees")
        << 120
        << R"([{"title": "a", "description": "A（兵力充足，损失减半）", "effects": {"minwang": -2, "liumin": -300}}, )"
           R"({"title": "b"}])";
  }
  void riot_level_two() {
    QFETCH(int, soldiers);
    QFETCH(QString, choices);
    GameState s;
    riot_city(s, soldiers, 400, 1);
    QCOMPARE(diag(rec::value(EventService::_build_riot_event(s, 2), "choices")), choices);
  }

  // Too few soldiers offer 巷战 and 死守, enough offer 平乱 instead; 招抚 and 弃城 follow in both cases. The
  // scholars' choice joins from wenjiao 10 and moves 100 refugees per point, but no more than
  // there are: 12 would give 1200 and is held to 1000, while 15 against 5000 gives the full 1500.
  void riot_level_three_data() {
    QTest::addColumn<int>("soldiers");
    QTest::addColumn<int>("refugees");
    QTest::addColumn<int>("wenjiao");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("scholar_liumin");  // 0: no scholar choice
    QTest::newRow("scholars cap at the refugees") << 100 << 1000 << 12 << QStringList{"巷战", "死守", "招抚", "弃城", "士子"} << -1000;
    QTest::newRow("education 9 against 10") << 100 << 1000 << 9 << QStringList{"巷战", "死守", "招抚", "弃城"} << 0;
    QTest::newRow("enough soldiers") << 300 << 1000 << 10 << QStringList{"平乱", "招抚", "弃城", "士子"} << -1000;
    QTest::newRow("education 15, many refugees") << 100 << 5000 << 15 << QStringList{"巷战", "死守", "招抚", "弃城", "士子"} << -1500;
  }
  void riot_level_three() {
    QFETCH(int, soldiers);
    QFETCH(int, refugees);
    QFETCH(int, wenjiao);
    QFETCH(QStringList, titles);
    QFETCH(int, scholar_liumin);
    GameState s;
    riot_city(s, soldiers, refugees, wenjiao);
    const QCborMap e = EventService::_build_riot_event(s, 3);
    // The :: is needed because the fetched column titles hides the helper function of that name.
    QCOMPARE(::titles(e), titles);
    // These keys are raw material in the template from which the choice list is put together, and
    // none of them may remain in the finished event.
    for (const char* gone : {"choices_suppressed", "choices_unsuppressed", "choice_recruit", "choice_flee",
                             "choice_scholar", "_dynamic_effects_note"})
      QVERIFY2(!e.contains(QString::fromLatin1(gone)), gone);
    const QCborArray choices = rec::list(e, "choices");
    // The comparison above has already passed, so the expected list can tell where 招抚 stands:
    // index 2 with too few soldiers, 1 with enough.
    const QCborMap recruit = choices.at(titles.indexOf("招抚")).toMap();
    // A fifth of the refugees become soldiers and half leave the count: 1000 gives +200 and -500.
    // The other three values are fixed.
    QCOMPARE(diag(rec::value(recruit, "effects")),
             QStringLiteral(R"({"bingyong": %1, "liumin": %2, "minwang": -10, "shengjuan": -10, "shishen": -8})")
                 .arg(refugees / 5)
                 .arg(-refugees / 2));
    QVERIFY(!recruit.contains(QStringLiteral("effects_template")));
    // 0 marks the rows without scholars. Where they appear, they are the last choice, and the
    // condition that admitted them is removed from it.
    if (scholar_liumin != 0) {
      const QCborMap scholar = choices.last().toMap();
      QCOMPARE(diag(rec::value(scholar, "effects")), QStringLiteral(R"({"minwang": 5, "liumin": %1})").arg(scholar_liumin));
      QVERIFY(!scholar.contains(QStringLiteral("requireWenjiao")));
    }
  }

  // A store counts as short when stock plus the month's net is zero or less, so 1000 with -1000 is
  // already short. Silver is the cause only if it is short and grain is not; otherwise grain is
  // named, even when neither is short. Level 3 has one template for both causes.
  void mutiny_templates_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("grain_net");   // against 1000 in store
    QTest::addColumn<int>("silver_net");  // against 1000 in the treasury
    QTest::addColumn<QString>("id");      // empty: missing template
    QTest::newRow("both short: grain") << 1 << -1000 << -1000 << "mutiny_lv1_grain";
    QTest::newRow("silver short only") << 1 << 0 << -1000 << "mutiny_lv1_silver";
    QTest::newRow("neither short: grain") << 1 << 0 << 0 << "mutiny_lv1_grain";
    QTest::newRow("grain short only") << 1 << -1200 << 500 << "mutiny_lv1_grain";
    QTest::newRow("level 2 grain") << 2 << -1000 << 0 << "mutiny_lv2_grain";
    QTest::newRow("level 2 silver, no template") << 2 << 0 << -1001 << "";
    QTest::newRow("level 3") << 3 << -1000 << -1000 << "mutiny_lv3";
  }
  void mutiny_templates() {
    QFETCH(int, level);
    QFETCH(int, grain_net);
    QFETCH(int, silver_net);
    QFETCH(QString, id);
    GameState s;
    card_fixture::governance_month(s);
    s.city[QStringLiteral("bingyong")] = 300;
    s.city[QStringLiteral("liangshi")] = 1000;
    s.city[QStringLiteral("yinliang")] = 1000;
    s.monthly_grain_breakdown = card_fixture::one_row(grain_net);
    s.monthly_silver_breakdown = card_fixture::one_row(silver_net);
    // Must exist before the builder runs, or the warning would be written before anything listens
    // for it.
    test_support::LogCapture log;
    const QCborMap e = EventService::_build_mutiny_event(s, level);
    QCOMPARE(rec::str(e, "id"), id);
    // Checks both directions: the warning appears in the row whose template is missing and stays
    // away in all the others.
    QCOMPARE(log.contains(QStringLiteral("Missing dynamic event template: mutiny_lv2_silver")), id.isEmpty());
  }

  // The level becomes part of the template's name, so level 4 asks for riot_lv4. A missing
  // template gives a warning and an empty event, not a crash.
  void missing_riot_template_warns() {
    GameState s;
    riot_city(s, 0, 0, 1);
    test_support::LogCapture log;
    QVERIFY(EventService::_build_riot_event(s, 4).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Missing dynamic event template: riot_lv4")));
  }

  // done holds positions in the hand, not card ids. The three rules are asked separately, so
  // several can be true at once. An unplayed story card holds back everything except story cards;
  // an unplayed riot or mutiny holds back ordinary cards but lets story, riot and mutiny cards
  // pass.
  void blocking_rules_data() {
    QTest::addColumn<QStringList>("hand");
    QTest::addColumn<QList<int>>("done");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("story");
    QTest::addColumn<bool>("riot");
    QTest::addColumn<bool>("mutiny");
    const QStringList crises{"story", "riot", "mutiny", "governance"};
    QTest::newRow("open story blocks a riot card") << crises << QList<int>{} << "riot" << true << false << false;
    QTest::newRow("open story blocks a mutiny card") << crises << QList<int>{} << "mutiny" << true << false << false;
    QTest::newRow("open story lets a story card through") << crises << QList<int>{} << "story" << false << false << false;
    QTest::newRow("all three block governance") << crises << QList<int>{} << "governance" << true << true << true;
    // Position 0 is the story card; once played it stops blocking, while the riot and mutiny at
    // positions 1 and 2 go on.
    QTest::newRow("played story, open riot blocks court")
        << crises << QList<int>{0} << "court" << false << true << true;
    QTest::newRow("open riot lets story through")
        << QStringList{"riot", "governance"} << QList<int>{} << "story" << false << false << false;
    QTest::newRow("open riot blocks a visitor")
        << QStringList{"riot", "visitor"} << QList<int>{} << "visitor" << false << true << false;
    QTest::newRow("played riot blocks nothing")
        << QStringList{"riot", "governance"} << QList<int>{0} << "governance" << false << false << false;
    QTest::newRow("open mutiny lets riot through")
        << QStringList{"mutiny", "riot"} << QList<int>{} << "riot" << false << false << false;
    QTest::newRow("only the first story card counts")
        << QStringList{"story", "story", "governance"} << QList<int>{0} << "governance" << false << false << false;
    QTest::newRow("no crisis in the hand")
        << QStringList{"governance", "trade"} << QList<int>{} << "trade" << false << false << false;
  }
  void blocking_rules() {
    QFETCH(QStringList, hand);
    QFETCH(QList<int>, done);
    QFETCH(QString, selected);
    QFETCH(bool, story);
    QFETCH(bool, riot);
    QFETCH(bool, mutiny);
    GameState s;
    s.month_cards = card_fixture::hand_of(hand);
    s.month_cards_done = done;
    // The selected card is made separately and need not be in the hand, as the court row shows;
    // only its type counts here.
    const QCborMap card = card_fixture::card(selected);
    QCOMPARE(EventService::_story_card_blocks_selection(s, card), story);
    QCOMPARE(EventService::_riot_card_blocks_selection(s, card), riot);
    QCOMPARE(EventService::_mutiny_card_blocks_selection(s, card), mutiny);
  }

  // Building an event must neither use up random numbers nor change the state, so that building it
  // again shows the same event and leaves later rolls as they were.
  void builders_draw_nothing() {
    GameState s;
    // Values chosen to reach the longer paths: 100 soldiers are too few for 1000 refugees, and
    // wenjiao 12 brings in the scholars' choice.
    riot_city(s, 100, 1000, 12);
    // Far more than any fixture stock, so grain is short and the mutiny builder asks for its grain
    // templates, which exist at levels 1 and 2.
    s.monthly_grain_breakdown = card_fixture::one_row(-9000);
    s.monthly_silver_breakdown = card_fixture::one_row(0);
    const GameData& d = GameData::instance();
    // Goes through each sort of builder once; the upgrade builder is reached through the
    // governance card that leads to it.
    auto build_all = [&] {
      QCborArray all;
      for (int i = 0; i < d.GOVERNANCE_CARDS.size(); ++i)
        all.append(EventService::_build_action_card_event(s, gov(i), "governance"));
      all.append(EventService::_build_rumor_card_event(s, d.RUMOR_CARDS.at(0).toMap()));
      for (const QCborValue& c : d.COURT_CASES) all.append(EventService::_build_court_case_event(c.toMap()));
      all.append(EventService::_build_chain_case_event(s, "ch1", 1));
      for (const QCborValue& v : d.VISITORS) all.append(EventService::_build_visitor_event(v.toMap()));
      for (int level = 1; level <= 3; ++level) {
        all.append(EventService::_build_riot_event(s, level));
        all.append(EventService::_build_mutiny_event(s, level));
      }
      return all;
    };
    // Reset after the setup, so that only draws made by the builders are counted.
    Rng::instance().reset_draws();
    const QCborArray once = build_all();
    const QCborArray twice = build_all();
    QCOMPARE(Rng::instance().draws(), quint64(0));
    // The second round runs on the same state, so a builder that altered it or a shared catalogue
    // would show up as a difference here.
    QCOMPARE(diag(once), diag(twice));
  }
};

QTEST_GUILESS_MAIN(TestCardBuilders)
#include "test_card_builders.moc"
