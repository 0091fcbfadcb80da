/*
 * Builds and runs the file dialog's window on top of FileChooser, which holds the folder and
 * decides what a name means. ShowFileDialog makes a TFileForm from the request, runs it and writes
 * the answer back into the request if the user confirmed. Inside the form, the handlers change the
 * chooser and then call ShowFolder, which copies its folder chain and entries into the controls.
 * List rows, folder rows and type rows are matched to their vectors by index, so they have to be
 * refilled together. A name from the box or the list ends in Choose, and a finished file path
 * closes the form.
 */
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ListBox.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/dialogs/DialogTexts.h"
#include "platform/gui/dialogs/detail/DialogForm.h"
#include "platform/gui/dialogs/detail/DialogWindows.h"
#include "platform/gui/dialogs/detail/FileChooser.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/imaging/PngCodec.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace gui::detail {

namespace {

// The client area starts at least this large, in pixels, and the constraints set in the
// constructor keep it from shrinking below its start.
constexpr int kMinWidth = 420;
constexpr int kMinHeight = 270;
// Side of the square preview frame in pixels; unlike most of the layout it does not scale with the
// dialog units.
constexpr int kPreviewSize = 150;

// The 15 x 14 folder of the list and the up-one-level button, its top left at (left, top).
void DrawFolder(TCanvas& canvas, int left, int top)
{
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(TColor(win::RGB(255, 224, 96)));
    canvas.Rectangle(left, top + 3, left + 15, top + 14);
    // The tab is drawn after the body and its bottom edge falls on row top + 3, the body's top
    // edge, so the two outlines join.
    canvas.Rectangle(left, top + 1, left + 6, top + 4);
}

// A folder with an arrow pointing up, on fuchsia, which the button leaves out (its bottom-left pixel).
void SetUpGlyph(TBitBtn& button)
{
    TBitmap glyph;
    glyph.SetSize(16, 16);
    TCanvas& canvas = *glyph.Canvas();
    canvas.Brush()->SetColor(clFuchsia);
    // The fill has to cover the whole bitmap first: the folder ends at row 13, so the bottom-left
    // pixel, in row 15, stays fuchsia.
    canvas.FillRect({0, 0, 16, 16});
    DrawFolder(canvas, 0, 0);
    canvas.Brush()->SetColor(clBlack);
    canvas.Polygon({{7, 5}, {10, 8}, {8, 8}, {8, 11}, {6, 11}, {6, 8}, {4, 8}});
    button.SetGlyph(&glyph);
}

// Falls back to "/" when the current folder cannot be found out, for instance because it was
// deleted, or when its name does not convert to ANSI.
std::string CurrentFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    std::string ansi;
    try {
        return error ? std::string("/") : rtl::IncludeTrailingPathDelimiter(rtl::AnsiFileName(current.native()));
    } catch (const rtl::Exception&) {
        return "/";
    }
}

// The dialog's first folder: InitialDir, else the folder of FileName, else the current one.
std::string StartFolder(const win::FileRequest& request)
{
    // An InitialDir that does not exist is passed over rather than reported.
    if (!request.initialDir.empty() && rtl::DirectoryExists(request.initialDir))
        return request.initialDir;
    const std::string folder = rtl::ExtractFilePath(request.fileName);
    if (!folder.empty() && rtl::DirectoryExists(folder))
        return folder;
    return CurrentFolder();
}

