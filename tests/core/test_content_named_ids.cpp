// Everything the game's rules and screens look up by name is in the bundle
// with the meaning they give it, the label tables have their sizes, every
// ending can be reached, and no text the screen shows is left empty.

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "content_check.h"
#include "core/game_data.h"
#include "core/records/rec.h"

using namespace content_check;

namespace {

// Holds the loaded content bundle against expectations written down here as literal tables and
// checks. initTestCase loads the bundle into GameData, and the four test slots read it from there,
// so nothing may be looked up before that load. named_ids() says which id must stand in which
// table, while facts() collects names that have no table of their own, such as tags, route values,
// ending keys and chain outcomes, from the records that set them. Each slot gathers its findings
// as text lines and asserts on the whole list at its end, so one run shows all mismatches of a
// slot and not just the first.
const QString kId = QStringLiteral("id");
const QString kKejuTab = QStringLiteral("科场人生");
// Also the fallback category: an ending without a category field is read as belonging to this tab,
// so only the endings of the examination tab have to carry theirs.
const QString kLocalTab = QStringLiteral("地方路线");

// Where a named id must be found.
enum class In { Ending, BadEnding, AnyEnding, ZhongchenEvent, KejuEvent, MainEvent, Item, Governance, Trade, Dynamic,
                // Chain, Route and Tag have no table of their own and are looked up in Facts. A
                // new value needs its own case in the switch of every_named_id_is_there, or found
                // stays false and its ids are reported as missing from an empty place name.
                Origin, Act, Transition, Chain, Route, Tag };

// One row per id and reason. An id may stand in several rows: with dumu_nandu gone from both
// ending tables, the codex row and the final-ending row each report it. The pointers refer to
// string literals, so rows can be copied freely.
struct Named {
  In in;
  const char* id;
  // Used only in the failure message, to tell which rule or screen breaks when the id is gone.
  const char* why;
};

// The ending codex: the examination tab (the thirteen talisman endings, in its
// order) and the local tab (regular and bad endings, in its order).
const char* const kKejuTabIds[] = {
    "xiucai_ending", "scholar_ending", "scientist_ending", "doctor_ending", "painter_ending", "musician_ending",
    "businessman_ending", "soldier_ending", "detour_soldier_border_ending", "detour_farmer_ending",
    "detour_peddler_ending", "eunuch_ending", "detour_eunuch_ending"};
// Mixes regular and bad endings, so these ids are looked up with In::AnyEnding, which accepts
// either table.
const char* const kLocalTabIds[] = {
    "dezheng_mandate_usurp", "beijing_relief_regency", "beijing_relief_beijing", "beijing_relief_west",
    "beijing_relief_shandong", "beijing_relief_suspicion", "bishan_chuangwang", "hujia_nandu", "xinhuo_guming",
    "xinhuo_fangshou", "dongnan_tietong", "dongnanhubao", "bishan_kangqing", "bishan_jianshou", "bishangliangshan",
    "dadao_zhixing_zhong", "dadao_zhixing_xin", "dadao_zhixing_xiao", "dadao_zhixing_fan", "shi_bi_le_tu_zhong",
    "shi_bi_le_tu_xin", "shi_bi_le_tu_xin_du", "shi_bi_le_tu_xiao", "shi_bi_le_tu_fan", "shi_bi_le_tu_zheng",
    "huosiren_mu", "bishan_guiyin", "buyi_guitian", "dumu_nandu", "dumunanzhj", "dumu_xunjie", "xinhuo_dengjin",
    "dongnan_huiguang", "riot_martyrdom", "juezhan_ziwen", "dongnan_jiangqing", "luanshi_dutu", "huabian_shensi",
    "riot_flee", "shengjuan", "qingyi", "zhongguan", "shishen", "tizhi", "tizhi_prison", "tizhi_war", "tizhi_rebel",
    "tizhi_warlord", "shengjuan_rebel", "minwang"};
// These ids stand in kLocalTabIds too, where either table will do. Here they must be in
// bad_endings, so moving one to endings passes the codex row and fails this one.
const char* const kBadEndingIds[] = {"shengjuan", "zhongguan", "qingyi", "shishen", "minwang", "shengjuan_rebel",
                                     "tizhi", "tizhi_prison", "tizhi_war", "tizhi_rebel", "tizhi_warlord"};

// The lambda fills the table on the first call, and later calls return a reference to the same
// list. Order matters only for the order of the messages.
const QList<Named>& named_ids() {
  static const QList<Named> table = [] {
    QList<Named> t;
    for (const char* id : kKejuTabIds) t << Named{In::Ending, id, "codex examination tab, talisman ending"};
    for (const char* id : kLocalTabIds) t << Named{In::AnyEnding, id, "codex local tab"};
    for (const char* id : kBadEndingIds) t << Named{In::BadEnding, id, "bad ending rule"};
    // These four are checked for presence alone: the category check walks only kKejuTabIds and
    // kLocalTabIds, and they are in neither.
    t << Named{In::Ending, "bishan_jiangqing", "codex seal table"}
      << Named{In::Ending, "jingguan_ending_yijia", "capital-post ending"}
      << Named{In::Ending, "jingguan_ending_erjia", "capital-post ending"}
      << Named{In::Ending, "jingguan_ending_sanjia_datong", "capital-post ending"};
    // Stricter than the codex row for the same ids, since bad_endings does not count here.
    // every_ending_can_be_reached repeats these eight as reachable by rule, so a change to one
    // list belongs in the other.
    for (const char* id : {"beijing_relief_beijing", "dumu_nandu", "dongnan_tietong", "bishan_jianshou",
                           "xinhuo_guming", "bishangliangshan", "dongnanhubao", "dumunanzhj"})
      t << Named{In::Ending, id, "final-ending rule"};
    for (const char* id : {"e5_8_guozuo_relief", "e5_8_guozuo_relief_regency", "e5_9_guozuo_after_relief",
                           "e5_9_guozuo_after_relief_post", "e5_10_beijing_marquis_offer", "e5_10_dezheng_mandate",
                           "e5_11_dezheng_mandate_gather", "e5_10_beijing_regent_offer"})
      t << Named{In::ZhongchenEvent, id, "terminal routing"};
    for (const char* id : {"guozuo_echo_relief", "beijing_marquis_pending"}) t << Named{In::Route, id, "terminal routing"};
    // The same six tags form kRouteTags in test_content_paths.cpp, whose walk tracks no others.
    // Keep both lists equal when the routing reads a new tag.
    for (const char* tag : {"倾巢北上", "轻装急进", "摄政监国", "北京解围", "广济桥夜议", "广济桥德政起誓"})
      t << Named{In::Tag, tag, "terminal routing tag"};
    for (const char* tag : {"擅权", "地方坐大", "薯册救荒", "军功", "养寇自重"}) t << Named{In::Tag, tag, "ending rule tag"};
    t << Named{In::MainEvent, "e5_5", "terminal fork"} << Named{In::KejuEvent, "e_keju_dianshi_choice", "palace examination placing"}
      << Named{In::Governance, "gc2", "farming card"} << Named{In::Governance, "gc_zhengwu_master", "upgrade card of the screenshot harness"}
      << Named{In::Trade, "tc_buy_grain", "grain purchase"};
    for (const char* id : {"dezheng_umbrella_1", "dezheng_plaque_2", "dezheng_robe_3", "dezheng_mirror_4", "dezheng_whip_5"})
      t << Named{In::Item, id, "dezheng mandate item"};
    t << Named{In::Item, "gaoji_banyin", "merchant venture item"} << Named{In::Item, "zhao_dao", "soldier item"}
      << Named{In::Item, "kuixing_fu", "talisman"};
    for (const char* id : {"riot_lv1", "riot_lv2", "riot_lv3", "mutiny_lv1_grain", "mutiny_lv1_silver", "mutiny_lv2_grain",
                           "mutiny_lv2_silver", "mutiny_lv3"})
      t << Named{In::Dynamic, id, "riot or mutiny template"};
    for (const char* id : {"hanmen", "shijia", "jinshen", "neiting", "qingwang"}) t << Named{In::Origin, id, "origin"};
    for (const char* id : {"1", "2", "3", "4", "5", "6"}) t << Named{In::Act, id, "act"};
    // Starts at 2 because a transition is keyed by the act it leads into, and no entry is asked
    // for act 1.
    for (const char* id : {"2", "3", "4", "5", "6"}) t << Named{In::Transition, id, "act transition"};
    for (const char* id : {"ganshu", "tangruowang", "songyingxing", "zhaoerhui", "guyanwu", "gaowanli"})
      t << Named{In::Chain, id, "historical chain"};
    return t;
  }();
  return table;
}

// Chain outcomes by chain; the first five chains' outcomes are named without their chain.
const char* const kChainOutcomes[] = {"saved_seed", "reduced", "accepted", "endorsed", "rationed", "halted", "stored",
                                      "cast", "rejected", "delayed", "fullmerged", "recruited", "settled"};
// Looked up in the gaowanli chain alone, while kChainOutcomes is content with an outcome recorded
// by a visitor of any chain.
const char* const kGaowanliOutcomes[] = {"partnered", "canal_allied", "canal_limited", "sea_full", "sea_quiet",
                                         "fleet_official", "fleet_shadow", "fleet_small", "fleet_merged", "fleet_partner"};

// Names that exist only as values inside choices, cards and visitors. As sets they drop
// duplicates: a tag granted by ten choices counts once, and one source is enough to satisfy a row.
struct Facts {
  QSet<QString> route_values, tags, ending_keys, chains;
  // A chain whose visitors record no outcome is in chains but has no entry here.
  QHash<QString, QSet<QString>> outcomes;  // chain -> outcomes
};

// Scans the bundle afresh on each call and returns the result by value, so it must run after
// load_bundle().
Facts facts() {
  Facts f;
  const GameData& data = GameData::instance();
  // A tag can be granted outright, on a won roll, on a lost one or on a repeated loss. Reading
  // only "tags" would report a tag as missing when it is given solely by a roll.
  auto add_tags = [&](const QCborMap& m) {
    for (const QString& key : {QStringLiteral("tags"), QStringLiteral("diceWinTags"), QStringLiteral("failTags"),
                              QStringLiteral("repeatFailTags")})
      for (const QString& t : rec::str_list(m, key)) f.tags << t;
  };
  for (const ChoiceRef& c : all_choices()) {
    add_tags(c.choice);
    // The contains() test keeps choices without the key from adding an empty string to the set.
    if (c.choice.contains(QStringLiteral("branchChoice"))) f.route_values << rec::str(c.choice, QStringLiteral("branchChoice"));
    for (const QString& key : {QStringLiteral("endingKey"), QStringLiteral("triggerEnding")})
      if (c.choice.contains(key)) f.ending_keys << rec::str(c.choice, key);
  }
  // Cards and actions contribute tags only; route values and ending keys are taken from choices
  // alone.
  for (const QCborArray* list : {&data.GOVERNANCE_CARDS, &data.TRADE_CARDS, &data.HOME_ACTIONS, &data.FIELD_ACTIONS})
    for (const QCborValue& card : *list) add_tags(card.toMap());
  for (const QCborValue& v : data.VISITORS) {
    const QString chain = rec::str(v, QStringLiteral("chainId"));
    // Visitors without a chainId belong to no chain, and their outcomes must not be filed under an
    // empty chain name.
    if (chain.isEmpty()) continue;
    f.chains << chain;
    for (const QCborValue& ch : rec::list(rec::map(v, QStringLiteral("encounter")), QStringLiteral("choices"))) {
      const QString o = rec::str(ch, QStringLiteral("chainOutcome"));
      if (!o.isEmpty()) f.outcomes[chain] << o;
    }
  }
  return f;
}

// Linear search for tables stored as arrays, where the id is a field and not a key. It stops at
// the first match, so a duplicate id goes unnoticed, and an empty list gives false.
bool has_id_in(const QCborArray& list, const QString& id) {
  for (const QCborValue& v : list)
    if (rec::str(v, kId) == id) return true;
  return false;
}

}  // namespace

