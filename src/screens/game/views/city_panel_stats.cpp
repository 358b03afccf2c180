// The city block's statistics grid and last month's notice row.

#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include "screens/game/views/city_panel_view.h"
#include "ui/anim.h"
#include "ui/card_animations.h"
#include "ui/font_loader.h"
#include "ui/look_effect.h"
#include "ui/responsive_window.h"
#include "ui/status_icon.h"
#include "ui/status_icon_util.h"

namespace {

// Plain text, so a name or level that happens to hold markup shows as written instead of being
// read as rich text. The colour goes in through the palette, which leaves the label without a
// style sheet.
QLabel* stat_label(QWidget* parent, const QString& text, int size, const QColor& color) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  // The body face, as the merit line above: "Lv." in the system's sans
  // would sit oddly beside the serif names.
  l->setFont(ui::FontLoader::body(size));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

// The widget is gone from sight and from name lookups straight away, but lives until control is
// back in the event loop. Callers take its layout item out first and delete that separately, since
// the item does not own the widget.
void free_now(QWidget* w) {
  w->hide();
  w->setObjectName(QString());
  w->deleteLater();
}

// The notice toggle's message icon, which turns a quarter left while the row
// is collapsed.
class NoticeIcon : public QWidget {
 public:
  // The image is tinted once here, so painting just draws it. The name is the one notice_icon
  // looks up, and mouse events pass through to the button beneath, so pressing on the icon presses
  // the toggle.
  NoticeIcon(const QImage& image, QWidget* parent)
      : QWidget(parent), image_(ui::tinted(image, tint())) {
    setObjectName(QStringLiteral("Icon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  static QVector4D tint() {
    const QColor c = ui::StatusIconUtil::modulate();
    return {float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())};
  }
  qreal rotation() const { return rotation_; }
  void set_rotation(qreal degrees) {
    rotation_ = degrees;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is fitted inside the widget with its proportions kept, and the origin moves to the
    // centre before the turn so that it spins about its middle. In an 18 by 18 widget, a 36 by 24
    // image becomes 18 by 12 and is drawn from (-9, -6).
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(rotation_);
    p.drawImage(QRectF(QPointF(-fitted.width() / 2.0, -fitted.height() / 2.0), fitted), image_);
  }

 private:
  QImage image_;
  qreal rotation_ = 0.0;
};

// NoticeIcon has no Q_OBJECT, so it is found as a plain QWidget and cast without a check: nothing
// but a NoticeIcon may be named "Icon" under this button. The result is null when there is no
// button or its image did not load.
NoticeIcon* notice_icon(QWidget* button) {
  return button ? static_cast<NoticeIcon*>(button->findChild<QWidget*>(QStringLiteral("Icon"))) : nullptr;
}

// The toggle's look: a faint square, gold-edged under the pointer.
ui::StyleBox toggle_style(bool hovered) {
  ui::StyleBox b = ui::StyleBox::flat(QColor::fromRgbF(1, 1, 1, hovered ? 0.06f : 0.015f))
                       .with_border(1, hovered ? QColor::fromRgbF(0.72f, 0.6f, 0.44f, 0.6f) : QColor::fromRgbF(1, 1, 1, 0.12f))
                       .with_radius(6);
  b.content = QMargins();
  return b;
}

}  // namespace

// Rebuilds the grid and returns the level labels whose raw value differs from the one cached under
// the same key, each with its signed difference: 40 before and 43 now gives +3. The next call
// frees these labels, so the pointers must not be kept beyond it.
QList<QPair<QLabel*, qint64>> CityPanelView::set_city_stats(const present::CityStatsContent& content,
                                                            bool portrait, bool native_landscape) {
  QList<QPair<QLabel*, qint64>> changed;
  QGridLayout* grid = city_stats_grid->grid();
  while (QLayoutItem* item = grid->takeAt(0)) {
    if (QWidget* w = item->widget()) free_now(w);
    delete item;
  }
  // The grid fills the width it is given and never widens its column.
  city_stats_grid->setMinimumWidth(0);
  city_stats_grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  grid->setHorizontalSpacing(portrait ? 92 : (native_landscape ? 28 : 44));
  grid->setVerticalSpacing(portrait ? 24 : 12);
  city_stats_hbox->box()->setSpacing(portrait ? 26 : (native_landscape ? 14 : 28));
  if (portrait)
    city_stats_margin->set_margins(36, 30, 36, 30);
  else
    city_stats_margin->set_margins(20, 16, 20, 16);

  _update_city_stats_divider(portrait);

  city_name_title->setText(content.title);
  QFont tf = city_name_title->font();
  tf.setPixelSize(portrait ? 43 : 18);
  city_name_title->setFont(tf);
  QPalette tp = city_name_title->palette();
  tp.setColor(QPalette::WindowText, QColor::fromRgbF(0.88f, 0.82f, 0.68f, 0.96f));
  city_name_title->setPalette(tp);
  // Made once and kept. If the image does not load, city_icon stays null and the next call tries
  // again. Inserting at the title's own index puts the icon just before it.
  if (!city_icon) {
    const QImage image(QLatin1String(ui::StatusIconUtil::ICON_DIR) + QStringLiteral("city.png"));
    if (!image.isNull()) {
      auto* icon = new ui::StatusIcon(image, ui::StatusIconUtil::modulate(), city_name_stack);
      icon->setObjectName(QStringLiteral("CityIcon"));
      city_name_stack->box()->insertWidget(city_name_stack->box()->indexOf(city_name_title), icon);
      city_icon = icon;
    }
  }
  if (city_icon) city_icon->setFixedSize(portrait ? QSize(48, 48) : QSize(24, 24));
  city_name_stack->box()->setSpacing(portrait ? 18 : 6);
  locate_city_button->setMinimumSize(portrait ? QSize(28, 28) : QSize(20, 20));
  QFont lf = locate_city_button->font();
  lf.setPixelSize(portrait ? 30 : 14);
  locate_city_button->setFont(lf);
  // By now the title block is styled and the grid is empty. The cache is left alone, so when the
  // stats are shown again they are compared with the last values that were on show.
  if (!content.stats_shown) return changed;

  const QColor name_color = QColor::fromRgbF(0.88f, 0.86f, 0.82f);
  const QColor level_color = QColor::fromRgbF(0.92f, 0.89f, 0.84f);
  const QColor max_color = QColor::fromRgbF(0.88f, 0.86f, 0.82f, 0.55f);
  const int text_size = portrait ? 43 : 12;
  for (int i = 0; i < content.rows.size(); ++i) {
    const present::CityStatRow& r = content.rows.at(i);
    auto* row = new QWidget(city_stats_grid);
    row->setObjectName(QStringLiteral("CityStatRow_") + r.key);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(portrait ? 6 : 10);
    row->setMinimumHeight(portrait ? 56 : 22);
    if (QWidget* icon = portrait ? ui::StatusIconUtil::make_centered(r.key, 46, QSizeF(46, 56), 0)
                                 : ui::StatusIconUtil::make_centered(r.key, 16, QSizeF(16, 22), 1.5)) {
      icon->setParent(row);
      h->addWidget(icon, 0, Qt::AlignVCenter);
    }
    h->addWidget(stat_label(row, r.name, text_size, name_color), 0, Qt::AlignVCenter);
    auto* levels = new QWidget(row);
    auto* lh = new QHBoxLayout(levels);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->setSpacing(1);
    QLabel* level = stat_label(levels, r.level_text, text_size, level_color);
    level->setObjectName(QStringLiteral("LevelLabel_") + r.key);
    lh->addWidget(level, 0, Qt::AlignVCenter);
    lh->addWidget(stat_label(levels, r.max_text, portrait ? 34 : 9, max_color), 0, Qt::AlignBottom);
    h->addWidget(levels, 0, Qt::AlignVCenter);
    if (!portrait) h->addStretch(1);
    // Three to a row, filled left to right: the fifth entry has i = 4 and lands in row 1, column
    // 1.
    grid->addWidget(row, i / 3, i % 3, portrait ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    // The old value has to be read before the line that overwrites it. A key seen for the first
    // time is stored without being reported, so the first fill returns no changes.
    const auto it = _prev_city_stats_cache.constFind(r.key);
    if (it != _prev_city_stats_cache.constEnd() && *it != r.raw) changed << qMakePair(level, r.raw - *it);
    _prev_city_stats_cache[r.key] = r.raw;
  }
  return changed;
}

// The divider is replaced on each call, because portrait needs a horizontal rule and the other
// layouts a vertical one. The old one remains a child until it is freed, so it is renamed first;
// otherwise the next lookup could return it instead of the new one.
void CityPanelView::_update_city_stats_divider(bool portrait) {
  QBoxLayout* box = city_stats_hbox->box();
  if (auto* old = city_stats_hbox->findChild<QWidget*>(QStringLiteral("CityStatsDivider"), Qt::FindDirectChildrenOnly)) {
    old->setObjectName(QStringLiteral("OldCityStatsDivider"));
    box->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  auto* divider = new scene::MarginBox(city_stats_hbox);
  divider->setObjectName(QStringLiteral("CityStatsDivider"));
  QColor color = ui::theme_color(QStringLiteral("border_weak"));
  color.setAlphaF(portrait ? 0.55f : 0.18f);
  auto* line = new scene::ColorRect(divider, color);
  line->setObjectName(QStringLiteral("Line"));
  divider->box()->addWidget(line);
  if (portrait) {
    // The portrait column's rule under the name; it cannot run past the
    // margins here, so it spans the content's width.
    divider->set_margins(0, 14, 0, 14);
    divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setFixedHeight(2);
  } else {
    divider->set_margins(0, 4, 0, 4);
    divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    line->setFixedWidth(1);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  // Goes between the name stack and the grid: with the name stack at 0, the divider is inserted at
  // 1 and pushes the grid to 2. If the name stack is not in the box, it takes the grid's index and
  // so lands just before it.
  const int at = box->indexOf(city_name_stack);
  box->insertWidget(at < 0 ? box->indexOf(city_stats_grid) : at + 1, divider);
}

// Builds the row on first use, moves it under this panel, then refills its chips. A month key not
// seen on the last filled call opens the row and pops the chips in; the same key keeps whatever
// collapsed state the player left. Outside the overview, or without a box layout to sit in, the
// row is hidden and its chips are left as they were.
void CityPanelView::set_month_notices(const QList<present::MonthNotice>& notices, const QString& month_key,
                                      bool in_overview, bool portrait, QWidget* governance_vbox, int viewport_width) {
  if (!month_warning_container) {
    month_warning_container = new scene::HBox(nullptr);
    month_warning_container->setObjectName(QStringLiteral("MonthWarningContainer"));
    month_warning_container->box()->setSpacing(4);
    month_warning_container->box()->setContentsMargins(0, 0, 0, 0);
    month_warning_toggle_btn = scene::button(month_warning_container, "MonthWarningToggleBtn");
    month_warning_toggle_btn->setCursor(Qt::PointingHandCursor);
    month_warning_toggle_btn->set_all_boxes(toggle_style(false));
    month_warning_toggle_btn->set_box(ui::StyledButton::State::Hover, toggle_style(true));
    month_warning_toggle_btn->set_box(ui::StyledButton::State::Pressed, toggle_style(true));
    const QImage image(QLatin1String(ui::StatusIconUtil::ICON_DIR) + QStringLiteral("message.svg"));
    if (!image.isNull()) new NoticeIcon(image, month_warning_toggle_btn);
    month_warning_badge = scene::label(month_warning_container, "Badge");
    month_warning_badge->setText(QStringLiteral("0"));
    month_warning_badge->setAlignment(Qt::AlignCenter);
    month_warning_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette bp = month_warning_badge->palette();
    bp.setColor(QPalette::WindowText, QColor::fromRgbF(0.82f, 0.69f, 0.44f));
    month_warning_badge->setPalette(bp);
    month_warning_badge->hide();
    month_warning_wrapper = scene::make<scene::MarginBox>(month_warning_container, "MonthWarningWrapper");
    month_warning_box = scene::make<scene::FlowBox>(month_warning_wrapper, "MonthWarningBox");
    month_warning_box->flow()->setSpacing(portrait ? 10 : 8);
    month_warning_container->box()->setStretchFactor(month_warning_wrapper, 1);
    // Collapsed, the badge stays beside the toggle rather than mid-row.
    month_warning_container->box()->addStretch(0);
    // Connected inside the block that runs once. Connecting on each call would make one click
    // toggle several times.
    connect(month_warning_toggle_btn, &QPushButton::clicked, this, &CityPanelView::_toggle_month_warning_collapsed);
  }
  QWidget* row = month_warning_container;
  auto* column = governance_vbox ? qobject_cast<QBoxLayout*>(governance_vbox->layout()) : nullptr;
  if (!in_overview || !column) {
    row->hide();
    return;
  }
  // Right under the city block.
  column->removeWidget(row);
  row->setParent(governance_vbox);
  // The index is read after the row has left the column, so a row that stood before the panel
  // cannot shift it. If the panel is not in this column the index is -1, and the row goes in at 0
  // with no alignment.
  const int at = column->indexOf(this);
  column->insertWidget(at + 1, row, 0, at >= 0 ? column->itemAt(at)->alignment() : Qt::Alignment());
  // Under the block and as wide as it (the full width in portrait).
  QSizePolicy policy = row->sizePolicy();
  // Outside portrait the row copies the panel's width policy and limits as they are at this
  // moment, so refresh_bar_style has to run first for the two to match.
  policy.setHorizontalPolicy(portrait ? QSizePolicy::Expanding : sizePolicy().horizontalPolicy());
  row->setSizePolicy(policy);
  row->setMinimumWidth(portrait ? 0 : minimumWidth());
  row->setMaximumWidth(portrait ? QWIDGETSIZE_MAX : maximumWidth());
  const int button = portrait ? 56 : 28;
  month_warning_toggle_btn->setFixedSize(button, button);
  if (auto* icon = month_warning_toggle_btn->findChild<QWidget*>(QStringLiteral("Icon"))) {
    const int s = portrait ? 38 : 18;
    // Centres the icon by hand: 18 in a button of 28 leaves 5 on each side, and 38 in 56 leaves 9.
    icon->setGeometry((button - s) / 2, (button - s) / 2, s, s);
  }
  QFont bf = ui::FontLoader::body();
  bf.setPixelSize(portrait ? 22 : 12);
  month_warning_badge->setFont(bf);
  month_warning_wrapper->set_margins(portrait ? 24 : 10, 0, 0, 0);

  QLayout* flow = month_warning_box->flow();
  while (QLayoutItem* item = flow->takeAt(0)) {
    if (QWidget* w = item->widget()) free_now(w);
    delete item;
  }
  // Returns before the month key is stored, so a month that starts out empty still counts as new
  // when its first notices arrive, and opens with the pop.
  if (notices.isEmpty()) {
    row->hide();
    return;
  }
  row->show();
  // Kept for the toggle, which runs on a later click and has to work out the open width without
  // these arguments.
  notices_portrait_ = portrait;
  notices_viewport_width_ = viewport_width;
  const int open_width = portrait ? viewport_width - 100 : 0;
  NoticeIcon* icon = notice_icon(month_warning_toggle_btn);
  const bool new_month = month_key != _month_warning_anim_key;
  if (new_month) {
    // A new month opens the row again, whatever a collapse left behind.
    if (month_warning_tween) month_warning_tween->stop();
    // A group stopped midway does not emit finished, so its end handler will not tidy up. The
    // visibility, opacity, width, held height, badge and icon are therefore all put back here.
    _month_warning_anim_key = month_key;
    month_warning_collapsed = false;
    month_warning_wrapper->show();
    ui::LookEffect::of(month_warning_wrapper)->set_opacity(1.0);
    month_warning_wrapper->setMinimumSize(open_width, 0);
    month_warning_badge->hide();
    if (icon) {
      icon->set_rotation(0.0);
      ui::LookEffect::of(icon)->set_opacity(1.0);
    }
  }
  const int chip_size = portrait ? 34 : 13;
  for (int i = 0; i < notices.size(); ++i) {
    const present::MonthNotice& n = notices.at(i);
    ui::StyleBox box = ui::StyleBox::flat(QColor::fromRgbF(1, 1, 1, 0.015f)).with_border(1, QColor::fromRgbF(1, 1, 1, 0.12f));
    box.radius_tl = box.radius_tr = box.radius_br = box.radius_bl = 10;
    box.content = portrait ? QMargins(24, 14, 24, 14) : QMargins(14, 7, 14, 7);
    auto* chip = new ui::StyledPanel(box, month_warning_box);
    chip->setObjectName(QStringLiteral("MonthWarningChip"));
    auto* h = new QHBoxLayout(chip);
    h->setSpacing(0);
    QFont f = ui::FontLoader::body();
    f.setPixelSize(chip_size);
    QLabel* prefix = stat_label(chip, n.prefix, chip_size, QColor::fromRgbF(1, 1, 1, 0.6f));
    prefix->setFont(f);
    QLabel* num = stat_label(chip, n.num, chip_size,
                             n.positive ? QColor::fromRgbF(0.5f, 0.66f, 0.48f, 0.82f) : QColor::fromRgbF(0.8f, 0.6f, 0.42f, 0.82f));
    num->setFont(f);
    h->addWidget(prefix);
    h->addWidget(num);
    // Sized for two chips to a line. With a viewport of 1080 the wrapper is at least 980 wide, its
    // left margin of 24 leaves 956, and each chip gets (956 - 10) / 2 = 473, the 10 being the gap.
    // Narrow viewports stop at 100.
    if (portrait) chip->setMinimumWidth(std::max(100, ((viewport_width - 124) - 10) / 2));
    flow->addWidget(chip);
    // The chips pop one after another at 0, 0.14, 0.28 and 0.42 seconds; from the fourth on they
    // share the last delay, so a long list does not keep the player waiting.
    if (new_month) ui::CardAnimations::play_chip_pop(chip, 0.14 * std::min(i, 3));
  }
  month_warning_badge->setText(QString::number(notices.size()));
  // A collapse or expand still running settles the row itself.
  if (month_warning_tween && month_warning_tween->state() == QAbstractAnimation::Running) return;
  // Reached with no transition running, so the wrapper and badge can be set straight from the
  // flag. Doing this during a collapse would hide the wrapper before its fade had ended.
  month_warning_wrapper->setVisible(!month_warning_collapsed);
  month_warning_badge->setVisible(month_warning_collapsed);
  if (!month_warning_collapsed) {
    ui::LookEffect::of(month_warning_wrapper)->set_opacity(1.0);
    month_warning_wrapper->setMinimumSize(open_width, 0);
  }
  _settle_month_warning_icon();
}

// Puts the icon in the resting pose for the current flag. Both transitions end here and so does a
// refill, which keeps the pose from depending on the animation's last step.
void CityPanelView::_settle_month_warning_icon() {
  if (NoticeIcon* icon = notice_icon(month_warning_toggle_btn)) {
    icon->set_rotation(month_warning_collapsed ? -90.0 : 0.0);
    ui::LookEffect::of(icon)->set_opacity(month_warning_collapsed ? 0.5 : 1.0);
  }
}

qreal CityPanelView::month_warning_icon_rotation() const {
  const NoticeIcon* icon = notice_icon(month_warning_toggle_btn);
  return icon ? icon->rotation() : 0.0;
}

// The flag flips before the animation starts, since the transition reads it to choose its
// direction. A second click midway therefore turns the movement round.
void CityPanelView::_toggle_month_warning_collapsed() {
  if (!month_warning_wrapper || !month_warning_toggle_btn) return;
  month_warning_collapsed = !month_warning_collapsed;
  _animate_month_warning_transition();
}

// Runs the width, fade and icon turn side by side in one group and leaves the final state to its
// finished handler. A running group is stopped first; as that does not emit finished, an
// interrupted collapse cannot hide the row after it has been opened again.
void CityPanelView::_animate_month_warning_transition() {
  if (!month_warning_wrapper || !month_warning_toggle_btn) return;
  if (month_warning_tween) month_warning_tween->stop();
  const int chips = month_warning_box->flow()->count();
  month_warning_badge->setText(QString::number(chips));
  scene::MarginBox* wrapper = month_warning_wrapper;
  NoticeIcon* icon = notice_icon(month_warning_toggle_btn);
  ui::LookEffect* look = ui::LookEffect::of(wrapper);
  auto* group = new QParallelAnimationGroup(this);
  // These helpers capture by reference and are called before the function returns. The slots
  // inside them run later, so they hold copies instead.
  const auto width_to = [&](int from, int to, double seconds) {
    QVariantAnimation* a = ui::anim::tween_value(from, to, seconds, QEasingCurve::OutCubic, group);
    connect(a, &QVariantAnimation::valueChanged, wrapper, [wrapper](const QVariant& v) { wrapper->setMinimumWidth(v.toInt()); });
    group->addAnimation(a);
  };
  const auto icon_to = [&](qreal degrees, qreal alpha, double seconds) {
    if (!icon) return;
    // Starts from the present angle rather than a resting one: a turn interrupted at -40 goes back
    // to 0 from -40, without a jump.
    QVariantAnimation* turn = ui::anim::tween_value(icon->rotation(), degrees, seconds, QEasingCurve::OutCubic, group);
    QPointer<NoticeIcon> guard(icon);
    connect(turn, &QVariantAnimation::valueChanged, icon, [guard](const QVariant& v) {
      if (guard) guard->set_rotation(v.toDouble());
    });
    group->addAnimation(turn);
    group->addAnimation(ui::anim::tween(ui::LookEffect::of(icon), "opacity", alpha, seconds, QEasingCurve::Linear, group));
  };
  QPointer<CityPanelView> self(this);
  const int open_width = notices_portrait_ ? notices_viewport_width_ - 100 : 0;
  if (month_warning_collapsed) {
    // Held at the chips' height while it narrows, so the row does not jump.
    if (month_warning_box->height() > 0) wrapper->setMinimumHeight(month_warning_box->height());
    width_to(wrapper->minimumWidth(), 0, 0.22);
    group->addAnimation(ui::anim::tween(look, "opacity", 0.0, 0.18, QEasingCurve::InOutSine, group));
    icon_to(-90.0, 0.5, 0.22);
    // Hiding waits for the end so that the fade can be seen, and the height held during the
    // collapse is then released. The badge fades in from 0, but not for an empty row, where it
    // would show a zero.
    connect(group, &QAbstractAnimation::finished, this, [self, chips] {
      if (!self) return;
      self->_settle_month_warning_icon();
      self->month_warning_wrapper->hide();
      self->month_warning_wrapper->setMinimumHeight(0);
      if (chips > 0) {
        self->month_warning_badge->show();
        ui::LookEffect* badge = ui::LookEffect::of(self->month_warning_badge);
        badge->set_opacity(0.0);
        ui::anim::tween(badge, "opacity", 1.0, 0.15, QEasingCurve::Linear, self->month_warning_badge)
            ->start(QAbstractAnimation::DeleteWhenStopped);
      }
    });
  } else {
    wrapper->show();
    month_warning_badge->hide();
    // In portrait a viewport of 1080 gives 980. Otherwise it is what the toggle leaves over: a
    // container of 600 and a button of 28 give 552. A result of 100 or less, as when the row has
    // not been laid out yet, is replaced by 400.
    int target = notices_portrait_ ? notices_viewport_width_ - 100
                                   : month_warning_container->width() - month_warning_toggle_btn->width() - 20;
    if (target <= 100) target = 400;
    look->set_opacity(0.0);
    width_to(0, target, 0.25);
    group->addAnimation(ui::anim::tween(look, "opacity", 1.0, 0.22, QEasingCurve::InOutSine, group));
    icon_to(0.0, 1.0, 0.25);
    connect(group, &QAbstractAnimation::finished, this, [self, open_width] {
      if (!self) return;
      self->_settle_month_warning_icon();
      ui::LookEffect::of(self->month_warning_wrapper)->set_opacity(1.0);
      // In portrait this keeps the open width. Otherwise open_width is 0, which lets go of the
      // animated minimum so the layout can narrow the row again.
      self->month_warning_wrapper->setMinimumSize(open_width, 0);
    });
  }
  month_warning_tween = group;
  // The group deletes itself once it ends or is stopped, and its animations go with it as
  // children.
  group->start(QAbstractAnimation::DeleteWhenStopped);
}
