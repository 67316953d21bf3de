#pragma once
// Window-free models of the controls that handlers read and write. They behave
// like the controls of the window: setting a different text fires OnChange,
// Click() fires OnClick. The window mirrors them into widgets and feeds user
// input back through them, so every handler also runs headless (tests, the
// command-line calculator).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct Control {
    bool visible = true;
    bool enabled = true;
};

struct Edit : Control {
    std::string text;
    std::function<void()> OnChange;
    std::function<void()> OnClick;
    // Stores the text; fires OnChange only when it differs from the old one.
    void SetText(const std::string& t) {
        if (t == text) return;
        text = t;
        if (OnChange) OnChange();
    }
    void Click() { if (OnClick) OnClick(); }
};

// A combo box's change handler answers the user's typing or choice from the
// list (SetText). Text the program itself puts into it is assigned to `text`
// directly and fires nothing, as with the list controls of the window.
struct ComboBox : Edit {
    std::vector<std::string> items;
};

struct CheckBox : Control {
    bool checked = false;
    std::string hint;
};

struct Label : Control {
    std::string caption;
};

struct Button : Control {
    std::string caption;
    std::string hint;
    std::function<void()> OnClick;
    // A click on a hidden or disabled button does nothing; Click() is the
    // programmatic click handlers use, which runs regardless.
    void Click() { if (OnClick) OnClick(); }
};

// A grid of texts, row 0 being the header row.
struct StringGrid : Control {
    int colCount = 0;
    int rowCount = 0;
    std::vector<std::vector<std::string>> cells; // [row][col]
    void Resize(int cols, int rows) {
        colCount = cols;
        rowCount = rows;
        cells.assign(rows, std::vector<std::string>(cols));
    }
    // The cell at (col, row); grows the grid, keeping its texts, when needed.
    std::string& Cell(int col, int row) {
        if (col >= colCount) {
            colCount = col + 1;
            for (auto& r : cells) r.resize(colCount);
        }
        if (row >= rowCount) {
            rowCount = row + 1;
            cells.resize(rowCount, std::vector<std::string>(colCount));
        }
        return cells[row][col];
    }
};

// Message and input boxes. The window shows real dialogs; tests and the
// command-line tools answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;
    // Modal input box; Cancel returns `preset` unchanged.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& preset) = 0;
    // Modal error box with an error icon and one Cancel button.
    virtual void ErrorBox(const std::string& text, const std::string& caption) = 0;
    // The application's default error box for an error a handler raised.
    virtual void ShowException(const std::string& message) = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    // A plain information message.
    virtual void Message(const std::string& text) = 0;
};

} // namespace ui

namespace ui {

struct DatePicker : Control {
    int32_t date = 0; // day number (store::DayNumber), today at start
};

} // namespace ui
