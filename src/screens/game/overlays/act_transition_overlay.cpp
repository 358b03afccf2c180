/*
 * Stacks a dark gradient, two glows and a centred scroll area over an opaque fill, all built once
 * in the constructor from a copy of the view. The wrapped text's height depends on the column's
 * width, so fit_content measures it at the end of construction, on each resize and whenever the
 * column asks for a new layout. The event filter ties the overlay to the parent's size and turns
 * drags into scrolling. The button only emits a signal; the overlay does not close itself.
 */
#include "screens/game/overlays/act_transition_overlay.h"

#include <QEvent>
#include <cmath>
#include <functional>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/native_mobile_touch_scroll.h"
#include "ui/responsive_window.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/units.h"

namespace {

// A gradient stretched over the whole rectangle; ignores the pointer.
class GradientLayer : public QWidget {
 public:
  // The gradient is made anew by the callback at each paint, so whatever the callback needs must
  // be captured by value: it runs long after the factory function has returned.
  GradientLayer(QWidget* parent, std::function<QGradient()> make) : QWidget(parent), make_(std::move(make)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QGradient g = make_();
    // Coordinates become fractions of the filled rectangle: (0.5, 1) is the middle of the bottom
    // edge at any size. A circle therefore turns into an ellipse on a screen that is not square.
    g.setCoordinateMode(QGradient::ObjectMode);
    p.fillRect(rect(), g);
  }

 private:
  std::function<QGradient()> make_;
};

// "0.15" → "0_15": the glow's name carries its centre.
QString name_number(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char('_')); }

