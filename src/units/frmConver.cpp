// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "units/frmConver.h"

#include <cmath>

#include "shell/placement.h"

namespace units {

namespace {

namespace text {
constexpr const char* Window = "  Unit   Conversion  ";
constexpr const char* BoxTip = " Click the cell of above table and type in here ";
constexpr const char* LabelTip = " Click the cell of above table to select unit ";
}  // namespace text

constexpr ui::Color Ground = 0xFFFFC0;
constexpr ui::Color BoxBack = 0xCCFFFF;
constexpr ui::Color CellBack = 0xFFFF80;
constexpr ui::Color CellText = 0x800000;
constexpr ui::Color FixedBack = 0xFFFF00;
constexpr ui::Color KoreaBack = 0xFFFFEE;
constexpr double SmallNote = 10;
// The grid's own row height for its 12-point font: eleven rows fill it under the header
// and the sideways scroll bar.
constexpr int NoteRowHeight = 345;

ui::Font sansSerif(double size) { return {"MS Sans Serif", size}; }

// The reference notes by column (1 to 10) and row (0 the header, 1 to 11).
constexpr const char* Notes[11][12] = {
    {},
    {"DISTANCE", "ft=12 in ,   yd=3 ft", "inch=in=2.54 cm", "foot=ft=30.48 cm", "yard=yd=91.44 cm", "mile= 1760 yd",
     "       = 1.609 km", "nautical Mile=1.852 km", "micron=0.001 mm", "cm= 1 x 10^8 Angstrom", "", ""},
    {"AREA", "are=a=100 M2", "acre=4047 M2", "   =4840 sq.yd", "   =43,560 sq.ft", " =abt 70yd X 70yd", "",
     "sq.ft = 0.0929 M2", "", "", "", ""},
    {"VOLUME", "cu.inch=16.4 cc", "61024 cu.in=1 M3    ", "cu.ft=28.3 Liter", "gallon(Liq)=3.785 L",
     "quart(Liq)=0.946 L", "gal=4 Qt =8 pint", "Barrel(oil)=42Gal=159L", "fl.oz=29.57 cc", "bushel(dry)=35.239 L", "",
     ""},
    {"WEIGHT,MASS", "pound=16 ounce", "lb=0.4536 kg", "ounce=28.35 g", "kg=2.2046 lb", "ton= 2204.6 lb",
     "short ton=2000 lb", "carat= 0.2 gram", "", "", "", ""},
    {"WATER", "W. 1 cc = 1 gram", "W. 1 Liter = 1 kg", "W. 1 M3 = 1 ton ", "W. 1 gal = 8.344 lbs ", "",
     "1 cal = W. 1 gram * 1 DegC", "1 BTU = W. 1 lb * 1 DegF", "freeze  @ 0 degC = 32 degF",
     "boil @ 100 degC =212 degF", "   fusion = 80 cal/gram", "   vaporization = 540 cal/gram"},
    {"ENERGY,WORK", "BTU=0.252 Kcal", "   =0.293 WH", "WH= 0.86 Kcal", "Joule=1 Watt.sec", " =1 Newton.Meter",
     "   =10^7 Erg", "Kcal=4184 J", "ft-lb-force=1.356 J", "KgForce.M=9.8 J", "", ""},
    {"POWER ", "kw=3412 BTU/h", "HP=550 ft.lb/s", "   =2544 BTU/h", "   =0.7457 kw", "   =76 kg.m/sec",
     "ton = 12000 Btu/h", "   = 4.716HP ", "   = 3.517 kw", "", "Watt= Volt * Amp", "(Amp = Volt / Ohm)"},
    {"PRESSURE ", "Atm=1013 miliBar", "   =760 mmHg", "   =29.92 inchHg", "   =406.8 inchH2O", "   =1033.2 cmH2O",
     "   =1.0332 kg/cm2", "   =14.7 Psi", "Psi= 0.07031 kg/cm2", "", "", ""},
    {"TEMPERATURE", "degF=9/5 x C + 32", "degC=(F-32) x 5/9", "", "97.7F= 36.5C", "", "Kelvin=273.15 + C",
     "Rankine=459.67+F", " R = 9/5 x K", "", "", ""},
    {"OTHERS", "(Calorific Value)", "Kcal/Kg = 1.8 Btu/lb", "", "(Speed) ", "mph = 0.447 m/s", "mph = 1.609 km/hr",
     "mach = 742 mph", " = 331.6 m/s = 1194 km/h ", "", "(Density) ", "lb/ft3 = 16.018 kg/m3"},
};

struct CellAt {
    int col, row;
};
// Notes in the 10-point font, and notes aligned to the left.
constexpr CellAt SmallNotes[] = {{1, 7}, {1, 8}, {1, 9}, {2, 5}, {3, 7}, {3, 9}, {5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10},
                                 {5, 11}, {7, 11}, {8, 8}, {9, 1}, {9, 2}, {9, 4}, {9, 6}, {9, 7}, {10, 8}, {10, 11}};
constexpr CellAt LeftNotes[] = {{1, 1}, {5, 6}, {5, 7}, {5, 10}, {7, 11}, {9, 2}, {9, 4}, {10, 1},
                                {10, 2}, {10, 4}, {10, 5}, {10, 6}, {10, 7}, {10, 8}, {10, 10}, {10, 11}};

bool listed(const CellAt* begin, const CellAt* end, int col, int row)
{
    for (const CellAt* c = begin; c != end; ++c)
        if (c->col == col && c->row == row)
            return true;
    return false;
}

// The notes on traditional Korean units that the Korea choice shows.
struct KoreaNote {
    int col, row;
    const char* text;
    bool small;
    int pair;  // 0: selects nothing
};
constexpr KoreaNote KoreaNotes[12] = {
    {1, 10, "chuck=ja=30.3 cm", false, 7},       {1, 11, "         chi=3.03 cm", false, 8},
    {2, 6, "   =1224 pyong", false, 15},         {2, 8, "pyong= 3.3 M2", false, 16},
    {2, 9, "     = 6 ja X 6 ja", false, 0},      {2, 10, "     = abt  36 sq.ft", false, 17},
    {2, 11, "jungbo=3000 pyong", true, 18},      {3, 10, "doe=1.8 Liter", false, 29},
    {3, 11, "mal=10 doe=100 hob", true, 0},      {4, 9, "gwan=3.75 kg(or 1kg)", true, 0},
    {4, 10, "don=3.75 g", false, 0},             {4, 11, "gun=600 g (or 100g)", true, 0},
};

// The pair each note selects whatever the Countries choice, by row (1 to 11) and column.
constexpr int Selects[12][11] = {
    {},
    {0, 0, 11, 21, 31, 0, 41, 51, 61, 71, 0},
    {0, 1, 12, 22, 32, 0, 42, 52, 62, 71, 81},
    {0, 2, 13, 23, 33, 0, 43, 53, 63, 0, 0},
    {0, 3, 14, 24, 32, 39, 0, 54, 64, 71, 0},
    {0, 4, 0, 25, 34, 0, 0, 55, 65, 0, 82},
    {0, 5, 0, 0, 0, 0, 0, 56, 66, 72, 83},
    {0, 6, 19, 26, 35, 0, 44, 57, 67, 73, 84},
    {0, 0, 0, 27, 0, 0, 45, 58, 68, 74, 0},
    {0, 0, 0, 28, 0, 0, 46, 0, 0, 0, 0},
    {},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 85},
};

}  // namespace

