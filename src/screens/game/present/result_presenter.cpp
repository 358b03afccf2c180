/*
 * Builds the panel shown once a choice is resolved: title, comment, effect chips, items, guozuo
 * lines and tags. The attitude rules decide from the run state which effects may appear as chips,
 * and the tag helpers do the same for tags. The comment depends on order: placeholders are filled
 * first, then the description is stripped of what the title already says, and what remains is
 * dropped if the system comment repeats it. The run state is only read.
 */
#include "screens/game/present/result_presenter.h"

#include <QCborArray>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/services/effects_service.h"
#include "screens/game/present/placeholders.h"
#include "screens/game/present/tag_filter.h"

namespace present {

namespace {

const QString kShengjuan = QStringLiteral("shengjuan");
const QString kZhongguan = QStringLiteral("zhongguan");

bool is_court_attitude(const QString& key) { return key == kShengjuan || key == kZhongguan; }

// The capital relieved or a regency holds: the court's favour still counts.
bool court_still_counts(const GameState& state) {
  return state.tags.contains(QStringLiteral("北京解围")) || state.tags.contains(QStringLiteral("摄政监国"));
}

}  // namespace

// Membership in a list, not a comparison of ranks: a status that isn't listed, an empty one
// included, counts as not reached.
bool has_reached_xiucai(const GameState& state) {
  static const QStringList reached = {QStringLiteral("xiucai"), QStringLiteral("juren"),   QStringLiteral("gongshi"),
                                      QStringLiteral("jinshi"), QStringLiteral("sanjia"),  QStringLiteral("erjia"),
                                      QStringLiteral("tanhua"), QStringLiteral("bangyan"), QStringLiteral("zhuangyuan")};
  return reached.contains(state.keju_status);
}

// Hides the two court attitudes and no others, and only while both conditions hold: the early
// branch and a status short of xiucai.
bool game_state_attitude_hidden(const GameState& state, const QString& key) {
  return is_court_attitude(key) && in_early_branch(state) && !has_reached_xiucai(state);
}

bool game_state_attitude_locked(const GameState& state, const QString& key) {
  // Checked before the emperor's death, so the early branch or either tag keeps the court
  // attitudes unlocked even when emperor_dead is set.
  if (in_early_branch(state) || court_still_counts(state)) return false;
  return state.emperor_dead && is_court_attitude(key);
}

bool should_show_result_change(const GameState& state, const QString& key) {
  // Only attitudes can be held back; an effect on another key is shown.
  if (!GameData::instance().ATT_KEYS.contains(key)) return true;
  if (game_state_attitude_hidden(state, key)) return false;
  return !(state.emperor_dead && is_court_attitude(key) && !court_still_counts(state));
}

// Visibility is judged on the raw tag, but the normalised name is what goes out. Duplicates stay
// in, so two raw tags with one normalised name give two entries.
QStringList filter_display_tags(const QStringList& tags) {
  QStringList out;
  for (const QString& tag : tags) {
    const QString name = EffectsService::normalize_tag_name(tag);
    // An internal route tag normalises to nothing: no chip for it either.
    if (name.isEmpty() || !should_show_tag(tag)) continue;
    out << name;
  }
  return out;
}

// Compares names after normalising, so differently written forms of one tag merge at the place of
// the first.
QStringList unique_display_tags(const QStringList& tags) {
  QStringList out;
  for (const QString& tag : filter_display_tags(tags))
    if (!out.contains(tag)) out << tag;
  return out;
}

bool has_visible_tags(const QStringList& tags) { return !unique_display_tags(tags).isEmpty(); }

QList<ResultChip> result_changes(const GameState& state, const QCborMap& effects) {
  const GameData& data = GameData::instance();
  // Two lists keep the good changes ahead of the bad ones, each in the order of the effects map.
  QList<ResultChip> good, bad;
  for (auto it = effects.constBegin(); it != effects.constEnd(); ++it) {
    const QString key = it.key().toString();
    const qint64 value = rec::to_integer(it.value());
    if (value == 0 || !should_show_result_change(state, key)) continue;
    ResultChip chip;
    chip.key = key;
    chip.value = value;
    chip.text = format_effect_delta_text(key, value);
    // Depends on the key as well as the value, so the sign alone doesn't decide which list a chip
    // joins.
    chip.positive = is_effect_positive(key, value);
    chip.is_city_level_effect = data.CITY_STAT_KEYS.contains(key);
    (chip.positive ? good : bad) << chip;
  }
  return good + bad;
}

QList<ResultItem> result_items(const GameState& state, const QStringList& item_ids) {
  const GameData& data = GameData::instance();
  // Built once for the whole list, because each build resolves the city of every act.
  const Placeholders texts = Placeholders::for_texts(state);
  QList<ResultItem> out;
  for (const QString& id : item_ids) {
    const QCborValue def = data.ITEM_DEFS.value(id);
    // An id without a definition is skipped, so the result can be shorter than item_ids and the
    // two can't be matched by index.
    if (!def.isMap()) continue;
    // apply() returns a new map, so the shared definition in GameData keeps its placeholders for
    // the next call.
    const QCborMap record = texts.apply(def.toMap());
    ResultItem item;
    item.id = id;
    item.name = rec::str(record, QStringLiteral("name"), id);
    item.source = rec::str(record, QStringLiteral("source"), QStringLiteral("随身旧物"));
    item.desc = rec::str(record, QStringLiteral("desc"));
    item.icon = rec::str(record, QStringLiteral("icon"));
    out << item;
  }
  return out;
}

QString guozuo_label(const QString& id) {
  static const QHash<QString, QString> labels = {
      {QStringLiteral("yuan_shadow"), QStringLiteral("袁案旧影")},
      {QStringLiteral("tianxiong_remnant"), QStringLiteral("天雄余脉")},
      {QStringLiteral("qin_army_remnant"), QStringLiteral("秦军旧部")},
      {QStringLiteral("firearm_artisans"), QStringLiteral("火器匠户")},
      {QStringLiteral("refugee_tuntian"), QStringLiteral("流民屯田")}};
  // An unknown id is shown as it is, so a new one without a label still gets a line.
  return labels.value(id, id);
}

QStringList result_guozuo_lines(const QStringList& guozuo_ids) {
  QStringList out;
  for (const QString& id : guozuo_ids) out << QStringLiteral("国祚 +1：") + guozuo_label(id);
  return out;
}

// --- the comment ----------------------------------------------------------------

QString keep_alphanumeric_and_chinese(const QString& text) {
  // Punctuation, spaces and line breaks fall away, so texts are compared by wording alone:
  // "开仓，放粮！" becomes 开仓放粮. Characters above 0x9FA5 are lost as well, among them both halves of a
  // surrogate pair.
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x4E00 && u <= 0x9FA5) || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
        (u >= u'a' && u <= u'z'))
      out += c;
  }
  return out;
}