// Plain text keeps a string with angle brackets from being read as markup.
QLabel* text(const QString& s, const QFont& font, const QColor& color, QWidget* parent, bool wrap = false) {
  auto* l = new QLabel(s, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setWordWrap(wrap);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

QColor gold() { return ui::rgba(0.82, 0.68, 0.38, 1.0); }

}  // namespace

QWidget* ActTransitionOverlay::make_background_gradient(QWidget* parent) {
  auto* layer = new GradientLayer(parent, [] {
    QLinearGradient g(QPointF(0.5, 0), QPointF(0.5, 1));
    g.setColorAt(0, ui::rgba(0, 0, 0, 0.18));
    g.setColorAt(0.42, ui::rgba(0, 0, 0, 0.42));
    g.setColorAt(0.78, ui::rgba(0, 0, 0, 0.68));
    g.setColorAt(1, ui::rgba(0, 0, 0, 0.86));
    // QGradient itself holds the type, points and stops, so reducing the linear gradient to its
    // base class loses nothing.
    return QGradient(g);
  });
  layer->setObjectName(QStringLiteral("ActTransitionBlackGradient"));
  return layer;
}

QWidget* ActTransitionOverlay::make_orange_glow(QWidget* parent, QPointF center, QPointF radius_to, const QColor& color) {
  auto* layer = new GradientLayer(parent, [center, radius_to, color] {
    // The radius is the distance between the two points, in fractions of the layer. From (0.15,
    // 0.85) to (0.65, 0.35) the difference is (0.5, -0.5), a radius of about 0.71.
    const QPointF d = radius_to - center;
    QRadialGradient g(center, std::hypot(d.x(), d.y()));
    g.setColorAt(0, color);
    // All four channels are scaled, so the glow darkens as well as fades: an alpha of 0.48 at the
    // centre is 0.192 halfway out.
    g.setColorAt(0.5, QColor::fromRgbF(color.redF() * 0.4f, color.greenF() * 0.4f, color.blueF() * 0.4f,
                                       color.alphaF() * 0.4f));
    g.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
    return QGradient(g);
  });
  // A centre of (0.15, 0.85) gives ActTransitionOrangeGlow_0_15_0_85, which keeps the two glows
  // apart by name.
  layer->setObjectName(
      QStringLiteral("ActTransitionOrangeGlow_%1_%2").arg(name_number(center.x()), name_number(center.y())));
  return layer;
}

ActTransitionOverlay::ActTransitionOverlay(QWidget* screen, const present::ActTransitionView& view, bool mobile,
                                           QSizeF window)
    : QWidget(screen), view_(view) {
  setObjectName(QStringLiteral("ActTransitionOverlay"));
  setAttribute(Qt::WA_StyledBackground, false);
  // Siblings made later lie on top, so the order here is the order of the picture: gradient,
  // glows, then the centre with the text. The layers are in no layout; resizeEvent sizes
  // everything in this list.
  layers_ << make_background_gradient(this)
          << make_orange_glow(this, {0.15, 0.85}, {0.65, 0.35}, ui::rgba(0.2, 0.07, 0.02, 0.48))
          << make_orange_glow(this, {0.85, 0.15}, {0.4, 0.6}, ui::rgba(0.18, 0.06, 0.018, 0.42));

  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("ActTransitionCenter"));
  layers_ << centre;
  auto* centring = new QGridLayout(centre);
  centring->setContentsMargins(0, 0, 0, 0);

  // On mobile the sizes are shares of the window: 1080 by 1920 gives an area of 928.8 by 1747.2
  // and a column of 904.8. Elsewhere they are fixed, with the column 40 narrower than the area.
  const double area_w = mobile ? window.width() * 0.86 : 780;
  const double area_h = mobile ? window.height() * 0.91 : 600;
  const double column_w = mobile ? area_w - 24 : 740;
  scroll = new QScrollArea(centre);
  scroll->setObjectName(QStringLiteral("ActTransitionScroll"));
  scroll->setFixedSize(ui::px(area_w), ui::px(area_h));
  // The bars are only hidden; they still hold the scroll range and position.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QString());
  scroll->viewport()->installEventFilter(this);
  centring->addWidget(scroll, 0, 0, Qt::AlignCenter);

  auto* host = new QWidget();
  host->setObjectName(QStringLiteral("ActTransitionColumnHost"));
  host->setAutoFillBackground(false);
  auto* host_box = new QVBoxLayout(host);
  host_box->setContentsMargins(0, 0, 0, 0);
  auto* column_host = column_host_ = new QWidget(host);
  column_host->setObjectName(QStringLiteral("ActTransitionColumn"));
  // The fixed width lets fit_content work out the wrapped height without waiting for a layout
  // pass.
  column_host->setFixedWidth(ui::px(column_w));
  column_host->installEventFilter(this);
  host_box->addWidget(column_host, 0, Qt::AlignHCenter);
  // Takes up the spare height when the text is shorter than the view, so the column stays at the
  // top and is not stretched.
  host_box->addStretch(1);
  auto* column = new QVBoxLayout(column_host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(mobile ? 40 : 18);

  // Both helpers take the desktop size first and the mobile size second: body(14, 36) asks for 36
  // on mobile and 14 elsewhere.
  const auto body = [&](int desktop_px, int mobile_px) { return ui::FontLoader::body(ui::font_px(mobile ? mobile_px : desktop_px)); };
  const auto serif = [&](int desktop_px, int mobile_px) {
    return ui::FontLoader::serif_bold(ui::font_px(mobile ? mobile_px : desktop_px));
  };
  route_label = text(view.route, body(14, 36), ui::theme_color(QStringLiteral("text_sub")), column_host, true);
  route_label->setObjectName(QStringLiteral("ActTransitionRoute"));
  route_label->setAlignment(Qt::AlignCenter);
  column->addWidget(route_label);
  title_label = text(view.title, serif(30, 74), gold(), column_host);
  title_label->setObjectName(QStringLiteral("ActTransitionTitle"));
  title_label->setAlignment(Qt::AlignCenter);
  column->addWidget(title_label);
  rank_label = text(view.rank, body(15, 41), ui::theme_color(QStringLiteral("text_desc")), column_host);
  rank_label->setObjectName(QStringLiteral("ActTransitionRank"));
  rank_label->setAlignment(Qt::AlignCenter);
  column->addWidget(rank_label);

  auto* text_box = new QWidget(column_host);
  text_box->setObjectName(QStringLiteral("ActTransitionText"));
  auto* paragraphs = new QVBoxLayout(text_box);
  paragraphs->setContentsMargins(0, 0, 0, 0);
  paragraphs->setSpacing(mobile ? 26 : 12);
  for (const QString& para : view.paragraphs) {
    auto* l = new ui::ElidedLabel(para, text_box);
    l->setObjectName(QStringLiteral("ActTransitionParagraph"));
    l->setFont(body(16, 43));
    l->set_color(ui::theme_color(QStringLiteral("text_desc")));
    l->set_line_spacing(ui::px(mobile ? 10 : 3));
    paragraphs->addWidget(l);
    paragraph_labels << l;
  }
  column->addWidget(text_box);

  // The panel's place comes from the moment of this call: after the narrative and before the
  // button.
  if (view.has_reward) add_reward_panel(column_host, column, mobile);

  depart_button = new ui::StyledButton(view.button, column_host);
  depart_button->setObjectName(QStringLiteral("ActTransitionDepartButton"));
  depart_button->setFont(serif(16, 46));
  depart_button->setMinimumSize(mobile ? 340 : 180, mobile ? 88 : 42);
  ui::StyleBox normal = ui::StyleBox::flat(ui::theme_color(QStringLiteral("choice_normal")))
                            .with_border(mobile ? 2 : 1, ui::theme_color(QStringLiteral("border_med")))
                            .with_radius(2);
  // Every state gets the normal box first and Hover is replaced afterwards; the other way round
  // the hover look would be lost.
  depart_button->set_all_boxes(normal);
  ui::StyleBox hover = normal;
  hover.fill = ui::theme_color(QStringLiteral("choice_hover"));
  hover.border_color = ui::theme_color(QStringLiteral("border_stronger"));
  depart_button->set_box(ui::StyledButton::State::Hover, hover);
  for (auto s : {ui::StyledButton::State::Normal, ui::StyledButton::State::Hover, ui::StyledButton::State::Pressed})
    depart_button->set_text_color(s, gold());
  connect(depart_button, &QPushButton::clicked, this, &ActTransitionOverlay::depart_pressed);
  column->addWidget(depart_button, 0, Qt::AlignHCenter);

  // The scroll area takes ownership of host, which was made without a parent, and switches on its
  // background fill. That is why the fill is turned off again after this call and not just before
  // it.
  scroll->setWidget(host);
  // The scene's own dark shows through the text column.
  host->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  screen->installEventFilter(this);
  // A widget not yet shown gets its resize event only when it is shown, so the first fit is called
  // directly below.
  setGeometry(screen->rect());
  fit_content();
  raise();
}

// Needs the column's fixed width and its layout, hence the checks: the filter is installed on the
// column before its layout exists. Setting an unchanged minimum height does nothing, so the layout
// requests that lead here die down. An area 600 high in an overlay 500 high is cut to 500.
void ActTransitionOverlay::fit_content() {
  // Left to the scroll area, the wrapped paragraphs would be squeezed to the
  // view's height and cut short instead of scrolling on a narrow phone.
  if (!column_host_ || !column_host_->layout() || !scroll) return;
  column_host_->setMinimumHeight(column_host_->layout()->totalHeightForWidth(column_host_->width()));
  // Nor may the view itself stand taller than a low window (a phone held
  // sideways, its size grown by the scaler): what lies below would never
  // scroll into sight.
  if (height() > 0 && scroll->height() > height()) scroll->setFixedHeight(height());
}

// Reads the reward from view_, the overlay's own copy, which the constructor's initialiser list
// has filled before this runs.
void ActTransitionOverlay::add_reward_panel(QWidget* column_host, QVBoxLayout* column, bool mobile) {
  ui::StyleBox box = ui::StyleBox::flat(ui::rgba(0.72, 0.6, 0.34, 0.14))
                         .with_border(1, ui::rgba(0.72, 0.6, 0.34, 0.38))
                         .with_radius(2);
  box.with_content(mobile ? 28 : 14, mobile ? 20 : 10, mobile ? 28 : 14, mobile ? 20 : 10);
  reward_panel = new ui::StyledPanel(box, column_host);
  reward_panel->setObjectName(QStringLiteral("ActTransitionRewardPanel"));
  reward_panel->set_mouse_passthrough(true);
  auto* lines = new QVBoxLayout(reward_panel);
  lines->setSpacing(mobile ? 8 : 4);
  const auto px = [&](int desktop_px, int mobile_px) { return ui::font_px(mobile ? mobile_px : desktop_px); };
  lines->addWidget(text(view_.reward.heading, ui::FontLoader::serif_bold(px(12, 31)), gold(), reward_panel));
  QLabel* name = text(view_.reward.name, ui::FontLoader::serif_bold(px(15, 36)),
                      ui::theme_color(QStringLiteral("text_desc")), reward_panel, true);
  name->setObjectName(QStringLiteral("ActTransitionRewardName"));
  lines->addWidget(name);
  QLabel* desc = text(view_.reward.desc, ui::FontLoader::body(px(12, 31)), ui::theme_color(QStringLiteral("text_sub")),
                      reward_panel, true);
  desc->setObjectName(QStringLiteral("ActTransitionRewardDesc"));
  lines->addWidget(desc);
  column->addWidget(reward_panel);
}

// Watches the parent for its size, and the viewport and the column for drags. The parent's events
// are kept out of the drag handling, so input to the rest of the screen is never used up here.
bool ActTransitionOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // Fonts grown by the phone's scaler or texts set again: measured afresh.
  if (watched == column_host_ && event->type() == QEvent::LayoutRequest) fit_content();
  // A finger drag anywhere on the text scrolls it.
  if (watched != parent() && ui::NativeMobileTouchScroll::forward_drag_to_scroll(event, scroll)) return true;
  return QWidget::eventFilter(watched, event);
}

// The fit comes with every resize because it limits the scroll area to the overlay's current
// height.
void ActTransitionOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (QWidget* layer : layers_) layer->setGeometry(rect());
  fit_content();
}

void ActTransitionOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }  // nothing beneath is pressed

// This fill is opaque and the layers above it are translucent, so without it the game screen would
// show through.
void ActTransitionOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ui::rgba(0.02, 0.015, 0.015, 1.0));
}
