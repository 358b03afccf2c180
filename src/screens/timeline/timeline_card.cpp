/*
 * Builds one timeline card from stacked child widgets and reports presses and hover to its owner.
 * The constructor creates art, shade, texts and border, then apply_scale() sets fonts and gaps,
 * from which sizeHint() derives the card's size and place_layers() positions the children. Mouse
 * events change nothing here: they go out as signals carrying the card's id, and TimelineScreen
 * answers by calling set_look(), the one place that turns a state into border, shadow, art
 * brightness and shade. A change of scale must run in the order fonts, size, layers, because each
 * step reads the result of the one before.
 */
#include "screens/timeline/timeline_card.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "screens/select/cover_image.h"
#include "screens/select/responsive_window.h"
#include "ui/font_loader.h"
#include "ui/native_mobile_font_scaler.h"
#include "ui/style_box.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

using menu::rgba;

namespace {

// Outer corner radius. Art and shade lie ART_INSET inside the card, so they use 10 - 2 = 8, which
// keeps their corners concentric with the border's.
constexpr qreal RADIUS = 10;
constexpr int ART_INSET = 2;

// The shade over the art: a dark brown, opaque at the top and down to 0.3,
// half clear at 0.65 and clear at the bottom.
class CardShade : public QWidget {
 public:
  explicit CardShade(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TimelineCardShade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Multiplies the alpha of every gradient stop: at 0.78 the 0.65 stop falls from 0.5 to 0.39. It
  // is a plain field, so whoever sets it must also call update().
  qreal strength = 1.0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    const QColor brown = rgba(0.055, 0.036, 0.022);
    auto at = [&](qreal a) {
      QColor c = brown;
      c.setAlphaF(float(a * strength));
      return c;
    };
    g.setColorAt(0.0, at(1.0));
    g.setColorAt(0.3, at(1.0));
    g.setColorAt(0.65, at(0.5));
    g.setColorAt(1.0, at(0.0));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), RADIUS - ART_INSET, RADIUS - ART_INSET);
    p.fillPath(clip, g);
  }
};

// The state border, drawn above the art and texts.
class CardBorder : public QWidget {
 public:
  explicit CardBorder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TimelineCardBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Replaced whole by set_look(), which then asks for the repaint.
  ui::StyleBox box;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    box.paint(p, rect());
  }
};

QLabel* text_label(const QString& text, const QFont& font, const QColor& color, QWidget* parent, const char* name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}

}  // namespace

// Built on the first call and kept for the life of the program, so references to its entries stay
// valid. The ids are also keys: set_look() tests for "wanli", and TimelineScreen stores its cards
// under them. An empty badge text would give a card without a badge.
const QList<TimelineInfo>& TimelineCard::TIMELINES() {
  static const QList<TimelineInfo> list = {
      {QStringLiteral("wanli"), QStringLiteral("1603"), QStringLiteral("万历三十一年"), QStringLiteral("抓 周"),
       QStringLiteral("完整科举路线"), QStringLiteral("从襁褓之中开始，体验完整的科举之路。"),
       QStringLiteral("assets/Texture/Farmer.webp"), 0.35},
      {QStringLiteral("zhaolan"), QStringLiteral("1628"), QStringLiteral("昭澜元年"), QStringLiteral("殿 试"),
       QStringLiteral("快速入仕路线"), QStringLiteral("跳过漫长的科举苦旅，以贡士身份参加殿试。"),
       QStringLiteral("assets/Texture/MainHall.webp"), 0.56},
      {QStringLiteral("zhaolan_17"), QStringLiteral("1644"), QStringLiteral("昭澜十七年"), QStringLiteral("甲 申"),
       QStringLiteral("暂未开放"), QStringLiteral("山河将倾，边墙之外的风已经吹到京城。"),
       QStringLiteral("assets/Texture/GreatWall.webp"), 0.4},
  };
  return list;
}