// The slots after initTestCase change nothing they share, so each can be run alone or in another
// order.
class TestContentNamedIds : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    // Must come before the load: from here on QStandardPaths gives test directories, which keeps
    // the run away from the user's own settings and saves.
    QStandardPaths::setTestModeEnabled(true);
    // When this fails, Qt Test runs none of the other slots, so they need not check for an
    // unloaded bundle.
    QVERIFY2(load_bundle(), qPrintable(QStringLiteral("cannot load ") + bundle_path()));
  }

  // Tests presence only; what the records contain is left to the other slots. Those often skip an
  // absent record without a word because it is reported here.
  void every_named_id_is_there() {
    const GameData& data = GameData::instance();
    const Facts f = facts();
    QStringList problems;
    for (const Named& n : named_ids()) {
      // fromUtf8 and not fromLatin1, because the tag rows hold Chinese text.
      const QString id = QString::fromUtf8(n.id);
      bool found = false;
      QString where;
      // Each case sets found and where in one statement through the comma operator, which binds
      // weaker than the assignments. There is no default, so a compiler that warns about unhandled
      // enum values can point out a missing case.
      switch (n.in) {
        case In::Ending: found = data.endings.contains(id), where = u"endings"_qs; break;
        case In::BadEnding: found = data.bad_endings.contains(id), where = u"bad_endings"_qs; break;
        case In::AnyEnding: found = data.endings.contains(id) || data.bad_endings.contains(id), where = u"endings or bad_endings"_qs; break;
        case In::ZhongchenEvent: found = has_id_in(data.branch(u"zhongchen"_qs), id), where = u"branch_events.zhongchen"_qs; break;
        case In::KejuEvent: found = has_id_in(data.branch(u"keju"_qs), id), where = u"branch_events.keju"_qs; break;
        case In::MainEvent: found = has_id_in(data.events, id), where = u"events"_qs; break;
        case In::Item: found = data.ITEM_DEFS.contains(id), where = u"item_defs"_qs; break;
        case In::Governance: found = has_id_in(data.GOVERNANCE_CARDS, id), where = u"governance_cards"_qs; break;
        case In::Trade: found = has_id_in(data.TRADE_CARDS, id), where = u"trade_cards"_qs; break;
        case In::Dynamic: found = data.DYNAMIC_EVENTS.contains(id), where = u"dynamic_events"_qs; break;
        case In::Origin: found = data.characters.contains(id), where = u"characters"_qs; break;
        case In::Act: found = data.ACT_CONFIG.contains(id), where = u"act_config"_qs; break;
        case In::Transition: found = data.ACT_TRANSITIONS.contains(id), where = u"act_transitions"_qs; break;
        // Only a visitor's chainId counts; an entry in CHAIN_CASES does not make a chain present.
        case In::Chain: found = f.chains.contains(id), where = u"the chainId of a visitor"_qs; break;
        case In::Route: found = f.route_values.contains(id), where = u"the branchChoice of a choice"_qs; break;
        case In::Tag: found = f.tags.contains(id), where = u"the tags of a choice or card"_qs; break;
      }
      // Passing all three texts to one arg() call replaces them in a single pass, so a percent
      // sign inside an id or reason cannot be taken for a placeholder.
      if (!found) problems << QStringLiteral("%1 (%2) is missing from %3").arg(id, QString::fromUtf8(n.why), where);
    }
    // Union over all chains, because kChainOutcomes does not say which chain an outcome belongs
    // to.
    QSet<QString> any_outcome;
    for (const QSet<QString>& s : f.outcomes) any_outcome += s;
    for (const char* o : kChainOutcomes)
      if (!any_outcome.contains(QString::fromLatin1(o)))
        problems << QStringLiteral("chain outcome %1 is never recorded by a visitor choice").arg(QString::fromLatin1(o));
    // value() gives an empty set when the chain has no outcomes at all, so all ten names are then
    // reported.
    for (const char* o : kGaowanliOutcomes)
      if (!f.outcomes.value(u"gaowanli"_qs).contains(QString::fromLatin1(o)))
        problems << QStringLiteral("chain outcome %1 is never recorded in the gaowanli chain").arg(QString::fromLatin1(o));
    // rush_event is a single record outside the branch lists, so has_id_in cannot find it and it
    // gets its own check.
    if (data.rush_event.isEmpty() || rec::str(data.rush_event, kId).isEmpty())
      problems << u"rush_event is missing or has no id"_qs;
    CONTENT_EXPECT_NONE("named ids missing from the bundle", problems);
  }

  // Goes past presence to the fields, values and positions the game relies on. The indexes into
  // the keju and origin branches are fixed numbers, so inserting or moving an event there can
  // break them even though each id still exists.
  void named_records_have_the_meaning_the_game_gives_them() {
    const GameData& data = GameData::instance();
    QStringList problems;
    // Codex tabs go by category alone.
    for (const char* id : kKejuTabIds)
      if (data.endings.contains(QString::fromLatin1(id)) &&
          rec::str(data.endings.value(QString::fromLatin1(id)), u"category"_qs, kLocalTab) != kKejuTab)
        problems << QStringLiteral("endings.%1: category must be %2").arg(QString::fromLatin1(id), kKejuTab);
    // An id may sit in either table, so both are tried. One found in neither adds nothing here, as
    // the presence test already reports it.
    for (const char* id : kLocalTabIds)
      for (const QCborMap* table : {&data.endings, &data.bad_endings})
        if (table->contains(QString::fromLatin1(id)) &&
            rec::str(table->value(QString::fromLatin1(id)), u"category"_qs, kLocalTab) != kLocalTab)
          problems << QStringLiteral("%1: category must be %2").arg(QString::fromLatin1(id), kLocalTab);
    // Terminal fork, palace examination and the examination trigger's indexes.
    if (rec::str(data.SPECIAL_EVENT_SCHEDULE, u"17-1"_qs) != QLatin1String("e5_5"))
      problems << u"special_event_schedule \"17-1\" must be e5_5"_qs;
    if (data.events.size() < 53) problems << QStringLiteral("events: %1 main-line events, at least 53 are dealt").arg(data.events.size());
    const QCborArray keju = data.branch(u"keju"_qs);
    // Eight events are the least that make index 7 valid.
    if (keju.size() < 8) problems << QStringLiteral("branch_events.keju: %1 events, the trigger queues index 7").arg(keju.size());
    // Looks at indexes 0 to 4 and stops earlier in a shorter branch. It complains only if the
    // event stands too early; its absence is reported by the presence test.
    for (qsizetype i = 0; i <= 4 && i < keju.size(); ++i)
      if (rec::str(keju.at(i), kId) == QLatin1String("e_keju_dianshi_choice"))
        problems << u"branch_events.keju: e_keju_dianshi_choice must come after the palace examination at index 4"_qs;
    // Index 24 alone would need 25 events. The walk in test_content_paths.cpp sets the cursor to
    // 24 and then takes the story step to 25, which needs a 26th.
    if (data.branch(u"origin"_qs).size() < 26)
      problems << u"branch_events.origin: fewer than 26 events (the palace examination returns to index 24)"_qs;
    if (data.branch(u"origin_fail"_qs).isEmpty()) problems << u"branch_events.origin_fail: empty (the trigger queues index 0)"_qs;
    // Remembers whether the event at index 4 has a choice with dianshiRoll. Without it an event
    // lacking that choice would pass, because the loop below would have had nothing to check.
    bool palace = false;
    for (const QCborValue& ch : rec::list(keju.size() > 4 ? keju.at(4) : QCborValue(), u"choices"_qs)) {
      if (!rec::boolean(ch, u"dianshiRoll"_qs)) continue;
      palace = true;
      for (const QCborValue& q : rec::list(ch, u"dianshi_questions"_qs)) {
        if (rec::str(q, u"narrative_suffix"_qs).isEmpty() || rec::str(q, u"focusLine"_qs).isEmpty())
          problems << u"branch_events.keju[4]: a strategy question without narrative_suffix or focusLine"_qs;
        const QCborArray answers = rec::list(q, u"choices"_qs);
        if (answers.isEmpty()) problems << u"branch_events.keju[4]: a strategy question without answers"_qs;
        for (const QCborValue& a : answers) {
          const QString t = rec::str(a, u"title"_qs);
          if (t.isEmpty()) problems << u"branch_events.keju[4]: an answer without a title"_qs;
          // An answer with noDice shows one fixed comment, while a rolled one needs a text for
          // each result. The || belongs wholly to the second arm of the conditional, so a rolled
          // answer with diceWinComment but no failComment is reported.
          if (rec::boolean(a, u"noDice"_qs) ? rec::str(a, u"comment"_qs).isEmpty()
                                            : rec::str(a, u"diceWinComment"_qs).isEmpty() || rec::str(a, u"failComment"_qs).isEmpty())
            problems << QStringLiteral("branch_events.keju[4]: answer %1 lacks its result texts").arg(t);
        }
      }
    }
    if (!palace) problems << u"branch_events.keju[4]: no choice with dianshiRoll"_qs;
    // The upgrade card the screenshot harness plays, and the grain purchase.
    for (const QCborValue& c : data.GOVERNANCE_CARDS) {
      if (rec::str(c, kId) != QLatin1String("gc_zhengwu_master")) continue;
      if (rec::str(c, u"title"_qs) != QStringLiteral("政务纯熟")) problems << u"gc_zhengwu_master: title must be 政务纯熟"_qs;
      if (rec::str(c, u"specialType"_qs) != QLatin1String("card_upgrade")) problems << u"gc_zhengwu_master: specialType must be card_upgrade"_qs;
      // One entry of requireAnyStat at 90 or below is enough: with 95 and 80 the first leaves met
      // false and the second sets it. An empty map leaves it false and is reported.
      bool met = false;
      const QCborMap any = rec::map(c, u"requireAnyStat"_qs);
      for (auto it = any.constBegin(); it != any.constEnd(); ++it) met = met || rec::to_integer(it.value()) <= 90;
      if (!met) problems << u"gc_zhengwu_master: requireAnyStat is not met with every stat at 90"_qs;
      if (rec::list(c, u"upgradeOptions"_qs).size() < 2) problems << u"gc_zhengwu_master: fewer than two upgradeOptions"_qs;
    }
    for (const QCborValue& c : data.TRADE_CARDS) {
      if (rec::str(c, kId) != QLatin1String("tc_buy_grain")) continue;
      const QCborMap e = rec::map(c, u"effects"_qs);
      // The third argument stands in for an absent field, so a card without liangshi is read as
      // 1000 and passes. A field that is present must have the right sign: a yinliang of 0 is
      // reported.
      if (rec::integer(e, u"liangshi"_qs, 1000) <= 0 || rec::integer(e, u"yinliang"_qs, -1200) >= 0)
        problems << u"tc_buy_grain: must buy grain (liangshi above 0) for silver (yinliang below 0)"_qs;
    }
    CONTENT_EXPECT_NONE("named records that do not do what the game expects of them", problems);
  }

  void labels_acts_cities_ranks_and_origins_fit() {
    const GameData& data = GameData::instance();
    QStringList problems;
    // Compares the lists element by element, so the right keys in another order fail as well.
    auto expect_keys = [&](const char* table, const QStringList& got, const QStringList& want) {
      if (got != want) problems << QStringLiteral("%1 must be %2, is %3").arg(QString::fromLatin1(table), want.join(u' '), got.join(u' '));
    };
    expect_keys("stat_keys", data.STAT_KEYS, {u"wentao"_qs, u"wulue"_qs, u"lizheng"_qs, u"tizhi"_qs});
    expect_keys("att_keys", data.ATT_KEYS, {u"shengjuan"_qs, u"zhongguan"_qs, u"qingyi"_qs, u"shishen"_qs, u"minwang"_qs});
    expect_keys("city_stat_keys", data.CITY_STAT_KEYS, {u"nongsang"_qs, u"shangmao"_qs, u"baigong"_qs, u"wenjiao"_qs, u"chengfang"_qs});
    if (data.TIER_NAMES.size() != 7) problems << QStringLiteral("tier_names: %1 names, 7 tiers").arg(data.TIER_NAMES.size());
    if (data.MONTH_NAMES.size() != 12) problems << QStringLiteral("month_names: %1 names, 12 months").arg(data.MONTH_NAMES.size());
    // Whitespace alone counts as empty. The two lists are joined only for this check, so the
    // message cannot tell which of them is at fault.
    for (const QString& n : data.TIER_NAMES + data.MONTH_NAMES)
      if (n.trimmed().isEmpty()) problems << u"tier_names or month_names: an empty name"_qs;
    // Walks the keys from the bundle, not the list expected above, so a key added there needs a
    // label too.
    for (const QString& k : data.STAT_KEYS)
      if (rec::str(data.STAT_LABELS, k).isEmpty()) problems << QStringLiteral("stat_labels.%1 is missing").arg(k);
    for (const QString& k : data.ATT_KEYS)
      if (rec::str(data.ATT_LABELS, k).isEmpty()) problems << QStringLiteral("att_labels.%1 is missing").arg(k);
    for (const QString& k : data.CITY_STAT_KEYS) {
      if (rec::str(data.CITY_STAT_LABELS, k).isEmpty()) problems << QStringLiteral("city_stat_labels.%1 is missing").arg(k);
      // Only the presence of a starting value is checked; zero is allowed.
      if (!data.CITY_STAT_INIT.contains(k)) problems << QStringLiteral("city_stat_init.%1 is missing").arg(k);
    }
    // Offices of the local ladder, written grade·office.
    static const QStringList ladder = {u"正七品·知县"_qs, u"正六品·通判"_qs, u"从五品·知州"_qs, u"正五品·同知"_qs,
                                       u"正五品·按察佥事"_qs, u"正四品·知府"_qs, u"正四品·按察副使"_qs, u"正三品·按察使"_qs,
                                       u"从二品·布政使"_qs, u"正二品·巡抚(右都御史衔)"_qs, u"从一品·总督(加太子太保)"_qs};
    // Needs its own check, since the loop below finds nothing wrong with an empty list.
    if (data.RANKS.isEmpty()) problems << u"ranks: empty"_qs;
    // One-way check: a rank must match a ladder entry exactly, middle dot and brackets included,
    // but the bundle may leave ladder entries out.
    for (const QString& r : data.RANKS)
      if (!ladder.contains(r)) problems << QStringLiteral("ranks: \"%1\" is no grade·office of the local ladder").arg(r);
    // Acts of three years, the last of two; act 6 needs its endYear or year 17 falls back to act 1.
    for (int act = 1; act <= 6; ++act) {
      const QString key = QString::number(act);
      const QCborMap cfg = rec::map(data.ACT_CONFIG, key);
      if (cfg.isEmpty()) continue;
      // Act 1 runs from year 1 to 3 and act 5 from 13 to 15. Act 6 starts at 3 * 5 + 1 = 16 and is
      // cut to 17 where the formula would give 18.
      const int start = 3 * (act - 1) + 1;
      const int end = act == 6 ? 17 : 3 * act;
      if (!cfg.contains(u"endYear"_qs) || rec::integer(cfg, u"startYear"_qs, 1) != start || rec::integer(cfg, u"endYear"_qs) != end)
        problems << QStringLiteral("act_config.%1: must run from year %2 to year %3 with startYear and endYear").arg(key).arg(start).arg(end);
    }
    // The act cities and the seats of the merged circuit.
    static const QStringList cities = {u"蓬莱县"_qs, u"蒲州"_qs, u"真定府"_qs, u"襄阳府"_qs, u"延庆道"_qs, u"济南府"_qs};
    for (int act = 1; act <= 6; ++act) {
      // No skip for a missing act here, unlike act_config above: the presence test does not look
      // at city_by_act, so an absent city has to show up as a wrong name.
      const QCborMap city = rec::map(data.CITY_BY_ACT, QString::number(act));
      if (rec::str(city, u"name"_qs) != cities.at(act - 1))
        problems << QStringLiteral("city_by_act.%1: must be %2").arg(act).arg(cities.at(act - 1));
      if (rec::map(city, u"defaults"_qs).isEmpty()) problems << QStringLiteral("city_by_act.%1: no defaults").arg(act);
    }
    const QCborMap first = rec::map(data.CITY_BY_ACT, u"1"_qs);
    if (rec::str(first, u"province"_qs) != QStringLiteral("山东") || rec::str(first, u"juris"_qs) != QStringLiteral("县"))
      problems << u"city_by_act.1: 蓬莱县 lies in 山东 and is a 县"_qs;
    // Nested by act and then by jurisdiction, so one act can have a different seat for a 县 and a
    // 州.
    const QCborMap seats = rec::map(data.TRANSFER_CITY_BY_ACT_AND_JURIS, u"5"_qs);
    if (rec::str(rec::map(seats, u"县"_qs), u"name"_qs) != QStringLiteral("安化县") ||
        rec::str(rec::map(seats, u"州"_qs), u"name"_qs) != QStringLiteral("宁州"))
      problems << u"transfer_city_by_act_and_juris.5: the seats of 延庆道 are 县 安化县 and 州 宁州"_qs;
    // Origins as the select screen lists them; hanmen is the one that plays.
    for (const char* raw : {"hanmen", "shijia", "jinshen", "neiting", "qingwang"}) {
      const QString id = QString::fromLatin1(raw);
      const QCborMap c = rec::map(data.characters, id);
      // A missing origin is already reported by the presence test; going on would add a line for
      // each field.
      if (c.isEmpty()) continue;
      if (rec::str(c, kId) != id) problems << QStringLiteral("characters.%1: id must equal the key").arg(id);
      for (const char* key : {"name", "route", "subtitle", "birthplace", "desc"})
        if (rec::str(c, QString::fromLatin1(key)).trimmed().isEmpty())
          problems << QStringLiteral("characters.%1: %2 is empty").arg(id, QString::fromLatin1(key));
    }
    const QCborMap hanmen = rec::map(data.characters, u"hanmen"_qs);
    if (rec::str(hanmen, u"route"_qs) != QStringLiteral("地方线")) problems << u"characters.hanmen: route must be 地方线"_qs;
    // Both stat blocks must hold each key of stat_keys. Only the keys are checked, not their
    // values.
    for (const QString& key : {u"stats"_qs, u"stats_zhaolan"_qs})
      for (const QString& s : data.STAT_KEYS)
        if (!rec::map(hanmen, key).contains(s)) problems << QStringLiteral("characters.hanmen: %1 lacks %2").arg(key, s);
    if (rec::list(hanmen, u"fixed_traits"_qs).isEmpty()) problems << u"characters.hanmen: no fixed_traits"_qs;
    CONTENT_EXPECT_NONE("label tables, acts, cities, ranks and origins", problems);
  }

  // Reachable here means that a choice, a rule or a route value names the ending, not that a run
  // can get as far as that choice. Only endings is checked, not bad_endings.
  void every_ending_can_be_reached() {
    const GameData& data = GameData::instance();
    const Facts f = facts();
    // Reached by a choice's ending key, by the rules' fallbacks and thresholds,
    // or in zhongchen by a route value that names an ending.
    QSet<QString> reachable = f.ending_keys;
    for (const char* id : {"beijing_relief_beijing", "dumu_nandu", "dongnan_tietong", "bishan_jianshou", "xinhuo_guming",
                           "bishangliangshan", "dongnanhubao", "dumunanzhj"})
      reachable << QString::fromLatin1(id);
    // Adds all route values, also those that name no ending. The surplus does no harm, because the
    // loop below only asks whether each ending is in the set.
    reachable += f.route_values;
    QStringList problems;
    for (auto it = data.endings.constBegin(); it != data.endings.constEnd(); ++it)
      if (!reachable.contains(it.key().toString()))
        problems << QStringLiteral("endings.%1: no choice, rule or route leads to it").arg(it.key().toString());
    CONTENT_EXPECT_NONE("endings no run can reach", problems);
  }

  // Each kind of record has its own list of fields that must hold text. When a screen starts to
  // show another field, add it to the matching call.
  void shown_texts_are_not_empty() {
    const GameData& data = GameData::instance();
    QStringList problems;
    // Reports one line per empty field. A missing field, or a whole missing record such as a
    // visitor without an encounter, reads as empty text and is reported in the same way.
    auto need = [&](const QString& place, const QCborValue& rec_, std::initializer_list<const char*> keys) {
      for (const char* k : keys)
        if (rec::str(rec_, QString::fromLatin1(k)).trimmed().isEmpty())
          problems << QStringLiteral("%1: %2 is empty").arg(place, QString::fromLatin1(k));
    };
    for (const EventRef& ev : story_events()) need(ev.place(), ev.event, {"title", "narrative"});
    for (const ChoiceRef& c : all_choices()) need(c.place, c.choice, {"title"});
    for (const QCborMap* table : {&data.endings, &data.bad_endings})
      for (auto it = table->constBegin(); it != table->constEnd(); ++it)
        need((table == &data.endings ? u"endings."_qs : u"bad_endings."_qs) + it.key().toString(), it.value(),
             {"title", "narrative", "emotion"});
    for (auto it = data.ITEM_DEFS.constBegin(); it != data.ITEM_DEFS.constEnd(); ++it)
      need(u"item_defs."_qs + it.key().toString(), it.value(), {"name", "desc", "icon"});
    // Holds pointers to the arrays in GameData, so no card list is copied; the label is the table
    // name used in the messages.
    const QList<QPair<QString, const QCborArray*>> actions = {
        {u"governance_cards"_qs, &data.GOVERNANCE_CARDS}, {u"trade_cards"_qs, &data.TRADE_CARDS},
        {u"home_actions"_qs, &data.HOME_ACTIONS}, {u"field_actions"_qs, &data.FIELD_ACTIONS}};
    // The message gives the index as well as the id, since the id is one of the fields that may be
    // empty.
    for (const auto& [table, list] : actions)
      for (qsizetype i = 0; i < list->size(); ++i)
        need(QStringLiteral("%1[%2] %3").arg(table).arg(i).arg(rec::str(list->at(i), kId)), list->at(i), {"id", "title", "desc", "comment"});
    // A rumor card has separate comments for success and failure where the cards above have a
    // single one.
    for (qsizetype i = 0; i < data.RUMOR_CARDS.size(); ++i)
      need(QStringLiteral("rumor_cards[%1] %2").arg(i).arg(rec::str(data.RUMOR_CARDS.at(i), kId)), data.RUMOR_CARDS.at(i),
           {"id", "title", "desc", "successComment", "failComment"});
    for (qsizetype i = 0; i < data.COURT_CASES.size(); ++i)
      need(QStringLiteral("court_cases[%1] %2").arg(i).arg(rec::str(data.COURT_CASES.at(i), kId)), data.COURT_CASES.at(i),
           {"id", "title", "narrative"});
    for (qsizetype i = 0; i < data.VISITORS.size(); ++i) {
      const QString place = QStringLiteral("visitors[%1] %2").arg(i).arg(rec::str(data.VISITORS.at(i), kId));
      need(place, data.VISITORS.at(i), {"id", "title", "desc"});
      need(place + u" encounter"_qs, rec::map(data.VISITORS.at(i), u"encounter"_qs), {"narrative"});
    }
    for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
      const QString place = QStringLiteral("chain_cases[%1] %2").arg(i).arg(rec::str(data.CHAIN_CASES.at(i), kId));
      need(place, data.CHAIN_CASES.at(i), {"id", "title"});
      const QCborArray steps = rec::list(data.CHAIN_CASES.at(i), u"events"_qs);
      // Steps have no id, so the index names them. A chain case without events passes through here
      // without a message.
      for (qsizetype s = 0; s < steps.size(); ++s)
        need(QStringLiteral("%1 step %2").arg(place).arg(s), steps.at(s), {"narrative"});
    }
    for (auto it = data.DYNAMIC_EVENTS.constBegin(); it != data.DYNAMIC_EVENTS.constEnd(); ++it)
      need(u"dynamic_events."_qs + it.key().toString(), it.value(), {"title", "narrative", "cardSummary"});
    // An origin without fixed_traits adds nothing; only hanmen must have some, which the label
    // test checks.
    for (auto it = data.characters.constBegin(); it != data.characters.constEnd(); ++it)
      for (const QCborValue& t : rec::list(it.value(), u"fixed_traits"_qs))
        need(QStringLiteral("characters.%1 fixed_traits").arg(it.key().toString()), t, {"name", "desc"});
    for (auto it = data.ACT_CONFIG.constBegin(); it != data.ACT_CONFIG.constEnd(); ++it)
      need(u"act_config."_qs + it.key().toString(), it.value(), {"title", "sub"});
    for (auto it = data.ACT_TRANSITIONS.constBegin(); it != data.ACT_TRANSITIONS.constEnd(); ++it) {
      const QString place = u"act_transitions."_qs + it.key().toString();
      need(place, it.value(), {"narrative", "fallback_narrative"});
      const QCborMap reward = rec::map(it.value(), u"high_minwang"_qs);
      // The reward block is optional, but once it holds anything its item and both texts are
      // required.
      if (!reward.isEmpty()) need(place + u".high_minwang"_qs, reward, {"reward_item", "narrative", "fallback_narrative"});
    }
    CONTENT_EXPECT_NONE("texts the screen shows that are empty", problems);
  }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestContentNamedIds)
#include "test_content_named_ids.moc"
