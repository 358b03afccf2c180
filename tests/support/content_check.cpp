/*
 * Flattens the loaded bundle into lists of events and choices, each with a place name that a
 * failure message can show. load_bundle has to succeed first, because the collectors read the
 * shared GameData catalogue as it stands when they are called. story_events gathers the story
 * lists, and all_choices starts from those events before it walks the dynamic events, court cases,
 * chain cases and visitors. Branch keys are described by a table that branch_key_index interprets,
 * and format turns the collected problems into one message.
 */
#include "content_check.h"

#include <QFileInfo>

#include "core/game_data.h"
#include "core/records/rec.h"
#include "test_support.h"

namespace content_check {

namespace {

const QString kChoices = QStringLiteral("choices");

// An entry that is not a map becomes an empty choice and is still listed, so later entries keep
// their real positions. An empty array adds nothing.
void add_choices(QList<ChoiceRef>& out, const QString& place, const QCborArray& choices, const QString& kind) {
  for (qsizetype i = 0; i < choices.size(); ++i) {
    const QCborMap ch = choices.at(i).toMap();
    out << ChoiceRef{QStringLiteral("%1 choice %2").arg(place, choice_label(ch, int(i))), ch, kind};
  }
}

}  // namespace

// A variable that is set but empty counts as unset and gives the real bundle.
QString bundle_path() {
  const QString env = qEnvironmentVariable("HUANTU_CONTENT_CHECK_BUNDLE");
  return env.isEmpty() ? test_support::real_bundle_path() : env;
}

bool load_bundle() {
  const QString path = bundle_path();
  // A missing file returns false before the catalogue is touched.
  if (!QFileInfo::exists(path)) return false;
  return GameData::instance().load(path);
}

QString EventRef::place() const {
  const QString id = rec::str(event, QStringLiteral("id"));
  // A negative index marks an event that is not in a list, so its place has no brackets:
  // "rush_event" and the id. Index 4 in a list gives "[4]" after the list name.
  if (index < 0) return QStringLiteral("%1 %2").arg(list, id);
  return QStringLiteral("%1[%2] %3").arg(list).arg(index).arg(id);
}

QList<EventRef> story_events() {
  const GameData& data = GameData::instance();
  QList<EventRef> out;
  for (qsizetype i = 0; i < data.events.size(); ++i)
    out << EventRef{QStringLiteral("events"), {}, int(i), data.events.at(i).toMap()};
  // Positions start again at 0 in each branch, so an index only identifies an event together with
  // its branch name.
  for (auto it = data.branch_events.constBegin(); it != data.branch_events.constEnd(); ++it) {
    const QString name = it.key().toString();
    const QCborArray list = it.value().toArray();
    for (qsizetype i = 0; i < list.size(); ++i)
      out << EventRef{QStringLiteral("branch_events.") + name, name, int(i), list.at(i).toMap()};
  }
  for (qsizetype i = 0; i < data.prison_events.size(); ++i)
    out << EventRef{QStringLiteral("prison_events"), {}, int(i), data.prison_events.at(i).toMap()};
  for (qsizetype i = 0; i < data.wartime_events.size(); ++i)
    out << EventRef{QStringLiteral("wartime_events"), {}, int(i), data.wartime_events.at(i).toMap()};
  // A single record, not a list; an empty map means the bundle has none.
  if (!data.rush_event.isEmpty()) out << EventRef{QStringLiteral("rush_event"), {}, -1, data.rush_event};
  return out;
}

QList<ChoiceRef> choices_of(const EventRef& ev) {
  QList<ChoiceRef> out;
  add_choices(out, ev.place(), rec::list(ev.event, kChoices), QStringLiteral("story"));
  return out;
}

QList<ChoiceRef> all_choices() {
  const GameData& data = GameData::instance();
  QList<ChoiceRef> out;
  for (const EventRef& ev : story_events()) out << choices_of(ev);
  for (auto it = data.DYNAMIC_EVENTS.constBegin(); it != data.DYNAMIC_EVENTS.constEnd(); ++it) {
    const QString place = QStringLiteral("dynamic_events.") + it.key().toString();
    const QCborMap tpl = it.value().toMap();
    // Plain choices keep the bare place, while the other two lists add their key to it, so equal
    // labels in two lists of one template can still be told apart.
    for (const QString& key : {QStringLiteral("choices"), QStringLiteral("choices_suppressed"),
                              QStringLiteral("choices_unsuppressed")})
      add_choices(out, key == kChoices ? place : place + QStringLiteral(".") + key, rec::list(tpl, key),
                  QStringLiteral("dynamic"));
    // Each of these keys holds one choice map, not an array. The key itself completes the place,
    // so no label or number is added, and an empty map is skipped.
    for (const QString& key : {QStringLiteral("choice_recruit"), QStringLiteral("choice_flee"),
                              QStringLiteral("choice_scholar")}) {
      const QCborMap ch = rec::map(tpl, key);
      if (!ch.isEmpty()) out << ChoiceRef{place + QStringLiteral(".") + key, ch, QStringLiteral("dynamic")};
    }
  }
  for (qsizetype i = 0; i < data.COURT_CASES.size(); ++i) {
    const QCborMap c = data.COURT_CASES.at(i).toMap();
    add_choices(out, QStringLiteral("court_cases[%1] %2").arg(i).arg(rec::str(c, QStringLiteral("id"))),
                rec::list(c, kChoices), QStringLiteral("court"));
  }
  for (qsizetype i = 0; i < data.CHAIN_CASES.size(); ++i) {
    const QCborMap c = data.CHAIN_CASES.at(i).toMap();
    const QCborArray steps = rec::list(c, QStringLiteral("events"));
    // Steps are counted from 0 within their case, and the choices of a step are labelled
    // separately from those of the next.
    for (qsizetype s = 0; s < steps.size(); ++s)
      add_choices(out,
                  QStringLiteral("chain_cases[%1] %2 step %3").arg(i).arg(rec::str(c, QStringLiteral("id"))).arg(s),
                  rec::list(steps.at(s), kChoices), QStringLiteral("chain"));
  }
  // A visitor's choices sit one level deeper than a court case's, inside its encounter map.
  for (qsizetype i = 0; i < data.VISITORS.size(); ++i) {
    const QCborMap v = data.VISITORS.at(i).toMap();
    add_choices(out, QStringLiteral("visitors[%1] %2").arg(i).arg(rec::str(v, QStringLiteral("id"))),
                rec::list(rec::map(v, QStringLiteral("encounter")), kChoices), QStringLiteral("visitor"));
  }
  return out;
}

QString choice_label(const QCborMap& choice, int index) {
  const QString title = rec::str(choice, QStringLiteral("title"));
  const qsizetype open = title.indexOf(u'【');
  const qsizetype close = title.indexOf(u'】');
  // The + 1 keeps the closing bracket: with 【 at 0 and 】 at 3, four characters are taken. If
  // either is missing or the first 】 comes before the first 【, the title's first 12 characters
  // serve instead.
  if (open >= 0 && close > open) return title.mid(open, close - open + 1);
  if (!title.isEmpty()) return title.left(12);
  return QStringLiteral("#%1").arg(index);
}

QSet<QString> item_ids() {
  QSet<QString> out;
  for (auto it = GameData::instance().ITEM_DEFS.constBegin(); it != GameData::instance().ITEM_DEFS.constEnd(); ++it)
    out << it.key().toString();
  return out;
}

QSet<QString> ending_ids() {
  QSet<QString> out;
  for (auto it = GameData::instance().endings.constBegin(); it != GameData::instance().endings.constEnd(); ++it)
    out << it.key().toString();
  return out;
}

// The ids come from a field of each event, not from map keys as in the two sets above, so events
// that share an id collapse into one entry.
QSet<QString> main_line_ids() {
  QSet<QString> out;
  for (const QCborValue& e : GameData::instance().events) out << rec::str(e, QStringLiteral("id"));
  return out;
}

const QList<BranchKey>& branch_keys() {
  // A lost or won roll puts these keys in place of the plain ones; the index
  // key that comes with them follows the same substitution.
  static const QList<BranchKey> keys = {
      {"enterBranch", "enterBranchIndex", nullptr, false},
      {"failBranch", "enterBranchIndex", nullptr, false},
      {"diceWinBranch", "enterBranchIndex", nullptr, false},
      {"repeatFailBranch", "repeatFailBranchIndex", "enterBranchIndex", false},
      {"queueBranch", "queueBranchIndex", nullptr, true},
      {"failQueueBranch", "failQueueBranchIndex", nullptr, true},
      {"diceWinQueueBranch", "diceWinQueueBranchIndex", "queueBranchIndex", true},
      {"repeatFailQueueBranch", "repeatFailQueueBranchIndex", "queueBranchIndex", true},
  };
  return keys;
}

// For repeatFailBranch, a missing repeatFailBranchIndex with enterBranchIndex 3 gives 3; with both
// missing the result is 1.
int branch_key_index(const QCborMap& choice, const BranchKey& key) {
  const QString index = QString::fromLatin1(key.index);
  QCborValue v = choice.value(index);
  // Only a missing or null index turns to the fallback. A present value of the wrong type, such as
  // text, skips it and ends at the default below.
  if ((v.isUndefined() || v.isNull()) && key.fallback) v = choice.value(QString::fromLatin1(key.fallback));
  // A value that is not a number takes the default: 1 for an entered branch, 0 for a queued event.
  if (!rec::is_number(v)) return key.queue ? 0 : 1;
  return rec::clamp_int(rec::to_integer(v));
}

const QStringList& blocking_keys() {
  static const QStringList keys = {QStringLiteral("private_silver"), QStringLiteral("yinliang"),
                                   QStringLiteral("liangshi"), QStringLiteral("bingyong"),
                                   QStringLiteral("action_points")};
  return keys;
}

// Repeated problems are listed once, in order of first appearance, and the count is taken after
// that: a, b, a gives 2. The search is linear per problem, which suits short lists.
QString format(const QString& what, const QStringList& problems) {
  QStringList unique;
  for (const QString& p : problems)
    if (!unique.contains(p)) unique << p;
  return QStringLiteral("%1 (%2, bundle %3):\n  %4")
      .arg(what)
      .arg(unique.size())
      .arg(bundle_path(), unique.join(QStringLiteral("\n  ")));
}

}  // namespace content_check