frmConver::frmConver(ui::Desktop& desktop) : Form(desktop, Name)
{
    setCaption(text::Window);
    setBorderStyle(ui::FormBorder::FixedSingle);
    setClientSize(10680, 6360);
    setBackColor(Ground);
    cmdExit.setCancel(true);

    Table.setFont(sansSerif(12));
    Table.setBackColor(CellBack);
    Table.setForeColor(CellText);
    Table.BackColorFixed = FixedBack;
    Table.setTabIndex(0);
    for (int row = 1; row <= 11; ++row)
        Table.setRowHeight(row, NoteRowHeight);

    for (ui::TextBox* box : {&txtAA, &txtBB}) {
        box->setBackColor(BoxBack);
        box->setAlignment(ui::Alignment::Center);
        box->setFont(sansSerif(13.5));
        box->setToolTipText(text::BoxTip);
        box->setErasesOnEntry(true);  // its GotFocus clears both, or hands the focus back to the grid
    }
    // Tab goes as the window reads: the table, the boxes, the choices below, the slider, Exit.
    txtAA.setTabIndex(1);
    txtBB.setTabIndex(2);
    for (ui::Label* unit : {&lblAA, &lblBB}) {
        unit->setFont(sansSerif(13.5));
        unit->setToolTipText(text::LabelTip);
        unit->setBackColor(Ground);
        unit->setWordWrap(false);
        unit->setAutoSize(true);
    }
    txtAA.setShownName(lblAA.Caption());
    // The slider tells the pair of readings it shows, as the screen reads them.
    HscrAll.shownText = [this] {
        const std::string& first = lblFP.Caption();
        const size_t last = first.find_last_not_of(' ');
        const bool joined = last != std::string::npos && first[last] == '=';
        return first + (joined ? " " : " = ") + lblKM.Caption();
    };
    HscrAll.shownValue = [this](int position) { return firstReading(Choice, position); };
    txtBB.setShownName(lblBB.Caption());
    lblEql.setAutoSize(true);
    lblEql.setFont(sansSerif(18));
    lblEql.setTransparent(true);
    lblEql.setWordWrap(false);

    frameCoun.setBackColor(Ground);
    frameCoun.setFont(sansSerif(9.75));
    addOptions(optCoun, frameCoun, "optCoun", {{{960, 200, 1335, 240}, "Most+USA", " Units of most countries ", 7},
                                                {{2760, 200, 975, 240}, "Korea", " Show units of Korea ", 8}},
               9.75, ui::onClick(*this, &frmConver::optCoun_Click));

    frameA.setBorderStyle(0);
    frameA.setBackColor(Ground);
    addOptions(optChoice, frameA, "optChoice", {{{1440, 0, 1335, 300}, "ft-inch", " Feet-Inch <> cm ", 4},
                                              {{120, 0, 1095, 300}, "temp.", " Degree F <> Degree C ", 3},
                                              {{120, 270, 1215, 300}, "pound", " Pound <> Kg ", 5},
                                              {{1440, 270, 1335, 300}, "yard", " Yard <> Meter ", 6}},
               12, ui::onClick(*this, &frmConver::optChoice_Click));
    HscrAll.setMin(1);
    HscrAll.setMax(240);
    HscrAll.setValue(130);
    HscrAll.setTabIndex(9);
    for (ui::Label* reading : {&lblFP, &lblKM}) {
        reading->setFont(sansSerif(12));
        reading->setBackColor(Ground);
        reading->setWordWrap(false);
        reading->setAutoSize(true);
    }

    cmdExit.setFont(sansSerif(13.5));
    cmdExit.setToolTipText(" Close Unit Conversion ");
    cmdExit.setTabIndex(10);
}

