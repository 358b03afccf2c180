/*
 * Turns the choice states decided by the core rules into rows that the cards can draw. A raw title
 * is first brought into the form 【tag】line and then cut at the closing bracket into its two parts.
 * In the early branches the line is exchanged for the choice's description before placeholders are
 * filled. The card's kind then decides which of hint, risk text or lock text is set.
 */
#include "screens/game/present/choice_presenter.h"

#include <QCborArray>

#include "core/game_state.h"
#include "core/records/rec.h"
#include "core/requirements/requirement_rules.h"
#include "screens/game/present/placeholders.h"

namespace present {

namespace {

const QString kOpen = QStringLiteral("【");
const QString kClose = QStringLiteral("】");

// Straight double quotes turn into 「 and 」 by turns.
QString pair_straight_quotes(const QString& text) {
  // The direction flips at each straight quote: a "b" c becomes a 「b」 c. With an odd number of
  // quotes the last one is left as an opening corner.
  QString out;
  out.reserve(text.size());
  bool opening = true;
  for (const QChar c : text) {
    if (c == u'"') {
      out += opening ? u'「' : u'」';
      opening = !opening;
    } else {
      out += c;
    }
  }
  return out;
}

// A line wholly wrapped in one pair of quotes keeps corner quotes outside, while other quotes are
// converted wherever they stand. Straight quotes come last, in both cases.
QString normalise_suffix(const QString& suffix) {
  QString s = suffix;
  const bool corner = s.startsWith(u'「') && s.endsWith(u'」');
  const bool curly = s.startsWith(u'“') && s.endsWith(u'”');
  if ((corner || curly) && s.size() >= 2) {
    QString inner = s.mid(1, s.size() - 2);
    inner.replace(u'『', u'「').replace(u'』', u'」');
    s = QStringLiteral("「") + inner + QStringLiteral("」");
  } else {
    s.replace(u'“', u'「').replace(u'”', u'」').replace(u'『', u'「').replace(u'』', u'」');
  }
  return pair_straight_quotes(s);
}

}  // namespace

// For 【Study(hard)】"go" the suffix is "go" with its quotes and the title Study(hard). Widened
// parentheses give the marker hard, and the result is 【Study·hard】「go」.
QString format_choice_title(const QString& raw_title) {
  const QString text = raw_title.trimmed();
  QString title = text;
  QString suffix;
  const qsizetype close = text.indexOf(kClose);
  if (text.startsWith(kOpen) && close >= 0) {
    suffix = text.mid(close + 1).trimmed();
    title = text.mid(1, close - 1).trimmed();
  }
  title.replace(u'(', u'（').replace(u')', u'）');
  // These two notes are removed before the marker is looked for; otherwise they would end up in
  // the tag after a dot.
  title.remove(QStringLiteral("（一甲专属）")).remove(QStringLiteral("（一甲专）"));
  title = title.trimmed();

  QString marker;
  const qsizetype open_paren = title.indexOf(u'（');
  // Parentheses become a marker just when they close the title; in the middle of it they stay as
  // text.
  if (open_paren >= 0 && title.endsWith(u'）')) {
    marker = title.mid(open_paren + 1, title.size() - open_paren - 2).trimmed();
    title = title.left(open_paren).trimmed();
  }
  QString head = marker.isEmpty() ? QStringLiteral("【%1】").arg(title) : QStringLiteral("【%1·%2】").arg(title, marker);
  if (!suffix.isEmpty()) head += normalise_suffix(suffix);
  return head;
}

ChoiceTitle split_choice_title(const QString& raw_title) {
  const QString formatted = format_choice_title(raw_title);
  const qsizetype close = formatted.indexOf(kClose);
  if (formatted.startsWith(kOpen) && close >= 0)
    return {formatted.mid(1, close - 1).trimmed(), formatted.mid(close + 1).trimmed()};
  return {QString(), formatted};
}

bool is_early_branch(const QString& branch) {
  return GameState::EARLY_BRANCHES().contains(branch) || branch.startsWith(QLatin1String("keju"));
}

bool in_early_branch(const GameState& state) { return is_early_branch(state.active_branch()); }

QString early_branch_title(const QCborMap& choice, const QString& title, DescRead read) {
  const ChoiceTitle parts = split_choice_title(title);
  // An empty title formats to 【】 and so has an empty tag; it is handed back unchanged, without the
  // description.
  if (parts.tag.isEmpty()) return title;
  const QString desc = rec::str(choice, QStringLiteral("desc"));
  // Take an empty `desc` beside a `description` of "D". WhenAbsent accepts the empty `desc`, and
  // the title's own line is used in the end; WhenEmpty moves on to "D".
  const bool take_desc = read == DescRead::WhenAbsent ? choice.contains(QStringLiteral("desc")) : !desc.isEmpty();
  QString text = take_desc ? desc : rec::str(choice, QStringLiteral("description"));
  if (text.isEmpty()) text = parts.line;
  return kOpen + parts.tag + kClose + text;
}

QList<ChoiceCardView> build_choice_cards(const GameState& state, const QCborMap& event,
                                         const QList<ChoiceCardState>& cards) {
  QList<ChoiceCardView> out;
  const QCborArray choices = rec::list(event, QStringLiteral("choices"));
  const bool early = in_early_branch(state);
  for (const ChoiceCardState& card : cards) {
    // States that point outside the event's choices are dropped, so the result can be shorter than
    // `cards`. Callers must go by `index`, not by row position.
    if (card.index < 0 || card.index >= choices.size()) continue;
    const QCborMap ch = choices.at(card.index).toMap();
    ChoiceCardView v;
    v.index = card.index;
    v.is_hidden = card.is_hidden;
    switch (card.kind) {
      case ChoiceCardState::Kind::Open: v.kind = ChoiceCardView::Kind::Open; break;
      case ChoiceCardState::Kind::Risky: v.kind = ChoiceCardView::Kind::Risky; break;
      case ChoiceCardState::Kind::Locked: v.kind = ChoiceCardView::Kind::Locked; break;
    }

    QString title = rec::str(ch, QStringLiteral("title"));
    // The exchange comes before the placeholders are resolved, so those inside the description are
    // filled too.
    if (early) title = early_branch_title(ch, title);
    v.title = split_choice_title(resolve_text_placeholders(state, title));

    if (!rec::str(ch, QStringLiteral("upgradeCardId")).isEmpty()) {
      // Here `description` wins whenever its key exists, the reverse of the order used for
      // early-branch titles.
      const QString desc = (ch.contains(QStringLiteral("description")) ? rec::str(ch, QStringLiteral("description"))
                                                                        : rec::str(ch, QStringLiteral("desc")))
                               .trimmed();
      if (!desc.isEmpty()) v.upgrade_desc = resolve_text_placeholders(state, desc);
    }

    const QCborMap req = RequirementRules::_choice_requirement_map(ch);
    switch (v.kind) {
      case ChoiceCardView::Kind::Open:
        // A hidden choice that is open shows its lock text as the hint, and a built hint when that
        // text is empty.
        if (card.is_hidden)
          v.hint = card.lock_text.isEmpty() ? RequirementRules::_build_hidden_hint(ch, req) : card.lock_text;
        else
          v.hint = RequirementRules::_build_satisfied_hints(state, ch, req);
        break;
      case ChoiceCardView::Kind::Risky: {
        const DiceThreshold t = RequirementRules::_calc_dice_threshold(card.dice.gap);
        v.risk_text = QStringLiteral("%1   %2").arg(card.lock_text, t.dots);
        // Levels up to 1 are Fair, 2 and 3 are Hard, and 4 or more is Grim.
        v.odds = t.level <= 1 ? ChoiceCardView::Odds::Fair
                              : (t.level <= 3 ? ChoiceCardView::Odds::Hard : ChoiceCardView::Odds::Grim);
        break;
      }
      case ChoiceCardView::Kind::Locked: v.lock_text = card.lock_text; break;
    }
    out << v;
  }
  return out;
}

}  // namespace present