// Wide sizes are rounded to the nearest whole number: at scale 0.55 the year is 13 * 0.55 = 7.15,
// so 7, and the era 34 * 0.55 = 18.7, so 19. The compact sizes ignore scale.
TimelineCard::Fonts TimelineCard::fonts_for(bool compact, double scale) {
  if (compact) return {22, 38, 28, 23, 20};
  auto s = [scale](int wide) { return int(std::lround(wide * scale)); };
  return {s(13), s(34), s(24), s(13), s(12)};
}

TimelineCard::TimelineCard(const TimelineInfo& info, bool compact, double scale, QWidget* parent)
    : QWidget(parent), info_(info), compact_(compact), scale_(scale) {
  setObjectName(QStringLiteral("TimelineCard_") + info.id);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  art_ = new CoverImage(this);
  art_->setObjectName(QStringLiteral("TimelineCardArt"));
  art_->set_corner_radius(RADIUS - ART_INSET);
  art_->set_top_fraction(info.art_top);
  // When the image can't be loaded, art and shade are both hidden and the fill from paintEvent()
  // is the card's whole background.
  has_art_ = art_->load(info.art);
  if (!has_art_) art_->hide();
  auto* shade = new CardShade(this);
  shade_ = shade;
  if (!has_art_) shade_->hide();

  // Texts, none of which takes the mouse, so every press reaches the card.
  // Their sizes are set by apply_scale().
  texts_ = new QWidget(this);
  texts_->setObjectName(QStringLiteral("TimelineCardTexts"));
  texts_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Lets eventFilter() see the layout requests that reach the text container, which the card
  // itself would not receive.
  texts_->installEventFilter(this);
  auto* col = new QVBoxLayout(texts_);
  year_ = text_label(info.year, QFont(), rgba(0.78, 0.64, 0.4, 0.9), texts_, "TimelineYear");
  col->addWidget(year_);
  era_ = text_label(info.era, QFont(), menu::theme_color("text_main"), texts_, "TimelineEra");
  col->addWidget(era_);
  sub_era_ = text_label(info.sub_era, QFont(), menu::theme_color("border_active"), texts_, "TimelineSubEra");
  col->addWidget(sub_era_);
  auto* rule = new QWidget(texts_);
  rule->setObjectName(QStringLiteral("TimelineRule"));
  rule->setFixedHeight(1);
  rule->setAutoFillBackground(true);
  QPalette rp = rule->palette();
  rp.setColor(QPalette::Window, rgba(0.7, 0.55, 0.3, 0.45));
  rule->setPalette(rp);
  // The gaps start at zero and are kept by pointer so that apply_scale() can resize them later;
  // once added, the layout owns them.
  for (QSpacerItem*& gap : rule_gaps_) gap = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  col->addSpacerItem(rule_gaps_[0]);
  col->addWidget(rule);
  col->addSpacerItem(rule_gaps_[1]);
  desc_ = text_label(info.desc, QFont(), menu::theme_color("text_desc"), texts_, "TimelineDesc");
  desc_->setWordWrap(true);
  col->addWidget(desc_);
  // Takes up the spare height, so the badge sits at the bottom edge whatever the length of the
  // description.
  col->addStretch(1);
  if (!info.badge.isEmpty()) {
    badge_ = new ui::StyledPanel(ui::StyleBox::flat(rgba(0.1, 0.07, 0.04, 0.82))
                                     .with_border(1, rgba(0.78, 0.6, 0.32, 0.7))
                                     .with_radius(4),
                                 texts_);
    badge_->setObjectName(QStringLiteral("TimelineBadge"));
    badge_->set_mouse_passthrough(true);
    auto* cl = new QVBoxLayout(badge_);
    badge_text_ = text_label(info.badge, QFont(), rgba(0.92, 0.78, 0.5), badge_, "TimelineBadgeText");
    cl->addWidget(badge_text_);
    col->addWidget(badge_, 0, Qt::AlignLeft);
  }
  // Must follow the creation of all texts and the badge, and precede sizeHint() below, which
  // measures them with their real fonts.
  apply_scale();

  border_ = new CardBorder(this);
  shadow_ = new QGraphicsDropShadowEffect(this);
  setGraphicsEffect(shadow_);
  // Needs art, shade, border and shadow to exist, since it writes to all four.
  set_look(false, false);
  resize(sizeHint());
  // Called directly because Qt holds back the resize event of a widget that is not yet shown.
  place_layers();
}

