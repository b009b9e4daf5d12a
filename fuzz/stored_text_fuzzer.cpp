// Every reader of a stored or shown text: numbers (whole, float, double),
// true/false, big numbers ("1.23K", "25aa"), enum names, ";" lists, the
// play-time tracker's dates, tick counts, composite formats and rich text
// of labels, ease, shape and language names, version and system texts.
// Besides not crashing, each value that reads must read back the same
// from the text the game writes for it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/LanguageChoice.h"
#include "framework/components/BindableSave.h"
#include "framework/core/BigNumber.h"
#include "framework/core/Enum.h"
#include "framework/core/StringFormat.h"
#include "game/data/DataBuff.h"
#include "game/data/compound/FlyGold.h"
#include "host/anim/Ease.h"
#include "host/core/Clock.h"
#include "host/render/Mesh.h"
#include "host/render/RichText.h"
#include "sdk/PXSDKTime.h"
#include "sdk/SafeAdapt.h"
#include "sdk/Tracking.h"

namespace {

using fuzzsupport::Expect;
using fuzzsupport::Fail;
namespace Text = GameFrame::Text;

// Two NaNs count as equal, whatever their bits, because NaN == NaN is false and a plain comparison
// would fail a value that came back correctly. Zero and minus zero also match, so a lost sign on
// zero goes unnoticed. Floats are widened to double exactly, so the check is just as strict for
// them.
bool SameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Tries each number reader on the same text independently; a refusal is a normal outcome. The
// round trip starts from the parsed value, so the input's own spelling is never compared with what
// ToString writes.
void Numbers(std::string_view s) {
    int32_t i32 = 0;
    if (Text::TryParseInt32(s, i32)) {
        int32_t back = 0;
        Expect(Text::TryParseInt32(Text::ToString(i32), back) && back == i32, "int32 reads back");
    }
    int64_t i64 = 0;
    if (Text::TryParseInt64(s, i64)) {
        int64_t back = 0;
        Expect(Text::TryParseInt64(Text::ToString(i64), back) && back == i64, "int64 reads back");
    }
    float f = 0;
    if (Text::TryParseFloat(s, f)) {
        float back = 0;
        Expect(Text::TryParseFloat(Text::ToString(f), back) && SameDouble(back, f), "float reads back");
    }
    double d = 0;
    if (Text::TryParseDouble(s, d)) {
        double back = 0;
        Expect(Text::TryParseDouble(Text::ToString(d), back) && SameDouble(back, d), "double reads back");
    }
    bool b = false;
    Text::TryParseBool(s, b);

    double big = 0;
    if (MathSelf::BigNumber::TryParse(s, big)) {
        Expect(std::isfinite(big), "a big number text is a finite amount");
        // Looser than the checks above: the written text must read, but back is not compared with
        // big, so digits the text drops are accepted.
        double back = 0;
        Expect(MathSelf::BigNumber::TryParse(MathSelf::BigNumber(big).ToString(), back),
               "a big number's own text reads");
    }
}

template <class T>
void List(std::string_view s) {
    using L = GameFrame::BindableListSave<T>;
    std::vector<T> values;
    if (!L::Split(s, values)) return;
    std::vector<T> back;
    Expect(L::Split(L::Join(values), back), "a list's own text reads");
    // Must precede the loop below, which indexes back by the length of values.
    Expect(back.size() == values.size(), "a list reads back with its length");
    // Floating-point elements go through SameDouble one by one, since vector equality would reject
    // a list holding NaN.
    if constexpr (std::is_floating_point_v<T>) {
        for (size_t i = 0; i < values.size(); ++i)
            Expect(SameDouble(back[i], values[i]), "a list reads back");
    } else {
        Expect(back == values, "a list reads back");
    }
}

template <class E>
void EnumName(std::string_view s) {
    E e{};
    if (!GameFrame::TryParseEnum(s, e)) return;
    // Values are compared, not names, so two names for one value would still pass.
    E back{};
    Expect(GameFrame::TryParseEnum(GameFrame::EnumName(e), back) && back == e, "an enum name reads back");
}

// Uses the input twice: as date text, then its first eight bytes as a raw tick count.
void Dates(std::string_view s) {
    int64_t ticks = 0;
    if (PXSDKTime::ParseDateText(std::string(s), ticks)) {
        int64_t back = 0;
        Expect(ticks >= 0 && ticks <= host::kMaxTicks, "a date is inside the calendar");
        Expect(PXSDKTime::ParseDateText(PXSDKTime::DateText(ticks), back) && back == ticks,
               "a date reads back");
    }
    // A tick count as the store holds it (a whole number of any size).
    int64_t t = 0;
    // Copied bytewise because the text may not be aligned for an int64_t. Shorter input leaves t
    // at 0, which is still checked.
    if (s.size() >= sizeof t) std::memcpy(&t, s.data(), sizeof t);
    const host::DateTime dt = host::DateTimeFromTicks(t);
    (void)PXSDKTime::DateText(t);
    // Outside the calendar the conversions above only have to return. Inside it the part below a
    // millisecond is dropped: 123,456,789 ticks must come back as 123,450,000.
    if (t >= 0 && t <= host::kMaxTicks) {
        const int dow = host::DayOfWeek(t);
        Expect(dow >= 0 && dow <= 6, "a day of the week is 0..6");
        // A date holds milliseconds; ticks are 100 ns.
        Expect(host::TicksFromDateTime(dt) == t - t % 10'000,
               "ticks inside the calendar read back from their date");
    }
}

// The input is the format string and the arguments are fixed. FormatError is an accepted answer to
// a malformed one; any other exception escapes and ends the run.
void Formats(std::string_view s) {
    try {
        (void)Text::Format(s, 42, -7.25, 1e300, "text", true, int64_t{INT64_MIN}, 0.1f,
                           MathSelf::BigNumber(1234.5));
    } catch (const Text::FormatError&) {
    }
    const host::TextStyle style;
    for (const host::TextRun& run : host::ParseRichText(s, style))
        Expect(std::isfinite(run.style.size), "a size");
    (void)host::StripRichText(s);
}

void Names(std::string_view s) {
    (void)host::ParseEase(s);
    (void)host::ParsePrimitiveType(s);
    (void)ParseLanguageChoice(s);
    (void)SafeAdapt::ParseApiLevel(std::string(s));
    const size_t cut = s.find('|');
    // Without a bar b is empty; the test is needed because npos + 1 wraps to 0 and would make b
    // the whole text. "1.2|1.10" gives "1.2" and "1.10".
    const std::string_view a = s.substr(0, cut), b = cut == std::string_view::npos ? "" : s.substr(cut + 1);
    const int ab = Tracking::CompareVersions(a, b), ba = Tracking::CompareVersions(b, a);
    Expect(ab >= -1 && ab <= 1 && ab == -ba, "version order is antisymmetric");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view s = fuzzsupport::Text(data, size);
    Numbers(s);
    List<int32_t>(s);
    List<int64_t>(s);
    List<double>(s);
    List<float>(s);
    List<bool>(s);
    List<std::string>(s);
    List<BuffType>(s);
    EnumName<BuffType>(s);
    EnumName<RewardType>(s);
    EnumName<GameFrame::DeviceLanguage>(s);
    Dates(s);
    Formats(s);
    Names(s);
    // libFuzzer expects 0 here for an input that was run normally.
    return 0;
}
