// Draws the main window's pictures (header, browser tabs, tab-strip fillers, separator and the
// two window buttons) as PNG files at their own size and at twice it ("<name>@2x.png", for screens
// with a device pixel ratio of 2), and the program's icon as PNG files of the sizes desktops ask
// for and one SVG file, so they can be redrawn whenever the look changes.
// Usage: draw_pictures <output-folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace cw {
namespace {

const QColor kAccent(250, 151, 22);

// Small text uses the window's font, from Wine's free twin of it. Wine's bold face renders at
// regular weight with uneven spacing at display sizes, so the large product name uses a plain
// bold sans instead.
struct Fonts {
    QString text = QStringLiteral("DejaVu Sans");
    QString display = QStringLiteral("DejaVu Sans");
};

Fonts loadFonts() {
    Fonts fonts;
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    const int id = QFontDatabase::addApplicationFont(tahoma);
    if (id < 0) {
        std::fprintf(stderr, "draw_pictures: %s not found, using %s\n", qPrintable(tahoma), qPrintable(fonts.text));
    } else {
        fonts.text = QFontDatabase::applicationFontFamilies(id).value(0, fonts.text);
    }
    return fonts;
}

QFont makeFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// A transparent canvas; the pictures lie on the window's white background panel.
QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

using Painting = std::function<void(QPainter&)>;

// A picture of the window: its size in the window's pixels and how it is painted there.
struct Drawing {
    int width;
    int height;
    Painting painting;
};

Drawing paint(int width, int height, Painting painting) { return {width, height, std::move(painting)}; }

// The drawing on a canvas scale times its size, every stroke and letter drawn at that resolution.
QImage render(const Drawing& drawing, int scale) {
    QImage image = canvas(drawing.width * scale, drawing.height * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawing.painting(painter);
    return image;
}

QLinearGradient vertical(double height, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// ---- Browser tabs -------------------------------------------------------------------------------

struct TabLook {
    QColor top;
    QColor bottom;
    QColor edge;
    QColor bottomEdge;  // transparent for the selected tab, which joins the strip below it
};

const TabLook kTabDefault{QColor(253, 190, 104), kAccent, QColor(222, 124, 8), QColor(222, 124, 8)};
const TabLook kTabEntered{QColor(255, 222, 170), QColor(252, 184, 92), QColor(232, 150, 52), QColor(222, 124, 8)};
const TabLook kTabClicked{QColor(255, 255, 255), QColor(234, 234, 234), QColor(184, 184, 184), Qt::transparent};

const QColor kStripGrey(234, 234, 234);
const QColor kStripEdge(184, 184, 184);

constexpr int kTabWidth = 149;
constexpr int kTabHeight = 37;
constexpr double kCornerRadius = 6;

// The outline of a tab: straight sides, rounded top corners, open at the bottom.
QPainterPath tabOutline(double width, double height) {
    const double r = kCornerRadius;
    QPainterPath path(QPointF(0.5, height));
    path.lineTo(0.5, r);
    path.arcTo(QRectF(0.5, 0.5, 2 * r, 2 * r), 180, -90);
    path.lineTo(width - 0.5 - r, 0.5);
    path.arcTo(QRectF(width - 0.5 - 2 * r, 0.5, 2 * r, 2 * r), 90, -90);
    path.lineTo(width - 0.5, height);
    return path;
}

// Fills a tab-shaped outline, gives it a soft highlight under its top edge and draws its edges.
void paintTabBody(QPainter& painter, const QPainterPath& outline, double width, double height, const TabLook& look) {
    QPainterPath body = outline;
    body.closeSubpath();
    painter.fillPath(body, vertical(height, look.top, look.bottom));

    painter.save();
    painter.setClipPath(body);
    QColor shine(255, 255, 255, 150);
    painter.setPen(QPen(shine, 1));
    painter.drawLine(QPointF(kCornerRadius, 1.5), QPointF(width - kCornerRadius, 1.5));
    painter.restore();

    painter.setPen(QPen(look.edge, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    if (look.bottomEdge.alpha() > 0) {
        painter.fillRect(QRectF(0, height - 1, width, 1), look.bottomEdge);
    }
}

// Each browser gets an abstract round mark of its own, drawn on a small white disc so that it
// reads on both the orange and the grey tab. The tab's label lies to the right of it.
constexpr QPointF kMarkCentre(21.5, 20);
constexpr double kMarkRadius = 9.5;

void paintMarkDisc(QPainter& painter) {
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawEllipse(kMarkCentre, kMarkRadius + 3, kMarkRadius + 3);
}

// Internet Explorer: a blue ring open at the lower right with a bar across it, an "e" shape.
void paintIeMark(QPainter& painter) {
    const double r = kMarkRadius - 2;
    const QRectF box(kMarkCentre.x() - r, kMarkCentre.y() - r, 2 * r, 2 * r);
    QLinearGradient blue(box.topLeft(), box.bottomRight());
    blue.setColorAt(0, QColor(64, 156, 236));
    blue.setColorAt(1, QColor(18, 86, 178));
    QPen pen(QBrush(blue), 4, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, 0, 320 * 16);
    pen.setWidthF(3);
    painter.setPen(pen);
    painter.drawLine(QPointF(box.left() + 1, kMarkCentre.y()), QPointF(box.right() + 2, kMarkCentre.y()));
}

// Chrome: a ring of four coloured quarters, parted by thin white spokes, around a white hub.
void paintChromeMark(QPainter& painter) {
    const QColor quarters[] = {QColor(226, 66, 52), QColor(247, 186, 20), QColor(24, 160, 88), QColor(60, 128, 236)};
    const double r = kMarkRadius;
    const QRectF box(kMarkCentre.x() - r, kMarkCentre.y() - r, 2 * r, 2 * r);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(quarters[i]);
        painter.drawPie(box, (45 + 90 * i) * 16, 90 * 16);
    }
    painter.setPen(QPen(Qt::white, 1.2));
    for (int i = 0; i < 4; ++i) {
        const double angle = (45 + 90 * i) * std::numbers::pi / 180;
        painter.drawLine(kMarkCentre, kMarkCentre + QPointF(std::cos(angle) * r, -std::sin(angle) * r));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(kMarkCentre, 4.4, 4.4);
}

// Firefox: a purple globe wrapped at its lower left by an orange crescent.
void paintFirefoxMark(QPainter& painter) {
    const double r = kMarkRadius;
    QPainterPath globe;
    globe.addEllipse(kMarkCentre, r, r);

    QLinearGradient orange(kMarkCentre + QPointF(-r, r), kMarkCentre + QPointF(r, -r));
    orange.setColorAt(0, QColor(232, 72, 24));
    orange.setColorAt(1, QColor(255, 176, 36));
    painter.fillPath(globe, orange);

    QPainterPath inner;
    inner.addEllipse(kMarkCentre + QPointF(2.6, -2.6), r - 1.5, r - 1.5);
    QRadialGradient purple(kMarkCentre + QPointF(4, -4), 2 * r);
    purple.setColorAt(0, QColor(150, 92, 226));
    purple.setColorAt(1, QColor(72, 34, 150));
    painter.fillPath(globe.intersected(inner), purple);
}

enum class Browser { kInternetExplorer, kChrome, kFirefox };

Drawing drawTab(Browser browser, const TabLook& look) {
    return paint(kTabWidth, kTabHeight, [browser, look](QPainter& painter) {
        paintTabBody(painter, tabOutline(kTabWidth, kTabHeight), kTabWidth, kTabHeight, look);
        paintMarkDisc(painter);
        switch (browser) {
            case Browser::kInternetExplorer:
                paintIeMark(painter);
                break;
            case Browser::kChrome:
                paintChromeMark(painter);
                break;
            case Browser::kFirefox:
                paintFirefoxMark(painter);
                break;
        }
    });
}

// The rest of the tab strip right of the last tab, in the default tab's colours, ending in a
// sweep down to the strip's right end. The wide one follows a row of two tabs.
Drawing drawEmptyTab(int tabWidth) {
    return paint(tabWidth, kTabHeight, [tabWidth](QPainter& painter) {
        const double width = tabWidth;
        const double height = kTabHeight;
        const double r = kCornerRadius;
        QPainterPath outline(QPointF(0.5, height));
        outline.lineTo(0.5, r);
        outline.arcTo(QRectF(0.5, 0.5, 2 * r, 2 * r), 180, -90);
        outline.lineTo(width - 40, 0.5);
        outline.cubicTo(QPointF(width - 22, 0.5), QPointF(width - 18, height - 0.5), QPointF(width - 0.5, height));
        paintTabBody(painter, outline, width, height, kTabDefault);
    });
}

// The strip under the tabs: the selected tab's grey runs on into it.
Drawing drawSeparator() {
    return paint(609, 9, [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(0, 0, 609, 9), vertical(9, kStripGrey, QColor(228, 228, 228)));
        painter.fillRect(QRect(0, 0, 1, 9), kStripEdge);
        painter.fillRect(QRect(608, 0, 1, 9), kStripEdge);
        painter.fillRect(QRect(0, 8, 609, 1), QColor(208, 208, 208));
    });
}

// ---- Window buttons -----------------------------------------------------------------------------

struct ButtonLook {
    QColor top;
    QColor bottom;
    QColor glyph;
};

const ButtonLook kButtonDefault{QColor(252, 172, 68), QColor(242, 140, 12), QColor(255, 250, 240)};
const ButtonLook kButtonEntered{QColor(255, 204, 128), QColor(252, 170, 60), QColor(255, 255, 255)};
const ButtonLook kButtonDown{QColor(218, 118, 6), QColor(236, 136, 16), QColor(255, 240, 220)};

// The buttons hang from the window's top border; their top two rows lie under it, so the glyph
// is centred on the visible part.
constexpr double kButtonGlyphCentreY = 11;

QPainterPath buttonShape(double width, double height) {
    const double r = 3.5;
    QPainterPath path(QPointF(0, 0));
    path.lineTo(width, 0);
    path.lineTo(width, height - r);
    path.arcTo(QRectF(width - 2 * r, height - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(r, height);
    path.arcTo(QRectF(0, height - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

void paintButtonBody(QPainter& painter, double width, double height, const ButtonLook& look) {
    const QPainterPath shape = buttonShape(width, height);
    painter.fillPath(shape, vertical(height, look.top, look.bottom));
    painter.setPen(QPen(QColor(200, 104, 0, 140), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(buttonShape(width - 1, height - 1).translated(0.5, 0));
}

Drawing drawMinimiseButton(const ButtonLook& look) {
    return paint(32, 20, [look](QPainter& painter) {
        paintButtonBody(painter, 32, 20, look);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(11, static_cast<int>(kButtonGlyphCentreY) + 2, 10, 2), look.glyph);
    });
}

Drawing drawCloseButton(const ButtonLook& look) {
    return paint(39, 20, [look](QPainter& painter) {
        paintButtonBody(painter, 39, 20, look);
        const QPointF centre(19.5, kButtonGlyphCentreY);
        const double arm = 4;
        painter.setPen(QPen(look.glyph, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    });
}

// ---- Header -------------------------------------------------------------------------------------

// A round biscuit with a bite out of its upper right, a few chips and crumbs falling from the bite.
void paintCookieMark(QPainter& painter, QPointF centre, double radius) {
    QPainterPath biscuit;
    biscuit.addEllipse(centre, radius, radius);
    QPainterPath bite;
    const QPointF biteCentre = centre + QPointF(radius * 0.78, -radius * 0.72);
    bite.addEllipse(biteCentre, radius * 0.42, radius * 0.42);
    bite.addEllipse(biteCentre + QPointF(-radius * 0.3, -radius * 0.25), radius * 0.28, radius * 0.28);
    bite.addEllipse(biteCentre + QPointF(radius * 0.25, radius * 0.32), radius * 0.28, radius * 0.28);
    const QPainterPath cookie = biscuit.subtracted(bite);

    QRadialGradient dough(centre + QPointF(-radius * 0.3, -radius * 0.3), radius * 1.4);
    dough.setColorAt(0, QColor(246, 198, 120));
    dough.setColorAt(1, QColor(214, 140, 56));
    painter.fillPath(cookie, dough);
    painter.setPen(QPen(QColor(168, 98, 30), 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cookie);

    const QColor chip(92, 52, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chip);
    const struct {
        double x, y, size, turn;
    } chips[] = {{-0.45, -0.35, 0.2, 10}, {0.05, -0.05, 0.17, 40}, {-0.2, 0.45, 0.19, 70},
                 {0.45, 0.3, 0.16, 20},   {-0.55, 0.12, 0.12, 55}, {0.15, 0.62, 0.11, 0}};
    for (const auto& c : chips) {
        painter.save();
        painter.translate(centre + QPointF(c.x * radius, c.y * radius));
        painter.rotate(c.turn);
        const double s = c.size * radius;
        QPainterPath blob;
        blob.moveTo(-s, -s * 0.5);
        blob.quadTo(0, -s * 1.2, s, -s * 0.4);
        blob.quadTo(s * 1.1, s * 0.6, 0, s * 0.8);
        blob.quadTo(-s * 1.1, s * 0.5, -s, -s * 0.5);
        painter.drawPath(blob);
        painter.restore();
    }

    painter.setBrush(QColor(222, 152, 70));
    const struct { double x, y, size; } crumbs[] = {{1.18, -0.2, 0.09}, {1.38, 0.12, 0.06}, {1.12, 0.28, 0.05}};
    for (const auto& c : crumbs) {
        painter.drawEllipse(centre + QPointF(c.x * radius, c.y * radius), c.size * radius, c.size * radius);
    }
}

Drawing drawHeader(const Fonts& fonts) {
    return paint(632, 59, [fonts](QPainter& painter) {
        painter.fillRect(QRect(0, 0, 632, 59), Qt::white);

        paintCookieMark(painter, QPointF(37, 31), 19);

        QFont name = makeFont(fonts.display, 30, true);
        name.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        const QFont byline = makeFont(fonts.text, 11, false);
        const QString nameText = QStringLiteral("Crumbwarden");
        const QString bylineText = QStringLiteral("keeps your browser cookies in check");
        const double nameLeft = 70;
        const double nameBaseline = 35;
        const double nameRight = nameLeft + QFontMetricsF(name).horizontalAdvance(nameText);

        painter.setFont(name);
        painter.setPen(QColor(44, 44, 50));
        painter.drawText(QPointF(nameLeft, nameBaseline), nameText);

        painter.setFont(byline);
        painter.setPen(QColor(128, 124, 120));
        const double bylineWidth = QFontMetricsF(byline).horizontalAdvance(bylineText);
        painter.drawText(QPointF(nameRight - bylineWidth, nameBaseline + 15), bylineText);
    });
}

// ---- Program icon -------------------------------------------------------------------------------

// The icon is drawn on a square of 64 units, so its biscuit keeps the header's proportions and
// line widths; each output scales the square to its own size.
constexpr int kIconUnits = 64;

// A heater shield: a gently arched top, straight sides, and a point at the bottom.
QPainterPath shieldOutline(const QRectF& box) {
    const double w = box.width();
    const double h = box.height();
    const double cx = box.center().x();
    const double shoulder = box.top() + h * 0.1;
    const double waist = box.top() + h * 0.45;
    QPainterPath path(QPointF(cx, box.top()));
    path.quadTo(QPointF(cx + w * 0.28, shoulder), QPointF(box.right(), shoulder));
    path.lineTo(box.right(), waist);
    path.cubicTo(QPointF(box.right(), box.top() + h * 0.75), QPointF(cx + w * 0.2, box.bottom() - h * 0.08),
                 QPointF(cx, box.bottom()));
    path.cubicTo(QPointF(cx - w * 0.2, box.bottom() - h * 0.08), QPointF(box.left(), box.top() + h * 0.75),
                 QPointF(box.left(), waist));
    path.lineTo(box.left(), shoulder);
    path.quadTo(QPointF(cx - w * 0.28, shoulder), QPointF(cx, box.top()));
    path.closeSubpath();
    return path;
}

// An accent-coloured shield with a white check mark. A white rim and a dark edge part it from the
// biscuit behind it, whose colours are close to the accent.
void paintShield(QPainter& painter, const QRectF& box) {
    const QPainterPath shield = shieldOutline(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 45), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shield.translated(0.6, 1));
    painter.setPen(QPen(QColor(150, 76, 0), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shield);
    painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(shield);

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(253, 190, 104));
    fill.setColorAt(0.5, kAccent);
    fill.setColorAt(1, QColor(222, 116, 0));
    painter.fillPath(shield, fill);

    const double w = box.width();
    const double h = box.height();
    QPainterPath check(box.topLeft() + QPointF(w * 0.27, h * 0.5));
    check.lineTo(box.topLeft() + QPointF(w * 0.45, h * 0.66));
    check.lineTo(box.topLeft() + QPointF(w * 0.75, h * 0.32));
    painter.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(check);
}

// The header's biscuit, guarded by a shield at its lower right.
void paintProgramIcon(QPainter& painter) {
    paintCookieMark(painter, QPointF(27, 29), 23);
    paintShield(painter, QRectF(35, 30.5, 26, 31));
}

QImage drawProgramIcon(int size) {
    return render(paint(size, size,
                        [size](QPainter& painter) {
                            const double scale = static_cast<double>(size) / kIconUnits;
                            painter.scale(scale, scale);
                            paintProgramIcon(painter);
                        }),
                  1);
}

bool saveProgramIconSvg(const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(QSize(kIconUnits, kIconUnits));
    generator.setViewBox(QRectF(0, 0, kIconUnits, kIconUnits));
    generator.setTitle(QStringLiteral("Crumbwarden"));
    generator.setDescription(QStringLiteral("A biscuit guarded by a shield"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    paintProgramIcon(painter);
    if (!painter.end()) {
        std::fprintf(stderr, "draw_pictures: cannot finish %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s scalable\n", qPrintable(path));
    return true;
}

// ---- Output -------------------------------------------------------------------------------------

bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

int run(const QString& outputFolder) {
    QDir folder(outputFolder);
    if (!folder.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "draw_pictures: cannot create %s\n", qPrintable(outputFolder));
        return 1;
    }
    const Fonts fonts = loadFonts();

    // The window's pictures, each named without its ".png".
    struct Picture {
        QString name;
        Drawing drawing;
    };
    QList<Picture> pictures{
        {QStringLiteral("header"), drawHeader(fonts)},
        {QStringLiteral("emptab"), drawEmptyTab(165)},
        {QStringLiteral("emptab_wide"), drawEmptyTab(313)},
        {QStringLiteral("separator"), drawSeparator()},
        {QStringLiteral("min_default"), drawMinimiseButton(kButtonDefault)},
        {QStringLiteral("min_entered"), drawMinimiseButton(kButtonEntered)},
        {QStringLiteral("min_down"), drawMinimiseButton(kButtonDown)},
        {QStringLiteral("close_default"), drawCloseButton(kButtonDefault)},
        {QStringLiteral("close_entered"), drawCloseButton(kButtonEntered)},
        {QStringLiteral("close_down"), drawCloseButton(kButtonDown)},
    };
    const struct {
        const char* prefix;
        Browser browser;
    } tabs[] = {{"ie", Browser::kInternetExplorer}, {"ch", Browser::kChrome}, {"fx", Browser::kFirefox}};
    for (const auto& tab : tabs) {
        const QString prefix = QString::fromLatin1(tab.prefix);
        pictures.append({prefix + QStringLiteral("_default"), drawTab(tab.browser, kTabDefault)});
        pictures.append({prefix + QStringLiteral("_entered"), drawTab(tab.browser, kTabEntered)});
        pictures.append({prefix + QStringLiteral("_clicked"), drawTab(tab.browser, kTabClicked)});
    }

    bool allSaved = saveProgramIconSvg(folder, QStringLiteral("icons/crumbwarden.svg"));
    for (const Picture& picture : pictures) {
        allSaved = save(render(picture.drawing, 1), folder, picture.name + QStringLiteral(".png")) && allSaved;
        allSaved = save(render(picture.drawing, 2), folder, picture.name + QStringLiteral("@2x.png")) && allSaved;
    }
    for (const int size : {48, 128, 256}) {
        const QString name = QStringLiteral("icons/crumbwarden-%1.png").arg(size);
        allSaved = save(drawProgramIcon(size), folder, name) && allSaved;
    }
    return allSaved ? 0 : 1;
}

}  // namespace
}  // namespace cw

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output-folder>\n");
        return 2;
    }
    return cw::run(QString::fromLocal8Bit(argv[1]));
}
