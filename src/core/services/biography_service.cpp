/*
 * Turns the choices of a run into dated chronicle entries and, at its end, the chronicle into a
 * printed life story. choice_entry and marker_entry build a ChronicleEntry from the run's present
 * moment, and to_record gives it map form. build_biography_text works on such maps from the state:
 * it repairs era years, drops repeats, picks what to tell, sorts, adds the ending and prints one
 * line each. The halves are tied by the id, which starts with the event id, and by `kind`,
 * `priority` and `zl_year`, which steer the selection. A `zl_year` of 0 means no era year.
 */
#include "core/services/biography_service.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>

#include "core/game_data.h"
#include "core/game_state.h"
#include "core/records/cbor_head.h"
#include "core/records/layout.h"
#include "core/records/rec.h"

namespace {

const QString kIdeographicSpace = QString(QChar(0x3000));

// Booleans, null, maps and lists give an empty text, which callers take as absent and answer with
// their next fallback.
QString text_of(const QCborValue& v) {
  if (v.isString()) return v.toString();
  if (v.isInteger()) return QString::number(v.toInteger());
  if (v.isDouble()) return QString::number(v.toDouble());
  return {};
}

// Line breaks become blanks and runs of blanks collapse.
QString flatten(const QString& text) {
  QString s = text.trimmed();
  // Most texts are one line already.
  const bool one_line = !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')) &&
                        !s.contains(QLatin1Char('\t')) && !s.contains(QLatin1String("  "));
  if (one_line) return s;
  s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t');
    // Tabs are written out as blanks, so this one test covers mixed runs: a line break followed by
    // a tab leaves a single blank.
    if (blank && out.endsWith(QLatin1Char(' '))) continue;
    out += blank ? QChar(QLatin1Char(' ')) : c;
  }
  return out.trimmed();
}

// The moment of the run, dated in the era year `zl_year` when one is known
// (1 or later), else as the run dates itself.
ChronicleEntry base_entry(const GameState& state, int zl_year = 0) {
  ChronicleEntry e;
  e.turn = state.turn;
  e.age = state.age();
  e.year = state.year;
  e.month = state.month;
  if (zl_year >= 1) {
    e.zl_year = zl_year;
    e.year_label = BiographyService::format_zl_year(zl_year);
  } else {
    e.zl_year = state.get_zlYear();
    e.year_label = state.get_current_year_str();
  }
  return e;
}

// The first of the record's texts under `keys` that is not blank, trimmed; the
// keys after it are not read.
QString first_text(const QCborMap& record, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QString t = rec::to_str(record.value(QLatin1StringView(key))).trimmed();
    if (!t.isEmpty()) return t;
  }
  return {};
}

// Entries with an id are the same when their ids are; those without are compared by year label,
// title and turn.
QString entry_identity(const QCborMap& e) {
  const QString id = rec::str(e, QStringLiteral("id"));
  if (!id.isEmpty()) return id;
  return rec::str(e, QStringLiteral("year_label")) + QLatin1Char(':') + rec::str(e, QStringLiteral("title")) +
         QLatin1Char(':') + QString::number(rec::integer(e, QStringLiteral("turn")));
}

// The first of equal entries stays, and the order is kept.
QList<QCborMap> without_repeats(const QList<QCborMap>& entries) {
  QList<QCborMap> out;
  QSet<QString> seen;
  for (const QCborMap& e : entries) {
    const QString key = entry_identity(e);
    if (seen.contains(key)) continue;
    seen.insert(key);
    out << e;
  }
  return out;
}

// The stage of an event id, looked up in every list of the catalogue.
QString find_stage(const QString& event_id) {
  const GameData& data = GameData::instance();
  // The first event with this id ends the search, even when its stage is empty. Branch lists come
  // first, then the ordinary, prison and wartime events.
  auto search = [&](const QCborArray& list, QString* stage) {
    for (const QCborValue& ev : list)
      if (rec::str(ev, QStringLiteral("id")) == event_id) {
        *stage = rec::str(ev, QStringLiteral("stage"));
        return true;
      }
    return false;
  };
  QString stage;
  for (auto it = data.branch_events.constBegin(); it != data.branch_events.constEnd(); ++it)
    if (search(it.value().toArray(), &stage)) return stage;
  if (search(data.events, &stage) || search(data.prison_events, &stage) || search(data.wartime_events, &stage))
    return stage;
  return {};
}

