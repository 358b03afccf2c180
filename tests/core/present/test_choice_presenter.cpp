// The choice cards as rows: title formatting and splitting, the early-branch
// title, and what each of the three card states shows under its title.

#include <QCborArray>
#include <QTest>

#include "core/game_state.h"
#include "core/resolution/choice_resolution.h"
#include "screens/game/present/choice_presenter.h"
#include "test_support.h"

using present::ChoiceCardView;

namespace {

// The id is a fixed filler; a test varies only the choices.
QCborMap event_of(const QCborArray& choices) {
  QCborMap e;
  e[QStringLiteral("id")] = QStringLiteral("t0");
  e[QStringLiteral("choices")] = choices;
  return e;
}

// Keys are read as Latin-1 and must be plain ASCII, while titles and other texts pass through
// QCborValue, which reads a char string as UTF-8. A repeated key keeps the last value.
QCborMap choice(std::initializer_list<std::pair<const char*, QCborValue>> keys) {
  QCborMap m;
  for (const auto& [k, v] : keys) m[QString::fromLatin1(k)] = v;
  return m;
}

QCborMap stat_req(const char* stat, int value) {
  QCborMap r;
  r[QStringLiteral("stat")] = QString::fromLatin1(stat);
  r[QStringLiteral("value")] = value;
  return r;
}

}  // namespace

// Where a function has a partner ending in _data, Qt Test calls the partner first to fill the
// table, then runs the function once per row. init runs before each of those rows, so one row
// cannot lean on state set by another.
class TestChoicePresenter : public QObject {
  Q_OBJECT

 private:
  // The cards the list shows for these choices, through the core's rules.
  static QList<ChoiceCardView> cards_for(const QCborArray& choices) {
    // The shared state is read here, so a test must set its stats, branch or city before calling
    // this.
    GameState& s = GameState::instance();
    const QCborMap e = event_of(choices);
    // The same array goes into the event and the state builder, so positions mean the same choice
    // on both sides.
    return present::build_choice_cards(s, e, ChoiceResolution::_build_choice_states(s, choices, -1));
  }

 private Q_SLOTS:
  // A failure here stops the run: Qt Test does not go on to the test functions when initTestCase
  // fails.
  void initTestCase() { QVERIFY(test_support::load_real_bundle()); }
  void init() {
    // The state is a singleton that outlives each test. Without the reset, a city name or a branch
    // left by a test that stopped early would reach the next one.
    GameState& s = GameState::instance();
    s.reset();
    // The gaps below are counted from these two numbers: a wulue requirement of 26 misses by 6 and
    // one of 60 by 40, while wentao requirements of 20 and 25 are met.
    s.stats[QStringLiteral("wentao")] = 30;
    s.stats[QStringLiteral("wulue")] = 20;
  }

