// The content's references resolve: branches and their indexes, items, endings,
// the month schedule, act rewards, chains and their outcomes, upgrade targets,
// effect keys, and every requirement expression is read the way it is written.
// Each test lists every offending place at once.

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "requirement_forms.h"

#include "content_check.h"
#include "core/game_data.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"

using namespace content_check;

namespace {

const QString kId = QStringLiteral("id");

// Returns the given capture group of each match, in text order and with repeats kept. With group 1
// as the default, a pattern passed here must put the wanted name in its first capturing group and
// write its other groups as (?:...). No match gives an empty list, so callers loop over the result
// without a check.
QStringList regex_all(const QString& text, const QString& pattern, int group = 1) {
  QStringList out;
  const QRegularExpression re(pattern);
  for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured(group);
  return out;
}

// Every requireFn of the bundle with its place.
QList<QPair<QString, QString>> all_require_fns() {
  // Choices whose requireFn is absent or only whitespace are left out, so the callers that scan
  // expressions with patterns see only text that says something. The place travels with the
  // expression because it is what a problem line reports.
  QList<QPair<QString, QString>> out;
  for (const ChoiceRef& c : all_choices()) {
    const QString fn = rec::str(c.choice, QStringLiteral("requireFn"));
    if (!fn.trimmed().isEmpty()) out << qMakePair(c.place, fn);
  }
  return out;
}

// Keys an effect may name: stats, attitudes, private silver and what a city holds.
QSet<QString> effect_targets() {
  // The result is the union of several key tables, and both the effect checks and the requirement
  // checks use it. A key added here therefore becomes acceptable in requirements and in effects at
  // once.
  const GameData& data = GameData::instance();
  QSet<QString> keys;
  for (const QString& k : data.STAT_KEYS) keys << k;
  for (const QString& k : data.ATT_KEYS) keys << k;
  for (const QString& k : data.CITY_STAT_KEYS) keys << k;
  for (const char* k : {"private_silver", "yinliang", "liangshi", "renkou_val", "liumin", "bingyong", "zhengji"})
    keys << QString::fromLatin1(k);
  // The default keys of each act's city are merged without regard to the act. A key that exists in
  // one act's city is accepted for content of another act too, so this set proves that a key
  // exists somewhere, not that it exists in the act at hand.
  for (auto c = data.CITY_BY_ACT.constBegin(); c != data.CITY_BY_ACT.constEnd(); ++c) {
    const QCborMap defaults = rec::map(c.value(), QStringLiteral("defaults"));
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) keys << it.key().toString();
  }
  return keys;
}

// chain id -> outcomes its visitors can record; chain id -> highest chapter.
struct Chains {
  // Holds an entry for each chain id found on a visitor, even when no choice records an outcome.
  // The tests rely on this: contains(id) answers whether the chain exists, and the set behind it
  // answers whether an outcome can occur.
  QHash<QString, QSet<QString>> outcomes;
  QHash<QString, int> chapters;
};
Chains chains() {
  Chains out;
  for (const QCborValue& v : GameData::instance().VISITORS) {
    const QString id = rec::str(v, QStringLiteral("chainId"));
    if (id.isEmpty()) continue;
    // A chain is spread over several visitors, so the highest chapter is gathered by a running
    // maximum. Visitors with chapters 1, 3 and 2 leave 3, whatever their order, and a visitor
    // without chainChapter counts as chapter 1.
    out.chapters[id] = std::max(out.chapters.value(id), int(rec::integer(v, QStringLiteral("chainChapter"), 1)));
    // Indexing with [] creates the empty set on first sight of the chain, before any outcome is
    // found. Inserting only when an outcome turns up would make chains without recorded outcomes
    // look unknown to the tests.
    QSet<QString>& outcomes = out.outcomes[id];
    for (const QCborValue& ch : rec::list(rec::map(v, QStringLiteral("encounter")), QStringLiteral("choices"))) {
      const QString o = rec::str(ch, QStringLiteral("chainOutcome"));
      if (!o.isEmpty()) outcomes << o;
    }
  }
  return out;
}

}  // namespace