// The share of s1's characters that occur anywhere in s2, measured against the longer text. Order
// is ignored and repeats count each time, so swapping the arguments can change the result: "aab"
// against "abc" gives 3/3, "abc" against "aab" gives 2/3.
double calculate_similarity(const QString& s1, const QString& s2) {
  if (s1 == s2) return 1.0;
  // Lengths more than 6 apart count as unlike without a look at the characters.
  if (s1.isEmpty() || s2.isEmpty() || qAbs(s1.size() - s2.size()) > 6) return 0.0;
  qsizetype hits = 0;
  for (const QChar c : s1)
    if (s2.contains(c)) ++hits;
  return double(hits) / double(std::max(s1.size(), s2.size()));
}

// Length of the longest common subsequence, with one row in place of the full table: row[j] is the
// best length for the part of s1 read so far against the first j characters of s2. "abcd" and
// "acd" give 3. row[0] stays 0, so an empty text gives 0.
int calc_lcs_length(const QString& s1, const QString& s2) {
  std::vector<int> row(size_t(s2.size()) + 1, 0);
  for (const QChar a : s1) {
    int diagonal = 0;  // row[j-1] of the previous line
    for (qsizetype j = 1; j <= s2.size(); ++j) {
      // Read before the cell is overwritten, because the next j needs the old value as its
      // diagonal.
      const int above = row[size_t(j)];
      row[size_t(j)] = a == s2.at(j - 1) ? diagonal + 1 : std::max(above, row[size_t(j - 1)]);
      diagonal = above;
    }
  }
  return row.back();
}

