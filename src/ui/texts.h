#pragma once
// The program's own status, message and help texts, named, and its menu table.
#include <string>
#include <string_view>

namespace qv {

extern const char* const kVersionTitle; // "Quorvane version 2.0"

// The box that stands for a menu's Exit item.
inline constexpr std::string_view kMainMenuBox = "MAIN MENU";

// The status line (row 24); the value is the text's number in its table.
enum class Status {
    Blank = 0,
    MenuKeys = 1,
    PageKeys = 2,
    UpDownKeys = 3,
    EntryKeys = 5,
};

// The message line (row 25), with a beep; the value is the text's number in its table.
enum class Message {
    Blank = 0,
    ReadError = 1,
    CreateFile = 2,
    NoFileSelected = 3,
    NotEnoughData = 4,
    MoreNumbersOrFewerPicks = 5,
    LowerGuarantee = 6,
    FileTooLarge = 7,
    Restart = 8,
    TooManyDrawings = 9,
    KnownDrawing = 10,
    ChangedOutside = 11,
};

// The help line (row 25), centred; the value is the text's number in its table.
enum class Help {
    Blank = 0,
    LoadFile = 1,
    FileName = 2,
    LargestNumber = 3,
    Date = 4,
    PicksPerDraw = 5,
    FirstDate = 9,
    Number = 10,
    ViewResults = 11,
    ReturnToMainMenu = 12,
    ReturnToFileMenu = 13,
    Analyze = 14,
    ReturnToAnalysisMenu = 15,
    ReviewAnalysis = 16,
    AnalysisRunning = 17,
    ReviewRatings = 18,
    ReviewHitDates = 19,
    EnterMethod = 20,
    ChooseMethods = 21,
    BestMethodCount = 22,
    ReviewPredictions = 23,
    ChangeOptions = 24,
    ShowPredictions = 25,
    NumbersPerMethod = 26,
    MinimumHits = 27,
    PredictFor = 28,
    ConfirmExit = 29,
    PicksPerTicket = 30,
    ChooseWheelParameters = 31,
    WheelNumber = 32,
    ReviewTickets = 33,
    ReturnToWheelingMenu = 34,
    Wheel = 35,
    WheelingRunning = 36,
    Guarantee = 37,
    HitSound = 39,
    StartMethod = 40,
};

std::string_view StatusText(Status s);
std::string_view MessageText(Message m);
std::string_view HelpText(Help h);
// Messages that wait for a key after their beep.
bool MessageWaitsForKey(Message m);

struct MenuSlot {
    std::string_view text;
    int column = 0, row = 0;
};
constexpr int kMenus = 7;
constexpr int kMenuSlots = 7;
const MenuSlot& MenuItem(int menu, int slot);

namespace menu {
constexpr int Main = 1, File = 2, FileLabels = 3, Analysis = 4, Wheeling = 5, Instructions = 6;
}

} // namespace qv
