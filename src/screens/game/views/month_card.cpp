/*
 * Draws one month card as a button with layered children, inside a slot of fixed size. The button
 * paints its style box; above it lie a gradient background, a grain texture and the content with
 * the texts. These layers let the mouse through, so the button alone handles presses, and the slot
 * passes a click on with the card's index. The texts are placed by hand in layout_face, which runs
 * on every resize and whenever one of their fonts changes.
 */
#include "screens/game/views/month_card.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <QLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/font_loader.h"
#include "ui/grain_texture.h"
#include "ui/meta.h"
#include "ui/responsive_window.h"
#include "ui/styled_panel.h"

namespace {

QColor qcolor(const ThemeColor& c) { return ui::rgba(c.r, c.g, c.b, c.a); }

ui::StyleBox card_box(const present::MonthCardStyle& s) {
  // The horizontal margin serves left and right, the vertical one top and bottom.
  ui::StyleBox b = ui::StyleBox::flat(qcolor(s.background));
  b.with_border(s.border_width, qcolor(s.border)).with_radius(s.corner_radius);
  b.with_content(s.margin_h, s.margin_v, s.margin_h, s.margin_v);
  return b;
}

ui::ElidedLabel* face_label(QWidget* parent, const char* name, const QString& text, const QFont& font,
                            const QColor& color, int max_lines) {
  auto* l = new ui::ElidedLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(font);
  l->set_color(color);
  l->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
  l->set_max_lines(max_lines);
  // The label would otherwise be the widget under the pointer and come between the mouse and the
  // button.
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace

// --- background -------------------------------------------------------------------

MonthCardBackground::MonthCardBackground(const QColor& top, const QColor& bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {
  setObjectName(QStringLiteral("MonthCardBackground"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The gradient is painted as 56 flat bands. The colour runs over b / 55, so the first band is
// exactly top_ and the last exactly bottom_, while the band edges divide the height by 56. At a
// height of 226 each band's share is 224 / 56 = 4 pixels.
void MonthCardBackground::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double w = width(), h = height();
  const auto lerp = [](double a, double b, double f) { return a + (b - a) * f; };
  for (int b = 0; b < 56; ++b) {
    const double f = b / 55.0;
    const QColor c = QColor::fromRgbF(float(lerp(top_.redF(), bottom_.redF(), f)), float(lerp(top_.greenF(), bottom_.greenF(), f)),
                                      float(lerp(top_.blueF(), bottom_.blueF(), f)), float(lerp(top_.alphaF(), bottom_.alphaF(), f)));
    const double y0 = 1 + (h - 2) * b / 56.0, y1 = 1 + (h - 2) * (b + 1) / 56.0;
    // One extra pixel of height overlaps the next band, so fractional edges leave no gaps between
    // bands.
    p.fillRect(QRectF(1, y0, w - 2, y1 - y0 + 1), c);
  }
  // Faint vertical lines at x = 5, 21, 37 and so on. Noise of 0 gives an alpha of 0.0077 and noise
  // of 1 gives 0.014. The noise depends on x and the height alone, so a repaint at the same size
  // draws the same lines.
  for (int x = 5; x < int(w) - 1; x += 16) {
    const double noise = ui::GrainTexture::hash_noise(x, int(h), 211);
    p.setPen(QPen(QColor::fromRgbF(0.85f, 0.75f, 0.55f, float(0.014 * (0.55 + 0.45 * noise))), 1));
    p.drawLine(QPointF(x + 0.5, 1), QPointF(x + 0.5, h - 1));
  }
}

// --- grain ----------------------------------------------------------------------------

GrainLayer::GrainLayer(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void GrainLayer::set_texture(const QImage& texture, double alpha) {
  texture_ = texture;
  alpha_ = alpha;
  update();
}

void GrainLayer::paintEvent(QPaintEvent*) {
  // Without a texture the layer paints nothing and the background shows through unchanged.
  if (texture_.isNull()) return;
  QPainter p(this);
  p.setOpacity(alpha_);
  p.drawTiledPixmap(rect(), QPixmap::fromImage(texture_));
}

// --- the card button -------------------------------------------------------------------

MonthCardButton::MonthCardButton(const present::MonthCardFace& face, const GameState& state, bool phone_portrait,
                                 const QImage& grain, QWidget* parent)
    : ui::StyledButton(QString(), parent) {
  setObjectName(QStringLiteral("MonthCardButton"));
  setFocusPolicy(Qt::NoFocus);
  using present::make_month_card_style;
  // The locked flag goes into all four styles, because a locked card stays enabled in phone
  // portrait and is then drawn in its Normal, Hover or Pressed state. Pressed sets both of the
  // flags that follow it, and Disabled uses the same flags as Normal.
  const bool locked = face.locked;
  set_box(State::Normal, card_box(make_month_card_style(state, face.card, locked, false, false, phone_portrait)));
  set_box(State::Hover, card_box(make_month_card_style(state, face.card, locked, true, false, phone_portrait)));
  set_box(State::Pressed, card_box(make_month_card_style(state, face.card, locked, true, true, phone_portrait)));
  set_box(State::Disabled, card_box(make_month_card_style(state, face.card, locked, false, false, phone_portrait)));

  background = new MonthCardBackground(qcolor(face.overlay_top), qcolor(face.overlay_bottom), this);
  grain_layer = new GrainLayer(this);
  grain_layer->setObjectName(QStringLiteral("MonthCardGrainLayer"));
  grain_layer->set_texture(grain, face.grain_alpha);

  content = new QWidget(this);
  content->setObjectName(QStringLiteral("MonthCardContent"));
  content->setAttribute(Qt::WA_TransparentForMouseEvents);

  // Tag pill.
  ui::StyleBox pill = ui::StyleBox::flat(qcolor(face.tag_bg));
  pill.with_border(phone_portrait ? 2 : 1, qcolor(face.tag_border)).with_radius(8);
  pill.with_content(phone_portrait ? 8 : 12, phone_portrait ? 4 : 3, phone_portrait ? 8 : 12, phone_portrait ? 4 : 3);
  tag_pill = new ui::StyledPanel(pill, content);
  tag_pill->setObjectName(QStringLiteral("MonthCardTag"));
  tag_pill->set_mouse_passthrough(true);
  auto* pill_box = new QVBoxLayout(tag_pill);
  // The layout gets the same margins as the style box, so the label keeps clear of the pill's
  // border. layout_face later reads them back from the layout.
  pill_box->setContentsMargins(pill.content);
  tag_label = new QLabel(face.tag, tag_pill);
  tag_label->setObjectName(QStringLiteral("MonthCardTagLabel"));
  // Plain text keeps QLabel from reading markup into the words of the tag.
  tag_label->setTextFormat(Qt::PlainText);
  tag_label->setAlignment(Qt::AlignCenter);
  tag_label->setFont(ui::FontLoader::body(phone_portrait ? 33 : 11));
  QPalette pal = tag_label->palette();
  pal.setColor(QPalette::WindowText, qcolor(face.strong_color));
  tag_label->setPalette(pal);
  pill_box->addWidget(tag_label);

  // Title: two lines at most; in phone portrait always two lines of room.
  title_label = face_label(content, "MonthCardTitle", face.title, ui::FontLoader::serif_bold(phone_portrait ? 38 : 16),
                           qcolor(face.strong_color), 2);

  summary_text_ = face.summary;
  summary_label = face_label(content, "MonthCardSummary", face.summary, ui::FontLoader::body(phone_portrait ? 31 : 12),
                             qcolor(face.plain_color), face.summary_lines);
  // The summary label exists even when it is empty, as layout_face uses it without a test. The
  // note and status labels below are made only when they have text, and are tested there.
  summary_label->setVisible(!face.summary.isEmpty());


  if (!face.note.isEmpty()) {
    note_label = face_label(content, "MonthCardNote", face.note, ui::FontLoader::body(phone_portrait ? 20 : 9),
                            qcolor(face.note_color), face.note_lines);
  }
  if (!face.status.isEmpty()) {
    status_label = new QLabel(face.status, content);
    status_label->setObjectName(QStringLiteral("MonthCardStatus"));
    status_label->setTextFormat(Qt::PlainText);
    status_label->setAlignment(Qt::AlignCenter);
    status_label->setFont(ui::FontLoader::body(phone_portrait ? 28 : (face.status_faint ? 10 : 12)));
    QPalette sp = status_label->palette();
    sp.setColor(QPalette::WindowText, qcolor(face.status_color));
    status_label->setPalette(sp);
  }
  // The order from the bottom is background, grain, content, so the texts are never covered by the
  // grain.
  background->lower();
  grain_layer->stackUnder(content);
  // The filters are installed last: setFont sends its FontChange at once, and during construction
  // that would lay out a face whose labels are not all made.
  phone_portrait_ = phone_portrait;
  // Held sideways the font scaler grows the face's texts after it was laid
  // out: the rows are placed again, so the tag's pill still holds its text.
  for (QWidget* text : {static_cast<QWidget*>(tag_label), static_cast<QWidget*>(title_label),
                        static_cast<QWidget*>(summary_label), static_cast<QWidget*>(note_label),
                        static_cast<QWidget*>(status_label)})
    if (text) text->installEventFilter(this);
}

// The event is still passed on, so the label handles its own font change as well. layout_face sets
// no fonts and therefore cannot trigger itself through this filter.
bool MonthCardButton::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FontChange && watched != this) layout_face();
  return ui::StyledButton::eventFilter(watched, event);
}

void MonthCardButton::layout_face() {
  // Tag and title from the top, status and note from the bottom; the
  // summary takes the height left between them and shows as many of its
  // lines as fit (at most its limit), the last one cut with "…".
  // Upright the insets follow the title's size, so a face drawn smaller on
  // a narrow window keeps its proportions.
  const double k = phone_portrait_ ? std::min(1.0, title_label->font().pixelSize() / 38.0) : 1.0;
  // Scales a length meant for a 38 pixel title: at 19 pixels k is 0.5, so the side inset of 14
  // becomes 7 and the top inset of 28 becomes 14. A title above 38 pixels does not enlarge the
  // insets.
  const auto u = [k](int v) { return qRound(v * k); };
  const QRect area = phone_portrait_ ? rect().adjusted(u(14), u(28), -u(14), -u(10)) : rect().adjusted(12, 16, -12, -16);
  const int sep = phone_portrait_ ? u(6) : 10;
  // At least 1, so a card narrower than its insets still gives the labels a positive width.
  const int w = std::max(1, area.width());
  int top = area.top();
  // The pill's layout margins, which the phone's scaler may have grown.
  const QMargins pad = tag_pill->layout() ? tag_pill->layout()->contentsMargins() : tag_pill->style_box().content;
  QSize pill = tag_label->sizeHint() + QSize(pad.left() + pad.right(), pad.top() + pad.bottom());
  // A long tag is held to the card's width, and the pill is then centred in it.
  pill.setWidth(std::min(pill.width(), w));
  tag_pill->setGeometry(area.left() + (w - pill.width()) / 2, top, pill.width(), pill.height());
  top += pill.height() + sep;
  int title_height = title_label->heightForWidth(w);
  // A title of one line reserves as much height as one of two, so the summary starts at the same
  // height on cards that otherwise match.
  if (phone_portrait_) title_height = std::max(title_height, 2 * QFontMetrics(title_label->font()).lineSpacing());
  title_label->setGeometry(area.left(), top, w, title_height);
  top += title_height + sep;
  // QRect::bottom() names the last pixel row, so the edge lies one further. Outside phone portrait
  // a height of 200 gives an edge of 184; a status 15 high is placed at 169, and the next text
  // must end at 169 - 10 = 159.
  int bottom = area.bottom() + 1;
  if (status_label) {
    const int h = status_label->sizeHint().height();
    status_label->setGeometry(area.left(), bottom - h, w, h);
    bottom -= h + sep;
  }
  // The note stands above the status, or at the very bottom when there is none.
  if (note_label) {
    const int h = note_label->heightForWidth(w);
    note_label->setGeometry(area.left(), bottom - h, w, h);
    bottom -= h + sep;
  }
  const int line = QFontMetrics(summary_label->font()).lineSpacing();
  // Negative when the rows above and below already meet; the label then gets a height of 0.
  int room = bottom - top;
  // In phone portrait the label is no taller than its text needs, and the rest of the gap stays
  // empty below it.
  if (phone_portrait_) room = std::min(room, summary_label->heightForWidth(w));
  summary_label->setGeometry(area.left(), top, w, std::max(0, room));
  // Less than one line of room shows no text instead of a line cut through: with lines of 16
  // pixels, 15 pixels of room leave the label empty. The full text is kept in summary_text_, since
  // the label's own may have been cleared.
  summary_label->set_text(room >= line ? summary_text_ : QString());
}

void MonthCardButton::resizeEvent(QResizeEvent* event) {
  ui::StyledButton::resizeEvent(event);
  const QRect r(QPoint(0, 0), event->size());
  background->setGeometry(r);
  // One pixel smaller on each side, so the grain stays off the card's outermost edge.
  grain_layer->setGeometry(r.adjusted(1, 1, -1, -1));
  content->setGeometry(r);
  layout_face();
}

// --- the slot ------------------------------------------------------------------------------

MonthCardSlot::MonthCardSlot(const present::MonthCardFace& face, const GameState& state, bool phone_portrait,
                             const QSize& size, const QImage& grain, QWidget* parent)
    : QWidget(parent), index_(face.index) {
  setObjectName(QStringLiteral("MonthCardSlot%1").arg(face.index));
  // Fixed before the button is made, so rect() below already has the final size.
  setFixedSize(size);
  button_ = new MonthCardButton(face, state, phone_portrait, grain, this);
  button_->setGeometry(rect());
  // In phone portrait a locked card looks locked but takes the press, which
  // the slot's metadata then refuses.
  button_->setEnabled(!face.locked || phone_portrait);
  // The card, its lock and the reason are kept on the slot and not on the button, so code that
  // receives a press must ask the slot.
  ui::meta::set(this, QStringLiteral("month_card"), QVariant::fromValue(face.card));
  ui::meta::set(this, QStringLiteral("disabled"), face.locked);
  ui::meta::set(this, QStringLiteral("lock_reason"), face.lock_reason);
  connect(button_, &QPushButton::clicked, this, [this] { Q_EMIT pressed(index_); });
}

void MonthCardSlot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The face fills the slot when the slot grows (the font scaler on a phone
  // held sideways); where an animation has moved it stays its own.
  button_->resize(event->size());
}
