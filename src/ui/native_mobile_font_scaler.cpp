/*
 * Enlarges the fonts, minimum sizes, layout gaps and margins of a widget tree on a phone held
 * sideways, and puts them back. apply_to() checks the mode and runs apply_one() over the tree;
 * reset_scaled_overrides() runs reset_one() over it. The two cooperate through pairs of notes, the
 * base value and the value written, kept as properties on the widget or layout concerned. While
 * the current value still equals the one written, apply_one() scales the recorded base again
 * instead of the grown value; any other value is taken as a new base.
 */
#include "ui/native_mobile_font_scaler.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QWidget>
#include <cmath>
#include <functional>

#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/layout_mode.h"
#include "ui/meta.h"
#include "ui/widget_tree.h"

namespace ui {

namespace {

QString g_override = QStringLiteral("auto");
// Until the scaler first grows a tree no widget carries its notes, and an
// undo would walk every widget of a screen on each refresh to find none.
bool g_ever_applied = false;

const QString kFontBase = QStringLiteral("native_mobile_font_base_size");
const QString kFontScaled = QStringLiteral("native_mobile_font_scaled_size");
const QString kMinBase = QStringLiteral("native_mobile_base_minimum_size");
const QString kMinScaled = QStringLiteral("native_mobile_scaled_minimum_size");
// A QSize used as two flags: width 1 means the maximum width was grown along with the minimum,
// height 1 the same for the height.
const QString kMaxFixed = QStringLiteral("native_mobile_fixed_sides");
// These four are prefixes. The setting's name is appended, so a layout carries one pair of notes
// per gap or margin, for example native_mobile_base_separation_h_separation.
const QString kSepBase = QStringLiteral("native_mobile_base_separation_");
const QString kSepScaled = QStringLiteral("native_mobile_scaled_separation_");
const QString kMarginBase = QStringLiteral("native_mobile_base_margins_");
const QString kMarginScaled = QStringLiteral("native_mobile_scaled_margins_");
const QString kKeepMinimum = QStringLiteral("native_mobile_keep_minimum_size");

// The tiny subtraction keeps floating-point noise from costing a pixel: 24.0000000000001 gives 24,
// while 24.2 still gives 25.
int ceil_int(double v) { return static_cast<int>(std::ceil(v - 1e-9)); }

// Rich text keeps the sizes its screen wrote into it; only plain text grows.
bool has_scalable_font(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->textFormat() != Qt::RichText;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const ElidedLabel*>(w);
}

// A layout setting, with the value the style would give when none is set:
// only values the screen set itself are scaled.
struct Setting {
  // Becomes part of the property key; a name that starts with "margin" selects the margin
  // prefixes.
  QString name;
  int value;
  int style_default;
  // Holds a bare pointer to the layout, so a Setting must not outlive it.
  std::function<void(int)> set;
};

// An unset gap reads back as the value inherited from the parent layout or the style, so equality
// with this result is what marks it as unset. A gap set to exactly that value counts as unset too.
int style_spacing(const QLayout* layout, bool horizontal) {
  if (auto* parent_layout = qobject_cast<const QLayout*>(layout->parent())) return parent_layout->spacing();
  const QWidget* w = layout->parentWidget();
  if (!w) return -1;
  return w->style()->pixelMetric(horizontal ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing,
                                 nullptr, w);
}

// A nested layout starts without margins, so there any margin above 0 counts as set by the screen.
int style_margin(const QLayout* layout, QStyle::PixelMetric pm) {
  if (qobject_cast<const QLayout*>(layout->parent())) return 0;
  const QWidget* w = layout->parentWidget();
  if (!w) return 0;
  QStyleOption opt;
  opt.initFrom(w);
  if (w->isWindow()) opt.state |= QStyle::State_Window;
  return w->style()->pixelMetric(pm, &opt, w);
}

// The list is built from live values on each call. apply_one() and reset_one() find each other's
// notes through the names given here, so changing a name would orphan notes already written.
QList<Setting> settings_of(QLayout* layout) {
  QList<Setting> out;
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    const bool h = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    out.append({QStringLiteral("separation"), box->spacing(), style_spacing(box, h), [box](int v) { box->setSpacing(v); }});
  } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    out.append({QStringLiteral("h_separation"), grid->horizontalSpacing(), style_spacing(grid, true),
                [grid](int v) { grid->setHorizontalSpacing(v); }});
    out.append({QStringLiteral("v_separation"), grid->verticalSpacing(), style_spacing(grid, false),
                [grid](int v) { grid->setVerticalSpacing(v); }});
  } else if (auto* flow = qobject_cast<FlowLayout*>(layout)) {
    // With -1 as the default, every flow gap above 0 counts as set by the screen.
    out.append({QStringLiteral("h_separation"), flow->h_spacing(), -1, [flow](int v) { flow->set_h_spacing(v); }});
    out.append({QStringLiteral("v_separation"), flow->v_spacing(), -1, [flow](int v) { flow->set_v_spacing(v); }});
  }
  const QMargins m = layout->contentsMargins();
  auto set_margin = [layout](int side) {
    return [layout, side](int v) {
      // Margins are read again at call time because the four setters run one after another. With
      // left 10 and top 8, the first writes left 12; starting from the old margins, the top setter
      // would put left back to 10.
      QMargins mm = layout->contentsMargins();
      if (side == 0) mm.setLeft(v);
      if (side == 1) mm.setRight(v);
      if (side == 2) mm.setTop(v);
      if (side == 3) mm.setBottom(v);
      layout->setContentsMargins(mm);
    };
  };
  out.append({QStringLiteral("margin_left"), m.left(), style_margin(layout, QStyle::PM_LayoutLeftMargin), set_margin(0)});
  out.append({QStringLiteral("margin_right"), m.right(), style_margin(layout, QStyle::PM_LayoutRightMargin), set_margin(1)});
  out.append({QStringLiteral("margin_top"), m.top(), style_margin(layout, QStyle::PM_LayoutTopMargin), set_margin(2)});
  out.append({QStringLiteral("margin_bottom"), m.bottom(), style_margin(layout, QStyle::PM_LayoutBottomMargin), set_margin(3)});
  return out;
}

