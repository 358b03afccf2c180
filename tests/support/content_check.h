#pragma once
// Shared pieces of the content checks: the bundle they read, every event and
// choice of it with a place name a writer can find, and the report format.
//
// The checks load content/game_content.json. To check a bundle built from the
// sources without touching the committed one, build it elsewhere and point
// HUANTU_CONTENT_CHECK_BUNDLE at it:
//   node tools/importers/build_content_bundle.js --out /tmp/b.json
//   HUANTU_CONTENT_CHECK_BUNDLE=/tmp/b.json ctest -R content

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

namespace content_check {

// Loads the bundle under check into the catalogue; false on failure.
bool load_bundle();
QString bundle_path();

// One event of a story list, with its place ("branch_events.keju[4] k_4_dianshi").
struct EventRef {
  QString list;   // "events", "branch_events.<name>", "prison_events", "wartime_events", "rush_event"
  QString branch; // the branch name for branch events, else empty
  int index = -1;
  QCborMap event;
  QString place() const;
};
QList<EventRef> story_events();

// One choice anywhere in the bundle, with its place and the record it sits in.
struct ChoiceRef {
  QString place;
  QCborMap choice;
  QString kind;  // "story", "dynamic", "court", "chain", "visitor"
};
QList<ChoiceRef> all_choices();

// The choices of a story event, each with its place.
QList<ChoiceRef> choices_of(const EventRef& ev);

// 【label】 of a choice title, else the start of the title, else "#n".
QString choice_label(const QCborMap& choice, int index);

// Every item id, ending id, branch name and main-line id of the bundle.
QSet<QString> item_ids();
QSet<QString> ending_ids();
QSet<QString> main_line_ids();

// Text keys of a choice whose values are branch names, with the index key each uses.
struct BranchKey {
  const char* branch;
  const char* index;     // the index key read with it
  const char* fallback;  // read when `index` is absent (nullptr: the default)
  bool queue;            // a queued event, else an entered branch
};
// The index a branch key leads to: the event shown next.
int branch_key_index(const QCborMap& choice, const BranchKey& key);
const QList<BranchKey>& branch_keys();

// The five resources whose costs can make a month card unplayable.
const QStringList& blocking_keys();

// "3 problems:\n  a\n  b" for a failure message.
QString format(const QString& what, const QStringList& problems);

}  // namespace content_check

// Fails the current test with every problem listed at once.
#define CONTENT_EXPECT_NONE(what, problems)                                                   \
  do {                                                                                        \
    const QStringList content_problems_ = (problems);                                         \
    if (!content_problems_.isEmpty())                                                         \
      QFAIL(qPrintable(content_check::format(QStringLiteral(what), content_problems_)));      \
  } while (false)