// The picture classes read what they know; a PNG, which has none, is read by the codec into a bitmap.
void LoadPreview(TPicture& picture, const std::string& file)
{
    if (!rtl::SameFileExt(file, ".png")) {
        picture.LoadFromFile(file);
        return;
    }
    std::string bytes;
    const int fd = rtl::OpenForReading(rtl::OsFileName(file));
    // Returning early leaves the picture without a graphic, which ShowPreview shows as none.
    if (fd < 0)
        return;
    // 64 << 20 is 67,108,864 bytes, the limit given for one preview file. The descriptor is closed
    // before the result is tested and before decoding, so neither an early return nor an exception
    // from ReadPng leaves it open.
    const int error = rtl::ReadToEnd(fd, bytes, 64 << 20);
    ::close(fd);
    if (error != 0)
        return;
    const win::Image image = win::ReadPng(bytes);
    TBitmap bitmap;
    // The rows are written below as one 32-bit value per pixel, which holds because the format is
    // set to 32 bits.
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        auto* row = static_cast<std::uint32_t*>(bitmap.ScanLine(y));
        // The mask clears the top byte and keeps the three colour bytes: 0x80112233 is stored as
        // 0x00112233.
        for (int x = 0; x < image.Width(); ++x)
            row[x] = image.Pixel(x, y) & 0xFFFFFF;
    }
    picture.SetGraphic(&bitmap);
}

// The window itself. The chooser is the source of truth for folder and entries, and the controls
// are a copy that ShowFolder renews. The result is read through ChosenPath, FilterIndex and
// ReadOnlyChecked after Execute.
class TFileForm : public TDialogForm {
public:
    explicit TFileForm(win::FileRequest& request)
        : TDialogForm(!request.title.empty() ? request.title : request.save ? "Save As" : "Open"),
          chooser_({request.save, (request.flags & win::OFN_FILEMUSTEXIST) != 0, (request.flags & win::OFN_PATHMUSTEXIST) != 0,
                    request.defaultExt}),
          picture_(request.picturePreview)
    {
        SetBorderStyle(bsSizeable);
        SetBorderIcons(1u << biSystemMenu);
        const DialogUnits& u = Units();
        filters_ = ParseFilter(request.filter);
        // There has to be at least one filter: the clamp below needs an upper bound of 1 or more,
        // and the type row is used as an index into filters_.
        if (filters_.empty())
            filters_.push_back({"All files (*.*)", {"*.*"}});

        // Most controls start with stand-by bounds here; Arrange gives them their places once all
        // exist.
        lookIn_ = Add<TComboBox>(this, "", 0, 0, 10, u.Y(12));
        lookIn_->SetStyle(csDropDownList);
        lookIn_->OnChange = TNotifyEvent::Of<&TFileForm::LookInChange>(this);
        lookInLabel_ = Add<TLabel>(this, DialogText(request.save ? dtSaveIn : dtLookIn), 0, 0, u.X(40), u.Y(8));
        lookInLabel_->SetFocusControl(lookIn_);
        up_ = Add<TBitBtn>(this, "", 0, 0, u.X(24), u.Y(12));
        SetUpGlyph(*up_);
        up_->OnClick = TNotifyEvent::Of<&TFileForm::UpClick>(this);
        list_ = Add<TListBox>(this, "", 0, 0, 10, 10);
        list_->SetStyle(lbOwnerDrawFixed);
        list_->SetItemHeight(std::max(18, u.Y(9)));
        list_->OnDrawItem = TDrawItemEvent::Of<&TFileForm::DrawEntry>(this);
        list_->OnClick = TNotifyEvent::Of<&TFileForm::ListClick>(this);
        list_->OnDblClick = TNotifyEvent::Of<&TFileForm::ListDblClick>(this);
        list_->OnKeyDown = TKeyEvent::Of<&TFileForm::ListKeyDown>(this);
        name_ = AddEdit(rtl::ExtractFileName(request.fileName), 0, 0, 10, u.Y(12));
        nameLabel_ = Add<TLabel>(this, DialogText(dtFileName), 0, 0, u.X(50), u.Y(8));
        nameLabel_->SetFocusControl(name_);
        types_ = Add<TComboBox>(this, "", 0, 0, 10, u.Y(12));
        types_->SetStyle(csDropDownList);
        for (const FilterPart& part : filters_)
            types_->Items()->Add(part.description);
        // FilterIndex counts from 1 and the box from 0. With three filters, 0 selects row 0, 2
        // selects row 1 and 9 selects row 2.
        types_->SetItemIndex(std::clamp(request.filterIndex, 1, int(filters_.size())) - 1);
        types_->OnChange = TNotifyEvent::Of<&TFileForm::TypeChange>(this);
        typesLabel_ = Add<TLabel>(this, DialogText(request.save ? dtSaveAsType : dtFilesOfType), 0, 0, u.X(50), u.Y(8));
        typesLabel_->SetFocusControl(types_);
        // The button carries mrNone so that pressing it does not close the form; Choose sets mrOk
        // once the name has turned out to be a file.
        ok_ = AddButton(DialogText(request.save ? dtSave : dtOpen), mrNone, 0, 0, u.X(50), u.Y(14));
        ok_->SetDefault(true);
        ok_->OnClick = TNotifyEvent::Of<&TFileForm::OkClick>(this);
        cancel_ = AddButton(DialogText(dtCancel), mrCancel, 0, 0, u.X(50), u.Y(14));
        // With OFN_HIDEREADONLY there is no box and readOnly_ stays null, which Arrange and
        // ReadOnlyChecked test for.
        if (!(request.flags & win::OFN_HIDEREADONLY)) {
            readOnly_ = Add<TCheckBox>(this, DialogText(dtReadOnly), 0, 0, u.X(60), u.Y(10));
            readOnly_->SetChecked(request.flags & win::OFN_READONLY);
        }
        if (picture_) {
            previewLabel_ = Add<TLabel>(this, DialogText(dtPicture), 0, 0, kPreviewSize, u.Y(8));
            previewSize_ = Add<TPanel>(this, DialogText(dtNone), 0, 0, kPreviewSize, u.Y(10));
            previewSize_->SetBevelOuter(bvNone);
        }

        // The patterns go in before the folder, because SetFolder lists the files by them.
        chooser_.SetPatterns(filters_[std::size_t(types_->ItemIndex())].patterns);
        if (std::string error = chooser_.SetFolder(StartFolder(request)); !error.empty())
            chooser_.SetFolder("/");
        ShowFolder();
        // Sizing waits until the controls exist, since WM_SIZE leads to Arrange, which uses them.
        // The preview's width comes on top of the part that holds the list and fields.
        SetClientWidth(std::max(kMinWidth, WidthForTypes()) + (picture_ ? kPreviewSize + u.X(8) : 0));
        SetClientHeight(kMinHeight);
        // No smaller than it starts.
        Constraints()->SetMinWidth(Width());
        Constraints()->SetMinHeight(Height());
        Arrange();
        SetActiveControl(name_);
    }

