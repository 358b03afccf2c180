// The tester's own checks: a sound run passes, and each kind of broken run is
// named. A check that cannot fail would let every play-through pass.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "autoplay_driver.h"
#include "core/game_state.h"
#include "core/save_manager.h"
#include "core/services/effects_service.h"
#include "invariants.h"
#include "platform/fake_platform.h"
#include "requirement_fixture.h"

using requirement_fixture::json_map;

// Qt Test runs all the tests on one object, so state_ is shared between them and is sound again
// only because init() rebuilds it. Messages are matched as substrings, which leaves the checks
// free to report further lines.
class TestAutoplayInvariants : public QObject {
  Q_OBJECT
  GameState state_;

  // The JSON reader helper returns a map, so a hand is wrapped in an object under "h". A misspelt
  // key gives an empty hand and no failure here.
  QCborArray hand(const char* json) { return json_map(json).value(QStringLiteral("h")).toArray(); }

 private Q_SLOTS:
  // Runs before every test and every data row. The order matters: the run is reset before the
  // fixture fills it, and the fields the fixture does not set come last. Two action points is the
  // top of the allowed range, so one more already breaks it.
  void init() {
    QVERIFY(test_support::load_bundle_json(requirement_fixture::kBundle));
    state_.reset();
    requirement_fixture::fill_run(state_);
    state_.char_id = QStringLiteral("hanmen");
    state_.month = 3;
    state_.action_points = 2;
  }

  // The key is the card's type, a colon and the first identifying field found. The hand checks use
  // it to tell whether two cards are the same.
  void identity_keys_data() {
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<QString>("key");
    // The card has both an id and an idx, and the id wins.
    QTest::newRow("id") << QByteArray(R"j({"type": "governance", "id": "gc2", "idx": 1})j") << "governance:gc2";
    // The index is written as 3.0 but must come out as 3, or the same card could carry two
    // different keys.
    QTest::newRow("index") << QByteArray(R"j({"type": "trade", "idx": 3.0})j") << "trade:3";
    QTest::newRow("case") << QByteArray(R"j({"type": "court", "case_id": "c1"})j") << "court:c1";
    QTest::newRow("riot level") << QByteArray(R"j({"type": "riot", "riot_level": 2})j") << "riot:2";
    // Without a type there is no key at all, even though an id is present.
    QTest::newRow("no type") << QByteArray(R"j({"id": "x"})j") << "";
  }
  void identity_keys() {
    QFETCH(QByteArray, card);
    QFETCH(QString, key);
    QCOMPARE(autoplay::month_card_identity_key(json_map(card)), key);
  }

  // The first column selects the damage done in the test body, the second is a part of the message
  // that must name it. The broken values sit just past their limits where there is one, such as
  // 101 for a stat or month 13.
  void broken_runs_are_named_data() {
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message");
    QTest::newRow("stat") << "stat" << "stat wentao = 101";
    QTest::newRow("attitude") << "attitude" << "attitude minwang = -1";
    QTest::newRow("silver") << "silver" << "private silver -5 below 0";
    QTest::newRow("grain") << "grain" << "city liangshi = -1 below 0";
    QTest::newRow("month") << "month" << "governance month 13";
    QTest::newRow("points") << "points" << "action points 3 outside 0..2";
    QTest::newRow("items") << "items" << "items repeats 'a'";
    QTest::newRow("tag") << "tag" << "tag '实务' is not normalised";
  }
  void broken_runs_are_named() {
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    QVERIFY(state_.is_governance_mode());
    // The untouched run has to pass first, otherwise a message found later could come from the
    // fixture. It holds the tag t twice, so this also shows that repeated tags are accepted, while
    // repeated items are not.
    QVERIFY2(autoplay::check_run_invariants(state_).isEmpty(),
             qPrintable(autoplay::check_run_invariants(state_).join(u'\n')));
    if (breakage == QLatin1String("stat")) state_.stats[QStringLiteral("wentao")] = 101;
    if (breakage == QLatin1String("attitude")) state_.attitudes[QStringLiteral("minwang")] = -1;
    if (breakage == QLatin1String("silver")) state_.private_silver = -5;
    if (breakage == QLatin1String("grain")) state_.city[QStringLiteral("liangshi")] = -1;
    if (breakage == QLatin1String("month")) state_.month = 13;
    if (breakage == QLatin1String("points")) state_.action_points = 3;
    // The fixture already holds item a, so adding it once more makes the repeat.
    if (breakage == QLatin1String("items")) state_.items << QStringLiteral("a");
    if (breakage == QLatin1String("tag")) state_.tags << QStringLiteral("实务");
    const QStringList broken = autoplay::check_run_invariants(state_);
    // On failure the full list of messages is printed, which shows what was reported in place of
    // the expected one.
    QVERIFY2(broken.join(u'\n').contains(message), qPrintable(broken.join(u'\n')));
  }