QString base_key(const Setting& s) { return (s.name.startsWith(QLatin1String("margin")) ? kMarginBase : kSepBase) + s.name; }
QString scaled_key(const Setting& s) {
  return (s.name.startsWith(QLatin1String("margin")) ? kMarginScaled : kSepScaled) + s.name;
}

}  // namespace

void NativeMobileFontScaler::set_landscape_size_mode_override(const QString& mode) {
  static const QStringList known = {QStringLiteral("auto"), QStringLiteral("desktop"), QStringLiteral("tablet"),
                                    QStringLiteral("phone")};
  // The match is exact, so "Phone" becomes "auto". Storing the mode resizes nothing by itself.
  g_override = known.contains(mode) ? mode : QStringLiteral("auto");
}

QString NativeMobileFontScaler::landscape_size_mode_override() { return g_override; }

// The rule lives with the other layout-mode tests.
bool NativeMobileFontScaler::is_native_tablet_landscape(const QWidget* root) {
  return root && LayoutMode::of(root).is_native_tablet_landscape();
}

bool NativeMobileFontScaler::is_native_phone_landscape(const QWidget* root) {
  return root && LayoutMode::of(root).is_native_mobile_landscape();
}

// The largest of three bounds wins. At scale 1.2, base 8 gives max(10, 10, 14) = 14 and base 20
// gives max(22, 24, 14) = 24.
int NativeMobileFontScaler::scaled_font_size(int base, double scale) {
  return qMax(qMax(base + 2, ceil_int(base * scale)), MIN_FONT_SIZE);
}

