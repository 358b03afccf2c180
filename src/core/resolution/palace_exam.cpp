/*
 * Runs the palace examination from the drawn question to the final rank, then turns that rank into
 * a working copy of the choice. play_palace_exam picks one of three paths: a direct roll of four
 * stats when no question has answers, a fixed rank for an answer marked noDice, or a die for the
 * answer that can lead on to the top-three roll. These paths only return a rank key.
 * _resolve_dianshi_result is the step that writes to the run, and it takes the rank as given.
 */
#include "core/resolution/palace_exam.h"

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/rng.h"

namespace {

// This asks the player as well as checking the rules: take_reroll is called only when a reroll is
// allowed, the run is in simple mode and the callback is set. Each call may therefore prompt once,
// so call it only where a yes is acted on.
bool offers_reroll(const GameState& state, bool allow, const PalaceExam::Decisions& d) {
  return allow && state.is_simple_mode() && d.take_reroll && d.take_reroll();
}

QCborMap attitude_gains(std::initializer_list<const char*> keys, int amount) {
  QCborMap m;
  for (const char* k : keys) m[QString::fromLatin1(k)] = amount;
  return m;
}

}  // namespace

// The order here is the order of the thresholds, faces and pass flags. The rank rules below count
// on four entries, since four passes is their highest case.
const QList<PalaceExam::RollStat>& PalaceExam::DIANSHI_ROLL_STATS() {
  static const QList<RollStat> stats = {
      {"wentao", u"文韬"}, {"wulue", u"武略"}, {"lizheng", u"理政"}, {"tizhi", u"体质"}};
  return stats;
}

QCborArray PalaceExam::rec_questions(const QCborMap& ch) { return rec::list(ch, QStringLiteral("dianshi_questions")); }

// Dropping questions without answers guarantees that the answer list in play_palace_exam has at
// least one entry.
QCborArray PalaceExam::drawable_questions(const QCborMap& ch) {
  QCborArray out;
  for (const QCborValue& q : rec_questions(ch))
    if (!rec::list(q, QStringLiteral("choices")).isEmpty()) out.append(q);
  return out;
}

int PalaceExam::draw_question(int count) {
  // A single question is taken without using up a number from the generator.
  if (count <= 1) return 0;
  return static_cast<int>(Rng::instance().randi_range(0, count - 1));
}

int PalaceExam::roll_answer_die() { return static_cast<int>(Rng::instance().randi_range(1, 6)); }

QList<DiceThreshold> PalaceExam::stat_thresholds(const GameState& state, int target) {
  QList<DiceThreshold> out;
  for (const RollStat& s : DIANSHI_ROLL_STATS()) {
    const qint64 value = rec::integer(state.stats, QString::fromLatin1(s.key), 0);
    // The gap is target minus stat, so a target of 60 and a stat of 45 give 15, and a stat above
    // the target gives a negative gap. A missing stat counts as 0.
    out << RequirementRules::_calc_dice_threshold(rec::clamp_int(target - value));
  }
  return out;
}

DianshiStatRoll PalaceExam::roll_stats(const QList<DiceThreshold>& thresholds) {
  DianshiStatRoll out;
  for (const DiceThreshold& t : thresholds) {
    const int face = static_cast<int>(Rng::instance().randi_range(1, 6));
    const bool pass = face >= t.min;
    out.faces << face;
    out.passed << pass;
    if (pass) ++out.passed_count;
  }
  return out;
}

// The same count means different ranks in the two rolls. Three passes give erjia in the first and
// bangyan in the second; two or fewer give sanjia in the first but tanhua in the second, so a
// player who reaches the second roll cannot drop out of the top three.
QString PalaceExam::_resolve_dianshi_rank_from_pass_count(int passed_count, bool first_rank_roll) {
  if (first_rank_roll) {
    if (passed_count >= 4) return QStringLiteral("yijia");
    return passed_count == 3 ? QStringLiteral("erjia") : QStringLiteral("sanjia");
  }
  if (passed_count >= 4) return QStringLiteral("zhuangyuan");
  return passed_count == 3 ? QStringLiteral("bangyan") : QStringLiteral("tanhua");
}