  // The first hand is the sound one, with its story card in front. The later hands each break one
  // rule, and places are counted from 0, so a story behind one other card stands at place 1.
  void broken_hands_are_named() {
    QVERIFY(autoplay::check_hand_invariants(state_, hand(R"j({"h": [{"type": "story", "id": "e1"},
        {"type": "governance", "idx": 0}]})j")).isEmpty());
    const QStringList late_story = autoplay::check_hand_invariants(
        state_, hand(R"j({"h": [{"type": "governance", "idx": 0}, {"type": "story", "id": "e1"}]})j"));
    QVERIFY(late_story.join(u'\n').contains(QStringLiteral("story card at place 1")));
    const QStringList twice = autoplay::check_hand_invariants(
        state_, hand(R"j({"h": [{"type": "governance", "id": "gc1"}, {"type": "governance", "id": "gc1"}]})j"));
    QVERIFY(twice.join(u'\n').contains(QStringLiteral("repeats 'governance:gc1'")));
    // The six cards have different indices, so none repeats another and it is the size of the hand
    // that must be named.
    const QStringList six = autoplay::check_hand_invariants(
        state_, hand(R"j({"h": [{"type": "home", "idx": 0}, {"type": "home", "idx": 1}, {"type": "home", "idx": 2},
                                {"type": "home", "idx": 3}, {"type": "home", "idx": 4}, {"type": "home", "idx": 5}]})j"));
    QVERIFY(six.join(u'\n').contains(QStringLiteral("hand holds 6 cards")));
    // Index 0 fits a hand of one card and index 2 does not, so the message must name the 2.
    state_.month_cards_done = {0, 2};
    const QStringList done = autoplay::check_hand_invariants(state_, hand(R"j({"h": [{"type": "home", "idx": 0}]})j"));
    QVERIFY(done.join(u'\n').contains(QStringLiteral("played index 2 outside a hand of 1")));
  }

  // Along a run only the tags added since the last step are read, yet a tag
  // changed in front of them is still found.
  void a_run_checker_finds_changed_tags() {
    // The sound form is taken from the normaliser itself, so the test does not depend on its
    // spelling. The check on the next line makes sure 实务 really changes; otherwise there would be
    // no bad tag to find.
    const QString sound = EffectsService::normalize_tag_name(QStringLiteral("实务"));
    QVERIFY(sound != QStringLiteral("实务"));
    // The checker remembers what it has already accepted, so the order of the calls is part of the
    // test: two passes over sound tags, then a bad one at the end.
    autoplay::RunChecker checker;
    state_.tags = {sound};
    QVERIFY(checker.check(state_).isEmpty());
    state_.tags << sound;
    QVERIFY(checker.check(state_).isEmpty());
    state_.tags << QStringLiteral("实务");
    QVERIFY(checker.check(state_).join(u'\n').contains(QStringLiteral("tag '实务' is not normalised")));

    // Forgets the earlier run, so the next tag list starts afresh.
    checker.reset();
    state_.tags = {sound, sound};
    QVERIFY(checker.check(state_).isEmpty());
    // The bad tag goes to the front while a sound one is added at the end. The list grows from two
    // to three and its new part is fine, so a checker that read the new part alone would miss the
    // change.
    state_.tags[0] = QStringLiteral("实务");
    state_.tags << sound;
    QVERIFY(checker.check(state_).join(u'\n').contains(QStringLiteral("tag '实务' is not normalised")));
  }

  // Along a run a hand shown again is not checked card by card again, but a
  // changed hand is, and the played indices are checked every time.
  void a_hand_shown_again_is_still_checked() {
    // The same hand is passed three times while only the played indices change: none, then 1, then
    // 1 twice. The last must be reported although the cards were accepted before.
    autoplay::HandChecker checker;
    const QCborArray sound = hand(R"j({"h": [{"type": "home", "idx": 0}, {"type": "home", "idx": 1}]})j");
    QVERIFY(checker.check(state_, sound).isEmpty());
    state_.month_cards_done = {1};
    QVERIFY(checker.check(state_, sound).isEmpty());
    state_.month_cards_done = {1, 1};
    QVERIFY(checker.check(state_, sound).join(u'\n').contains(QStringLiteral("played index 1 listed twice")));
    // Cleared so that the repeated index does not add its own message to the check of the next
    // hand.
    state_.month_cards_done = {};
    const QCborArray twice = hand(R"j({"h": [{"type": "home", "idx": 0}, {"type": "home", "idx": 0}]})j");
    QVERIFY(checker.check(state_, twice).join(u'\n').contains(QStringLiteral("repeats 'home:0'")));
    // A broken hand is not taken as checked.
    QVERIFY(!checker.check(state_, twice).isEmpty());
    // After a reset the broken hand is still reported, so forgetting must not turn into accepting.
    checker.reset();
    QVERIFY(!checker.check(state_, twice).isEmpty());
  }

  // Covers both ends of the save check: a run that survives writing and reading, and a folder in
  // which no slot can be written. The temporary folder keeps the slot file away from real saves.
  void the_save_check_goes_through_the_slot_file() {
    QTemporaryDir dir;
    FakePlatform platform;
    platform.set_data_dir(dir.path());
    // Registers a local object as the platform, so it has to be taken back before this function
    // ends.
    Platform::set_instance(&platform);
    // A run as loading leaves it (the fixture's city belongs to no act, so
    // loading repairs it), checked against what its slot file reads back as.
    GameState run, shadow;
    run.load_save_data(state_.to_save_data());
    const QStringList sound = autoplay::check_save_round_trip(run, shadow);
    QVERIFY2(sound.isEmpty(), qPrintable(sound.join(u'\n')));
    // The file must exist afterwards, which shows that the check went through the disk and did not
    // merely compare maps in memory. The next check shows that shadow was loaded with the run's
    // data.
    QVERIFY(QFile::exists(SaveManager(&run).get_slot_path(autoplay::SAVE_CHECK_SLOT)));
    QCOMPARE(shadow.city, run.city);
    // No slot file can be made below a data folder that is a plain file.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    // Opening for writing creates the file. It is closed again at once, as only its path is
    // needed, to serve as the data folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform.set_data_dir(blocker.fileName());
    const QStringList broken = autoplay::check_save_round_trip(run, shadow);
    // Taken back before the last check, because a failing QVERIFY2 returns at once.
    Platform::set_instance(nullptr);
    QVERIFY2(broken.join(u'\n').contains(QStringLiteral("could not be written")), qPrintable(broken.join(u'\n')));
  }

  // A comparer kept along a run takes what both sides still share with the
  // last equal pair as equal, and still finds every field that changed on
  // either side since, inside a list entry too.
  void a_kept_comparer_still_finds_every_change_data() {
    // An empty message means that the two sides must compare as equal.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << "nothing" << "";
    QTest::newRow("read stat") << "read stat" << "save field stats";
    QTest::newRow("read field dropped") << "read field dropped" << "save field city";
    QTest::newRow("read entry inside") << "read entry inside" << "save field life_chronicle_entries";
    QTest::newRow("written entry") << "written entry" << "save field life_chronicle_entries";
    QTest::newRow("read entry more") << "read entry more" << "save field life_chronicle_entries";
    QTest::newRow("both grown alike") << "both grown alike" << "";
    QTest::newRow("read entry replaced") << "read entry replaced" << "save field life_chronicle_entries";
  }
  void a_kept_comparer_still_finds_every_change() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    QCborMap written = state_.to_save_data();
    QCborArray chronicle;
    // Three entries leave untouched neighbours around each change, so a difference inside one
    // entry has to be found among equal ones.
    for (int n = 0; n < 3; ++n)
      chronicle.append(QCborMap{{QStringLiteral("id"), QStringLiteral("事件:%1").arg(n)}, {QStringLiteral("turn"), n}});
    written[QStringLiteral("life_chronicle_entries")] = chronicle;
    // Read back as from bytes: equal values in containers of their own.
    QCborMap read = QCborValue::fromCbor(QCborValue(written).toCbor()).toMap();
    autoplay::FieldComparer comparer;
    // This first, equal comparison gives the comparer the pair it builds on. Without it the second
    // call would have nothing to skip, and the test would not reach the kept state.
    QVERIFY(comparer.differing_fields(written, read, QStringLiteral("save field")).isEmpty());

    const QString chronicle_key = QStringLiteral("life_chronicle_entries");
    const QCborMap entry{{QStringLiteral("id"), QStringLiteral("事件:3")}, {QStringLiteral("turn"), 3}};
    // Assigning through the brackets changes the map in place. Qt's implicit sharing gives the
    // changed containers storage of their own, so copies taken earlier keep the old values.
    if (change == QLatin1String("read stat")) read[QStringLiteral("stats")][QStringLiteral("wentao")] = 99;
    if (change == QLatin1String("read field dropped")) read.remove(QStringLiteral("city"));
    if (change == QLatin1String("read entry inside")) read[chronicle_key][1][QStringLiteral("turn")] = 7;
    if (change == QLatin1String("written entry")) written[chronicle_key][2][QStringLiteral("id")] = QStringLiteral("事件:9");
    if (change == QLatin1String("read entry more")) read[chronicle_key][0][QStringLiteral("stage")] = 1;
    // Both arrays grow from three entries to four. In the replaced case the read side also gets
    // the new entry at place 0, so the lengths still agree and the difference lies in an old
    // place.
    if (change == QLatin1String("both grown alike") || change == QLatin1String("read entry replaced")) {
      QCborArray w = written.value(chronicle_key).toArray(), r = read.value(chronicle_key).toArray();
      w.append(entry);
      // Goes through bytes so that the two sides hold equal values without sharing storage, as
      // after a real load.
      r.append(QCborValue::fromCbor(QCborValue(entry).toCbor()));
      if (change == QLatin1String("read entry replaced")) r[0] = entry;
      // w and r are copies, so they must be put back to take effect.
      written[chronicle_key] = w;
      read[chronicle_key] = r;
    }
    const QString lines = comparer.differing_fields(written, read, QStringLiteral("save field")).join(u'\n');
    // Needed next to the contains check, which is true for an empty message whatever the lines
    // say.
    QCOMPARE(lines.isEmpty(), message.isEmpty());
    QVERIFY2(lines.contains(message), qPrintable(lines));
    // What the plain compare says of the same pair.
    QCOMPARE(lines, autoplay::differing_fields(written, read, QStringLiteral("save field")).join(u'\n'));
  }

  // The save time may differ between two plays of a seed and is left out of the comparison; a
  // changed step count or another save field must be reported.
  void two_plays_of_a_seed_are_compared_in_full() {
    autoplay::RunOutcome a;
    a.steps = 40;
    a.ending_id = QStringLiteral("tizhi");
    a.final_save = state_.to_save_data();
    a.final_save[QStringLiteral("save_time")] = QStringLiteral("2026-01-01T00:00:00");
    autoplay::RunOutcome b = a;
    b.final_save[QStringLiteral("save_time")] = QStringLiteral("2026-01-02T00:00:00");
    QVERIFY(autoplay::differences(a, b).isEmpty());
    // The first argument is the expected play: a has 40 steps and b has 41, hence "steps 41
    // (expected 40)".
    b.steps = 41;
    b.final_save[QStringLiteral("monthly_silver_breakdown")] = QCborArray{QCborMap{{QStringLiteral("value"), 1}}};
    const QString changed = autoplay::differences(a, b).join(u'\n');
    QVERIFY2(changed.contains(QStringLiteral("steps 41 (expected 40)")), qPrintable(changed));
    QVERIFY2(changed.contains(QStringLiteral("final save field monthly_silver_breakdown")), qPrintable(changed));
  }
};

// The tests need an application object but no GUI, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAutoplayInvariants)
#include "test_autoplay_invariants.moc"