// Each private slot is one independent test: it gathers its findings in a local list and hands
// that list to CONTENT_EXPECT_NONE as its last step. Nothing is kept in the class between slots;
// they share only the GameData singleton, which they read and do not change, so their order does
// not matter once initTestCase has loaded the bundle.
class TestContentRefs : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test runs this slot before the others and skips them when it fails, so no test works on an
  // unloaded bundle. Test mode is switched on before loading so that standard writable paths point
  // to test locations instead of the user's own.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(load_bundle(), qPrintable(QStringLiteral("cannot load ") + bundle_path()));
  }

  // Walks the branch keys of each choice and remembers whether an entering key or a queueing key
  // was present. Those two flags then expose index fields that have no branch beside them. The
  // second half applies a similar test to the steps of CHAIN_CASES, where the reference is a bare
  // step number.
  void branch_references_resolve() {
    const GameData& data = GameData::instance();
    QStringList problems;
    for (const ChoiceRef& c : all_choices()) {
      bool any_enter = false;
      bool any_queue = false;
      for (const BranchKey& key : branch_keys()) {
        const QString name = QString::fromLatin1(key.branch);
        // Presence is tested apart from the value, because an absent key is normal while a present
        // but empty one may be a mistake. The flag on the next line is set before the value is
        // examined, so a choice with an empty or unknown branch is not also reported for an index
        // without a branch.
        if (!c.choice.contains(name)) continue;
        (key.queue ? any_queue : any_enter) = true;
        const QString branch = rec::str(c.choice, name);
        if (branch.isEmpty()) {
          // An empty queue branch queues nothing on purpose; an empty entered branch strands the cursor.
          if (!key.queue) problems << QStringLiteral("%1: %2 is empty").arg(c.place, name);
          continue;
        }
        // The name has to be known before the size of the branch means anything, so an unknown
        // name is reported once and the index check is skipped.
        if (!data.branch_events.contains(branch)) {
          problems << QStringLiteral("%1: %2 names no branch \"%3\"").arg(c.place, name, branch);
          continue;
        }
        const int index = branch_key_index(c.choice, key);
        const int size = int(data.branch(branch).size());
        // Valid indexes run from 0 to size - 1: with a branch of 3 events, 2 passes and 3 is
        // reported. An empty branch has no valid index, so any reference to it is reported.
        if (index < 0 || index >= size)
          problems << QStringLiteral("%1: %2 \"%3\" index %4 is outside the branch (%5 events)")
                          .arg(c.place, name, branch)
                          .arg(index)
                          .arg(size);
      }
      if (!any_enter && (c.choice.contains(QStringLiteral("enterBranchIndex")) ||
                         c.choice.contains(QStringLiteral("repeatFailBranchIndex"))))
        problems << QStringLiteral("%1: a branch index without a branch to enter").arg(c.place);
      if (!any_queue && c.choice.contains(QStringLiteral("queueBranchIndex")))
        problems << QStringLiteral("%1: queueBranchIndex without queueBranch").arg(c.place);
    }
    // Chain steps name the next step by index; the step count itself ends the chain.
    for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
      const QCborMap chain = data.CHAIN_CASES.at(i).toMap();
      const QCborArray steps = rec::list(chain, QStringLiteral("events"));
      // Collects the step numbers that the choices of this chain name, for the search below for
      // steps that nothing leads to.
      QSet<qint64> named;
      for (qsizetype s = 0; s < steps.size(); ++s) {
        const QCborArray choices = rec::list(steps.at(s), QStringLiteral("choices"));
        for (qsizetype k = 0; k < choices.size(); ++k) {
          const QCborValue next = choices.at(k).toMap().value(QStringLiteral("nextEvent"));
          // A choice without nextEvent, or with an explicit null, names no step and is not judged
          // here. Converting it to a number first would blur the difference between no value and
          // step 0.
          if (next.isUndefined() || next.isNull()) continue;
          const qint64 n = rec::to_integer(next);
          named << n;
          // The upper bound is inclusive, unlike the branch index above, because the step count is
          // the end marker. In a chain of 3 steps, 0 to 2 name steps, 3 ends the chain and 4 is
          // reported.
          if (n < 0 || n > steps.size())
            problems << QStringLiteral("chain_cases[%1] %2 step %3 choice %4: nextEvent %5 is outside the chain (%6 steps)")
                            .arg(i)
                            .arg(rec::str(chain, kId))
                            .arg(s)
                            .arg(choice_label(choices.at(k).toMap(), int(k)))
                            .arg(n)
                            .arg(steps.size());
        }
      }
      // Starts at 1 because step 0 needs no choice leading to it. This asks only whether some
      // choice names the step, not whether a path from step 0 gets there: two steps that name just
      // each other both pass.
      for (qsizetype s = 1; s < steps.size(); ++s)
        if (!named.contains(s))
          problems << QStringLiteral("chain_cases[%1] %2 step %3: no choice leads to it").arg(i).arg(rec::str(chain, kId)).arg(s);
    }
    CONTENT_EXPECT_NONE("branch, queue and chain-step references that lead nowhere", problems);
  }

  void item_references_resolve() {
    const GameData& data = GameData::instance();
    const QSet<QString> items = item_ids();
    QStringList problems;
    // Shared by the direct grants, the act rewards and the expressions. It captures the item set
    // and the problem list by reference, so it is usable only inside this test.
    auto need = [&](const QString& place, const QString& what, const QString& id) {
      if (!items.contains(id)) problems << QStringLiteral("%1: %2 \"%3\" is not in item_defs").arg(place, what, id);
    };
    for (const ChoiceRef& c : all_choices()) {
      if (c.choice.contains(QStringLiteral("grantItem")))
        need(c.place, QStringLiteral("grantItem"), rec::str(c.choice, QStringLiteral("grantItem")));
      for (const QString& id : rec::str_list(c.choice, QStringLiteral("grantItems"))) need(c.place, QStringLiteral("grantItems"), id);
    }
    for (auto it = data.ACT_TRANSITIONS.constBegin(); it != data.ACT_TRANSITIONS.constEnd(); ++it) {
      const QCborMap reward = rec::map(it.value(), QStringLiteral("high_minwang"));
      if (reward.contains(QStringLiteral("reward_item")))
        need(QStringLiteral("act_transitions.%1.high_minwang").arg(it.key().toString()), QStringLiteral("reward_item"),
             rec::str(reward, QStringLiteral("reward_item")));
    }
    for (const auto& [place, fn] : all_require_fns()) {
      // Reads both spellings of an ownership test, hasItem('x') and G.items.includes("x"), and
      // takes the quoted id. An argument that is not a quoted literal does not match and is not
      // checked.
      for (const QString& id : regex_all(fn, QStringLiteral("(?:hasItem|G\\.items\\.includes)\\(\\s*['\"]([^'\"]*)['\"]\\s*\\)")))
        need(place, QStringLiteral("requireFn item"), id);
      // Works in two passes, since one capture group cannot return a list of varying length. From
      // ['a','b'].filter(...) the first pattern takes the text between the brackets, 'a','b', and
      // the second takes a and b out of it.
      for (const QString& list : regex_all(fn, QStringLiteral("\\[([^\\]]*)\\]\\s*\\.filter")))
        for (const QString& id : regex_all(list, QStringLiteral("['\"]([^'\"]+)['\"]"))) need(place, QStringLiteral("requireFn item"), id);
      // A prefix is not an id, so it cannot go through the lookup above. It passes as soon as one
      // defined item begins with it, and is reported when none does.
      for (const QString& prefix : regex_all(fn, QStringLiteral("startsWith\\(\\s*['\"]([^'\"]*)['\"]\\s*\\)"))) {
        bool any = false;
        for (const QString& id : items) any = any || id.startsWith(prefix);
        if (!any) problems << QStringLiteral("%1: no item id starts with \"%2\"").arg(place, prefix);
      }
    }
    CONTENT_EXPECT_NONE("items named but not defined", problems);
  }

  void ending_references_resolve() {
    const QSet<QString> endings = ending_ids();
    QStringList problems;
    for (const ChoiceRef& c : all_choices()) {
      // A choice can carry either key or both, and each one present is looked up by itself, so a
      // choice with two unknown endings gives two problem lines.
      for (const QString& key : {QStringLiteral("endingKey"), QStringLiteral("triggerEnding")}) {
        if (!c.choice.contains(key)) continue;
        const QString id = rec::str(c.choice, key);
        // The screen looks the key up in `endings` only; anything else plays on as if nothing happened.
        if (!endings.contains(id)) problems << QStringLiteral("%1: %2 \"%3\" is not in endings").arg(c.place, key, id);
      }
    }
    CONTENT_EXPECT_NONE("ending keys without an ending", problems);
  }

  void the_schedule_names_main_line_events_at_their_dates() {
    const GameData& data = GameData::instance();
    // Indexes the main-line events by id so that each schedule entry can be compared with the
    // event's own date. If two events share an id, the later one replaces the earlier and is the
    // one compared.
    QHash<QString, QCborMap> by_id;
    for (const QCborValue& e : data.events) by_id.insert(rec::str(e, kId), e.toMap());
    QStringList problems;
    QHash<QString, QString> seen;
    for (auto it = data.SPECIAL_EVENT_SCHEDULE.constBegin(); it != data.SPECIAL_EVENT_SCHEDULE.constEnd(); ++it) {
      const QString key = it.key().toString();
      const QString id = it.value().toString();
      const QString place = QStringLiteral("special_event_schedule \"%1\"").arg(key);
      // Neither number may start with a zero, so each date has a single spelling: "3-12" matches
      // and "03-12" does not. The pattern does not limit the month, which is why "3-13" matches
      // here and is turned away by the comparison with 12 below.
      static const QRegularExpression form(QStringLiteral("^([1-9]\\d*)-([1-9]\\d*)$"));
      const QRegularExpressionMatch m = form.match(key);
      if (!m.hasMatch() || m.captured(2).toInt() > 12) {
        problems << place + QStringLiteral(": the key is not an era year and a month 1 to 12 joined by \"-\"");
        continue;
      }
      if (!by_id.contains(id)) {
        problems << QStringLiteral("%1: \"%2\" is not a main-line event").arg(place, id);
        continue;
      }
      // Remembers the key under which each event id was last scheduled. An id used three times
      // gives two reports, each naming the entry just before it. Entries with a malformed key or
      // an unknown event have already been skipped and do not count.
      if (seen.contains(id)) problems << QStringLiteral("%1: \"%2\" is scheduled twice (also %3)").arg(place, id, seen.value(id));
      seen.insert(id, key);
      // The date is held both in the schedule key and in the event, and the two must agree.
      // Missing fields are reported separately, because the comparison would otherwise describe a
      // default value as if it were the event's date.
      const QCborMap ev = by_id.value(id);
      if (!ev.contains(QStringLiteral("year")) || !ev.contains(QStringLiteral("month")))
        problems << QStringLiteral("%1: event %2 has no year or month").arg(place, id);
      else if (rec::integer(ev, QStringLiteral("year")) != m.captured(1).toInt() ||
               rec::integer(ev, QStringLiteral("month")) != m.captured(2).toInt())
        problems << QStringLiteral("%1: event %2 is dated %3-%4").arg(place, id)
                        .arg(rec::integer(ev, QStringLiteral("year")))
                        .arg(rec::integer(ev, QStringLiteral("month")));
    }
    CONTENT_EXPECT_NONE("schedule entries that do not fit", problems);
  }

  void chains_and_outcomes_resolve() {
    const GameData& data = GameData::instance();
    // Gathered from all visitors before any is checked, since a visitor may require a chain whose
    // visitors stand later in the table.
    const Chains known = chains();
    QStringList problems;
    for (qsizetype i = 0; i < data.VISITORS.size(); ++i) {
      const QCborMap v = data.VISITORS.at(i).toMap();
      const QString place = QStringLiteral("visitors[%1] %2").arg(i).arg(rec::str(v, kId));
      const QString own = rec::str(v, QStringLiteral("chainId"));
      const QCborArray choices = rec::list(rec::map(v, QStringLiteral("encounter")), QStringLiteral("choices"));
      for (qsizetype k = 0; k < choices.size(); ++k)
        if (own.isEmpty() && choices.at(k).toMap().contains(QStringLiteral("chainOutcome")))
          problems << QStringLiteral("%1 choice %2: chainOutcome on a visitor without chainId").arg(place, choice_label(choices.at(k).toMap(), int(k)));
      const QCborMap req = rec::map(v, QStringLiteral("requireChain"));
      if (req.isEmpty()) continue;
      const QString chain = rec::str(req, kId);
      // An unknown chain ends the check of this visitor, because its outcomes and chapters would
      // all fail too and bury the one real cause.
      if (!known.outcomes.contains(chain)) {
        problems << QStringLiteral("%1: requireChain names no chain \"%2\"").arg(place, chain);
        continue;
      }
      // Three fields name outcomes in different shapes. Two are flat lists, while
      // historyNotEqualsAny is a list of lists and is flattened by the loop below. They are
      // checked alike, because even an outcome that must not have happened has to be one that can
      // be recorded.
      QStringList outcomes = rec::str_list(req, QStringLiteral("notOutcomes")) + rec::str_list(req, QStringLiteral("historyEquals"));
      for (const QCborValue& h : rec::list(req, QStringLiteral("historyNotEqualsAny"))) outcomes << rec::to_string_list(h.toArray());
      for (const QString& o : outcomes)
        if (!known.outcomes.value(chain).contains(o))
          problems << QStringLiteral("%1: requireChain outcome \"%2\" is never recorded for %3").arg(place, o, chain);
      const qint64 chapter = rec::integer(req, QStringLiteral("requiredChapter"));
      if (chapter > known.chapters.value(chain))
        problems << QStringLiteral("%1: requiredChapter %2 but %3 has %4 chapters").arg(place).arg(chapter).arg(chain).arg(known.chapters.value(chain));
    }
    // Group 1 is the chain, 2 the field, 3 the operator and 4 the value without its quotes. The
    // part after the chain name is optional: G.historicalChains.abc.chapter >= 2 gives abc,
    // chapter, >= and 2, while a field without a comparison leaves groups 2 to 4 empty, so only
    // the chain name is checked.
    static const QRegularExpression chain_ref(QStringLiteral("G\\.historicalChains\\.(\\w+)(?:\\.(\\w+)\\s*(===|!==|>=|<=|>|<|==)\\s*['\"]?([\\w]+)['\"]?)?"));
    for (const auto& [place, fn] : all_require_fns()) {
      for (auto it = chain_ref.globalMatch(fn); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString chain = m.captured(1);
        if (!known.outcomes.contains(chain)) {
          problems << QStringLiteral("%1: no chain \"%2\"").arg(place, chain);
          continue;
        }
        const QString field = m.captured(2);
        // The operator plays no part here: an outcome compared with !== must be recordable just as
        // one compared with ===. For chapter, a value above the chain's highest is reported, such
        // as 4 when the chain stops at 3. The field actMet is accepted without a look at its
        // value.
        if (field == QLatin1String("outcome") && !known.outcomes.value(chain).contains(m.captured(4)))
          problems << QStringLiteral("%1: outcome \"%2\" is never recorded for %3").arg(place, m.captured(4), chain);
        else if (field == QLatin1String("chapter") && m.captured(4).toInt() > known.chapters.value(chain))
          problems << QStringLiteral("%1: chapter %2 but %3 has %4 chapters").arg(place, m.captured(4), chain).arg(known.chapters.value(chain));
        else if (!field.isEmpty() && field != QLatin1String("outcome") && field != QLatin1String("chapter") &&
                 field != QLatin1String("actMet"))
          problems << QStringLiteral("%1: a chain record has no field \"%2\"").arg(place, field);
      }
    }
    CONTENT_EXPECT_NONE("chains and outcomes that are never recorded", problems);
  }

  void requirement_expressions_are_read_as_written() {
    const GameData& data = GameData::instance();
    // Filled in a full pass of its own before any expression is judged, because a choice may ask
    // for a route that is set by a choice further on in the list.
    QSet<QString> route_values;
    for (const ChoiceRef& c : all_choices())
      if (c.choice.contains(QStringLiteral("branchChoice"))) route_values << rec::str(c.choice, QStringLiteral("branchChoice"));
    QSet<QString> value_keys = effect_targets();
    QStringList problems;
    auto key_known = [&](const QString& place, const QString& key, const QString& what) {
      if (!value_keys.contains(key)) problems << QStringLiteral("%1: %2 \"%3\" is no stat, attitude or city key").arg(place, what, key);
    };
    for (const ChoiceRef& c : all_choices()) {
      const QString fn = rec::str(c.choice, QStringLiteral("requireFn"));
      const QCborMap req = RequirementRules::_choice_requirement_map(c.choice);
      if (!req.isEmpty()) key_known(c.place, rec::str(req, QStringLiteral("stat")), QStringLiteral("require"));
      const QCborMap city = rec::map(c.choice, QStringLiteral("requireCity"));
      if (!city.isEmpty()) key_known(c.place, rec::str(city, QStringLiteral("stat")), QStringLiteral("requireCity"));
      if (fn.trimmed().isEmpty()) continue;
      // The keys of the map were already checked above. The expression is then skipped, because
      // the map decides alone and further complaints about text that has no effect would only
      // distract.
      if (!req.isEmpty()) {
        problems << QStringLiteral("%1: has both a requirement map and requireFn; the map decides alone").arg(c.place);
        continue;
      }
      for (const QString& piece : requirement_forms::unreadable_require_fn_pieces(fn))
        problems << QStringLiteral("%1: \"%2\" is not read as written (in \"%3\")").arg(c.place, piece, fn);
      // Only the captured key is looked up, not which of the three groups it was read from. An
      // attitude key written after G.stats passes this check, since value_keys is one merged set.
      for (const QString& k : regex_all(fn, QStringLiteral("G\\.(?:stats|attitudes|city)\\.(\\w+)")))
        key_known(c.place, k, QStringLiteral("requireFn key"));
      for (const QString& k : regex_all(fn, QStringLiteral("(?:stat|att)\\(\\s*['\"](\\w+)['\"]\\s*\\)"))) key_known(c.place, k, QStringLiteral("requireFn key"));
      // The operator part matches ==, ===, != and !==, so a route that is excluded must exist just
      // like one that is demanded.
      for (const QString& v : regex_all(fn, QStringLiteral("G\\.lastBranchChoice\\s*[!=]==?\\s*['\"]([^'\"]*)['\"]")))
        if (!route_values.contains(v)) problems << QStringLiteral("%1: no choice sets the route \"%2\"").arg(c.place, v);
    }
    // Needs a loop of its own: the one above moves on early for choices without requireFn, and
    // showIfLastBranchChoice can stand on such a choice.
    for (const ChoiceRef& c : all_choices()) {
      const QString v = rec::str(c.choice, QStringLiteral("showIfLastBranchChoice"));
      if (!v.isEmpty() && !route_values.contains(v)) problems << QStringLiteral("%1: no choice sets the route \"%2\"").arg(c.place, v);
    }
    // Alternative narratives have their own year test: "year==", "year>=" or "year<" and a calendar year.
    static const QRegularExpression year_test(QStringLiteral("^year(==|>=|<)\\d{4}$"));
    for (const EventRef& ev : story_events()) {
      const QCborArray alts = rec::list(ev.event, QStringLiteral("alt_narratives"));
      for (qsizetype i = 0; i < alts.size(); ++i) {
        const QCborMap alt = alts.at(i).toMap();
        if (alt.contains(QStringLiteral("requireFn"))) {
          QString fn = rec::str(alt, QStringLiteral("requireFn"));
          // Spaces are removed before matching, so "year >= 1500" is tested as "year>=1500" and
          // passes, while "year > 1500" fails because a plain > is not among the accepted
          // operators. The report quotes the text as it was written, spaces included.
          fn.remove(u' ');
          if (!year_test.match(fn).hasMatch())
            problems << QStringLiteral("%1 alt_narratives[%2]: requireFn \"%3\" is no year test and never matches")
                            .arg(ev.place()).arg(i).arg(rec::str(alt, QStringLiteral("requireFn")));
        } else if (!alt.contains(QStringLiteral("requireKeju")) && !alt.contains(QStringLiteral("requireChar")) &&
                   !alt.contains(QStringLiteral("requireFailKey"))) {
          problems << QStringLiteral("%1 alt_narratives[%2]: no condition, so it never matches").arg(ev.place()).arg(i);
        }
        // Comparing the two presence flags with != is true when exactly one of the fields is
        // there. Both together or neither passes.
        if (alt.contains(QStringLiteral("requireFailKey")) != alt.contains(QStringLiteral("requireFailCount")))
          problems << QStringLiteral("%1 alt_narratives[%2]: requireFailKey and requireFailCount come together").arg(ev.place()).arg(i);
      }
    }
    Q_UNUSED(data);
    CONTENT_EXPECT_NONE("requirements the game reads otherwise than written", problems);
  }

  void effect_keys_have_targets() {
    const GameData& data = GameData::instance();
    const QSet<QString> targets = effect_targets();
    QStringList problems;
    // The caller puts the name of the map into the place, so one problem line tells which of
    // several effect maps holds the key. An empty map adds nothing, which lets callers pass maps
    // that a record may lack.
    auto check = [&](const QString& place, const QCborMap& effects) {
      for (auto it = effects.constBegin(); it != effects.constEnd(); ++it)
        if (!targets.contains(it.key().toString()))
          problems << QStringLiteral("%1: effect key \"%2\" changes nothing").arg(place, it.key().toString());
    };
    static const QStringList choice_maps = {QStringLiteral("effects"), QStringLiteral("failEffects"),
                                            QStringLiteral("diceWinEffects"), QStringLiteral("repeatFailEffects"),
                                            QStringLiteral("effects_suppressed"), QStringLiteral("effects_unsuppressed")};
    for (const ChoiceRef& c : all_choices())
      for (const QString& key : choice_maps) check(c.place + QStringLiteral(" ") + key, rec::map(c.choice, key));
    // The pointers refer to arrays inside the GameData singleton, so they are valid for the whole
    // test. To have another card table checked, add it here with the name that its problem lines
    // should show.
    const QList<QPair<QString, const QCborArray*>> cards = {
        {QStringLiteral("governance_cards"), &data.GOVERNANCE_CARDS}, {QStringLiteral("trade_cards"), &data.TRADE_CARDS},
        {QStringLiteral("home_actions"), &data.HOME_ACTIONS},         {QStringLiteral("field_actions"), &data.FIELD_ACTIONS},
        {QStringLiteral("rumor_cards"), &data.RUMOR_CARDS}};
    for (const auto& [table, list] : cards) {
      for (qsizetype i = 0; i < list->size(); ++i) {
        const QCborMap card = list->at(i).toMap();
        const QString place = QStringLiteral("%1[%2] %3").arg(table).arg(i).arg(rec::str(card, kId));
        for (const QString& key : {QStringLiteral("effects"), QStringLiteral("attEffects"), QStringLiteral("successEffects")})
          check(place + QStringLiteral(" ") + key, rec::map(card, key));
        // The keys of this map are acts and its values are effect maps, so two things can be
        // wrong. The act must be in ACT_CONFIG, and the effects are checked even when the act is
        // unknown.
        const QCborMap by_act = rec::map(card, QStringLiteral("effectsByAct"));
        for (auto it = by_act.constBegin(); it != by_act.constEnd(); ++it) {
          const QString act = it.key().toString();
          if (!data.ACT_CONFIG.contains(act)) problems << QStringLiteral("%1 effectsByAct: no act \"%2\"").arg(place, act);
          check(QStringLiteral("%1 effectsByAct.%2").arg(place, act), it.value().toMap());
        }
      }
    }
    for (auto it = data.ITEM_DEFS.constBegin(); it != data.ITEM_DEFS.constEnd(); ++it) {
      const QString place = QStringLiteral("item_defs.") + it.key().toString();
      check(place + QStringLiteral(" effects"), rec::map(it.value(), QStringLiteral("effects")));
      // Judged against CITY_STAT_KEYS alone, which is narrower than the target set used for
      // effects: a character stat is a valid key in effects but is reported in cityEffects.
      const QCborMap city = rec::map(it.value(), QStringLiteral("cityEffects"));
      for (auto c = city.constBegin(); c != city.constEnd(); ++c)
        if (!data.CITY_STAT_KEYS.contains(c.key().toString()))
          problems << QStringLiteral("%1 cityEffects: \"%2\" is no city statistic and adds nothing").arg(place, c.key().toString());
    }
    CONTENT_EXPECT_NONE("effect keys without a target", problems);
  }

  void upgrade_options_name_cards() {
    const GameData& data = GameData::instance();
    // Holds the ids of all governance cards before the first upgrade is examined, so an option may
    // point to a card placed later in the table.
    QSet<QString> ids;
    for (const QCborValue& c : data.GOVERNANCE_CARDS) ids << rec::str(c, kId);
    QStringList problems;
    for (qsizetype i = 0; i < data.GOVERNANCE_CARDS.size(); ++i) {
      const QCborMap card = data.GOVERNANCE_CARDS.at(i).toMap();
      if (rec::str(card, QStringLiteral("specialType")) != QLatin1String("card_upgrade")) continue;
      const QString place = QStringLiteral("governance_cards[%1] %2").arg(i).arg(rec::str(card, kId));
      const QCborMap any = rec::map(card, QStringLiteral("requireAnyStat"));
      if (any.isEmpty()) problems << place + QStringLiteral(": no requireAnyStat, so it is never dealt");
      // The loop has nothing to do when the map is empty, so a card without requireAnyStat gets
      // just the one report above. Its upgrade options are still checked after that.
      for (auto it = any.constBegin(); it != any.constEnd(); ++it)
        if (!data.STAT_KEYS.contains(it.key().toString()))
          problems << QStringLiteral("%1: requireAnyStat \"%2\" is no stat").arg(place, it.key().toString());
      const QCborArray options = rec::list(card, QStringLiteral("upgradeOptions"));
      if (options.isEmpty()) problems << place + QStringLiteral(": no upgradeOptions");
      for (const QCborValue& o : options) {
        const QString target = rec::str(o, QStringLiteral("target_id"));
        if (!ids.contains(target)) problems << QStringLiteral("%1: target_id \"%2\" is no governance card").arg(place, target);
        // An option without cost_stat is checked as lizheng, so leaving the field out is allowed
        // as long as lizheng is one of STAT_KEYS.
        const QString stat = rec::str(o, QStringLiteral("cost_stat"), QStringLiteral("lizheng"));
        if (!data.STAT_KEYS.contains(stat)) problems << QStringLiteral("%1: cost_stat \"%2\" is no stat").arg(place, stat);
      }
    }
    CONTENT_EXPECT_NONE("upgrade cards that cannot upgrade", problems);
  }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The .moc include has to
// stay below the class, because Q_OBJECT is used in a source file and the generated code needs the
// full class definition.
QTEST_GUILESS_MAIN(TestContentRefs)
#include "test_content_refs.moc"
