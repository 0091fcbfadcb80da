#pragma once
// Pictures drawn by a tool into a window's stored data (the text form of resources/forms/*.form): the
// "Picture.Data" of a named image, an image list's pictures or a component's bitmap property is replaced
// and the rest of the file stays as it is.

#include <string>
#include <vector>

namespace gui {
class TBitmap;
class TCustomImageList;
class TGraphic;
}

namespace tools {

// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The "Picture.Data = {...}" lines of a picture holding graphic, indented for an image placed directly
// on a window.
std::vector<std::string> PictureDataLines(gui::TGraphic& graphic);

// The "Bitmap = {...}" lines of the list's pictures, indented for a list placed directly on a window.
std::vector<std::string> ImageListDataLines(gui::TCustomImageList& list);

// The "<property>.Data = {...}" lines of a bitmap property holding bitmap, indented for a component
// placed directly on a window.
std::vector<std::string> BitmapDataLines(const std::string& property, gui::TBitmap& bitmap);

// Replaces the property that the first of lines names (one line, or a binary value up to its closing
// brace) in the component name, or adds it before the first of the component's properties in following,
// before its own components, or at the end of its properties. Lines are indented for a component placed
// directly on a window. EReadError when the window has no such component.
void StoreProperty(std::vector<std::string>& form, const std::string& name, const std::vector<std::string>& lines,
                   const std::vector<std::string>& following = {});

// Replaces the picture data of the image name, on the window or on a control of it (or adds it at the end
// of the image's properties); EReadError when the window has no such image.
void StorePicture(std::vector<std::string>& form, const std::string& name, const std::vector<std::string>& data);

// Reads the window's text from fileName, and writes it back atomically after checking that it still
// reads as window data.
std::vector<std::string> ReadFormLines(const std::string& fileName);
void WriteFormLines(const std::string& fileName, const std::vector<std::string>& form);

}  // namespace tools