  void format_choice_title_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("a marker in half-width brackets") << "【读书(夜)】以灯为伴" << "【读书·夜】以灯为伴";
    // This row also has blanks before the bracket, after it and at the end, and expects none of
    // them in the result.
    QTest::newRow("a marker in full-width brackets") << " 【读书（夜）】 以灯为伴 " << "【读书·夜】以灯为伴";
    // Unlike the markers above, this note leaves no dot and no trace in the tag.
    QTest::newRow("the first-rank note is dropped") << "【请缨（一甲专属）】外放" << "【请缨】外放";
    QTest::newRow("the short first-rank note too") << "【请缨(一甲专)】外放" << "【请缨】外放";
    QTest::newRow("no brackets: the whole title is the tag") << "静观其变" << "【静观其变】";
    QTest::newRow("a line in curly quotes") << "【应答】“学生不敢”" << "【应答】「学生不敢」";
    QTest::newRow("inner double corners become single") << "【应答】「他说『是』」" << "【应答】「他说「是」」";
    QTest::newRow("curly quotes inside a line") << "【应答】他说“是”。" << "【应答】他说「是」。";
    // Straight quotes look the same on both sides, so their position decides: the first and third
    // open, the second and fourth close.
    QTest::newRow("straight quotes by turns") << "【应答】\"甲\"与\"乙\"" << "【应答】「甲」与「乙」";
    QTest::newRow("no line") << "【读书】" << "【读书】";
  }
  void format_choice_title() {
    QFETCH(QString, raw);
    QFETCH(QString, formatted);
    QCOMPARE(present::format_choice_title(raw), formatted);
  }

  void split_choice_title_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("line");
    // The tag comes out without its brackets but with the marker already rewritten, so splitting
    // includes the formatting tested above.
    QTest::newRow("tag and line") << "【读书(夜)】以灯为伴" << "读书·夜" << "以灯为伴";
    QTest::newRow("a title without brackets is a pill alone") << "静观其变" << "静观其变" << "";
    QTest::newRow("empty") << "" << "" << "";
  }
  void split_choice_title() {
    QFETCH(QString, raw);
    QFETCH(QString, tag);
    QFETCH(QString, line);
    const present::ChoiceTitle t = present::split_choice_title(raw);
    QCOMPARE(t.tag, tag);
    QCOMPARE(t.line, line);
  }

  void early_branches_data() {
    QTest::addColumn<QString>("branch");
    QTest::addColumn<bool>("early");
    for (const char* b : {"origin", "origin_fail", "origin_detour", "keju", "keju_continue", "keju_retry"})
      QTest::newRow(b) << QString::fromLatin1(b) << true;
    // "origins" starts with the name of an early branch, so matching by prefix instead of the
    // whole name would fail here. The empty name is what a cleared branch holds.
    for (const char* b : {"", "zhongchen", "prison", "origins"}) QTest::newRow(b) << QString::fromLatin1(b) << false;
  }
  void early_branches() {
    QFETCH(QString, branch);
    QFETCH(bool, early);
    QCOMPARE(present::is_early_branch(branch), early);
  }

  // In the early branches the line is the choice's desc under the title's tag;
  // description only when desc is absent; the own line when both are empty.
  void early_branch_titles_data() {
    QTest::addColumn<QCborMap>("ch");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("line");
    QTest::newRow("desc") << choice({{"title", "【读书】以灯为伴"}, {"desc", "挑灯夜读"}}) << "读书" << "挑灯夜读";
    QTest::newRow("description when desc is absent")
        << choice({{"title", "【读书】以灯为伴"}, {"description", "彻夜不眠"}}) << "读书" << "彻夜不眠";
    // An empty desc still counts as present: description has text here, yet the line comes from
    // the title.
    QTest::newRow("an empty desc falls back to the own line")
        << choice({{"title", "【读书】以灯为伴"}, {"desc", ""}, {"description", "彻夜不眠"}}) << "读书" << "以灯为伴";
  }
  void early_branch_titles() {
    QFETCH(QCborMap, ch);
    QFETCH(QString, tag);
    QFETCH(QString, line);
    GameState::instance().branch = QStringLiteral("origin");
    const QList<ChoiceCardView> cards = cards_for(QCborArray{ch});
    // QCOMPARE returns from the test on failure, so first() below is not reached with an empty
    // list.
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first().title.tag, tag);
    QCOMPARE(cards.first().title.line, line);
    // Outside them the title is the title.
    GameState::instance().branch.clear();
    QCOMPARE(cards_for(QCborArray{ch}).first().title.line, QStringLiteral("以灯为伴"));
  }

  // The three cards: the open card's green hint, the risky card's odds and the
  // locked card's lock text; indices count the choices not shown.
  void the_three_cards() {
    // Six choices go in and five cards are expected: after a reset the state does not meet
    // showIfKeju, so the first one yields no card.
    QCborArray choices;
    choices << choice({{"title", "【藏】不见"}, {"showIfKeju", QCborArray{QStringLiteral("xiucai")}}});
    choices << choice({{"title", "【平】一试"}, {"require", stat_req("wentao", 20)}});
    choices << choice({{"title", "【险】一搏"}, {"require", stat_req("wulue", 26)}});
    choices << choice({{"title", "【难】硬闯"}, {"require", stat_req("wulue", 60)}});
    // Same requirement as the choice before; noDice alone turns the risky card into a locked one.
    choices << choice({{"title", "【锁】无门"}, {"require", stat_req("wulue", 60)}, {"noDice", true}});
    choices << choice({{"title", "【升】换牌"}, {"upgradeCardId", "g1"}, {"description", " 牌面更新 "}});
    const QList<ChoiceCardView> cards = cards_for(choices);
    QCOMPARE(cards.size(), 5);

    // The first card stands for the second choice, so index is the position in the event's array,
    // not in the list of cards.
    QCOMPARE(cards.at(0).index, 1);
    QCOMPARE(cards.at(0).kind, ChoiceCardView::Kind::Open);
    QCOMPARE(cards.at(0).hint, QStringLiteral("需要 文韬 ≥ 20"));

    QCOMPARE(cards.at(1).kind, ChoiceCardView::Kind::Risky);
    // Only the front of the text is fixed here, as more follows the blanks. The message prints the
    // actual text, which a bare true or false would hide.
    QVERIFY2(cards.at(1).risk_text.startsWith(QStringLiteral("需要 武略 ≥ 26   ")), qPrintable(cards.at(1).risk_text));
    QCOMPARE(cards.at(1).odds, ChoiceCardView::Odds::Hard);  // a gap of 6: level 2

    QCOMPARE(cards.at(2).kind, ChoiceCardView::Kind::Risky);
    QCOMPARE(cards.at(2).odds, ChoiceCardView::Odds::Grim);  // a gap of 40: level 5
    // The expected dots come from the dice rule for a gap of 40, so a change to them needs no edit
    // here as long as they stay five characters long.
    QCOMPARE(cards.at(2).risk_text.right(5), RequirementRules::_calc_dice_threshold(40).dots);

    QCOMPARE(cards.at(3).kind, ChoiceCardView::Kind::Locked);
    QCOMPARE(cards.at(3).lock_text, QStringLiteral("需要 武略 ≥ 60"));

    QCOMPARE(cards.at(4).kind, ChoiceCardView::Kind::Open);
    QCOMPARE(cards.at(4).upgrade_desc, QStringLiteral("牌面更新"));
    // No requirement was given, so there is nothing for a hint to state.
    QVERIFY(cards.at(4).hint.isEmpty());
  }

  // A small gap reads fair; a hidden open choice shows its lock text as its hint.
  void fair_odds_and_the_hidden_hint() {
    QCborArray choices;
    choices << choice({{"title", "【险】一搏"}, {"require", stat_req("wulue", 25)}});
    // The requirement is met, 30 against 25, so the choice is open; hidden marks the card but does
    // not drop it from the list.
    choices << choice({{"title", "【秘】暗访"}, {"hidden", true}, {"require", stat_req("wentao", 25)}});
    const QList<ChoiceCardView> cards = cards_for(choices);
    QCOMPARE(cards.size(), 2);
    // One point below the gap of 6 that reads Hard in the test above, so the two together pin the
    // border between levels 1 and 2.
    QCOMPARE(cards.at(0).odds, ChoiceCardView::Odds::Fair);  // a gap of 5: level 1
    QVERIFY(cards.at(1).is_hidden);
    QCOMPARE(cards.at(1).hint, QStringLiteral("需要 文韬 ≥ 25"));
  }

  // Placeholders in a title are filled for the card.
  void titles_read_their_placeholders() {
    GameState& s = GameState::instance();
    // Must be set before the cards are built, because the title is filled at that moment.
    s.city[QStringLiteral("name")] = QStringLiteral("蒲州");
    const QList<ChoiceCardView> cards = cards_for(QCborArray{choice({{"title", "【巡】走遍{current_city}"}})});
    QCOMPARE(cards.first().title.line, QStringLiteral("走遍蒲州"));
  }
};

// Runs on QCoreApplication without a display, which suffices because the presenter returns plain
// rows; a test that creates widgets would need another main.
QTEST_GUILESS_MAIN(TestChoicePresenter)
#include "test_choice_presenter.moc"
