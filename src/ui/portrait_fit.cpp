/*
 * Shrinks a widget tree by one factor and can put it back. apply walks the tree and fit_one notes
 * two numbers for each value it fits, the base and the fitted result, as metadata on the widget or
 * layout. A live value that still equals the fitted note was written here, so the next fit starts
 * from its base; any other value counts as newly set and becomes the base. undo walks the tree
 * with undo_one, which relies on the same comparison and then drops the notes.
 */
#include "ui/portrait_fit.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/meta.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/spaced_label.h"
#include "ui/styled_panel.h"
#include "ui/widget_tree.h"

namespace ui::portrait_fit {

namespace {

// Set by apply once it gets past its guards and not cleared again, so undo can skip the whole tree
// walk in a run where nothing was fitted.
bool g_ever_applied = false;

// The keys come in pairs, base and fitted. The two layout keys are prefixes completed by a
// Setting's name: the gap "sep" is kept under portrait_fit_base_sep and portrait_fit_sep.
const QString kFontBase = QStringLiteral("portrait_fit_font_base");
const QString kFontFitted = QStringLiteral("portrait_fit_font");
const QString kMinBase = QStringLiteral("portrait_fit_min_base");
const QString kMinFitted = QStringLiteral("portrait_fit_min");
const QString kMaxFixed = QStringLiteral("portrait_fit_fixed_sides");
const QString kSpacingBase = QStringLiteral("portrait_fit_line_spacing_base");
const QString kSpacingFitted = QStringLiteral("portrait_fit_line_spacing");
const QString kLayoutBase = QStringLiteral("portrait_fit_base_");
const QString kLayoutFitted = QStringLiteral("portrait_fit_");

bool has_font(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ElidedLabel*>(w);
}

// The room a spaced label leaves between its lines, a gap like a layout's.
struct LineSpacing {
  int value;
  std::function<void(int)> set;
};
std::optional<LineSpacing> line_spacing_of(QWidget* w) {
  if (auto* l = qobject_cast<SpacedLabel*>(w)) return LineSpacing{l->line_spacing(), [l](int v) { l->set_line_spacing(v); }};
  // Rounded because the note it is compared with is a whole number.
  if (auto* l = qobject_cast<ElidedLabel*>(w))
    return LineSpacing{qRound(l->line_spacing()), [l](int v) { l->set_line_spacing(v); }};
  return std::nullopt;
}

// A gap or margin of a layout; only values a screen set are fitted, never
// what the style gives when none is set.
struct Setting {
  // Completes the metadata keys, and is the word a layout lists in portrait_fit_keeps.
  QString name;
  int value;
  // False when the value only shows what the layout inherits; fit_one then leaves it alone.
  bool own;
  std::function<void(int)> set;
};

// Reads the values once and pairs each with a setter. The setters hold the bare layout pointer, so
// the list must not outlive the layout; both callers use it at once. A layout of another kind
// gives only its margins.
QList<Setting> settings_of(QLayout* layout) {
  QList<Setting> out;
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    // spacing() reads -1 through to the style when none was set.
    const int own = box->spacing();
    const QWidget* host = box->parentWidget();
    const bool h = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    int style = -1;
    // An unset gap follows the outer layout, or the style for a widget's top layout. Say the outer
    // gap went from 10 to 8: an unset inner one now reads 8 too, equals the outer one and is
    // skipped. Fitting it as well would shrink the same gap twice and pin it.
    if (auto* outer = qobject_cast<const QLayout*>(box->parent()))
      style = outer->spacing();
    else if (host)
      style = host->style()->pixelMetric(h ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr, host);
    out.append({QStringLiteral("sep"), own, own != style, [box](int v) { box->setSpacing(v); }});
  } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    out.append({QStringLiteral("hsep"), grid->horizontalSpacing(), true, [grid](int v) { grid->setHorizontalSpacing(v); }});
    out.append({QStringLiteral("vsep"), grid->verticalSpacing(), true, [grid](int v) { grid->setVerticalSpacing(v); }});
  } else if (auto* flow = qobject_cast<FlowLayout*>(layout)) {
    out.append({QStringLiteral("hsep"), flow->h_spacing(), true, [flow](int v) { flow->set_h_spacing(v); }});
    out.append({QStringLiteral("vsep"), flow->v_spacing(), true, [flow](int v) { flow->set_v_spacing(v); }});
  }
  const QMargins m = layout->contentsMargins();
  const auto side = [layout](int which) {
    return [layout, which](int v) {
      // The margins are read again at each call, because the four sides are set one after another.
      // Using the margins captured at the start, setting the top would bring back the old left.
      QMargins mm = layout->contentsMargins();
      if (which == 0) mm.setLeft(v);
      if (which == 1) mm.setTop(v);
      if (which == 2) mm.setRight(v);
      if (which == 3) mm.setBottom(v);
      layout->setContentsMargins(mm);
    };
  };
  out.append({QStringLiteral("left"), m.left(), true, side(0)});
  out.append({QStringLiteral("top"), m.top(), true, side(1)});
  out.append({QStringLiteral("right"), m.right(), true, side(2)});
  out.append({QStringLiteral("bottom"), m.bottom(), true, side(3)});
  return out;
}