bool PalaceExam::_is_dianshi_before_zhaolan(const GameState& state) {
  if (state.selected_timeline == QLatin1String("zhaolan")) return false;
  // An empty year text counts as not before, like the zhaolan timeline itself. Trimming keeps
  // leading blanks from spoiling the prefix test.
  const QString year = state.get_current_year_str().trimmed();
  return !year.isEmpty() && !year.startsWith(QStringLiteral("昭澜"));
}

QString PalaceExam::placing_comment(const QString& rank, bool before_zhaolan) {
  if (rank == QLatin1String("zhuangyuan")) return QStringLiteral("状元及第，大明科举的巅峰。");
  if (rank == QLatin1String("bangyan") || rank == QLatin1String("tanhua"))
    return QStringLiteral("一甲及第，名列三鼎甲。");
  if (rank == QLatin1String("erjia")) return QStringLiteral("二甲登科，赐二甲进士出身。");
  // Any rank not matched above gets this text, sanjia included.
  QStringList paragraphs = {
      QStringLiteral("三甲同进士出身。"),
      QStringLiteral("榜上一个「同」字，写得端端正正。同进士，与进士同，却终究不是进士；"
                     "往后叙同年、拜座师，这个字都要跟你一辈子。")};
  // These paragraphs speak of the posting that follows, so they are left out when the waiting
  // passage is appended instead.
  if (!before_zhaolan) {
    paragraphs << QStringLiteral("一甲赐进士及第，二甲赐进士出身，三甲赐同进士出身。吏部铨选，"
                                 "前两甲或留京观政，或入翰林储才；三甲多发往边远州县，候缺更久，升转也慢。")
               << QStringLiteral("琼林宴上，有人举杯时朝你这边低声说笑。你听见了，只作没听见。")
               << QStringLiteral("门是窄了些。往后的路，只能拿政绩一寸一寸量过去。");
  }
  return paragraphs.join(QStringLiteral("\n\n"));
}

QString PalaceExam::waiting_passage(const QString& year_text) {
  return QStringList{
      QStringLiteral("%1的京师，东林与阉党相争正烈，朝中人人自危，铨选之事也成了各方角力的筹码。").arg(year_text),
      QStringLiteral("你既无家世奥援，又不肯趋附内珰，更拿不出打点选司的银子。吏部的选簿上，"
                     "你的名字被压在了最末，迟迟派不下一个实缺。"),
      QStringLiteral("你在宣武门外寻了间简陋的客栈住下，每日翻检旧书，静候时运转圜。")}
      .join(QStringLiteral("\n\n"));
}

// Writes the rank, gains, comment and next branch into a copy, leaving ch as it was, but changes
// the run directly: the year of the degree always, and its place in the story when the exam falls
// before the new reign.
QCborMap PalaceExam::_resolve_dianshi_result(GameState& state, const QCborMap& ch, const QString& final_rank) {
  QCborMap copy = ch;
  copy[QStringLiteral("setKejuStatus")] = final_rank;
  state.jinshi_year = state.get_zlYear();
  // Settled once, before the run is moved below, so that the comment and the routing agree.
  const bool before = _is_dianshi_before_zhaolan(state);

  QCborMap effects;
  if (final_rank == QLatin1String("zhuangyuan"))
    effects = attitude_gains({"shengjuan", "zhongguan", "qingyi", "shishen", "minwang"}, 10);
  else if (final_rank == QLatin1String("bangyan") || final_rank == QLatin1String("tanhua"))
    effects = attitude_gains({"shengjuan", "qingyi", "shishen"}, 8);
  else if (final_rank == QLatin1String("erjia"))
    effects = attitude_gains({"qingyi", "shishen"}, 5);
  else
    effects = attitude_gains({"qingyi", "shishen"}, 3);
  // Replaces any effects the choice already had; erjia, for example, leaves just 5 each for qingyi
  // and shishen.
  copy[QStringLiteral("effects")] = effects;
  QString comment = placing_comment(final_rank, before);

  if (before) {
    // The year is read before the fields below change, so the text carries the year of the exam.
    comment += QStringLiteral("\n\n") + waiting_passage(state.get_current_year_str());
    // No post before the new reign: back to the origin strand to wait.
    state.branch = QStringLiteral("origin");
    state.branch_index = 24;
    state._base_age = 25;
    state.current_event = 24;
    state.pending_events = {};
    state.active_pending_event = {};
    // Sent after the strand, age, event and pending fields are all set, so listeners do not see a
    // half-finished move.
    state.emit_state_changed();
    // The run has already been moved, so the copy must not name another branch to queue.
    copy.remove(QStringLiteral("queueBranch"));
    copy.remove(QStringLiteral("queueBranchIndex"));
  } else {
    // The position is looked up by id, so reordering the branch does not break the link; index 0
    // is used if the id is absent.
    int index = 0;
    const QCborArray keju = GameData::instance().branch(QStringLiteral("keju"));
    for (qsizetype i = 0; i < keju.size(); ++i) {
      if (rec::str(keju.at(i), QStringLiteral("id")) == QLatin1String("e_keju_dianshi_choice")) {
        index = static_cast<int>(i);
        break;
      }
    }
    copy[QStringLiteral("queueBranch")] = QStringLiteral("keju");
    copy[QStringLiteral("queueBranchIndex")] = index;
  }
  copy[QStringLiteral("systemComment")] = comment;
  return copy;
}

