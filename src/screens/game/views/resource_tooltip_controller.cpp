/*
 * Builds one resource's breakdown panel on the window, sizes it over two frames, places it by its
 * anchor and removes it again. show_for() drops what is open, fills a panel from the presenter's
 * content and stores it in the slot ref() picks for the key. _finalize_resource_tooltip() fixes
 * the width first and the height a frame later, since wrapped text has no height until its width
 * is known; positioning needs both and comes last. Panels and anchors can vanish between those
 * frames, so they travel as QPointer and are tested again. An empty object name marks a closed
 * panel.
 */
#include "screens/game/views/resource_tooltip_controller.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/game_state.h"
#include "screens/game/game_screen.h"
#include "screens/game/views/resource_bar_view.h"
#include "ui/frames.h"
#include "ui/responsive_window.h"
#include "ui/styled_panel.h"

namespace {

// Property set on each panel built here; _clear_resource_tooltips() uses it to find panels on the
// window that this controller holds no pointer to.
constexpr const char* kTooltipGroup = "resource_tooltip_overlay";

// The panel keeps every press made on it: nothing under it is pressed through.
class TooltipPanel : public ui::StyledPanel {
 public:
  using ui::StyledPanel::StyledPanel;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
};

QLabel* text_label(QWidget* parent, const QString& text, int size, const QColor& color) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  f.setPixelSize(size);
  label->setFont(f);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  return label;
}

// A thin line in the weak border colour.
QWidget* divider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("TooltipDivider"));
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, ui::theme_color(QStringLiteral("border_weak")));
  line->setPalette(pal);
  return line;
}

}  // namespace

ResourceTooltipController::ResourceTooltipController(GameScreen* host) : QObject(host), host_(host) {}

QColor ResourceTooltipController::tone_color(present::TooltipTone tone) {
  using T = present::TooltipTone;
  switch (tone) {
    case T::TextMain: return ui::theme_color(QStringLiteral("text_main"));
    case T::TextDesc: return ui::theme_color(QStringLiteral("text_desc"));
    case T::TextSub: return ui::theme_color(QStringLiteral("text_sub"));
    case T::Green: return QColor::fromRgbF(0.3f, 0.7f, 0.3f);
    case T::Amber: return QColor::fromRgbF(0.85f, 0.7f, 0.2f);
    case T::Orange: return QColor::fromRgbF(0.85f, 0.45f, 0.2f);
    case T::Negative: return GameScreen::negative_delta_color();
    case T::Tier1: return QColor::fromRgbF(0.85f, 0.7f, 0.2f);
    case T::Tier2: return QColor::fromRgbF(0.9f, 0.55f, 0.2f);
    case T::Tier3: return QColor::fromRgbF(0.85f, 0.25f, 0.25f);
  }
  return Qt::white;
}

// In portrait min_width is the exact width: a share of the window held between two limits. In the
// other layouts it is a floor that wider content may exceed; _tooltip_width() makes that
// difference.
ResourceTooltipController::Sizes ResourceTooltipController::sizes() const {
  if (host_->_is_mobile_portrait()) {
    const double w = host_->window()->width() * GameScreen::MOBILE_RESOURCE_TOOLTIP_WIDTH_RATIO;
    return {GameScreen::MOBILE_RESOURCE_TOOLTIP_TITLE_FONT_SIZE, GameScreen::MOBILE_RESOURCE_TOOLTIP_BODY_FONT_SIZE,
            GameScreen::MOBILE_RESOURCE_TOOLTIP_HINT_FONT_SIZE, 34, 26, 2, 16,
            std::clamp(w, GameScreen::MOBILE_RESOURCE_TOOLTIP_MIN_WIDTH, GameScreen::MOBILE_RESOURCE_TOOLTIP_MAX_WIDTH)};
  }
  if (host_->_is_native_mobile_landscape()) return {18, 17, 14, 16, 13, 1, 4, 312};
  return {14, 13, 11, 12, 10, 1, 4, GameScreen::DESKTOP_RESOURCE_TOOLTIP_MIN_WIDTH};
}