// Zero signs and characters that are no digit both give 0, so a caller cannot tell them apart. 五
// stands at index 4 and gives 5.
int digit_of(QChar c) {
  static const QString digits = QStringLiteral("一二三四五六七八九");
  if (c == QChar(0x96F6) || c == QChar(0x3007)) return 0;  // 零 〇
  const int at = static_cast<int>(digits.indexOf(c));
  return at < 0 ? 0 : at + 1;
}

}  // namespace

// Covers 1 to 99; other values come back in Arabic digits, which also keeps the lookups inside the
// nine-character string. A single ten has no leading 一: 10 is 十 and 15 is 十五, while 20 is 二十 and
// 42 is 四十二.
QString BiographyService::chinese_age_numeral(qint64 n) {
  static const QString digits = QStringLiteral("一二三四五六七八九");
  if (n <= 0 || n >= 100) return QString::number(n);
  if (n < 10) return digits.at(n - 1);
  const qint64 tens = n / 10, unit = n % 10;
  QString out = tens == 1 ? QString() : QString(digits.at(tens - 1));
  out += QStringLiteral("十");
  if (unit) out += digits.at(unit - 1);
  return out;
}

// Year 1 has its own name, 元年. Year 23 gives 昭澜二十三年, a form that zl_year_from_stage reads back; 0
// and below give an empty text.
QString BiographyService::format_zl_year(int zl_year) {
  if (zl_year <= 0) return {};
  if (zl_year == 1) return QStringLiteral("昭澜元年");
  return QStringLiteral("昭澜") + chinese_age_numeral(zl_year) + QStringLiteral("年");
}

// Reads the number between the era name and the next 年, wherever in the stage text they stand. 0
// means that no era year was found.
int BiographyService::zl_year_from_stage(const QString& stage) {
  const qsizetype at = stage.indexOf(QStringLiteral("昭澜"));
  if (at < 0) return 0;
  const qsizetype from = at + 2;
  const qsizetype end = stage.indexOf(QStringLiteral("年"), from);
  if (end < 0 || end == from) return 0;
  const QString num = stage.mid(from, end - from).trimmed();
  if (num.isEmpty()) return 0;
  if (num == QStringLiteral("元")) return 1;
  const QChar ten = QChar(0x5341);  // 十
  // 十 alone has to be caught first, as it is both a ten and the whole number. After that 十五 is 10
  // + 5, 二十 is 2 * 10 and 二十三 is 2 * 10 + 3.
  if (num == QString(ten)) return 10;
  if (num.size() == 2 && num.at(0) == ten) return 10 + digit_of(num.at(1));
  if (num.size() >= 2 && num.at(1) == ten) return digit_of(num.at(0)) * 10 + (num.size() >= 3 ? digit_of(num.at(2)) : 0);
  if (num.size() == 1) return digit_of(num.at(0));
  return 0;
}

namespace {

// The era year of an event from its `year` and `stage` values.
int zl_year_of(const GameState& state, const QCborValue& year, const QCborValue& stage) {
  // A `year` of 1500 or more is a calendar year, with 1628 as era year 1 and anything up to 1627
  // as 0; 1 to 40 is already an era year. Only outside both ranges does the stage text count, and
  // after it, in governance mode, the run's own year. So 1600 gives 0 at once, whatever the stage
  // says.
  const qint64 y = rec::to_integer(year, 0);
  if (y >= 1500) return static_cast<int>(std::max<qint64>(0, y - 1627));
  if (y >= 1 && y <= 40) return static_cast<int>(y);
  const int from_stage = BiographyService::zl_year_from_stage(rec::to_str(stage));
  if (from_stage > 0) return from_stage;
  if (state.is_governance_mode()) return std::max(0, state.year);
  return 0;
}

}  // namespace

int BiographyService::event_zl_year(const GameState& state, const QCborMap& event) {
  return zl_year_of(state, event.value(QLatin1StringView("year")), event.value(QLatin1StringView("stage")));
}

QString BiographyService::trim_sentence(const QString& text, int max_chars) {
  const QString s = flatten(text);
  if (s.size() <= max_chars) return s;
  const QString piece = s.left(max_chars);
  qsizetype last = -1;
  for (const QChar stop : {QChar(0x3002), QChar(0xFF01), QChar(0xFF1F), QChar(0xFF1B)})  // 。！？；
    last = std::max(last, piece.lastIndexOf(stop));
  // A sentence end is used only from index 10 on, so at least eleven characters stay. Otherwise
  // the text is cut at the limit and gets the ellipsis, whose two characters come on top of
  // `max_chars`.
  if (last >= 10) return piece.left(last + 1);
  return piece.trimmed() + QStringLiteral("……");
}