// A font set in points is converted with the widget's DPI: 12 pt at 96 DPI is 16 px. apply_one()
// leaves the font alone when the result is 0.
int NativeMobileFontScaler::font_size_of(const QWidget* w) {
  const QFont f = w->font();
  if (f.pixelSize() > 0) return f.pixelSize();
  if (f.pointSizeF() > 0) return qRound(f.pointSizeF() * w->logicalDpiY() / 72.0);
  return 0;
}

bool NativeMobileFontScaler::is_settlement_or_narrative(const QWidget* widget) {
  const QString name = widget->objectName().toLower();
  if (name.contains(QLatin1String("narrative")) || name == QLatin1String("speakerline") ||
      name == QLatin1String("speaker_line") || name == QLatin1String("endingcomment") ||
      name == QLatin1String("ending_comment"))
    return true;
  // The search starts at the parent, so a label below a result panel counts, but the panel does
  // not count through its own name.
  for (const QWidget* a = widget->parentWidget(); a; a = a->parentWidget()) {
    const QString n = a->objectName().toLower();
    if (n.contains(QLatin1String("resultpanel")) || n.contains(QLatin1String("result_panel")) ||
        n.contains(QLatin1String("endingscreen")) || n.contains(QLatin1String("ending_screen")) ||
        a->inherits("EndingScreen"))
      return true;
  }
  return false;
}

// Outside phone landscape this changes nothing, and it does not undo earlier growth either; that
// takes reset_scaled_overrides().
void NativeMobileFontScaler::apply_to(QWidget* root, double scale) {
  if (!is_native_phone_landscape(root)) return;
  g_ever_applied = true;
  walk_widgets(root, [scale](QWidget* w) { apply_one(w, scale); });
}

// The mode is not checked here, so a tree can be put back after the phone has left landscape.
void NativeMobileFontScaler::reset_scaled_overrides(QWidget* root) {
  if (!root || !g_ever_applied) return;
  walk_widgets(root, [](QWidget* w) { reset_one(w); });
}

// Only the minimum-size step reads this mark; fonts, gaps and margins of the widget still grow.
void NativeMobileFontScaler::keep_minimum_size(QWidget* widget) {
  if (widget) meta::set(widget, kKeepMinimum, true);
}

