// The story can always go on: no event without choices, no choice-less ending
// event, a prison chain that can be left, an early branch or main line that a
// run cannot fall off, and terminal branches that never stop short.
//
// The walk follows the story cursor over every choice, ignoring requirements
// (a locked choice may open later, so every choice counts): a choice without
// branch keys steps to the next index; `enterBranch` lands on its index;
// `queueBranch` shows the queued event next and then the cursor goes on; a
// roll may be won or lost, each with its own keys; the palace examination
// either queues its keju event or, before the era, goes back to origin 24.
// The examination trigger queues its events while the cursor stands wherever
// the age grew; the walk starts those as queued events whose cursor "returns".

#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <optional>

#include "content_check.h"
#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "core/services/event_service.h"

using namespace content_check;

namespace {

const QStringList kEarly = {QStringLiteral("origin"), QStringLiteral("origin_fail"), QStringLiteral("origin_detour"),
                            QStringLiteral("keju"), QStringLiteral("keju_continue")};
const QStringList kTerminal = {QStringLiteral("zhongchen"), QStringLiteral("bifan"), QStringLiteral("xiaoxiong"),
                               QStringLiteral("xinghuo")};
// The tags the terminal routing reads; the walk tracks only these.
const QStringList kRouteTags = {QStringLiteral("倾巢北上"), QStringLiteral("轻装急进"), QStringLiteral("摄政监国"),
                                QStringLiteral("北京解围"), QStringLiteral("广济桥夜议"),
                                QStringLiteral("广济桥德政起誓")};

struct Pos {
  QString branch;  // empty: the main line
  int index = 0;
};

struct Walk {
  Pos cursor;
  bool cursor_returns = false;  // the cursor is wherever the trigger fired
  bool in_prison = false;
  int prison_index = 0;
  QList<Pos> pending;
  std::optional<Pos> active;
  QStringList tags;
  QString last_choice;

  QString key() const {
    QStringList parts{cursor.branch, QString::number(cursor.index), cursor_returns ? u"r"_qs : u""_qs,
                      in_prison ? QString::number(prison_index) : u"-"_qs};
    for (const Pos& p : pending) parts << p.branch + QString::number(p.index);
    parts << (active ? active->branch + QString::number(active->index) : u"-"_qs);
    QStringList t = tags;
    t.sort();
    parts << t.join(u',') << last_choice;
    return parts.join(u'|');
  }
};

// What a choice does to the walk, for one outcome of its roll.
QList<QCborMap> outcomes_of(const QCborMap& ch, bool act_ending) {
  const bool pure = ch.contains(QStringLiteral("pureChance"));
  const QString fn = rec::str(ch, QStringLiteral("requireFn"));
  const bool map = !RequirementRules::_choice_requirement_map(ch).isEmpty();
  const bool flat_numeric = !fn.trimmed().isEmpty() && !RequirementRules::_require_fn_uses_boolean_state(fn) &&
                            !fn.contains(u'<') && !(fn.contains(u"&&"_qs) && fn.contains(u"||"_qs));
  const bool rollable = pure || (!rec::boolean(ch, QStringLiteral("noDice")) && !act_ending && (map || flat_numeric));
  QList<QCborMap> out;
  if (!pure) out << ch;
  if (!rollable) return out;
  auto take = [](QCborMap& copy, const QCborMap& from, const char* to, const char* key) {
    if (from.contains(QString::fromLatin1(key))) copy[QString::fromLatin1(to)] = from.value(QString::fromLatin1(key));
  };
  QCborMap won = ch;
  take(won, ch, "tags", "diceWinTags");
  take(won, ch, "enterBranch", "diceWinBranch");
  take(won, ch, "queueBranch", "diceWinQueueBranch");
  take(won, ch, "queueBranchIndex", "diceWinQueueBranchIndex");
  take(won, ch, "enterGovernance", "diceWinGovernance");
  out << won;
  QCborMap lost = ch;
  for (const char* k : {"endingKey", "triggerEnding", "startKeju", "queueBranch", "queueBranchIndex"})
    lost.remove(QString::fromLatin1(k));
  take(lost, ch, "tags", "failTags");
  take(lost, ch, "enterBranch", "failBranch");
  take(lost, ch, "enterGovernance", "failGovernance");
  take(lost, ch, "queueBranch", "failQueueBranch");
  take(lost, ch, "queueBranchIndex", "failQueueBranchIndex");
  out << lost;
  if (rec::integer(ch, QStringLiteral("failCounterLimit")) > 0 && ch.contains(QStringLiteral("failCounterKey"))) {
    QCborMap repeat = lost;
    take(repeat, ch, "tags", "repeatFailTags");
    take(repeat, ch, "enterBranch", "repeatFailBranch");
    take(repeat, ch, "enterBranchIndex", "repeatFailBranchIndex");
    take(repeat, ch, "enterGovernance", "repeatFailGovernance");
    if (ch.contains(QStringLiteral("repeatFailQueueBranch"))) {
      repeat[u"queueBranch"_qs] = ch.value(QStringLiteral("repeatFailQueueBranch"));
      take(repeat, ch, "queueBranchIndex", "repeatFailQueueBranchIndex");
    }
    out << repeat;
  }
  return out;
}

class Walker {
 public:
  QStringList problems;
  QSet<QString> shown;  // "list:id" of every event the walk showed