QString BiographyService::compact_title(const QString& text, int max_chars) {
  const QString s = flatten(text);
  if (s.size() <= max_chars) return s;
  return s.left(max_chars).trimmed() + QStringLiteral("……");
}

QString BiographyService::keju_sentence(const QString& status) {
  static const QHash<QString, QString> sentences = {
      {QStringLiteral("tongshi"), QStringLiteral("考取童生。")},
      {QStringLiteral("xiucai"), QStringLiteral("考中秀才，得入士林门墙。")},
      {QStringLiteral("juren"), QStringLiteral("乡试中式，成为举人。")},
      {QStringLiteral("gongshi"), QStringLiteral("会试中式，取为贡士。")},
      {QStringLiteral("zhuangyuan"), QStringLiteral("殿试一甲第一名，状元及第。")},
      {QStringLiteral("bangyan"), QStringLiteral("殿试一甲第二名，榜眼及第。")},
      {QStringLiteral("tanhua"), QStringLiteral("殿试一甲第三名，探花及第。")},
      {QStringLiteral("erjia"), QStringLiteral("殿试列二甲，赐进士出身。")},
      {QStringLiteral("sanjia"), QStringLiteral("殿试列三甲，赐同进士出身。")},
      {QStringLiteral("jinshi"), QStringLiteral("进士及第。")},
  };
  // An unknown status gives an empty text, on which choice_entry falls back to the choice's own
  // comments.
  return sentences.value(status);
}