// Laid out by its parent's layout, rather than placed by hand.
bool managed(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent && parent->layout() && parent->layout()->indexOf(w) >= 0;
}

// Keeps at least 1: a gap of 1 at 0.4 would round to 0, and the next fit passes over values of 0,
// so it could not grow back at a larger scale.
int scaled(int base, double scale) { return std::max(1, qRound(base * scale)); }

// Fits font, line spacing, minimum size and layout values in turn. keep_size holds back only the
// minimum size and what hangs on it; the rest still shrinks.
void fit_one(QWidget* w, double scale, int min_font, bool keep_size) {
  // A panel's new layout takes the panel's margins at its first request;
  // that must come before the fit, not over it.
  if (auto* panel = qobject_cast<StyledPanel*>(w)) panel->adopt_layout();
  if (has_font(w)) {
    const int current = NativeMobileFontScaler::font_size_of(w);
    if (current > 0) {
      int base = current;
      // A font of 20 at 0.8 becomes 16. Fitted again at 0.5 it still reads 16, so the base 20 is
      // used and gives 10; starting from 16 would give 8. Had a screen set 18 in between, 18 would
      // become the new base.
      if (meta::get(w, kFontFitted, -1).toInt() != current || !meta::has(w, kFontBase))
        meta::set(w, kFontBase, current);
      else
        base = meta::get(w, kFontBase).toInt();
      const int fitted = fitted_font_size(base, scale, min_font);
      // Noted even when the size does not change, so that the next fit knows the value and keeps
      // the base.
      meta::set(w, kFontFitted, fitted);
      if (fitted != current) {
        QFont f = w->font();
        f.setPixelSize(fitted);
        w->setFont(f);
      }
    }
  }
  // Same rule as the font. A spacing of 0 has nothing to shrink, and scaled would turn it into 1.
  if (const std::optional<LineSpacing> spacing = line_spacing_of(w); spacing && spacing->value > 0) {
    int base = spacing->value;
    if (meta::get(w, kSpacingFitted, -1).toInt() != spacing->value || !meta::has(w, kSpacingBase))
      meta::set(w, kSpacingBase, spacing->value);
    else
      base = meta::get(w, kSpacingBase).toInt();
    const int fitted = scaled(base, scale);
    meta::set(w, kSpacingFitted, fitted);
    if (fitted != spacing->value) spacing->set(fitted);
  }
  const QSize min = w->minimumSize();
  if (!keep_size && (min.width() > 0 || min.height() > 0)) {
    QSize base = min;
    if (meta::get(w, kMinFitted).toSize() != min || !meta::has(w, kMinBase))
      meta::set(w, kMinBase, base);
    else
      base = meta::get(w, kMinBase).toSize();
    // A side of 0 has no minimum and must stay 0: 40 x 0 at 0.5 becomes 20 x 0, not 20 x 1.
    const QSize fitted(base.width() > 0 ? scaled(base.width(), scale) : 0, base.height() > 0 ? scaled(base.height(), scale) : 0);
    // A fixed side changes as one, or the layout keeps reserving the old size.
    const QSize max = w->maximumSize();
    const bool fixed_w = base.width() > 0 && max.width() == base.width();
    const bool fixed_h = base.height() > 0 && max.height() == base.height();
    if (fixed_w || fixed_h) {
      // Flags rather than a size: 1 for a side whose maximum was moved along with its minimum.
      // undo_one reads them to know which maximum to put back.
      meta::set(w, kMaxFixed, QSize(fixed_w ? 1 : 0, fixed_h ? 1 : 0));
      w->setMaximumSize(fixed_w ? fitted.width() : max.width(), fixed_h ? fitted.height() : max.height());
    }
    meta::set(w, kMinFitted, fitted);
    w->setMinimumSize(fitted);
    // A widget placed by hand (an icon in its slot) takes the size too.
    if (!managed(w) && w->size() == base) w->resize(fitted);
  }
  for (QLayout* layout : layouts_of(w)) {
    const QStringList kept = meta::get(layout, QStringLiteral("portrait_fit_keeps")).toStringList();
    for (const Setting& s : settings_of(layout)) {
      // Passes over empty or unset values, inherited gaps and the names the layout keeps for
      // itself. A gap of 10 at 0.75 is 7.5 and becomes 8, with 10 and 8 noted.
      if (s.value <= 0 || !s.own || kept.contains(s.name)) continue;
      int base = s.value;
      if (meta::get(layout, kLayoutFitted + s.name, -1).toInt() != s.value || !meta::has(layout, kLayoutBase + s.name))
        meta::set(layout, kLayoutBase + s.name, s.value);
      else
        base = meta::get(layout, kLayoutBase + s.name).toInt();
      const int fitted = scaled(base, scale);
      meta::set(layout, kLayoutFitted + s.name, fitted);
      if (fitted != s.value) s.set(fitted);
    }
  }
}

