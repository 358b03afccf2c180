// kit_gallery [out.png]: lays out the widget kit's pieces on one dark page
// and writes a PNG of it (offscreen unless a display is asked for).

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>

#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/font_loader.h"
#include "ui/frames.h"
#include "ui/grain_texture.h"
#include "ui/scrollbar_theme.h"
#include "ui/status_icon_util.h"
#include "ui/styled_button.h"
#include "ui/styled_panel.h"
#include "ui/title_atmosphere_layer.h"
#include "ui/title_screen_decor.h"

using namespace ui;

namespace {

// kText is the default colour of text(), kGold marks headings and the pressed border, and kPage
// fills the page.
const QColor kText(232, 214, 178);
const QColor kGold(214, 170, 92);
const QColor kPage(22, 18, 14);

// Plain text mode keeps Qt from reading a string as markup. The label is created without a parent,
// so the caller must put it into a layout or call setParent.
QLabel* text(const QString& s, const QFont& font, QColor color = kText) {
  auto* l = new QLabel(s);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

// The fill has alpha 235 of 255, about 92 percent, so a little of the page shows through under the
// texture.
StyleBox panel_box() {
  StyleBox b = StyleBox::flat(QColor(38, 30, 22, 235)).with_border(1, QColor(150, 112, 60, 150)).with_radius(6);
  b.with_content(16, 12, 16, 14);
  b.texture = GrainTexture::build_city_panel_texture();
  b.texture_opacity = 0.9;
  return b;
}

StyledPanel* section(const QString& title, QWidget* body) {
  auto* panel = new StyledPanel(panel_box());
  auto* col = new QVBoxLayout(panel);
  col->setSpacing(10);
  col->addWidget(text(title, FontLoader::serif_bold(17), kGold));
  // The stretch of 1 gives spare height to the body, while the heading above keeps its own. Both
  // widgets become children of the panel through the layout.
  col->addWidget(body, 1);
  return panel;
}

StyledButton* button(const QString& label, StyledButton::State shown) {
  auto* b = new StyledButton(label);
  b->setFont(FontLoader::serif_bold(16));
  const StyleBox normal = StyleBox::flat(QColor(70, 50, 30)).with_border(1, QColor(190, 150, 80, 160)).with_radius(4)
                              .with_content(18, 8, 18, 8);
  // The variants start as copies of the normal box, so border width, radius and padding stay equal
  // and the states differ in colour alone.
  StyleBox hover = normal;
  hover.fill = QColor(96, 70, 40);
  StyleBox pressed = normal;
  pressed.fill = QColor(120, 88, 48);
  pressed.border_color = kGold;
  StyleBox disabled = normal;
  disabled.fill = QColor(48, 42, 36);
  disabled.border_color = QColor(90, 80, 70);
  b->set_box(StyledButton::State::Normal, normal);
  b->set_box(StyledButton::State::Hover, hover);
  b->set_box(StyledButton::State::Pressed, pressed);
  b->set_box(StyledButton::State::Disabled, disabled);
  // The gallery shows each state on its own button.
  if (shown != StyledButton::State::Normal) b->set_box(StyledButton::State::Normal, b->box(shown));
  // Hover and pressed need a pointer, so their box merely stands in for the normal one; with Hover
  // the button rests on the (96, 70, 40) fill. Disabled is a real widget state and is switched on
  // as well.
  if (shown == StyledButton::State::Disabled) b->setEnabled(false);
  return b;
}

QWidget* buttons_row() {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(button(QStringLiteral("开始仕途"), StyledButton::State::Normal));
  row->addWidget(button(QStringLiteral("悬停"), StyledButton::State::Hover));
  row->addWidget(button(QStringLiteral("按下"), StyledButton::State::Pressed));
  row->addWidget(button(QStringLiteral("不可用"), StyledButton::State::Disabled));
  // The trailing stretch takes the leftover width, which keeps the buttons together at the left.
  row->addStretch();
  return w;
}

QWidget* chips() {
  auto* w = new QWidget;
  auto* flow = new FlowLayout(w, 8, 8);
  const QStringList names = {"清誉 +3", "民望 +2", "库银 -120", "官粮 +300", "流民 -40", "农桑 Lv. +1", "圣眷 -1",
                             "兵勇 +25", "文教 Lv. +2"};
  for (const QString& n : names) {
    // The hyphen in the text picks the colours: "库银 -120" turns red, "清誉 +3" gold. A label with a
    // hyphen for any other reason would turn red too.
    const bool loss = n.contains('-');
    auto* chip = new StyledPanel(StyleBox::flat(loss ? QColor(80, 36, 30, 220) : QColor(62, 52, 28, 220))
                                     .with_border(1, loss ? QColor(190, 110, 96, 180) : QColor(200, 160, 80, 180))
                                     .with_radius(10)
                                     .with_content(10, 3, 10, 3));
    auto* l = new QHBoxLayout(chip);
    l->addWidget(text(n, FontLoader::body(14)));
    flow->addWidget(chip);
  }
  return w;
}

QWidget* icons() {
  auto* w = new QWidget;
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(4);
  int i = 0;
  for (const auto& [key, file] : StatusIconUtil::STATUS_ICON_PATHS()) {
    Q_UNUSED(file);
    // Each entry takes two columns, icon then name, with ten entries to a row. Entry 23 lands in
    // row 2, with its icon in column 6 and its name in column 7.
    const int col = (i % 10) * 2, row = i / 10;
    // When no icon widget comes back the cell stays empty, but the name is still placed and the
    // count goes on, so later entries keep their places.
    if (QWidget* slot = StatusIconUtil::make_centered(key, 22, QSizeF(24, 28), 1.5)) grid->addWidget(slot, row, col);
    grid->addWidget(text(key, FontLoader::body(11), QColor(190, 175, 150)), row, col + 1);
    ++i;
  }
  // Entries use columns 0 to 19. Column 20 is empty and absorbs the spare width, which holds the
  // pairs together.
  grid->setColumnStretch(20, 1);
  return w;
}

QWidget* reading() {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  auto* elided = new ElidedLabel(QStringLiteral(
      "　　崇祯初年，陕北大旱，赤地千里。县中流民日增，仓廪渐空，乡绅闭粜以待高价。"
      "知县登城四望，但见炊烟寥落，饥民扶老携幼，聚于城下。开仓则库粮难继，闭仓则民心尽失，"
      "此中轻重，唯在一念之间。"));
  elided->setFont(FontLoader::body(16));
  // The line limit and the fixed width together bound the passage, so that it has to be shortened
  // instead of spreading over the row.
  elided->set_max_lines(3);
  elided->set_line_spacing(4);
  elided->setFixedWidth(360);
  row->addWidget(elided, 0, Qt::AlignTop);

  auto* scroll = new QScrollArea;
  scroll->setFixedSize(300, 96);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* long_text = text(QStringLiteral("卷宗一：府县钱粮\n卷宗二：刑名案牍\n卷宗三：河工水利\n卷宗四：学政科举\n"
                                        "卷宗五：边饷兵备\n卷宗六：赈济抚恤"),
                         FontLoader::body(15));
  long_text->setContentsMargins(6, 2, 6, 2);
  // QScrollArea shows its viewport in the Window role, not in Base as other scrolling views do, so
  // this is the colour to change.
  QPalette sp = scroll->palette();
  sp.setColor(QPalette::Window, QColor(30, 24, 18));
  scroll->setPalette(sp);
  // The area takes ownership of the label. Without widgetResizable the label keeps the size it
  // asks for, and whatever exceeds the 300 by 96 frame scrolls.
  scroll->setWidget(long_text);
  scroll->verticalScrollBar()->setValue(30);
  ScrollbarTheme::apply_to(scroll);
  row->addWidget(scroll, 0, Qt::AlignTop);
  row->addStretch();
  return w;
}

QWidget* hand() {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  const QStringList titles = {"劝课农桑", "整饬城防", "开仓放赈", "清理积案", "市易平粜"};
  const QStringList tags = {"政务", "军务", "民生", "刑名", "商贸"};
  // The two lists run in parallel and the loop is bounded by titles, so a new title needs a tag at
  // the same place. Five cards of 128 and four gaps of 12 take 688 pixels.
  for (int i = 0; i < titles.size(); ++i) {
    StyleBox box = StyleBox::flat(QColor(44, 34, 24)).with_border(1, QColor(176, 132, 70, 170)).with_radius(6);
    box.gradient = {{0.0, QColor(58, 44, 30)}, {1.0, QColor(30, 23, 16)}};
    box.texture = GrainTexture::build_city_panel_texture();
    box.with_shadow(QColor(0, 0, 0, 140), 6, QPointF(0, 3));
    box.with_content(12, 12, 12, 12);
    auto* card = new StyledPanel(box);
    card->setFixedSize(128, 176);
    auto* col = new QVBoxLayout(card);
    col->setSpacing(6);
    col->addWidget(text(tags[i], FontLoader::body(12), QColor(200, 170, 110)));
    // One stretch above the title and one below it centre the title in the space under the tag.
    col->addStretch();
    auto* t = text(titles[i], FontLoader::title(22));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t);
    col->addStretch();
    row->addWidget(card);
  }
  row->addStretch();
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  // QApplication picks its platform plugin while being constructed, so the variable must be set
  // before that. A value already present is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("kit_gallery.png");
  // Set before any widget is built; the tick call further down then moves the animation forward.
  Frames::set_manual(true);

  QWidget page;
  page.setObjectName(QStringLiteral("KitGallery"));
  page.resize(1280, 900);
  page.setAutoFillBackground(true);
  QPalette pal = page.palette();
  pal.setColor(QPalette::Window, kPage);
  page.setPalette(pal);

  auto* col = new QVBoxLayout(&page);
  col->setContentsMargins(24, 20, 24, 24);
  col->setSpacing(14);

  // The title backdrop: mist and dust behind the frame, the title face on top.
  auto* banner = new QWidget;
  // The banner has no layout, because its layers overlap. Its children are given their geometry by
  // hand, once its width is known.
  banner->setFixedHeight(190);
  auto* atmosphere = new TitleAtmosphereLayer(banner);
  auto* decor = new TitleScreenDecor(banner);
  auto* title = text(QStringLiteral("宦途记"), FontLoader::title(64), kGold);
  title->setParent(banner);
  auto* subtitle = text(QStringLiteral("界面组件一览"), FontLoader::body(16));
  subtitle->setParent(banner);
  col->addWidget(banner);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(14);
  grid->addWidget(section(QStringLiteral("按钮 · 四种状态"), buttons_row()), 0, 0);
  grid->addWidget(section(QStringLiteral("流式排列 · 变化标签"), chips()), 0, 1);
  // The sections from here on span both grid columns; the first row holds two side by side.
  grid->addWidget(section(QStringLiteral("状态图标"), icons()), 1, 0, 1, 2);
  grid->addWidget(section(QStringLiteral("省略文本 · 细滚动条"), reading()), 2, 0, 1, 2);
  grid->addWidget(section(QStringLiteral("月度卡牌 · 纸纹"), hand()), 3, 0, 1, 2);
  col->addLayout(grid, 1);

  // The layout gives the banner its final width once the page is shown and events have run.
  // Placing the layers earlier would use a provisional size.
  page.show();
  QCoreApplication::processEvents();
  atmosphere->setGeometry(banner->rect());
  decor->setGeometry(banner->rect());
  // adjustSize comes first because centring needs the real text width: in a banner 1232 wide, a
  // title of 300 goes to x = 466.
  title->adjustSize();
  title->move((banner->width() - title->width()) / 2, 34);
  subtitle->adjustSize();
  // Depends on the title having been moved already. A title 80 high at y = 34 has its bottom at
  // 113, which puts the subtitle at 121.
  subtitle->move((banner->width() - subtitle->width()) / 2, title->geometry().bottom() + 8);
  atmosphere->lower();
  Frames::instance().tick(3.0);  // some seconds of drift, so the mist has moved
  // Lets the moves and updates queued since the last pass be handled before the page is captured.
  QCoreApplication::processEvents();

  // The image format follows from the suffix of the file name, so a name without a known image
  // suffix fails here just like an unwritable path.
  if (!page.grab().save(out)) {
    std::fprintf(stderr, "kit_gallery: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("kit_gallery: wrote %s\n", qPrintable(out));
  return 0;
}