// Works from the unscaled numbers each time, so repeated calls don't compound. It leaves the
// card's own size alone; callers resize afterwards.
void TimelineCard::apply_scale() {
  const bool compact = compact_;
  const double scale = scale_;
  auto* col = static_cast<QVBoxLayout*>(texts_->layout());
  if (compact)
    col->setContentsMargins(ui::px(24), ui::px(16), ui::px(24), ui::px(16));
  else
    col->setContentsMargins(ui::px(30 * scale), ui::px(28 * scale), ui::px(30 * scale), ui::px(28 * scale));
  const int gap = ui::px(compact ? 4 : 4 * scale);
  col->setSpacing(gap);
  const Fonts f = fonts_for(compact, scale);
  year_->setFont(ui::FontLoader::body(ui::font_px(f.year)));
  era_->setFont(ui::FontLoader::title(ui::font_px(f.era)));
  sub_era_->setFont(ui::FontLoader::title(ui::font_px(f.sub_era)));
  desc_->setFont(ui::FontLoader::body(ui::font_px(f.desc)));
  for (QSpacerItem* g : rule_gaps_) g->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A spacer changed after it was added isn't noticed by its layout until the layout is
  // invalidated; without this, old cached heights would reach sizeHint().
  col->invalidate();
  if (badge_) {
    // Edits a copy of the badge's box, so fill, border and radius survive and just the padding
    // changes.
    ui::StyleBox box = badge_->style_box();
    box.with_content(ui::px(compact ? 12 : 8 * scale), ui::px(compact ? 4 : 3 * scale), ui::px(compact ? 12 : 8 * scale),
                     ui::px(compact ? 4 : 3 * scale));
    badge_->set_style_box(box);
    badge_text_->setFont(ui::FontLoader::body(ui::font_px(f.badge)));
  }
}

void TimelineCard::set_scale(double scale) {
  if (compact_ || scale == scale_) return;
  scale_ = scale;
  apply_scale();
  updateGeometry();
  resize(sizeHint());
  place_layers();
}

// Affects the size of compact cards alone, as base_size() ignores fit_ otherwise. Unlike
// set_scale() it doesn't resize the card but leaves that to the parent layout, which
// updateGeometry() notifies.
void TimelineCard::set_fit(double fit) {
  fit_ = fit;
  updateGeometry();
}

QSize TimelineCard::base_size() const {
  if (compact_) return {ui::px(MOBILE_CARD_WIDTH * fit_), ui::px(MOBILE_CARD_HEIGHT * fit_)};
  const int side = ui::px(WIDE_CARD_SIZE * scale_);
  return {side, side};
}

QSize TimelineCard::sizeHint() const {
  // The card grows to its texts when they need more than its minimum.
  const QSize base = base_size();
  // The description wraps, so the height needed depends on the width. With a base of 320 by 320
  // and texts needing 350, the card becomes 320 by 350. The null checks cover a call before the
  // texts exist.
  const int needed = texts_ && texts_->layout() ? texts_->layout()->totalHeightForWidth(base.width()) : 0;
  return {base.width(), qMax(base.height(), needed)};
}