QPointer<ui::StyledPanel>& ResourceTooltipController::ref(const QString& key) {
  if (key == QLatin1String("liangshi")) return grain_tooltip_panel;
  if (key == QLatin1String("bingyong")) return bingyong_tooltip_panel;
  if (key == QLatin1String("liumin")) return liumin_tooltip_panel;
  if (key == QLatin1String("renkou_val")) return renkou_tooltip_panel;
  // Any other key, "yinliang" or an unknown one, gets the silver slot, so a mistyped key shares
  // that pointer.
  return silver_tooltip_panel;
}

ui::StyledPanel* ResourceTooltipController::panel(const QString& key) const {
  return const_cast<ResourceTooltipController*>(this)->ref(key).data();
}

void ResourceTooltipController::_show_silver_breakdown_tooltip(QWidget* a) { show_for(QStringLiteral("yinliang"), a); }
void ResourceTooltipController::_show_grain_breakdown_tooltip(QWidget* a) { show_for(QStringLiteral("liangshi"), a); }
void ResourceTooltipController::_show_bingyong_tooltip(QWidget* a) { show_for(QStringLiteral("bingyong"), a); }
void ResourceTooltipController::_show_liumin_tooltip(QWidget* a) { show_for(QStringLiteral("liumin"), a); }
void ResourceTooltipController::_show_renkou_tooltip(QWidget* a) { show_for(QStringLiteral("renkou_val"), a); }

QWidget* ResourceTooltipController::_get_resource_tooltip_anchor(const QString& key) const {
  return host_->scene().resource_bar->group_of(key);
}

void ResourceTooltipController::show_for(const QString& key, QWidget* anchor) {
  // Runs before the content is built, so a key with empty content still closes the tooltip that
  // was open.
  _clear_resource_tooltips();
  const present::TooltipContent content = present::TooltipPresenter::build(GameState::instance(), key);
  if (content.empty) return;
  ui::StyledPanel* p = _make_resource_tooltip_panel(content);
  // Must be stored before the wait: the deferred step takes only the key and finds the panel
  // through this slot. If the tooltip is cleared in the meantime the slot is null and that step
  // stops.
  ref(key) = p;
  _attach_resource_tooltip_panel(p);
  QPointer<QWidget> at(anchor ? anchor : _get_resource_tooltip_anchor(key));
  ui::Frames::after_frames(this, 1, [this, key, at] { _finalize_resource_tooltip(key, at); });
}