    // The base class takes the message first; Arrange then lays the controls out for the new
    // client size.
    void Dispatch(win::TMessage& message) override
    {
        TDialogForm::Dispatch(message);
        if (message.Msg == win::WM_SIZE)
            Arrange();
    }

    void LookInChange(TObject*)
    {
        // The rows of the box follow chain_, so the row number picks the folder.
        const int index = lookIn_->ItemIndex();
        if (index >= 0 && std::size_t(index) < chain_.size())
            EnterFolder(chain_[std::size_t(index)]);
    }

    // Also reached from Backspace in the list. When the parent cannot be read, the chooser stays
    // in its folder and nothing is shown.
    void UpClick(TObject*)
    {
        if (chooser_.Up())
            ShowFolder();
    }

    // SetFolder is not involved here, so the folder has to be read again for the new patterns
    // before the list is filled. An index of -1 counts as the first type.
    void TypeChange(TObject*)
    {
        chooser_.SetPatterns(filters_[std::size_t(std::max(types_->ItemIndex(), 0))].patterns);
        chooser_.Refresh();
        ShowFolder();
    }

    // Clicking a folder leaves the typed name alone, so a name meant for saving survives a look
    // through the folders. The preview is emptied for a folder or when no row is selected.
    void ListClick(TObject*)
    {
        const FolderEntry* entry = Selected();
        if (entry && !entry->folder)
            name_->SetText(entry->name);
        ShowPreview(entry && !entry->folder ? chooser_.Folder() + entry->name : std::string());
    }