void TimelineCard::set_look(bool selected, bool hovered) {
  look_ = selected ? Look::Selected : hovered ? Look::Hover : Look::Normal;
  auto* border = static_cast<CardBorder*>(border_);
  ui::StyleBox b;
  b.with_radius(RADIUS);
  // Brightness factor for the art, raised from 0.58 through 0.8 to 1.0 as the card gains
  // attention.
  double bright = 0.58;
  switch (look_) {
    case Look::Normal:
      b.with_border(1, rgba(0.56, 0.43, 0.24, 0.5));
      shadow_->setColor(rgba(0, 0, 0, 0.55));
      shadow_->setBlurRadius(18);
      shadow_->setOffset(0, 6);
      break;
    case Look::Hover:
      b.with_border(1, rgba(0.78, 0.6, 0.33, 0.78));
      shadow_->setColor(rgba(0, 0, 0, 0.6));
      shadow_->setBlurRadius(22);
      shadow_->setOffset(0, 8);
      bright = 0.8;
      break;
    case Look::Selected:
      b.with_border(2, rgba(0.93, 0.75, 0.4, 1.0));
      shadow_->setColor(rgba(0.95, 0.72, 0.32, 0.42));
      shadow_->setBlurRadius(30);
      shadow_->setOffset(0, 0);
      bright = 1.0;
      break;
  }
  border->box = b;
  // The childhood card's field scene is tinted warmer than the halls and walls.
  const bool warm = info_.id == QLatin1String("wanli");
  // Red is raised and blue lowered: at 0.58 the factors come to about 0.63, 0.56 and 0.48.
  art_->set_modulate(warm ? QVector4D(bright * 1.08, bright * 0.96, bright * 0.82, 1)
                          : QVector4D(bright, bright, bright, 1));
  auto* shade = static_cast<CardShade*>(shade_);
  // The warm card's shade thins on hover or selection; the other cards keep the full shade in
  // every look.
  shade->strength = warm && look_ != Look::Normal ? 0.78 : 1.0;
  shade->update();
  border->update();
  // The card's own fill depends on look_ too, so it is repainted along with the two layers.
  update();
}

// This fill shows in the narrow rim around the inset layers and through the shade wherever there
// is no art.
void TimelineCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor fill;
  switch (look_) {
    case Look::Normal: fill = rgba(0.07, 0.055, 0.04, 0.94); break;
    case Look::Hover: fill = rgba(0.1, 0.077, 0.052, 0.95); break;
    case Look::Selected: fill = rgba(0.13, 0.097, 0.062, 0.97); break;
  }
  ui::StyleBox::flat(fill).with_radius(RADIUS).paint(p, rect());
}

// The layers are not in a layout of the card, so they have to be moved by hand.
void TimelineCard::resizeEvent(QResizeEvent*) { place_layers(); }

bool TimelineCard::eventFilter(QObject* watched, QEvent* event) {
  // Texts grown or fitted after the card was sized move the description,
  // and the art's top with it, even when the card keeps its size.
  if (watched == texts_ && event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    place_layers();
  }
  // The event is passed on, so the container still handles its own layout request.
  return QWidget::eventFilter(watched, event);
}

void TimelineCard::place_layers() {
  const QRect inset = rect().adjusted(ART_INSET, ART_INSET, -ART_INSET, -ART_INSET);
  art_->setGeometry(inset);
  shade_->setGeometry(inset);
  texts_->setGeometry(rect());
  // On a phone held sideways the texts grow; the art then begins below the
  // description instead of under it.
  double art_top = info_.art_top;
  if (ui::NativeMobileFontScaler::is_native_phone_landscape(this) && texts_->layout() && height() > 0) {
    // Brings the description's geometry up to date before it is read on the next line.
    texts_->layout()->activate();
    // The art's top only moves down, and to 0.85 at most, so a strip remains. With height 400 and
    // the description plus gap ending at 260, the fraction is 0.65 and replaces 0.35; ending at
    // 200 it is 0.5, and a card set to 0.56 keeps that.
    art_top = std::max(art_top, std::min(0.85, (desc_->geometry().bottom() + ui::px(10)) / double(height())));
  }
  art_->set_top_fraction(art_top);
  border_->setGeometry(rect());
  border_->raise();
}

void TimelineCard::mousePressEvent(QMouseEvent* event) {
  // Touch presses reach us as synthesised mouse presses.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Selection happens on the press, not the release; accepting it keeps the event from travelling
  // on to the parent.
  event->accept();
  Q_EMIT pressed(info_.id);
}

// Reports the pointer without changing the look, since TimelineScreen ignores entry in compact
// mode and weighs hover against selection.
void TimelineCard::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  Q_EMIT hover_changed(info_.id, true);
}

// Sends the id so that the screen can drop the hover only if it still belongs to this card.
void TimelineCard::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Q_EMIT hover_changed(info_.id, false);
}