namespace {

// Appends one CBOR text item: a head of major type 3 with the length in UTF-8 bytes, not
// characters, then the bytes. The longest CBOR head is nine bytes, one for the type and eight for
// a 64-bit length.
void put_text(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  char head[9];
  out.append(head, rec::cbor_head(head, 3, quint64(utf8.size())));
  out += utf8;
}

bool is_ascii(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

// Qt keeps a text made from a QString in UTF-16 unless it is ASCII, but one it
// reads from CBOR in UTF-8, as a save reads it back. The other texts are read
// from one small list and put with the rest into a copy of the keys made once,
// which costs less than reading the whole record.
QCborMap ChronicleEntry::to_record() const {
  // The key order of both layouts is the value order of the fill calls below; a new field has to
  // go into the same place in all of them.
  static const rec::Layout plain{"id",         "turn", "age",      "zl_year", "year", "month",
                                 "year_label", "kind", "priority", "title",   "body"};
  static const rec::Layout staged{"id",         "turn", "age",      "zl_year", "year", "month",
                                  "year_label", "kind", "priority", "title",   "body", "stage"};
  // An unset stage is a null pointer here and counts as ASCII below, so it adds nothing to the
  // list.
  const QString* const texts[] = {&id, &year_label, &kind, &title, &body, stage ? &*stage : nullptr};
  bool ascii[std::size(texts)];
  quint64 wide = 0;
  for (size_t i = 0; i < std::size(texts); ++i) {
    ascii[i] = !texts[i] || is_ascii(*texts[i]);
    if (!ascii[i]) ++wide;
  }
  QCborArray read;
  if (wide > 0) {
    QByteArray bytes;
    bytes.reserve(256);
    char head[9];
    // Major type 4 opens an array whose head promises exactly `wide` items, so the loop below must
    // pick the same texts that were counted above.
    bytes.append(head, rec::cbor_head(head, 4, wide));
    for (size_t i = 0; i < std::size(texts); ++i)
      if (!ascii[i]) put_text(bytes, *texts[i]);
    read = QCborValue::fromCbor(bytes).toArray();
  }
  qsizetype next_read = 0;
  // Hands out list items by position, so each index must be asked for once and in rising order.
  // With year_label, title and body outside ASCII, they take items 0, 1 and 2, while id and kind
  // come straight from their QString.
  const auto text = [&](size_t i) { return ascii[i] ? QCborValue(*texts[i]) : read.at(next_read++); };

  // The texts in their keys' order: each read from the list in turn.
  const QCborValue id_v = text(0), label_v = text(1), kind_v = text(2), title_v = text(3), body_v = text(4);
  // Without a stage the key is left out altogether; build_biography_text then looks the stage up
  // by event id.
  if (!stage) return plain.fill({id_v, turn, age, zl_year, year, month, label_v, kind_v, priority, title_v, body_v});
  return staged.fill({id_v, turn, age, zl_year, year, month, label_v, kind_v, priority, title_v, body_v, text(5)});
}

// Known markers get fixed wording and dates that overrule the run's moment; another id serves as
// its own title and body. The era year decides how they are told: start_origin, with 0, joins the
// early entries, while start_zhaolan competes for the one place of era year 1, where its 95 beats
// a story's 82 but not an ending choice's 100.
ChronicleEntry BiographyService::marker_entry(const GameState& state, const QString& marker_id) {
  ChronicleEntry e = base_entry(state);
  e.id = marker_id;
  e.kind = QStringLiteral("marker");
  e.priority = 95;
  if (marker_id == QLatin1String("start_zhaolan")) {
    e.title = QStringLiteral("贡士入场");
    e.body = QStringLiteral("昭澜元年，以贡士身份入京殿试，仕途由此开卷。");
    e.year_label = QStringLiteral("昭澜元年");
    e.zl_year = 1;
  } else if (marker_id == QLatin1String("start_origin")) {
    e.title = QStringLiteral("一岁开卷");
    e.body = QStringLiteral("一岁抓周，寒门生涯自此起笔。");
    e.year_label = QStringLiteral("一岁");
    e.age = 1;
    e.zl_year = 0;
  } else {
    e.title = marker_id;
    e.body = marker_id;
  }
  return e;
}

// Builds the entry in an order that matters: the priority depends on the kind, and the body may
// fall back on the title. The state is only read; storing the entry is left to the caller.
ChronicleEntry BiographyService::choice_entry(const GameState& state, const QCborMap& event, const QCborMap& choice,
                                              int choice_index) {
  const auto of_event = [&](const char* k) { return event.value(QLatin1StringView(k)); };
  const auto of_choice = [&](const char* k) { return choice.value(QLatin1StringView(k)); };
  const auto has = [&](const char* k) { return choice.contains(QLatin1StringView(k)); };

  const QCborValue stage = of_event("stage");
  const int zl = zl_year_of(state, of_event("year"), stage);
  ChronicleEntry e = base_entry(state, zl);
  e.zl_year = zl;  // 0 too when the event has no era year
  e.stage = text_of(stage);

  const bool sets_keju = has("setKejuStatus");
  const bool enters_governance = rec::to_boolean(of_choice("enterGovernance"));

  QString choice_part = text_of(of_choice("id"));
  if (choice_part.isEmpty()) choice_part = text_of(of_choice("branchChoice"));
  if (choice_part.isEmpty()) choice_part = QString::number(choice_index);
  QString event_id = text_of(of_event("id"));
  if (event_id.isEmpty()) event_id = QStringLiteral("event");
  // Event exam, choice accept, turn 12 and era year 3 give exam:accept:12:3. The turn keeps a
  // later repeat of the event from being dropped as a duplicate, and the event id must stay in
  // front, since build_biography_text cuts it out at the colon.
  e.id = event_id % QLatin1Char(':') % choice_part % QLatin1Char(':') % QString::number(state.turn) %
         QLatin1Char(':') % QString::number(zl);

  QString kind;
  // Examination wins over ending: a choice with `setKejuStatus` and `triggerEnding` is filed as
  // keju and, unless it also enters governance, gets 88 below and not 100.
  if (sets_keju || has("startKeju") || enters_governance)
    kind = QStringLiteral("keju");
  else if (has("endingKey") || has("triggerEnding") || rec::to_boolean(of_event("isEnding")))
    kind = QStringLiteral("ending_choice");
  else if (state.is_governance_mode())
    kind = QStringLiteral("governance");
  else
    kind = QStringLiteral("age_event");
  e.kind = kind;

  const QString type = rec::to_str(of_event("type"));
  // The first match counts. `startKeju` alone has no rung of its own, so such a choice is rated by
  // its event type or rewards and may stay at 30.
  int priority = 30;
  if (kind == QLatin1String("ending_choice")) priority = 100;
  else if (enters_governance) priority = 90;
  else if (sets_keju) priority = 88;
  else if (type == QLatin1String("story")) priority = 82;
  else if (type == QLatin1String("court") || type == QLatin1String("court_chain") || type == QLatin1String("visitor"))
    priority = 70;
  else if (has("grantItem") || has("grantGuozuo") || has("rankUp")) priority = 64;
  else if (kind == QLatin1String("governance")) priority = 42;
  e.priority = priority;

  QString raw_title = first_text(choice, {"title", "desc", "description"});
  raw_title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  raw_title = raw_title.trimmed();
  QString title;
  const qsizetype open = raw_title.indexOf(QStringLiteral("【"));
  const qsizetype close = raw_title.indexOf(QStringLiteral("】"));
  // A heading in 【】 at the very start becomes the title: 【赴考】收拾行囊 gives 赴考. With nothing inside
  // the brackets the text after them is used, so 【】留乡 gives 留乡. Brackets further on are no
  // heading, and the whole text is shortened instead.
  if (raw_title.startsWith(QStringLiteral("【")) && close >= 0) {
    title = raw_title.mid(open + 1, close - open - 1).trimmed();
    if (title.isEmpty()) title = raw_title.mid(close + 1).trimmed();
  } else {
    title = compact_title(raw_title);
  }

  QString body;
  const QString event_title = rec::to_str(of_event("title"));
  // Examination results and entry into office are told in fixed sentences even when the choice has
  // a comment; other choices use their own texts, then the event's, then the title.
  if (sets_keju) {
    body = keju_sentence(rec::to_str(of_choice("setKejuStatus")));
    if (body.isEmpty()) body = first_text(choice, {"systemComment", "comment"});
  } else if (enters_governance) {
    body = QStringLiteral("释褐为官，自此转入昭澜朝治世，亲莅亲民之任。");
  } else {
    body = first_text(choice, {"comment", "systemComment", "description", "desc"});
    if (body.isEmpty()) body = first_text(event, {"focusLine", "cardSummary"});
    if (body.isEmpty()) body = title.trimmed();
    // A story is led in by its event's title: 夜雨 with the body 他未眠 becomes 夜雨。他未眠. A body that
    // already begins with that title is left as it is.
    const QString lead = event_title.trimmed();
    if (type == QLatin1String("story") && !lead.isEmpty() && !body.startsWith(lead))
      body = lead + QStringLiteral("。") + body;
  }
  if (title.isEmpty()) title = event_title;
  if (body.isEmpty()) body = first_text(event, {"focusLine", "cardSummary"});
  e.title = title;
  // Trimmed last, so that a lead put in front counts towards the limit.
  e.body = trim_sentence(body);
  return e;
}

// An era year shows its label alone, an early entry its age as well: label 童年 with age 15 prints
// as 童年（十五岁）. No age is added to a label that ends in 岁 or names the era, and without a label the
// age stands alone, as 十五岁.
QString BiographyService::format_line(const QCborMap& e) {
  const int zl = rec::int32(e, QStringLiteral("zl_year"));
  const QString tail = kIdeographicSpace + rec::str(e, QStringLiteral("title")) + QStringLiteral("：") +
                       rec::str(e, QStringLiteral("body"));
  if (zl > 0) {
    QString label = rec::str(e, QStringLiteral("year_label"));
    if (label.isEmpty()) label = format_zl_year(zl);
    return label + tail;
  }
  QString label = rec::str(e, QStringLiteral("year_label"));
  const qint64 age = rec::integer(e, QStringLiteral("age"));
  if (label.isEmpty() && age > 0) {
    label = chinese_age_numeral(age) + QStringLiteral("岁");
  } else if (!label.isEmpty() && age > 0 && !label.endsWith(QStringLiteral("岁")) &&
             !label.contains(QStringLiteral("昭澜"))) {
    label += QStringLiteral("（") + chinese_age_numeral(age) + QStringLiteral("岁）");
  }
  return label + tail;
}

// Repairs are made on copies, so the chronicle in the state keeps its stored form. Years are
// repaired before repeats are dropped, because entries without an id are compared by year label,
// and before the selection, which goes by era year.
QString BiographyService::build_biography_text(const GameState& state, const QCborMap& ending) {
  // 1-2. A repaired copy of the chronicle.
  QList<QCborMap> entries;
  for (const QCborValue& v : state.life_chronicle_entries) {
    if (!v.isMap()) continue;
    QCborMap e = v.toMap();
    if (rec::str(e, QStringLiteral("stage")).isEmpty()) {
      const QString id = rec::str(e, QStringLiteral("id"));
      // exam:accept:12:3 gives exam, and an id without a colon is used whole. Starting at index 1
      // keeps a leading colon from yielding an empty event id.
      const qsizetype colon = id.indexOf(QLatin1Char(':'), 1);
      const QString event_id = colon > 0 ? id.left(colon) : id;
      const QString stage = find_stage(event_id);
      if (!stage.isEmpty()) e[QStringLiteral("stage")] = stage;
    }
    // A year named in the stage overrules the stored one, and the label is rewritten with it so
    // that the two agree.
    const int from_stage = zl_year_from_stage(rec::str(e, QStringLiteral("stage")));
    if (from_stage >= 1) {
      e[QStringLiteral("zl_year")] = from_stage;
      e[QStringLiteral("year_label")] = format_zl_year(from_stage);
    }
    entries << e;
  }
  // 3.
  entries = without_repeats(entries);

  // 4. Select.
  QList<QCborMap> picked;
  // All markers and age events without an era year are told. Entries of other kinds without one,
  // apart from keju, are not picked here or further down.
  for (const QCborMap& e : entries) {
    const QString kind = rec::str(e, QStringLiteral("kind"));
    if ((kind == QLatin1String("marker") || kind == QLatin1String("age_event")) &&
        rec::integer(e, QStringLiteral("zl_year")) <= 0)
      picked << e;
  }
  for (const QCborMap& e : entries)
    if (rec::str(e, QStringLiteral("kind")) == QLatin1String("keju")) picked << e;
  QList<qint64> year_order;
  QHash<qint64, QCborMap> best;
  QHash<qint64, qint64> best_score;
  for (const QCborMap& e : entries) {
    const qint64 zl = rec::integer(e, QStringLiteral("zl_year"));
    // Keju entries were all picked above and stay out of this contest, so a year with an
    // examination can give more than one line.
    if (zl <= 0 || rec::str(e, QStringLiteral("kind")) == QLatin1String("keju")) continue;
    // Priority decides as long as turns stay below 10000: 70 at turn 12 scores 700012 and beats 42
    // at turn 40 with 420040. Of equal priorities the later turn wins, and of equal scores the
    // entry met first.
    const qint64 score = rec::integer(e, QStringLiteral("priority")) * 10000 + rec::integer(e, QStringLiteral("turn"));
    if (!best.contains(zl)) {
      year_order << zl;
      best.insert(zl, e);
      best_score.insert(zl, score);
    } else if (score > best_score.value(zl)) {
      best.insert(zl, e);
      best_score.insert(zl, score);
    }
  }
  for (qint64 zl : year_order) picked << best.value(zl);

  // The ending takes the era year of the current event, or the run's own date when that event has
  // none. The fields that describe it are then filled in from `ending`.
  QCborMap end = base_entry(state, event_zl_year(state, state.peek_current_event())).to_record();
  QString end_key = text_of(ending.value(QStringLiteral("id")));
  if (end_key.isEmpty()) end_key = rec::str(ending, QStringLiteral("title"));
  end[QStringLiteral("id")] = QStringLiteral("final_ending:") + end_key;
  end[QStringLiteral("kind")] = QStringLiteral("final_ending");
  end[QStringLiteral("priority")] = 120;
  const QString end_title = rec::str(ending, QStringLiteral("title"));
  end[QStringLiteral("title")] = end_title.isEmpty() ? QStringLiteral("终局") : end_title;
  QString end_body = first_text(ending, {"emotion", "comment"});
  if (end_body.isEmpty()) end_body = QStringLiteral("一生行至此处，归入此局。");
  end[QStringLiteral("body")] = trim_sentence(end_body);

  // 5-6.
  QList<QCborMap> lines = without_repeats(picked);
  // Entries without an era year come first, by age and then turn; the rest go by era year, then
  // age, then turn. Full ties keep the order of picking, which is why the sort has to be stable.
  std::stable_sort(lines.begin(), lines.end(), [](const QCborMap& a, const QCborMap& b) {
    const qint64 za = rec::integer(a, QStringLiteral("zl_year")), zb = rec::integer(b, QStringLiteral("zl_year"));
    const bool pa = za > 0, pb = zb > 0;
    if (pa != pb) return !pa;
    if (pa && za != zb) return za < zb;
    const qint64 aa = rec::integer(a, QStringLiteral("age")), ab = rec::integer(b, QStringLiteral("age"));
    if (aa != ab) return aa < ab;
    return rec::integer(a, QStringLiteral("turn")) < rec::integer(b, QStringLiteral("turn"));
  });
  // Joined after the sort, so the ending closes the text whatever its year or age.
  lines = without_repeats(lines + QList<QCborMap>{end});

  // 7.
  QStringList out = {QStringLiteral("生平小传"), QString()};
  for (const QCborMap& e : lines) out << format_line(e);
  return out.join(QLatin1Char('\n'));
}
