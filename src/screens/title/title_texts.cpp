/*
 * Builds the popups' rich text as HTML strings. Titles, names and addresses are escaped before
 * small helpers wrap them in styled paragraphs, while tags and anchors written here go in as
 * markup. The consent and about texts read the configured links on each call and trim them, so a
 * blank address yields no link. Nothing is kept between calls.
 */
#include "screens/title/title_texts.h"

#include <QStringList>

#include "screens/title/links_config.h"

namespace title::texts {

namespace {

// To be applied once to each piece of plain text: a second pass would escape the & of the first
// one's entities and show them as text.
QString esc(const QString& s) { return s.toHtmlEscaped(); }

// Takes finished markup and inserts it as it is, so the caller escapes whatever plain text it
// contains.
QString para(const QString& inner) { return QStringLiteral("<p style=\"margin-top:0px; margin-bottom:10px;\">%1</p>").arg(inner); }

// UTF-8 bytes, hence the fromUtf8 where it is used. The policy shows it both as 更新日期 and as 生效日期,
// so a change here moves the two together.
const char* kUpdated = "2026年12月31日";

}  // namespace

QString game_title() { return QStringLiteral("《宦途记》"); }
QString policy_title() { return QStringLiteral("《宦途记隐私政策》"); }
// The brackets close after the game's name here, giving 《宦途记》隐私政策, whereas policy_title keeps the
// whole name inside them.
QString policy_viewer_title() { return game_title() + QStringLiteral("隐私政策"); }

QString consent_html(const QString& link_hex) {
  // Trimmed first, so an address made of blanks counts as not configured.
  const QString url = links_config().privacy_policy_url.trimmed();
  // Markup in both cases, so the paragraph below must not escape it again or the anchor's tags
  // would appear as words. The three values go in with one arg call: in a chain of calls, an
  // address containing %2F would have its %2 taken for the place of the colour.
  const QString title = url.isEmpty() ? esc(policy_title())
                                      : QStringLiteral("<a href=\"%1\" style=\"color:%2;\">%3</a>")
                                            .arg(esc(url), link_hex, esc(policy_title()));
  QStringList p;
  p << para(QStringLiteral("欢迎来到%1！").arg(esc(game_title())));
  p << para(QStringLiteral("在开始游戏之前，请您仔细阅读%1。该政策向您说明我们如何收集、使用和存储您的信息，"
                           "以及您就这些信息享有的权利。")
                .arg(title));
  p << para(QStringLiteral("本版本为单机叙事决策游戏，无需注册账号，不做实名认证，也没有任何付费内容。"
                           "在 Android 设备上，游戏引擎可能处理设备及运行环境的基础信息，其中包括 Android ID。"));
  p << para(QStringLiteral("<b>涉及信息：</b>Android ID 及运行环境基础信息<br>"
                           "<b>使用目的：</b>启动引擎、画面绘制、输入响应、基础安全与故障排查<br>"
                           "<b>处理方式：</b>仅在本机处理，不上传至运营方服务器，不用于广告、用户画像或其他商业用途；"
                           "Android 版设有启动门控，在您同意之前不会读取上述信息。"));
  p << para(QStringLiteral("如您不同意，可点击“不同意并退出”，停止使用本游戏。"));
  // The title stands here as plain words; the link is carried by the earlier paragraph alone.
  p << para(QStringLiteral("点击“同意并继续”，即表示您已阅读并同意%1。").arg(esc(policy_title())));
  return p.join(QString());
}

QString policy_html(const QString& heading_family, int heading_px) {
  // Escapes its text itself, as body and lines below do, so these three are given plain words and
  // never markup.
  auto heading = [&](const QString& text) {
    return QStringLiteral("<p style=\"margin-top:8px; margin-bottom:6px; font-family:'%1'; font-size:%2px; "
                          "font-weight:700;\">%3</p>")
        .arg(esc(heading_family))
        .arg(heading_px)
        .arg(esc(text));
  };
  auto body = [](const QString& text) { return para(esc(text)); };
  // Each row is escaped before the join, because the line break between them is markup and has to
  // survive. The rows share one paragraph, so its 10px margin comes after the last row and not
  // between them.
  auto lines = [](const QStringList& rows) {
    QStringList out;
    for (const QString& r : rows) out << esc(r);
    return para(out.join(QStringLiteral("<br>")));
  };
  QStringList h;
  h << heading(QStringLiteral("温馨提示"));
  // The title is filled in unescaped, since body escapes the completed sentence; escaping it here
  // as well would do it twice.
  h << body(QStringLiteral("欢迎使用%1！岚栖工作室（以下简称“我们”）深知个人信息对您的重要，会尽力保护您的隐私。"
                           "本政策向您说明我们如何收集、使用和存储用户信息，以及您所享有的权利。"
                           "当前版本主要为单机叙事决策游戏，不提供账号注册、实名认证、付费、社交分享或语音聊天功能。")
                .arg(game_title()));

  h << heading(QStringLiteral("一、关于本政策"));
  h << body(QStringLiteral("%1由岚栖工作室运营。我们仅在实现游戏基本功能所必需的范围内处理信息。"
                           "在移动设备上，本政策于首次启动时以弹窗形式展示，您点击“同意并继续”后，"
                           "我们才向您提供完整的游戏服务。")
                .arg(game_title()));

  h << heading(QStringLiteral("二、我们如何收集和使用信息"));
  h << body(QStringLiteral("1. 游戏加载与运行：为使游戏正常启动和运行，可能处理设备及运行环境的基础信息。"
                           "在 Android 设备上，游戏引擎可能获取 Android ID，用于启动引擎、识别运行环境、"
                           "基础安全与故障排查，不会用于广告追踪、用户画像或商业用途。"));
  h << body(QStringLiteral("2. 本地存档与结局记录：您的游戏进度、已解锁的结局和基础设置保存在您的设备上，通常不会上传。"));
  h << body(QStringLiteral("3. 本游戏不提供账号注册与付费功能，不收集您的精确位置，也不使用摄像头或麦克风。"));

  h << heading(QStringLiteral("三、设备权限"));
  h << body(QStringLiteral("我们不会申请通讯录、相册、摄像头、麦克风、精确位置、短信或电话等权限。"
                           "在 Android 设备上，游戏引擎可能读取 Android ID。首次启动时，隐私政策弹窗会征求您的同意："
                           "点击“同意并继续”即进入完整游戏，点击“不同意并退出”则停止使用。"));

  h << heading(QStringLiteral("四、引擎信息披露"));
  h << lines({QStringLiteral("引擎名称：Qt"), QStringLiteral("涉及信息：Android ID 及运行环境基础信息"),
              QStringLiteral("使用目的：启动引擎、画面绘制、输入响应、基础安全与故障排查"),
              QStringLiteral("处理方式：仅在本机处理，不上传至运营方服务器，不用于广告、用户画像或其他商业用途；"
                             "Android 版在您同意之前不会读取上述信息。")});

  h << heading(QStringLiteral("五、信息的存储"));
  h << body(QStringLiteral("上述信息存储在您的设备上。我们在中华人民共和国境内运营中收集和产生的个人信息，"
                           "存储于中华人民共和国境内。"));

  h << heading(QStringLiteral("六、信息的共享、转让与公开披露"));
  h << body(QStringLiteral("我们不会与他人共享、转让或公开披露您的信息，但法律法规另有规定或经您明确同意的除外。"));

  h << heading(QStringLiteral("七、未成年人保护"));
  h << body(QStringLiteral("若您是未成年人，请由您的父母或其他监护人阅读本政策，并在征得监护人同意后使用本游戏。"));

  h << heading(QStringLiteral("八、联系我们"));
  h << lines({QStringLiteral("运营方：岚栖工作室"), QStringLiteral("联系邮箱：%1").arg(contact_email())});

  h << lines({QStringLiteral("更新日期：%1").arg(QString::fromUtf8(kUpdated)),
              QStringLiteral("生效日期：%1").arg(QString::fromUtf8(kUpdated))});
  // No separator is needed: the margins of the paragraphs make the spacing.
  return h.join(QString());
}

QString about_html(const AboutStyle& s) {
  // The smaller size for captions and notes: 12 px when base_px is 14.
  const int small = s.base_px - 2;
  // Wraps finished markup as one centred line, so callers escape their words first. With gap_after
  // the bottom margin is base_px, which sets the entry apart from the next; without it, 2 px keeps
  // the lines of one entry together.
  auto line = [&](const QString& html, int px, const QString& hex, bool bold, bool gap_after) {
    QString style = QStringLiteral("font-size:%1px; color:%2;").arg(px).arg(hex);
    if (bold) style += QStringLiteral(" font-family:'%1'; font-weight:700;").arg(esc(s.bold_family));
    return QStringLiteral("<p align=\"center\" style=\"margin-top:0px; margin-bottom:%1px; %2\">%3</p>")
        .arg(gap_after ? s.base_px : 2)
        .arg(style, html);
  };
  // The colour is set on the anchor itself, because Qt's rich text gives links the palette's link
  // colour and not that of the surrounding paragraph.
  auto link = [&](const QString& url, const QString& text) {
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none;\">%3</a>")
        .arg(esc(url), s.sub_hex, esc(text));
  };
  const LinksConfig& c = links_config();
  QStringList out;
  out << line(esc(QStringLiteral("开发者：岚栖工作室")), s.base_px, s.desc_hex, false, true);