    void ListDblClick(TObject*)
    {
        if (const FolderEntry* entry = Selected())
            Choose(entry->name);
    }

    // Backspace goes up one level and Enter takes the selected row; Enter without a selection is
    // passed on. A key set to 0 counts as used up.
    void ListKeyDown(TObject*, win::WORD& key, TShiftState)
    {
        if (key == win::VK_BACK) {
            UpClick(nullptr);
            key = 0;
        } else if (key == win::VK_RETURN && Selected()) {
            Choose(Selected()->name);
            key = 0;
        }
    }

    // A typed name wins over the selected row. With the box empty, the row is taken, so the button
    // also enters a selected folder; with neither, nothing happens.
    void OkClick(TObject*)
    {
        const std::string typed = name_->Text();
        if (typed.empty()) {
            if (const FolderEntry* entry = Selected())
                Choose(entry->name);
            return;
        }
        Choose(typed);
    }

    void DrawEntry(TWinControl*, int index, const win::RECT& rect, TOwnerDrawState)
    {
        TCanvas* canvas = list_->Canvas();
        // The row is filled before the index test, so a row without an entry still gets its
        // background.
        canvas->FillRect(rect);
        if (index < 0 || std::size_t(index) >= chooser_.Entries().size())
            return;
        const FolderEntry& entry = chooser_.Entries()[std::size_t(index)];
        // Centres the 16-pixel glyph: a row 18 pixels high puts it 1 pixel below the row's top.
        const int top = rect.top + (rect.bottom - rect.top - 16) / 2;
        // Both colours are kept from the canvas as handed over, because drawing the glyph changes
        // the brush; they are put back before the name is drawn.
        const TColor text = canvas->Font()->Color();
        const TColor back = canvas->Brush()->Color();
        // A 16-pixel glyph: a yellow folder, or a white page with a folded corner.
        if (entry.folder) {
            DrawFolder(*canvas, rect.left + 2, top);
        } else {
            canvas->Pen()->SetColor(clBlack);
            canvas->Brush()->SetColor(clWhite);
            canvas->Polygon({{rect.left + 4, top}, {rect.left + 12, top}, {rect.left + 15, top + 3},
                             {rect.left + 15, top + 15}, {rect.left + 4, top + 15}});
        }
        canvas->Brush()->SetColor(back);
        canvas->Font()->SetColor(text);
        // Measures "Ag" instead of the name, so names with and without descenders sit at the same
        // height. The 20-pixel offset clears the glyph.
        canvas->TextOut(rect.left + 20, rect.top + (rect.bottom - rect.top - canvas->TextHeight("Ag")) / 2, entry.name);
    }