  void run(const Walk& start, const QString& origin) {
    QList<QPair<Walk, QString>> todo{{start, origin}};
    while (!todo.isEmpty()) {
      auto [w, via] = todo.takeLast();
      if (seen_.contains(w.key())) continue;
      seen_.insert(w.key());
      step(w, via, todo);
    }
  }

 private:
  GameState state_;
  QSet<QString> seen_;

  QCborMap branch_event(const Pos& p, const Walk& w) {
    state_.tags = w.tags;
    state_.last_branch_choice = w.last_choice;
    return EventService::get_branch_event_no_variants(p.branch, p.index, w.tags, state_);
  }

  void step(const Walk& w, const QString& via, QList<QPair<Walk, QString>>& todo) {
    const GameData& data = GameData::instance();
    QCborMap ev;
    QString where;
    if (w.active) {
      ev = branch_event(*w.active, w);
      where = QStringLiteral("branch_events.%1[%2]").arg(w.active->branch).arg(w.active->index);
    }
    if (ev.isEmpty() && w.in_prison) {
      if (w.prison_index >= data.prison_events.size()) {
        problems << QStringLiteral("the prison chain runs past its last event (after %1)").arg(via);
        return;
      }
      ev = data.prison_events.at(w.prison_index).toMap();
      where = QStringLiteral("prison_events[%1]").arg(w.prison_index);
    } else if (ev.isEmpty() && w.cursor_returns) {
      return;  // back to the cursor the examination trigger interrupted
    } else if (ev.isEmpty() && !w.cursor.branch.isEmpty()) {
      const QString& b = w.cursor.branch;
      const int size = int(data.branch(b).size());
      where = QStringLiteral("branch_events.%1[%2]").arg(b).arg(w.cursor.index);
      ev = branch_event(w.cursor, w);
      if (ev.isEmpty()) {
        if (w.cursor.index >= size && kTerminal.contains(b)) return;  // the fallback ending takes over
        if (w.cursor.index >= size)
          problems << QStringLiteral("%1 runs off the end of branch %2 (after %3)").arg(kEarly.contains(b) ? u"an early branch"_qs : u"the story"_qs, b, via);
        else
          problems << QStringLiteral("the story stops at %1: no event there (after %2)").arg(where, via);
        return;
      }
    } else if (ev.isEmpty()) {
      where = QStringLiteral("events[%1]").arg(w.cursor.index);
      if (w.cursor.index < 0 || w.cursor.index >= data.events.size()) {
        problems << QStringLiteral("the main line runs off its end (after %1)").arg(via);
        return;
      }
      ev = data.events.at(w.cursor.index).toMap();
    }
    shown << where.left(where.indexOf(u'[')) + u':' + rec::str(ev, QStringLiteral("id"));
    const QString here = where + QStringLiteral(" ") + rec::str(ev, QStringLiteral("id"));
    const QCborArray choices = rec::list(ev, QStringLiteral("choices"));
    if (choices.isEmpty()) return;  // reported by the choice-less events test
    const bool act_ending = rec::boolean(ev, QStringLiteral("isActEnding"));
    for (qsizetype i = 0; i < choices.size(); ++i) {
      const QCborMap ch = choices.at(i).toMap();
      const QString label = here + QStringLiteral(" ") + choice_label(ch, int(i));
      if (rec::boolean(ch, QStringLiteral("dianshiRoll"))) {
        palace_exam(w, label, todo);
        continue;
      }
      for (const QCborMap& o : outcomes_of(ch, act_ending)) apply(w, o, label, todo);
    }
  }

  void palace_exam(const Walk& w, const QString& label, QList<QPair<Walk, QString>>& todo) {
    const QCborArray keju = GameData::instance().branch(QStringLiteral("keju"));
    int at = -1;
    for (qsizetype i = 0; i < keju.size() && at < 0; ++i)
      if (rec::str(keju.at(i), QStringLiteral("id")) == QLatin1String("e_keju_dianshi_choice")) at = int(i);
    QCborMap queued;
    queued[u"queueBranch"_qs] = u"keju"_qs;
    queued[u"queueBranchIndex"_qs] = std::max(at, 0);
    apply(w, queued, label, todo);
    // Before the era the run goes back to origin 24 with nothing queued.
    Walk back = w;
    back.cursor = {QStringLiteral("origin"), 24};
    back.cursor_returns = false;
    back.pending.clear();
    back.active.reset();
    apply(back, {}, label + QStringLiteral(" (before the era)"), todo);
  }