void frmConver::addOptions(ui::ControlArray<ui::OptionButton>& options, ui::Frame& frame, const char* name,
                           std::initializer_list<OptionDesign> designs, double fontSize, const ui::Handler& click)
{
    for (const OptionDesign& design : designs) {
        auto& option = options.add(frame, name, design.rect, design.caption,
                                   static_cast<int>(options.size()), click);
        option.setBackColor(Ground);
        option.setFont(sansSerif(fontSize));
        option.setToolTipText(design.tip);
        option.setTabIndex(design.tab);
    }
    options[0].setValue(true);  // the first is chosen as designed
}

void frmConver::fitToCaption(ui::Label& label)
{
    const auto& metrics = desktop().metrics();
    label.setWidth(static_cast<int>(std::ceil(metrics.textWidth(label.Caption(), label.font()))));
    label.setHeight(static_cast<int>(std::ceil(metrics.textHeight(label.font()))));
}

void frmConver::Form_Load()
{
    shell::placeBelowLauncher(*this);
    PubUnits();
    // The labels shown before any pair are the pair-less ones; a selection kept from
    // before the close would convert with a pair the labels do not name.
    SelUnit = 0;
    Fmt0 = "#,##0.";
    Fmt2 = "#,##0.##";
    Fmt4 = "#,##0.####";
    Fmt6 = "#,##0.######";
    LastCol = 10;
    SetColWidth();

    Table.setRow(1);
    Table.setCol(1);
    Table.setCellAlignment(ui::Alignment::Left);
    Table.setRowHeight(0, 500);
    for (int col = 1; col <= 10; ++col)
        Table.setTextMatrix(0, col, Notes[col][0]);
    for (int col = 1; col <= 10; ++col) {
        for (int row = 1; row <= 11; ++row) {
            if (*Notes[col][row] == '\0')
                continue;
            writeCell(row, col, Notes[col][row]);
            if (listed(std::begin(SmallNotes), std::end(SmallNotes), col, row))
                Table.setCellFontSize(SmallNote);
            if (listed(std::begin(LeftNotes), std::end(LeftNotes), col, row))
                Table.setCellAlignment(ui::Alignment::Left);
        }
    }
    fitToCaption(lblAA);
    fitToCaption(lblBB);
    fitToCaption(lblEql);
    Choice = 0;
    HscrAll_Change();
}

void frmConver::SetColWidth()
{
    for (int col = 2; col <= LastCol; ++col)
        Table.setColWidth(col, 2040);
    Table.setColWidth(0, 100);
    for (int col : {1, 3})
        Table.setColWidth(col, 2200);
    Table.setColWidth(5, 2700);
    for (int col : {6, 8})
        Table.setColWidth(col, 2100);
    Table.setColWidth(10, 2280);
}

void frmConver::writeCell(int row, int col, const std::string& text)
{
    Table.setRow(row);
    Table.setCol(col);
    Table.setText(text);
}

void frmConver::optCoun_Click(int Index)
{
    const bool korea = Index == 1;
    for (const KoreaNote& note : KoreaNotes) {
        writeCell(note.row, note.col, korea ? note.text : "");
        Table.setCellBackColor(korea ? KoreaBack : Ground);
        if (korea && note.small)
            Table.setCellFontSize(SmallNote);
    }
}

void frmConver::cmdExit_Click()
{
    Unload();
}

int frmConver::pairAt(int row, int col) const
{
    if (row < 0 || row > 11 || col < 0 || col > 10)
        return 0;
    if (Selects[row][col] != 0)
        return Selects[row][col];
    if (optCoun[1].Value())
        for (const KoreaNote& note : KoreaNotes)
            if (note.row == row && note.col == col)
                return note.pair;
    return 0;
}

void frmConver::Table_Click()
{
    ClickCol = Table.Col();
    ClickRow = static_cast<float>(Table.Row());
    SelUnit = pairAt(static_cast<int>(ClickRow), ClickCol);
    if (PrevUnit != SelUnit)
        PubChange();
}

}  // namespace units
