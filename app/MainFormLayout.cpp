// The main window's controls: places, sizes, captions and looks.
#include <QFrame>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "app/GridCellDelegate.h"
#include "app/Look.h"
#include "app/MainFormUnit.h"
#include "app/Pictures.h"

namespace cw {
namespace {

// Grey of the status notices shown in the notebook area.
const QColor kNoticeGrey(160, 160, 164);

// Each control gets an object name, which style sheet selectors can match, and absolute geometry
// in its parent's pixels; no layouts are used, so positions depend on these numbers alone.
template <typename T>
T* Place(T* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

JvImage* Image(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return Place(new JvImage(parent), name, left, top, width, height);
}

// clicked1 and clicked2 share one picture, so JvImage's alternation on repeated clicks keeps
// showing the clicked look; with no down picture, a press leaves the state unchanged.
void SetTabPictures(JvImage* tab, const char* browser) {
    tab->SetPicture(TPicState::stDefault, Picture(browser, "default"));
    tab->SetPicture(TPicState::stEntered, Picture(browser, "entered"));
    tab->SetPicture(TPicState::stClicked1, Picture(browser, "clicked"));
    tab->SetPicture(TPicState::stClicked2, Picture(browser, "clicked"));
    tab->SetState(TPicState::stDefault);
}

// Buttons have a down picture but no clicked ones, so a release inside returns them to entered,
// and one outside to default.
void SetButtonPictures(JvImage* button, const char* name) {
    button->SetPicture(TPicState::stDefault, Picture(name, "default"));
    button->SetPicture(TPicState::stEntered, Picture(name, "entered"));
    button->SetPicture(TPicState::stDown, Picture(name, "down"));
    button->SetState(TPicState::stDefault);
}

// Height stays 16; only the width can grow. Example: width 96 with a size hint of 104 gives a
// label 104 wide.
TLabel* TabLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* label = Place(new TLabel(QString::fromLatin1(caption), parent), name, left, top, width, 16);
    label->setFont(Tahoma(13));
    // The label grows with its text, so a wider Tahoma never cuts the browser's name.
    label->resize(std::max(width, label->sizeHint().width()), 16);
    return label;
}

// Links all sit at top 36 and take the palette's highlight colour, with a pointing-hand cursor.
TLabel* Link(QWidget* parent, const char* name, const char* caption, int left, int width) {
    auto* label = Place(new TLabel(QString::fromLatin1(caption), parent), name, left, 36, width, 16);
    label->setFont(Tahoma(13));
    SetTextColour(label, label->palette().color(QPalette::Highlight));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Notices all share top 120 in the notebook and overlap; FormCreate hides Label2 to Label4 at
// start, leaving Label1 shown.
QLabel* Notice(QWidget* parent, const char* name, const QString& caption, int left, int width) {
    auto* label = Place(new QLabel(caption, parent), name, left, 120, width, 16);
    label->setFont(Tahoma(13));
    SetTextColour(label, kNoticeGrey);
    return label;
}

// Phase buttons all sit at top 428, sized 137 by 36.
QPushButton* PhaseButton(QWidget* parent, const char* name, const char* caption, int left) {
    auto* button = Place(new QPushButton(QString::fromLatin1(caption), parent), name, left, 428, 137, 36);
    button->setFont(Tahoma(12));
    return button;
}

}  // namespace

void TForm1::BuildLayout() {
    setWindowTitle(QStringLiteral("Crumbwarden"));
    // The window has no system frame; closing comes from the CloseButtion image, whose click ends
    // the program through RequestEnd.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFont(Tahoma(11));
    // client_ is 640 by 479 inside an accent frame; every later control descends from it.
    client_ = AccentFramedClientArea(this, QSize(640, 479));
    Fill(client_, Qt::white);

    // Background starts at -1,-1 and is 666 wide, so its left and top edges lie outside the
    // 640-wide client and are clipped.
    Background = Place(new QFrame(client_), "Background", -1, -1, 666, 480);
    Fill(Background, Qt::white);

    // Tabs sit at top 96, each 149 wide and starting 148 after the one before, so neighbours
    // overlap by one pixel; EmpTab runs from 460 to 625, the notebook's right edge.
    IeTab = Image(Background, "IeTab", 16, 96, 149, 37);
    SetTabPictures(IeTab, "ie");
    ChTab = Image(Background, "ChTab", 164, 96, 149, 37);
    SetTabPictures(ChTab, "ch");
    FxTab = Image(Background, "FxTab", 312, 96, 149, 37);
    SetTabPictures(FxTab, "fx");
    EmpTab = Image(Background, "EmpTab", 460, 96, 165, 37);
    EmpTab->SetPicture(TPicState::stDefault, Picture("emptab"));
    // The separator starts at 133, right under the 37-high tabs (96 + 37), and the notebook starts
    // at 142, right under its 9 pixels.
    Separator = Image(Background, "Separator", 16, 133, 609, 9);
    Separator->SetPicture(TPicState::stDefault, Picture("separator"));
    IeLabel = TabLabel(Background, "IeLabel", "Internet Explorer", 58, 109, 96);
    ChLabel = TabLabel(Background, "ChLabel", "Google Chrome", 209, 109, 88);
    FxLabel = TabLabel(Background, "FxLabel", "Mozilla Firefox", 360, 109, 82);
    JvImage1 = Image(Background, "JvImage1", 0, 0, 643, 66);
    JvImage1->SetPicture(TPicState::stDefault, Picture("header"));
    // MinButton, CloseButtion and the links are created after JvImage1 and overlap it, so they
    // stack above it and take the clicks in their areas.
    MinButton = Image(Background, "MinButton", 552, -1, 32, 20);
    SetButtonPictures(MinButton, "min");
    CloseButtion = Image(Background, "CloseButtion", 585, -1, 39, 20);
    SetButtonPictures(CloseButtion, "close");
    Conact_SupportLabel = Link(Background, "Conact_SupportLabel", "Contact Support", 492, 92);
    HelpLabel = Link(Background, "HelpLabel", "Help", 599, 25);
    UpdateLabel = Link(Background, "UpdateLabel", "Update", 438, 40);

    BackgroundNotebook = Place(new QFrame(Background), "BackgroundNotebook", 16, 142, 609, 278);
    // The object-name selector keeps the border from cascading to the notices and grid inside; the
    // top border is left off where the separator meets the notebook.
    BackgroundNotebook->setStyleSheet(QStringLiteral(
        "#BackgroundNotebook { background: white; border: 1px solid rgb(160, 160, 160); border-top: none; }"));
    Label1 = Notice(BackgroundNotebook, "Label1",
                    QString::fromUtf8("Click \u201cGet cookie lists\u201d to load existing cookies"), 168, 267);
    Label2 = Notice(BackgroundNotebook, "Label2", QStringLiteral("Analyzing cookies..."), 240, 182);
    Label3 = Notice(BackgroundNotebook, "Label3", QStringLiteral("Removing cookies..."), 228, 171);
    Label4 = Notice(BackgroundNotebook, "Label4", QStringLiteral("Cookies not found"), 241, 106);

    // The grid, 610 by 280 at -2,0, covers the 609 by 278 notebook and the notices; FormCreate
    // hides it at start so Label1 shows.
    IeGrid = Place(new QTableView(BackgroundNotebook), "IeGrid", -2, 0, 610, 280);
    IeGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IeGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    IeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    IeGrid->setShowGrid(false);
    // With sorting off, rows stay in the model's order.
    IeGrid->setSortingEnabled(false);
    IeGrid->setTabKeyNavigation(true);
    IeGrid->setWordWrap(false);
    IeGrid->verticalHeader()->hide();
    IeGrid->verticalHeader()->setDefaultSectionSize(17);
    QHeaderView* titles = IeGrid->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionsMovable(false);
    // Fixed resize mode stops the user from dragging column widths.
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setFont(Tahoma(12));
    titles->setStretchLastSection(false);
    // Cells are painted through IeGridDrawColumnCell, which picks a row brush from the model's
    // severity role and leaves the rest to the delegate's default drawing.
    IeGrid->setItemDelegate(
        new GridCellDelegate([this](QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) { IeGridDrawColumnCell(painter, option, index); },
                             IeGrid));

    // With a range of 0 to 100, progress is set as a percentage.
    JvProgressBar1 = Place(new QProgressBar(BackgroundNotebook), "JvProgressBar1", 48, 136, 505, 16);
    JvProgressBar1->setRange(0, 100);
    UseAccentBar(JvProgressBar1);

    // A one-pixel accent line at top 65, under the 66-high header.
    Separator1 = Place(new QFrame(Background), "Separator1", 16, 65, 609, 1);
    Fill(Separator1, kAccentColour);

    // Lefts step by 143 (16, 159, 302, 445), so the 137-wide buttons leave 6-pixel gaps.
    GetCookieListsButton = PhaseButton(Background, "GetCookieListsButton", "Get Cookie Lists", 16);
    ScanCookiesButton = PhaseButton(Background, "ScanCookiesButton", "Analyze cookies", 159);
    RemoveBadCookiesButton = PhaseButton(Background, "RemoveBadCookiesButton", "Remove bad cookies", 302);
    ExitButton = PhaseButton(Background, "ExitButton", "Exit", 445);
    // Keyboard focus moves between the buttons in their left-to-right order, with Exit last.
    setTabOrder(GetCookieListsButton, ScanCookiesButton);
    setTabOrder(ScanCookiesButton, RemoveBadCookiesButton);
    setTabOrder(RemoveBadCookiesButton, ExitButton);
}

}  // namespace cw
