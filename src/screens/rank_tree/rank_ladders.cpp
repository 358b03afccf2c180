/*
 * Holds the ladders as fixed text tables, parsed once on first use, and works out where a run
 * stands on them. A caller first asks which mode and tab apply to the run, then rows() picks the
 * ladder, finds the run's index in it and labels each rank relative to that index. Ladders are
 * stored lowest rank first, and the index arithmetic relies on it; only the rows handed out are
 * reversed. Nothing here changes the run state.
 */
#include "screens/rank_tree/rank_ladders.h"

#include <QHash>

#include "core/game_state.h"

namespace rank_ladders {

namespace {

// "grade title; grade title; ..." as the table writes it.
QList<Rank> parse(const QString& text) {
  // Each entry is cut at its first space: "正七品 知县" gives rank "正七品" and title "知县". Without a
  // space, indexOf gives -1 and both fields receive the whole entry. The separator is a semicolon
  // plus a space, so a missing space would merge two ranks.
  QList<Rank> out;
  for (const QString& entry : text.split(QStringLiteral("; "))) {
    const int space = entry.indexOf(QLatin1Char(' '));
    out << Rank{entry.left(space), entry.mid(space + 1)};
  }
  return out;
}

// Filled on first use and never changed, so pointers to its entries stay valid for the rest of the
// program. The key doubles as the ladder's label.
const QHash<QString, Ladder>& careers() {
  static const QHash<QString, Ladder> paths = [] {
    QHash<QString, Ladder> p;
    auto add = [&](const QString& key, const QString& desc, const QString& ranks) { p.insert(key, Ladder{key, desc, parse(ranks)}); };
    add(QStringLiteral("地方线"),
        QStringLiteral("地方文官正途，自知县历升至布政使。注：明代【巡抚】与【总督】本为差遣无定品，其品阶依所加部院衔（如都御史、兵部尚书）及荣誉衔（如太子太保）而定。"),
        QStringLiteral("正七品 知县; 正六品 通判; 从五品 知州; 正五品 同知; 正五品 按察佥事; 正四品 知府; 正四品 按察副使; "
                       "正三品 按察使; 从二品 布政使; 正二品 巡抚(右都御史衔); 从一品 总督(加太子太保)"));
    add(QStringLiteral("户部线"),
        QStringLiteral("京官部寺正途，自户部主事入仕，历员外郎、郎中，迁太仆寺少卿、侍郎、尚书，至太子少保、大学士入阁。"),
        QStringLiteral("正六品 户部主事; 从五品 员外郎; 正五品 郎中; 正四品 太仆寺少卿; 正三品 户部侍郎; 正二品 户部尚书; "
                       "从一品 太子少保; 正一品 大学士(加太师)"));
    add(QStringLiteral("边务线"),
        QStringLiteral("武官勋阶正途，自百户起步，历千户、守备、指挥使，升都指挥同知、副总兵、总兵，至左都督统帅三军。"),
        QStringLiteral("正六品 百户; 正五品 千户; 正四品 守备(指挥佥事衔); 正三品 指挥使; 从二品 都指挥同知; "
                       "正二品 副总兵(都督佥事衔); 从一品 总兵(都督同知衔); 正一品 左都督"));
    add(QStringLiteral("言路线"),
        QStringLiteral("台谏言路正途，自给事中或监察御史入仕，升佥都御史、太常寺少卿，至副都御史、左都御史、大学士。注：明制佥都御史实为正四品，左都御史为正二品。"),
        QStringLiteral("从七品 给事中; 正七品 监察御史; 正四品 太常寺少卿; 正四品 佥都御史; 正三品 副都御史; 正二品 左都御史; "
                       "从一品 左都御史(加太子少保); 正一品 大学士(加太师)"));
    add(QStringLiteral("内廷线"),
        QStringLiteral("内廷宦官晋身之路。据《明史·职官志》，二十四衙门设十二监、四司、八局。宦官法定最高品秩为正四品太监，但司礼监掌印太监掌批红之权，实际权势可凌驾外朝。"),
        QStringLiteral("无品 火者; 从六品 奉御; 正六品 典簿; 从五品 司副; 正五品 监丞; 从四品 少监; 正四品 太监; "
                       "正四品 随堂太监; 正四品 秉笔太监; 正四品 提督东厂; 正四品 掌印太监"));
    return p;
  }();
  return paths;
}

}  // namespace

// QHash has no defined order, so the tab order is kept apart. A key added here also needs an entry
// in careers().
const QStringList& PATH_ORDER() {
  static const QStringList order = {QStringLiteral("地方线"), QStringLiteral("户部线"), QStringLiteral("边务线"),
                                    QStringLiteral("言路线"), QStringLiteral("内廷线")};
  return order;
}

const Ladder* career_path(const QString& key) {
  auto it = careers().constFind(key);
  return it == careers().constEnd() ? nullptr : &it.value();
}

const Ladder& keju_path() {
  static const Ladder keju{
      QStringLiteral("科举线"),
      QStringLiteral("大明科举流程，士子进阶之路。历经县试、府试成为童生，再经院试、乡试、会试、殿试，至考取进士，方为入仕正途。"),
      parse(QStringLiteral("启蒙 平民; 县试/府试 童生; 院试 秀才; 乡试 举人; 会试 贡士; 殿试 进士"))};
  return keju;
}

QString mode_for(const GameState& state) {
  return state.get_display_identity() != state.get_rank_title() ? QStringLiteral("keju") : QStringLiteral("career");
}

QString opening_tab(const GameState& state) {
  // An empty or unknown route opens "地方线".
  return career_path(state.route) ? state.route : PATH_ORDER().first();
}

// The values are indexes into keju_path().ranks, so both tables must change together. "juren"
// gives 3, the row of 举人; every grade of the final examination gives 5, and an unknown status
// gives 0.
int keju_position(const QString& status) {
  static const QHash<QString, int> positions = {
      {QStringLiteral("none"), 0},     {QStringLiteral("tongshi_prep"), 0}, {QStringLiteral("tongshi"), 1},
      {QStringLiteral("xiucai"), 2},   {QStringLiteral("juren"), 3},        {QStringLiteral("gongshi"), 4},
      {QStringLiteral("jinshi"), 5},   {QStringLiteral("sanjia"), 5},       {QStringLiteral("erjia"), 5},
      {QStringLiteral("tanhua"), 5},   {QStringLiteral("bangyan"), 5},      {QStringLiteral("zhuangyuan"), 5}};
  return positions.value(status, 0);
}

// The title is tried over the whole ladder before the grade, because grades repeat. On 地方线
// "正五品·按察佥事" gives 4, where the grade alone would give 3; "正五品·郎中" has no title there and falls
// back to 3.
int career_position(const Ladder& ladder, const QString& rank_title) {
  const int dot = rank_title.indexOf(QChar(0x00B7));
  if (dot < 0) return -1;
  const QString grade = rank_title.left(dot);
  const QString title = rank_title.mid(dot + 1);
  for (int i = 0; i < ladder.ranks.size(); ++i)
    if (ladder.ranks[i].title == title) return i;
  for (int i = 0; i < ladder.ranks.size(); ++i)
    if (ladder.ranks[i].rank == grade) return i;
  return -1;
}

QList<Row> rows(const GameState& state, const QString& mode, const QString& tab) {
  const bool keju = mode == QLatin1String("keju");
  const Ladder* ladder = keju ? &keju_path() : career_path(tab);
  if (!ladder) return {};
  // Stays -1 when the tab is not the run's own route, so such a ladder shows every rank as
  // "on_path".
  int position = -1;
  if (keju)
    position = keju_position(state.keju_status);
  else if (tab == state.route)
    position = career_position(*ladder, state.get_rank_title());
  QList<Row> out;
  // With position 3 on the eleven ranks of 地方线, indexes 10 to 4 come out "on_path", 3 "current"
  // and 2 to 0 "reached".
  for (int i = int(ladder->ranks.size()) - 1; i >= 0; --i) {
    QString row_state = QStringLiteral("on_path");
    if (position >= 0 && i == position) row_state = QStringLiteral("current");
    else if (position >= 0 && i < position) row_state = QStringLiteral("reached");
    out << Row{ladder->ranks[i].rank, ladder->ranks[i].title, row_state};
  }
  return out;
}

}  // namespace rank_ladders