    bool ReadOnlyChecked() const { return readOnly_ && readOnly_->Checked(); }
    // Counts from 1 again, the reverse of the step in the constructor.
    int FilterIndex() const { return types_->ItemIndex() + 1; }
    const std::string& ChosenPath() const { return chosen_; }

protected:
    // The wheel goes to the window with the keyboard, mostly the name box: over the list it scrolls the
    // list, as the list scrolls itself while it has the keyboard.
    bool DoMouseWheel(TShiftState shift, int wheelDelta, win::POINT mousePos) override
    {
        const win::POINT at = list_->ScreenToClient(mousePos);
        if (at.x < 0 || at.y < 0 || at.x >= list_->ClientWidth() || at.y >= list_->ClientHeight())
            return TDialogForm::DoMouseWheel(shift, wheelDelta, mousePos);
        // Stays at 3 if the system call does not fill it in.
        win::UINT lines = 3;
        win::SystemParametersInfo(win::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // A wheel step is 120. With 3 lines, a delta of -240 moves the top row from 10 to 16, and
        // +120 moves it from 2 to 0, as the result is held at 0 or above.
        list_->SetTopIndex(std::max(0, list_->TopIndex() - wheelDelta / 120 * int(std::max<win::UINT>(1, lines))));
        return true;
    }

    void Paint() override
    {
        if (!picture_)
            return;
        Canvas()->Brush()->SetColor(clWindow);
        Canvas()->Pen()->SetColor(clBtnShadow);
        Canvas()->Rectangle(preview_);
        // The empty frame is still drawn when there is no picture to put in it.
        if (!previewPicture_ || !previewPicture_->Graphic() || previewPicture_->Graphic()->Empty())
            return;
        const int width = previewPicture_->Width();
        const int height = previewPicture_->Height();
        // Leaves 2 pixels free on each side for the frame.
        const int room = kPreviewSize - 4;
        // Scaled down to fit, never up.
        const double scale = std::min({1.0, double(room) / width, double(room) / height});
        // A picture of 292 x 146 gets scale 0.5 and is drawn 146 x 73. For 2000 x 4 the height
        // would come to 0, so each side is held at 1 pixel or more.
        const int w = std::max(1, int(width * scale));
        const int h = std::max(1, int(height * scale));
        const int left = preview_.left + (kPreviewSize - w) / 2;
        const int y = preview_.top + (kPreviewSize - h) / 2;
        // A picture shrunk to fit averages its pixels: the device's default mode would AND them, which
        // turns a photograph into stripes of stray colours.
        const int mode = win::SetStretchBltMode(Canvas()->Handle(), win::HALFTONE);
        Canvas()->StretchDraw({left, y, left + w, y + h}, previewPicture_->Graphic());
        win::SetStretchBltMode(Canvas()->Handle(), mode);
    }

private:
    // Shared by WidthForTypes and Arrange, so the width worked out and the row laid out agree.
    int LabelWidth() const { return Units().X(54); }

    // The width the dialog takes for its file types' field to show the longest description whole (the
    // field's inset and button beside it), laid out as Arrange lays out that row: margin, label, field,
    // gap, button, margin. The screen bounds it.
    int WidthForTypes() const
    {
        const DialogUnits& u = Units();
        int widest = 0;
        for (const FilterPart& part : filters_) {
            const win::SIZE text = MeasureText(part.description, 0, win::DT_SINGLELINE | win::DT_NOPREFIX);
            widest = std::max(widest, int(text.cx));
        }
        // Text, then the inset, then the drop-down button, taken to be as wide as a vertical
        // scroll bar, then 4 spare pixels.
        const int field = widest + u.X(4) + win::GetSystemMetrics(win::SM_CXVSCROLL) + 4;
        // The same terms that Arrange subtracts to get fieldWidth; a change to that row has to be
        // made in both. The bound is nine tenths of the screen, 1728 pixels for a width of 1920.
        return std::min(u.X(6) + LabelWidth() + field + u.X(6) + u.X(50) + u.X(6),
                        win::GetSystemMetrics(win::SM_CXSCREEN) * 9 / 10);
    }

    // List rows and chooser entries share one order, so the row number finds the entry. The
    // pointer leads into the chooser's own vector and holds until the entries are next read; null
    // means no row is selected.
    const FolderEntry* Selected() const
    {
        const int index = list_->ItemIndex();
        return index >= 0 && std::size_t(index) < chooser_.Entries().size() ? &chooser_.Entries()[std::size_t(index)]
                                                                          : nullptr;
    }

    // Works from top to bottom: the fixed rows at the top and bottom are reckoned first, and the
    // list takes the height between them.
    void Arrange()
    {
        const DialogUnits& u = Units();
        const int margin = u.X(6);
        // Width of the part left of the preview; the rows below are measured against it, so the
        // preview does not disturb them.
        const int width = ClientWidth() - (picture_ ? kPreviewSize + u.X(8) : 0);
        const int labelWidth = LabelWidth();
        lookInLabel_->SetBounds(margin, u.Y(7), labelWidth, u.Y(8));
        // Gives up 30 units on the right: 26 for the up button and 4 for the gap before it.
        lookIn_->SetBounds(margin + labelWidth, u.Y(5), width - 2 * margin - labelWidth - u.X(30), u.Y(12));
        up_->SetBounds(width - margin - u.X(26), u.Y(5), u.X(26), u.Y(12));
        // Two rows of 16 units for name and type, 14 more when there is a read-only box, and 6 as
        // the lower margin.
        const int bottomRows = 2 * u.Y(16) + (readOnly_ ? u.Y(14) : 0) + u.Y(6);
        list_->SetBounds(margin, u.Y(22), width - 2 * margin, ClientHeight() - u.Y(22) - bottomRows);
        int y = list_->Top() + list_->Height() + u.Y(5);
        const int fieldLeft = margin + labelWidth;
        const int fieldWidth = width - fieldLeft - margin - u.X(50) - u.X(6);
        nameLabel_->SetBounds(margin, y + u.Y(2), labelWidth, u.Y(8));
        name_->SetBounds(fieldLeft, y, fieldWidth, u.Y(12));
        // The button is 14 units high and the field 12, so it starts one unit higher to be centred
        // on the field.
        ok_->SetBounds(width - margin - u.X(50), y - u.Y(1), u.X(50), u.Y(14));
        y += u.Y(16);
        typesLabel_->SetBounds(margin, y + u.Y(2), labelWidth, u.Y(8));
        types_->SetBounds(fieldLeft, y, fieldWidth, u.Y(12));
        cancel_->SetBounds(width - margin - u.X(50), y - u.Y(1), u.X(50), u.Y(14));
        if (readOnly_)
            readOnly_->SetBounds(fieldLeft, y + u.Y(16), u.X(80), u.Y(10));
        if (picture_) {
            // Paint draws the frame and the picture from this rectangle, so the preview moves with
            // the layout.
            preview_ = {width, u.Y(22) + u.Y(10), width + kPreviewSize, u.Y(22) + u.Y(10) + kPreviewSize};
            previewLabel_->SetBounds(width, u.Y(22), kPreviewSize, u.Y(8));
            previewSize_->SetBounds(width, preview_.bottom + u.Y(2), kPreviewSize, u.Y(10));
        }
        // The preview is painted on the form and is not a control, so moving it needs a repaint.
        Invalidate();
    }

    // Has to follow each change of the chooser's entries, or the row numbers would lead to other
    // files than the ones shown.
    void ShowFolder()
    {
        chain_ = chooser_.FolderChain();
        lookIn_->Items()->Clear();
        int current = 0;
        for (std::size_t i = 0; i < chain_.size(); ++i) {
            lookIn_->Items()->Add(chain_[i]);
            // Both sides end in '/', so a plain comparison finds the current folder; the chain may
            // go on after it with the home folder.
            if (chain_[i] == chooser_.Folder())
                current = int(i);
        }
        lookIn_->SetItemIndex(current);
        list_->Items()->Clear();
        for (const FolderEntry& entry : chooser_.Entries())
            list_->Items()->Add(entry.name);
        // At "/" there is no level above.
        up_->SetEnabled(chooser_.Folder().size() > 1);
        // Refilling the list ends the earlier selection, so its preview goes as well.
        ShowPreview({});
    }

    // ShowFolder runs after a failure too: the chooser has gone back to its earlier folder, and
    // the box has to drop the row the user picked.
    void EnterFolder(const std::string& folder)
    {
        if (std::string error = chooser_.SetFolder(folder); !error.empty())
            win::MessageBox(error, Caption(), win::MB_OK | win::MB_ICONWARNING);
        ShowFolder();
    }

    // Acts on the chooser's verdict: a pattern or folder keeps the form open with a new list, a
    // file closes it, and a refusal shows its message, if there is one.
    void Choose(const std::string& typed)
    {
        const FileChooser::Choice choice = chooser_.Choose(typed);
        switch (choice.kind) {
        case FileChooser::Choice::Pattern:
        case FileChooser::Choice::Folder:
            ShowFolder();
            // A pattern stays in the box to be edited; after entering a folder, its name would be
            // looked for inside that folder, so the box is emptied.
            name_->SetText(choice.kind == FileChooser::Choice::Pattern ? typed : std::string());
            return;
        case FileChooser::Choice::File:
            chosen_ = choice.path;
            SetModalResult(mrOk);
            return;
        case FileChooser::Choice::Refused:
            if (!choice.message.empty())
                win::MessageBox(choice.message, Caption(), win::MB_OK | win::MB_ICONWARNING);
            // A refused name may have made the chooser read its folder again, so the list is
            // filled anew to match the entries.
            ShowFolder();
            return;
        }
    }

    // An empty name means no preview. The old picture is dropped first and the new one is kept
    // after loading completely, so a failed load shows none instead of the previous file's
    // picture.
    void ShowPreview(const std::string& file)
    {
        if (!picture_)
            return;
        previewPicture_.reset();
        std::string size = DialogText(dtNone);
        if (!file.empty()) {
            try {
                auto picture = std::make_unique<TPicture>();
                LoadPreview(*picture, file);
                if (picture->Graphic() && !picture->Graphic()->Empty()) {
                    size = std::to_string(picture->Width()) + " x " + std::to_string(picture->Height());
                    previewPicture_ = std::move(picture);
                }
            } catch (const std::exception&) {
                // Not a picture this program reads: "(None)".
            }
        }
        previewSize_->SetCaption(size);
        Invalidate();
    }

    FileChooser chooser_;
    bool picture_;
    // One part for each row of types_, in the same order.
    std::vector<FilterPart> filters_;
    // The folders behind the rows of lookIn_, in the same order.
    std::vector<std::string> chain_;
    // Empty until Choose accepts a file.
    std::string chosen_;
    TComboBox* lookIn_ = nullptr;
    TLabel* lookInLabel_ = nullptr;
    TBitBtn* up_ = nullptr;
    TListBox* list_ = nullptr;
    TEdit* name_ = nullptr;
    TLabel* nameLabel_ = nullptr;
    TComboBox* types_ = nullptr;
    TLabel* typesLabel_ = nullptr;
    TButton* ok_ = nullptr;
    TButton* cancel_ = nullptr;
    TCheckBox* readOnly_ = nullptr;
    TLabel* previewLabel_ = nullptr;
    win::RECT preview_{};
    TPanel* previewSize_ = nullptr;
    std::unique_ptr<TPicture> previewPicture_;
};

}  // namespace

// Returns IDOK or IDCANCEL. On cancel the request is left as it came, so the caller's earlier file
// name and filter stay.
int ShowFileDialog(win::FileRequest& request)
{
    TFileForm form(request);
    if (form.Execute() != mrOk)
        return win::IDCANCEL;
    request.fileName = form.ChosenPath();
    // The form yields a single path, so the list gets exactly one name.
    request.files = {request.fileName};
    request.filterIndex = form.FilterIndex();
    // The old read-only bit is cleared first, so the answer replaces it; without the box it ends
    // up cleared.
    request.flags = (request.flags & ~win::DWORD(win::OFN_READONLY)) | (form.ReadOnlyChecked() ? win::DWORD(win::OFN_READONLY) : win::DWORD(0));
    // Unless the caller forbids it, the process moves to the chosen file's folder, which is where
    // CurrentFolder then starts a later dialog that has no folder of its own. A failure of the
    // move is ignored, since the file has been chosen already.
    if (!(request.flags & win::OFN_NOCHANGEDIR)) {
        std::error_code error;
        std::filesystem::current_path(rtl::OsFileName(rtl::ExtractFilePath(request.fileName)), error);
    }
    return win::IDOK;
}

}  // namespace gui::detail