ui::StyledPanel* ResourceTooltipController::_make_resource_tooltip_panel(const present::TooltipContent& content) {
  const Sizes s = sizes();
  auto* panel = new TooltipPanel();
  panel->setObjectName(QStringLiteral("ResourceTooltip_") + content.key);
  panel->setProperty(kTooltipGroup, true);
  // Opaque, so no bright text of the panes shows through the figures.
  QColor fill = ui::theme_color(QStringLiteral("bg_panel"));
  fill.setAlphaF(1.0f);
  ui::StyleBox box = ui::StyleBox::flat(fill);
  box.border_color = ui::theme_color(QStringLiteral("border_strong"));
  GameScreen::_apply_style_border_width(box, host_->_responsive_border_width());
  // The same margins serve twice: as the layout's margins below, and in
  // _finalize_resource_tooltip() to work out the text width.
  box.content = QMargins(s.margin_x, s.margin_y, s.margin_x, s.margin_y);
  panel->set_style_box(box);
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(box.content);
  auto* column = new QWidget(panel);
  column->setObjectName(QStringLiteral("TooltipColumn"));
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(6);
  outer->addWidget(column);
  QLabel* title = text_label(column, content.title, s.title, tone_color(present::TooltipTone::TextMain));
  title->setObjectName(QStringLiteral("TooltipTitle"));
  v->addWidget(title);
  for (const present::TooltipItem& item : content.items) {
    using K = present::TooltipItem::Kind;
    if (item.kind == K::Divider) {
      v->addWidget(divider(column));
    } else if (item.kind == K::Row) {
      auto* row = new QWidget(column);
      row->setObjectName(QStringLiteral("TooltipRow"));
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(0);
      QLabel* name = text_label(row, item.name, s.body, tone_color(item.name_tone));
      name->setObjectName(QStringLiteral("RowName"));
      QLabel* value = text_label(row, item.value, s.body, tone_color(item.value_tone));
      value->setObjectName(QStringLiteral("RowValue"));
      h->addWidget(name);
      h->addSpacing(item.spacer_min ? 20 : 0);
      h->addStretch(1);
      h->addWidget(value);
      v->addWidget(row);
    } else {
      const bool note = item.kind == K::Note;
      QLabel* text = text_label(column, item.name, note ? s.body : s.hint,
                                tone_color(note ? present::TooltipTone::TextDesc : present::TooltipTone::TextSub));
      text->setObjectName(note ? QStringLiteral("TooltipNote") : QStringLiteral("TooltipHint"));
      text->setWordWrap(true);
      // Notes hold the panel open outside portrait, where _tooltip_width() reads the minimum size
      // hint: on a native landscape phone 286 plus margins of 16 on either side needs at least
      // 318, more than the floor of 312.
      if (note) text->setMinimumWidth(host_->_is_native_mobile_landscape() ? 286 : 220);
      v->addWidget(text);
    }
  }
  return panel;
}

void ResourceTooltipController::_attach_resource_tooltip_panel(ui::StyledPanel* panel) {
  // On the window itself, above every screen and overlay.
  QWidget* root = host_->window();
  // The window owns the panel from here on. setParent() hides a widget, so show() has to follow
  // it. The corner position is provisional until _position_resource_tooltip() runs.
  panel->setParent(root);
  panel->move(0, 0);
  panel->adjustSize();
  panel->show();
  panel->raise();
}

double ResourceTooltipController::_tooltip_width(ui::StyledPanel* panel) const {
  const Sizes s = sizes();
  if (host_->_is_mobile_portrait()) return s.min_width;
  return std::max<double>(panel->minimumSizeHint().width(), s.min_width);
}

void ResourceTooltipController::_finalize_resource_tooltip(const QString& key, QPointer<QWidget> anchor) {
  QPointer<ui::StyledPanel> panel = ref(key);
  if (!panel || !anchor) return;
  const int w = int(std::round(_tooltip_width(panel)));
  const QMargins m = panel->style_box().content;
  // With w = 312 and side margins of 16 the text gets 280; the floor of 80 keeps some text width
  // when the margins eat up a narrow panel.
  const double content_width = std::max(80, w - m.left() - m.right());
  panel->setFixedWidth(w);
  GameScreen::_set_autowrap_labels_width_recursive(panel, content_width);
  ui::Frames::after_frames(this, 1, [this, panel, anchor, w] {
    if (!panel || !anchor) return;
    panel->setFixedWidth(w);
    // The height the wrapped hints need at this width.
    QLayout* layout = panel->layout();
    // Size hints cached at the earlier width are dropped and the layout redone before it is asked
    // for a height.
    layout->invalidate();
    layout->activate();
    const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
    panel->setFixedHeight(std::max(h, layout->totalMinimumSize().height()));
    _position_resource_tooltip(panel, anchor);
  });
}