// Each value goes back to its base only if it still reads the fitted one. The notes are removed
// either way, so a later fit takes whatever is there then as its base.
void undo_one(QWidget* w) {
  if (meta::has(w, kFontBase) && meta::has(w, kFontFitted)) {
    const int base = meta::get(w, kFontBase).toInt();
    if (base > 0 && NativeMobileFontScaler::font_size_of(w) == meta::get(w, kFontFitted).toInt()) {
      QFont f = w->font();
      f.setPixelSize(base);
      w->setFont(f);
    }
    meta::remove(w, kFontBase);
    meta::remove(w, kFontFitted);
  }
  if (meta::has(w, kSpacingBase)) {
    if (const std::optional<LineSpacing> spacing = line_spacing_of(w);
        spacing && spacing->value == meta::get(w, kSpacingFitted).toInt())
      spacing->set(meta::get(w, kSpacingBase).toInt());
    meta::remove(w, kSpacingBase);
    meta::remove(w, kSpacingFitted);
  }
  if (meta::has(w, kMinBase)) {
    if (w->minimumSize() == meta::get(w, kMinFitted).toSize()) {
      const QSize base = meta::get(w, kMinBase).toSize();
      const QSize fixed = meta::get(w, kMaxFixed, QSize(0, 0)).toSize();
      // Read before the minimum changes: it asks whether a widget placed by hand still has the
      // fitted size, and raising the minimum may resize it.
      const bool placed = !managed(w) && w->size() == w->minimumSize();
      w->setMinimumSize(base);
      // Only the sides that were fixed get their maximum back; the other side keeps the one it has
      // now.
      if (fixed.width() > 0 || fixed.height() > 0)
        w->setMaximumSize(fixed.width() > 0 ? base.width() : w->maximumWidth(),
                          fixed.height() > 0 ? base.height() : w->maximumHeight());
      if (placed) w->resize(base);
    }
    meta::remove(w, kMinBase);
    meta::remove(w, kMinFitted);
    meta::remove(w, kMaxFixed);
  }
  for (QLayout* layout : layouts_of(w)) {
    for (const Setting& s : settings_of(layout)) {
      // The own flag plays no part here: a note alone shows that the value was fitted, whatever
      // the outer gap reads by now.
      if (!meta::has(layout, kLayoutBase + s.name)) continue;
      if (meta::get(layout, kLayoutFitted + s.name, -1).toInt() == s.value) s.set(meta::get(layout, kLayoutBase + s.name).toInt());
      meta::remove(layout, kLayoutBase + s.name);
      meta::remove(layout, kLayoutFitted + s.name);
    }
  }
}

}  // namespace

// With a min_font of 12 and a scale of 0.7, 20 gives 14, 16 gives 11 and is lifted to 12, and 10
// stays 10 because it was already below the limit.
int fitted_font_size(int base, double scale, int min_font) {
  if (base <= min_font || scale >= 1.0) return base;
  return std::max(min_font, qRound(base * scale));
}

void apply(QWidget* root, double scale, int min_font, const std::function<bool(const QWidget*)>& keeps_own_size) {
  // A scale of 1 or more leaves an earlier fit in place; going back to full size takes undo.
  if (!root || scale >= 1.0 || scale <= 0.0) return;
  g_ever_applied = true;
  // The predicate may be empty, and calling an empty std::function throws, so it is tested first.
  walk_widgets(root, [&](QWidget* w) { fit_one(w, scale, min_font, keeps_own_size && keeps_own_size(w)); });
}

void undo(QWidget* root) {
  if (!root || !g_ever_applied) return;
  walk_widgets(root, undo_one);
}

}  // namespace ui::portrait_fit