  void apply(Walk w, const QCborMap& ch, const QString& label, QList<QPair<Walk, QString>>& todo) {
    const QString ending = rec::str(ch, QStringLiteral("endingKey"), rec::str(ch, QStringLiteral("triggerEnding")));
    if (!ending.isEmpty()) return;
    if (ch.contains(QStringLiteral("enterBranch"))) {
      const QCborValue idx = ch.value(QStringLiteral("enterBranchIndex"));
      w.cursor = {rec::str(ch, QStringLiteral("enterBranch")), int(rec::is_number(idx) ? rec::to_integer(idx) : 1) - 1};
      w.cursor_returns = false;
    }
    const QString queue = rec::str(ch, QStringLiteral("queueBranch"));
    if (!queue.isEmpty()) {
      const QCborValue idx = ch.value(QStringLiteral("queueBranchIndex"));
      w.pending << Pos{queue, int(rec::is_number(idx) ? rec::to_integer(idx) : 0)};
    }
    // Leaving for the main line or office: the main line is walked on its own.
    for (const char* k : {"exitBranch", "clearBranchOnly", "enterGovernance"})
      if (rec::boolean(ch, k)) return;
    if (rec::boolean(ch, "enterPrison")) {
      w.in_prison = true;
      w.prison_index = -1;
    }
    if (rec::boolean(ch, "exitPrison")) {
      w.in_prison = false;
      w.prison_index = 0;
    }
    if (ch.contains(QStringLiteral("branchChoice"))) w.last_choice = rec::str(ch, QStringLiteral("branchChoice"));
    for (const QString& t : rec::str_list(ch, QStringLiteral("tags")))
      if (kRouteTags.contains(t) && !w.tags.contains(t)) w.tags << t;
    // The story step.
    w.active.reset();
    if (!w.pending.isEmpty()) {
      w.active = w.pending.takeFirst();
    } else if (w.in_prison) {
      ++w.prison_index;
    } else if (w.cursor_returns) {
      return;
    } else {
      ++w.cursor.index;
    }
    todo << qMakePair(w, label);
  }
};

}  // namespace

class TestContentPaths : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(load_bundle(), qPrintable(QStringLiteral("cannot load ") + bundle_path()));
  }

  void every_event_offers_a_choice() {
    QStringList problems;
    for (const EventRef& ev : story_events()) {
      if (!rec::list(ev.event, QStringLiteral("choices")).isEmpty()) continue;
      // Endings come through endingKey or by running off a terminal branch: an
      // ending event without choices only freezes the screen before the end.
      problems << ev.place() + (rec::boolean(ev.event, QStringLiteral("isEnding"))
                                    ? QStringLiteral(": an isEnding event without choices")
                                    : QStringLiteral(": no choices"));
    }
    CONTENT_EXPECT_NONE("events a player cannot answer", problems);
  }

  void the_story_never_falls_off_or_stops() {
    Walker walker;
    Walk main;
    walker.run(main, QStringLiteral("the start of the main line"));
    Walk wanli;
    wanli.cursor = {QStringLiteral("origin"), 0};
    walker.run(wanli, QStringLiteral("the wanli start"));
    Walk zhaolan;
    zhaolan.cursor = {QStringLiteral("keju"), 4};
    walker.run(zhaolan, QStringLiteral("the zhaolan start"));
    // What the examination trigger queues.
    const QList<Pos> queued = {{u"keju"_qs, 0}, {u"keju"_qs, 1}, {u"keju"_qs, 2}, {u"keju"_qs, 3},
                               {u"keju"_qs, 4}, {u"keju"_qs, 7}, {u"origin"_qs, 9}, {u"origin_fail"_qs, 0}};
    for (const Pos& p : queued) {
      Walk w;
      w.cursor_returns = true;
      w.active = p;
      walker.run(w, QStringLiteral("the examination trigger"));
    }
    // The prison chain, whoever sends the run there.
    Walk prison;
    prison.cursor_returns = true;
    prison.in_prison = true;
    walker.run(prison, QStringLiteral("entering prison"));

    // Events no walk reaches are worth a look, but a walk this coarse cannot prove them dead.
    QStringList unreached;
    for (const EventRef& ev : story_events()) {
      if (ev.list == QLatin1String("wartime_events")) continue;  // read by the biography only
      const QString list = ev.list == QLatin1String("rush_event") ? QStringLiteral("branch_events.zhongchen") : ev.list;
      if (!walker.shown.contains(list + u':' + rec::str(ev.event, QStringLiteral("id")))) unreached << ev.place();
    }
    if (!unreached.isEmpty()) qInfo().noquote() << "not reached by the walk:" << unreached.join(QStringLiteral(", "));
    CONTENT_EXPECT_NONE("paths the story runs off or stops on", walker.problems);
  }
};

QTEST_GUILESS_MAIN(TestContentPaths)
#include "test_content_paths.moc"