void ResourceTooltipController::_position_resource_tooltip(ui::StyledPanel* panel, QWidget* anchor) {
  QWidget* root = panel->parentWidget();
  if (!root) return;
  const Sizes s = sizes();
  // The panel is a child of the window, so the anchor is mapped into window coordinates; mapTo()
  // requires the window to be an ancestor of the anchor.
  const QRect a(anchor->mapTo(root, QPoint(0, 0)), anchor->size());
  const int vw = root->width(), vh = root->height();
  const int pw = panel->width(), ph = panel->height();
  int x = 0;
  if (host_->_is_mobile_portrait()) {
    // Centred under the anchor, 12 from the edges. In a window 1080 wide, a panel of 900 and an
    // anchor centred at 100 give 100 - 450 = -350, which becomes 12. The inner max keeps the upper
    // limit from dropping below the lower one, which std::clamp does not allow.
    x = std::clamp(a.center().x() - pw / 2, 12, std::max(12, vw - pw - 12));
  } else {
    x = a.left();
    // Too far right, the panel lines up with the anchor's right edge. Window 1280, panel 312,
    // anchor from 1100 and 90 wide: 1412 passes 1270, so x = 1189 + 1 - 312 = 878. The + 1 is
    // there because QRect::right() is left + width - 1.
    if (x + pw > vw - 10) x = a.right() + 1 - pw;
    x = std::clamp(x, 10, std::max(10, vw - pw - 10));
  }
  // Kept inside the window vertically as well: a tall panel under a low
  // anchor moves up rather than running off the bottom.
  int y = a.bottom() + 1 + s.gap;
  y = std::clamp(y, 0, std::max(0, vh - ph - 10));
  panel->move(x, y);
  panel->raise();
}

void ResourceTooltipController::_clear_resource_tooltips() {
  for (QPointer<ui::StyledPanel>* r :
       {&silver_tooltip_panel, &grain_tooltip_panel, &bingyong_tooltip_panel, &liumin_tooltip_panel, &renkou_tooltip_panel}) {
    if (QWidget* p = r->data()) {
      p->hide();
      // The panel lives on until the event loop deletes it; the empty name stops the scan below
      // from taking it for a stray one.
      p->setObjectName(QString());
      p->deleteLater();
    }
    *r = nullptr;
  }
  // Any stray one left on the window (a panel of a screen made before).
  if (QWidget* root = host_->window())
    for (QWidget* w : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->property(kTooltipGroup).toBool() && !w->objectName().isEmpty()) {
        w->hide();
        w->setObjectName(QString());
        w->deleteLater();
      }
}

bool ResourceTooltipController::_has_resource_tooltip_open() const {
  for (const QPointer<ui::StyledPanel>* r :
       {&silver_tooltip_panel, &grain_tooltip_panel, &bingyong_tooltip_panel, &liumin_tooltip_panel, &renkou_tooltip_panel})
    if (r->data() && !r->data()->objectName().isEmpty()) return true;
  return false;
}

void ResourceTooltipController::_handle_resource_tooltip_dismissal(QPointF p) {
  static const QStringList keys = {QStringLiteral("yinliang"), QStringLiteral("liangshi"), QStringLiteral("bingyong"),
                                   QStringLiteral("liumin"), QStringLiteral("renkou_val")};
  QWidget* root = host_->window();
  for (const QString& key : keys) {
    QPointer<ui::StyledPanel>& r = ref(key);
    if (!r) continue;
    const QPoint at = p.toPoint();
    const QRect panel_rect(r->mapTo(root, QPoint(0, 0)), r->size());
    QWidget* anchor = _get_resource_tooltip_anchor(key);
    const bool on_anchor = anchor && QRect(anchor->mapTo(root, QPoint(0, 0)), anchor->size()).contains(at);
    // A press on the tooltip's own group leaves it open here; what that press does is up to the
    // handler of the group's signal.
    if (panel_rect.contains(at) || on_anchor) continue;
    r->hide();
    r->setObjectName(QString());
    r->deleteLater();
    // Emptied by hand because the QPointer clears itself only when the panel is really destroyed,
    // and panel() must answer nullptr before that.
    r = nullptr;
  }
}