  struct Group {
    QString name, number, url, caption;
  };
  // Collected before anything is written, so that the shared QQ 群 caption appears once, and only
  // if at least one group has an address. A name or number without an address shows nothing.
  QList<Group> groups;
  if (!c.group1_url.trimmed().isEmpty())
    groups.append({c.group1_name.trimmed(), c.group1_number.trimmed(), c.group1_url.trimmed(),
                   QStringLiteral("加入 QQ 群 →")});
  // Independent of the first group: with only this address set, the list holds one entry, still
  // captioned as group 2.
  if (!c.group2_url.trimmed().isEmpty())
    groups.append({c.group2_name.trimmed(), c.group2_number.trimmed(), c.group2_url.trimmed(),
                   QStringLiteral("加入 QQ 群 2 →")});
  if (!groups.isEmpty()) {
    out << line(esc(QStringLiteral("QQ 群")), small, s.accent_hex, false, false);
    for (const Group& g : groups) {
      // Name and number are each optional. The link line below is written in any case, so it is
      // the one that carries the gap closing the entry.
      if (!g.name.isEmpty()) out << line(esc(g.name), s.base_px, s.accent_hex, true, false);
      if (!g.number.isEmpty())
        out << line(esc(QStringLiteral("群号: ") + g.number), s.base_px, s.desc_hex, false, false);
      out << line(link(g.url, g.caption), small, s.sub_hex, false, true);
    }
  }
  if (!c.social_url.trimmed().isEmpty()) {
    out << line(esc(QStringLiteral("小红书")), small, s.accent_hex, false, false);
    if (!c.social_name.trimmed().isEmpty())
      out << line(esc(c.social_name.trimmed()), s.base_px, s.accent_hex, true, false);
    out << line(link(c.social_url.trimmed(), QStringLiteral("前往小红书主页 →")), small, s.sub_hex, false, true);
  }
  if (!c.web_url.trimmed().isEmpty()) {
    out << line(esc(QStringLiteral("网页版")), small, s.accent_hex, false, false);
    // The address serves as its own visible text, trimmed in both places.
    out << line(link(c.web_url.trimmed(), c.web_url.trimmed()), s.base_px, s.sub_hex, false, false);
    out << line(esc(QStringLiteral("（游戏是以 PC 横版为基础开发的，如果说有条件的话，可以在大屏幕上玩这个网页版，"
                                   "获得更好的体验。）")),
                small, s.desc_hex, false, false);
  }
  return out.join(QString());
}

}  // namespace title::texts