bool is_action_desc_duplicate(const QString& action_desc, const QString& sys_comment) {
  const QString a = keep_alphanumeric_and_chinese(action_desc);
  const QString c = keep_alphanumeric_and_chinese(sys_comment);
  // Has to come before contains(): every string contains the empty one, so an empty text would
  // pass as a duplicate. It also keeps the division below from dividing by zero.
  if (a.isEmpty() || c.isEmpty()) return false;
  if (a.contains(c) || c.contains(a)) return true;
  // Measured against the action's length, not the comment's: of 8 characters, 6 found in the same
  // order are enough.
  return double(calc_lcs_length(a, c)) / double(a.size()) >= 0.75;
}

// Returns what the description adds to the title, or an empty string when it adds nothing. With
// title 「开仓放粮」 and description "开仓放粮，百姓称谢。" the spoken part is removed, then the comma left in
// front, and "百姓称谢。" remains.
QString extract_actual_action_desc(const QString& raw_title, const QString& raw_desc) {
  const QString title = raw_title.trimmed();
  QString desc = raw_desc.trimmed();
  QString dialogue = title;
  const qsizetype close = title.indexOf(QStringLiteral("】"), 1);
  // A leading label in 【】 isn't part of what is said: 【赈灾】开仓放粮 leaves 开仓放粮. Without a closing
  // bracket the whole title is used.
  if (title.startsWith(QStringLiteral("【")) && close >= 1) dialogue = title.mid(close + 1).trimmed();

  const QString clean_dialogue = keep_alphanumeric_and_chinese(dialogue);
  const QString clean_desc = keep_alphanumeric_and_chinese(desc);
  // An empty clean_desc also covers a description made of punctuation alone.
  if (clean_dialogue == clean_desc || clean_desc.isEmpty()) return {};

  // An empty dialogue is a prefix of any text, so a title that ends at 】 comes here too; its
  // description loses only leading marks.
  if (clean_desc.startsWith(clean_dialogue)) {
    QString spoken = dialogue;
    for (const QString& mark : {QStringLiteral("「"), QStringLiteral("」"), QStringLiteral("“"), QStringLiteral("”"),
                                QStringLiteral("\"")})
      spoken.remove(mark);
    spoken = spoken.trimmed();
    // The cleaned texts can agree while the raw ones differ in punctuation; then nothing is
    // removed. When the words are found, each occurrence goes.
    if (!spoken.isEmpty() && desc.contains(spoken)) desc.remove(spoken);
    desc = desc.trimmed();
    static const QString leading = QStringLiteral("。，；、.");
    while (!desc.isEmpty() && leading.contains(desc.at(0))) desc = desc.mid(1).trimmed();
    return desc;
  }
  // Reached when the description doesn't open with the dialogue. Exactly 0.8 still keeps it: 8
  // shared characters of 10 stay, 9 are dropped.
  if (calculate_similarity(clean_dialogue, clean_desc) > 0.8) return {};
  return desc;
}

// --- the whole panel ------------------------------------------------------------

ResultView build_result(const GameState& state, const ResolvedChoice& resolved) {
  const QCborMap& copy = resolved.applied_choice;
  ResultView v;
  v.title = resolved.result_title();

  QString source = resolve_text_placeholders(state, rec::str(copy, QStringLiteral("title")));
  // The title passed in is already filled; the one returned is filled again, so placeholders it
  // brings along are covered.
  if (in_early_branch(state)) source = resolve_text_placeholders(state, early_branch_title(copy, source, DescRead::WhenEmpty));
  v.title_source = source;
  v.chosen = split_choice_title(source);

  const QString description = resolve_text_placeholders(
      state, copy.contains(QStringLiteral("description")) ? rec::str(copy, QStringLiteral("description"))
                                                          : rec::str(copy, QStringLiteral("desc")));
  QString action = extract_actual_action_desc(source, description).trimmed();
  const QString comment = resolve_text_placeholders(state, resolved.result.system_comment).trimmed();
  // Of two texts that say the same, the system comment is the one kept.
  if (is_action_desc_duplicate(action, comment)) action.clear();
  // The line break goes in only when both parts have text, so a single part stands without an
  // empty line.
  if (!action.isEmpty() && !comment.isEmpty())
    v.comment = action + QLatin1Char('\n') + comment;
  else
    v.comment = action.isEmpty() ? comment : action;

  v.chips = result_changes(state, resolved.result.effects);
  v.items = result_items(state, resolved.result.granted_items);
  v.guozuo_lines = result_guozuo_lines(resolved.result.granted_guozuo);
  v.tags = unique_display_tags(resolved.result.tags);
  return v;
}

}  // namespace present