void NativeMobileFontScaler::apply_one(QWidget* w, double scale) {
  // 1. Font size.
  if (has_scalable_font(w)) {
    const int current = font_size_of(w);
    if (current > 0) {
      int base = current;
      // At scale 1.2, a 15 px font is recorded as base 15 and written as 18. The next pass finds
      // 18, matches the note and computes 18 from 15 again. If the screen sets 20 in between, 20
      // becomes the base and 24 is written.
      if (meta::get(w, kFontScaled, -1).toInt() != current || !meta::has(w, kFontBase))
        meta::set(w, kFontBase, current);
      else
        base = meta::get(w, kFontBase).toInt();
      int scaled = scaled_font_size(base, scale);
      // The bonus must be added before the note is stored: a note that differs from the size shown
      // would make the next pass take the grown size for a new base.
      if (is_settlement_or_narrative(w)) scaled += 2;
      meta::set(w, kFontScaled, scaled);
      QFont f = w->font();
      f.setPixelSize(scaled);
      w->setFont(f);
    }
  }
  // 2. Minimum size.
  const QSize min = w->minimumSize();
  if ((min.width() > 0 || min.height() > 0) && !meta::get(w, kKeepMinimum, false).toBool()) {
    const QVariant recorded = meta::get(w, kMinScaled);
    QSizeF base = QSizeF(min);
    // A missing note is an invalid QVariant and fails the type test, so the first pass records the
    // current minimum as base.
    if (recorded.typeId() != QMetaType::QSizeF || recorded.toSizeF() != QSizeF(min) ||
        meta::get(w, kMinBase).typeId() != QMetaType::QSizeF)
      meta::set(w, kMinBase, base);
    else
      base = meta::get(w, kMinBase).toSizeF();
    const QSizeF scaled(base.width() > 0 ? ceil_int(base.width() * scale) : 0,
                        base.height() > 0 ? ceil_int(base.height() * scale) : 0);
    // A fixed side (maximum equal to minimum) grows as one: a larger
    // minimum alone would leave the layout reserving the old size.
    const QSize max = w->maximumSize();
    // The maximum is compared with the base, not with the current minimum. On a repeated pass over
    // a base of 100 the maximum is already 120, so no flag is set and the first pass's note stays
    // for the reset.
    const bool fixed_w = base.width() > 0 && max.width() == int(base.width());
    const bool fixed_h = base.height() > 0 && max.height() == int(base.height());
    if (fixed_w || fixed_h) {
      meta::set(w, kMaxFixed, QSize(fixed_w ? 1 : 0, fixed_h ? 1 : 0));
      // Raising the maximum first keeps the minimum from exceeding it between the two calls;
      // reset_one() lowers them in the opposite order.
      w->setMaximumSize(fixed_w ? int(scaled.width()) : max.width(), fixed_h ? int(scaled.height()) : max.height());
    }
    meta::set(w, kMinScaled, scaled);
    w->setMinimumSize(scaled.toSize());
  }
  // 3. Separations and margins, recorded on the layout that holds them.
  for (QLayout* layout : layouts_of(w)) {
    for (const Setting& s : settings_of(layout)) {
      if (s.value <= 0 || s.value == s.style_default) continue;
      int base = s.value;
      if (meta::get(layout, scaled_key(s), -1).toInt() != s.value || !meta::has(layout, base_key(s)))
        meta::set(layout, base_key(s), s.value);
      else
        base = meta::get(layout, base_key(s)).toInt();
      // Gaps and margins use SPACING_SCALE whatever scale the caller passed: 10 becomes 11.5,
      // rounded up to 12.
      const int scaled = ceil_int(base * SPACING_SCALE);
      meta::set(layout, scaled_key(s), scaled);
      s.set(scaled);
    }
  }
}

// Font and minimum size go back only while they still show what the scaler wrote; a size set since
// then is kept. The notes are dropped in either case, so a later apply_one() records fresh bases.
void NativeMobileFontScaler::reset_one(QWidget* w) {
  if (has_scalable_font(w) && meta::has(w, kFontBase) && meta::has(w, kFontScaled)) {
    const int base = meta::get(w, kFontBase).toInt();
    if (base > 0 && font_size_of(w) == meta::get(w, kFontScaled).toInt()) {
      QFont f = w->font();
      f.setPixelSize(base);
      w->setFont(f);
    }
  }
  meta::remove(w, kFontBase);
  meta::remove(w, kFontScaled);

  const QVariant base_min = meta::get(w, kMinBase);
  const QVariant scaled_min = meta::get(w, kMinScaled);
  if (base_min.typeId() == QMetaType::QSizeF && scaled_min.typeId() == QMetaType::QSizeF &&
      QSizeF(w->minimumSize()) == scaled_min.toSizeF()) {
    const QSize base = base_min.toSizeF().toSize();
    // Which sides the scaler grew as fixed ones; none when it left no note.
    const QSize fixed = meta::get(w, kMaxFixed, QSize(0, 0)).toSize();
    w->setMinimumSize(base);
    if (fixed.width() > 0 || fixed.height() > 0)
      w->setMaximumSize(fixed.width() > 0 ? base.width() : w->maximumWidth(),
                        fixed.height() > 0 ? base.height() : w->maximumHeight());
  }
  meta::remove(w, kMinBase);
  meta::remove(w, kMinScaled);
  meta::remove(w, kMaxFixed);

  for (QLayout* layout : layouts_of(w)) {
    for (const Setting& s : settings_of(layout)) {
      // A result of 0 means the setting was never grown, since apply_one() records only values
      // above 0.
      const int base = meta::get(layout, base_key(s), 0).toInt();
      if (base > 0) s.set(base);
      meta::remove(layout, base_key(s));
      meta::remove(layout, scaled_key(s));
    }
  }
}

}  // namespace ui
