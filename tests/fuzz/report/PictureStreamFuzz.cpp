// Any bytes as a picture view's stream, then the same bytes as the middle entry of a picture cache between
// two pictures: the entry reads alike (the same answer, or the same kind of failure) and its neighbours
// come back whole, so no entry ever reads another's bytes.
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "report/model/rptUtils.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/rptPictureCache.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/ReportLibraries.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Start()
{
    fuzz::StartReportLibraries();
    return true;
}

std::string Neighbour(int width)
{
    gui::TBitmap bitmap;
    bitmap.SetPixelFormat(gui::pf24bit);
    bitmap.SetSize(width, 2);
    rtl::TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

// The answer of a load: the result code, or -1 when the decoder refused the bytes.
int Load(report::TrptPictureView& view, rtl::TStream& stream, bool fromStart)
{
    try {
        return view.LoadPictureFromStream(stream, fromStart);
    } catch (const rtl::Exception&) {
        return -1;
    }
}

int PictureWidth(report::TrptPictureView& view)
{
    gui::TGraphic* graphic = view.Picture()->Graphic();
    return graphic ? graphic->Width() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = Start();
    (void)started;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    report::TrptPictureView view(nullptr);
    rtl::TStringStream direct(bytes);
    const int answer = Load(view, direct, true);
    const int width = PictureWidth(view);

    report::TrptXMLItem element;
    for (const std::string& entry : {Neighbour(3), bytes, Neighbour(5)}) {
        rtl::TStringStream stream(entry);
        element.Add().SetProp("stream", report::rptStreamToHex(stream));
    }
    report::TrptPictureCache cache;
    cache.LoadFromXML(element);
    for (const int index : {2, 1, 3}) {
        view.SetImageIndex(index);
        int cached = 0;
        try {
            cache.GetPicture(view);
        } catch (const rtl::Exception&) {
            cached = -1;
        }
        if (index == 2) {
            // An empty entry reads as an empty stream; otherwise as the bytes themselves.
            fuzz::Check((cached == -1) == (answer == -1));
            if (answer != -1)
                fuzz::Check(PictureWidth(view) == width);
        } else {
            fuzz::Check(cached == 0 && PictureWidth(view) == (index == 1 ? 3 : 5));
        }
    }
    return 0;
}