// --- the whole examination, headless ----------------------------------------

QString PalaceExam::play_direct_roll(GameState& state, const Decisions& d) {
  const QList<DiceThreshold> thresholds = stat_thresholds(state, DIANSHI_ROLL_TARGET);
  // The roll button always allows one reroll of its step; a reroll does not.
  std::function<QString(int, bool)> step = [&](int n, bool allow) -> QString {
    const QString rank = _resolve_dianshi_rank_from_pass_count(roll_stats(thresholds).passed_count, n == 1);
    // The first placing leads straight to the second roll, with no reroll offered and a fresh
    // allowance there. The second roll cannot return yijia, so this goes one level deep at most.
    if (rank == QLatin1String("yijia")) return step(2, true);
    if (offers_reroll(state, allow, d)) return step(n, false);
    return rank;
  };
  return step(1, true);
}

QString PalaceExam::play_top_three(GameState& state, const Decisions& d, bool allow_reroll) {
  const QList<DiceThreshold> thresholds = stat_thresholds(state, DIANSHI_YIJIA_ROLL_TARGET);
  const QString rank = _resolve_dianshi_rank_from_pass_count(roll_stats(thresholds).passed_count, false);
  // The thresholds are worked out again on the repeat, and its rank replaces the first even if it
  // is lower.
  if (offers_reroll(state, allow_reroll, d)) return play_top_three(state, d, false);
  return rank;
}

QString PalaceExam::play_answer_roll(GameState& state, const Decisions& d, bool allow_reroll) {
  // A won die moves on with a new reroll allowance, even if the one for the answer is spent. A
  // lost die, once no reroll is taken, ends at sanjia without any stat being rolled.
  if (answer_roll_won(roll_answer_die())) return play_top_three(state, d, true);
  if (offers_reroll(state, allow_reroll, d)) return play_answer_roll(state, d, false);
  return QStringLiteral("sanjia");
}

QString PalaceExam::play_palace_exam(GameState& state, const QCborMap& ch, const Decisions& d) {
  // Only a question with answers is ever put; with none the direct roll runs.
  const QCborArray qs = drawable_questions(ch);
  if (qs.isEmpty()) return play_direct_roll(state, d);
  const QCborMap question = qs.at(draw_question(static_cast<int>(qs.size()))).toMap();
  const QCborArray answers = rec::list(question, QStringLiteral("choices"));
  int pick = d.pick_answer ? d.pick_answer(static_cast<int>(answers.size())) : 0;
  // Keeps an out-of-range pick on a real answer: with three answers, 7 becomes 2 and -1 becomes 0.
  // The upper bound is never below 0 because drawn questions have answers.
  pick = std::clamp(pick, 0, static_cast<int>(answers.size()) - 1);
  if (rec::boolean(answers.at(pick), QStringLiteral("noDice"))) return QStringLiteral("erjia");
  return play_answer_roll(state, d, true);
}
