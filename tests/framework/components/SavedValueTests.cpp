/*
 * Checks how settings and the bindable saved values built on them are written to and read from the
 * preferences store. A bindable is created with a key and a default, reads the store, and writes
 * back on each tested change while telling its registered callbacks. The tests mostly act through
 * one side and look through the other: they set a value on the bindable and inspect the raw store,
 * or plant raw text and see what the bindable makes of it. Bindables come from a reference pool,
 * so each one has to be released once, which the fixture does for those passed to Keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ExceptionText.h"
#include "framework/FrameworkFixture.h"
#include "framework/components/BindableSave.h"
#include "framework/components/SettingComponent.h"
#include "framework/core/GameFrameException.h"

using testsupport::MessageOf;

using namespace GameFrame;

namespace savetest {
// The gap between 1 and 5 makes the number differ from the position in the list, so a mix-up of
// the two would not go unnoticed.
enum class Mood { Calm = 0, Busy = 1, Angry = 5 };
GAMEFRAME_ENUM_NAMES(Mood, Calm, Busy, Angry)
}  // namespace savetest
using savetest::Mood;

namespace {
class SavedValueTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        settings = Add<SettingComponent>("Setting");
    }
    // Kept references go back to the pool before the base fixture takes the framework down,
    // because they were acquired while it was running.
    void TearDown() override {
        for (IReference* r : kept) ReferencePool::Release(r);
        FrameworkFixture::TearDown();
    }
    // Released at the end of the test.
    template <class T>
    T* Keep(T* value) {
        kept.push_back(value);
        return value;
    }
    SettingComponent* settings = nullptr;
    std::vector<IReference*> kept;
};

}  // namespace

TEST_F(SavedValueTest, SettingsAreKeptInTheStoreWithTheirEncodings) {
    EXPECT_NE(root->Find("Setting/Setting Helper"), nullptr);
    settings->SetBool("b", true);
    settings->SetInt("i", -3);
    settings->SetFloat("f", 0.25f);
    settings->SetString("s", "text");
    // This is 2^53 + 1, the first whole number a double can't hold. A detour through double would
    // turn the final 3 into a 2, so the checks below prove that the long is carried exactly, as
    // text.
    settings->SetLong("l", 9007199254740993);
    settings->SetDouble("d", 1234.5);
    host::PrefType t;
    ASSERT_TRUE(store->TypeOf("b", t));
    EXPECT_EQ(t, host::PrefType::Int);
    EXPECT_EQ(store->GetInt("b"), 1);
    EXPECT_EQ(store->GetInt("i"), -3);
    EXPECT_EQ(store->GetFloat("f"), 0.25f);
    EXPECT_EQ(store->GetString("l"), "9007199254740993");
    EXPECT_EQ(store->GetString("d"), "1234.5");
    EXPECT_EQ(settings->GetLong("l"), 9007199254740993);
    EXPECT_EQ(settings->GetDouble("d"), 1234.5);
    EXPECT_EQ(settings->GetLong("missing", 7), 7);
    EXPECT_TRUE(settings->HasSetting("s"));
    EXPECT_TRUE(settings->RemoveSetting("s"));
    EXPECT_FALSE(settings->HasSetting("s"));
    // Six names were set and "s" was removed, which leaves five. Asking for "missing" returned its
    // default without adding an entry.
    EXPECT_EQ(settings->Count(), 5);
    EXPECT_EQ(MessageOf([&] { settings->SetInt("", 1); }), "Setting name is invalid.");
    EXPECT_EQ(MessageOf([&] { settings->GetDouble("", 1); }), "Setting name is invalid.");
    // Taking the helper away shows the order of the checks: a valid name now fails on the helper,
    // while an empty name is still reported as a bad name, so the name is looked at first.
    settings->Manager()->SetSettingHelper(nullptr);
    EXPECT_EQ(MessageOf([&] { settings->GetInt("i"); }), "Setting helper is invalid.");
    EXPECT_EQ(MessageOf([&] { settings->GetInt(""); }), "Setting name is invalid.");
}

TEST_F(SavedValueTest, AStoredTextThatIsNotANumberIsReportedAndTheDefaultUsed) {
    struct Case {
        const char* key;
        const char* text;
        std::function<void()> read;
        std::string message;
    };
    int64_t longValue = 0;
    double doubleValue = 0;
    // Each read creates its bindable inside a lambda, so that nothing touches the key until the
    // loop below has planted the bad text.
    const Case cases[] = {
        {"<Root>.OfflineTime", "12:30",
         [&] { longValue = Keep(BindableLongSave::Create("<Root>.OfflineTime", 42))->Value(); },
         "Saved value '<Root>.OfflineTime' is '12:30', which is not a whole number; using 42."},
        {"Gold_1", "1,5", [&] { doubleValue = Keep(BindableDoubleSave::Create("Gold_1", 2.5))->Value(); },
         "Saved value 'Gold_1' is '1,5', which is not a number; using 2.5."},
        // A megabyte in one value is quoted short, not echoed whole into the log and the terminal.
        {"Gold_2", nullptr, [&] { doubleValue = Keep(BindableDoubleSave::Create("Gold_2", 2.5))->Value(); },
         "Saved value 'Gold_2' is '" + std::string(64, 'x') +
             "... (1048576 bytes)', which is not a number; "
             "using 2.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A null text stands for the large case: 1 << 20 is 1048576 characters, of which the
        // message quotes the first 64 and then gives the full size.
        store->SetString(c.key, c.text ? std::string(c.text) : std::string(1 << 20, 'x'));
        c.read();
        EXPECT_TRUE(log->Contains(host::LogLevel::Error, c.message));
    }
    // Both variables started at 0, so 42 and 2.5 can only have come from the defaults handed to
    // Create.
    EXPECT_EQ(longValue, 42);
    EXPECT_EQ(doubleValue, 2.5);
}

TEST_F(SavedValueTest, SettingTheSameValueCallsNoCallbackButStillWrites) {
    auto* level = Keep(BindableIntSave::Create("level", 4));
    int calls = 0;
    auto handle = level->Register([&](const int32_t&) { ++calls; });
    // With the entry deleted, the 4 found below must have been written by SetValue. The fallback
    // of -1 would give away a skipped write.
    store->DeleteKey("level");
    level->SetValue(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store->GetInt("level", -1), 4);
    level->SetValue(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(store->GetInt("level"), 5);
    // The step from 5 to 6 is a real change that would have called back, so the count staying at 1
    // shows that the handle ended the registration.
    handle->UnRegister();
    level->SetValue(6);
    EXPECT_EQ(calls, 1);
    // The reference is released by hand here, so it must leave the list first. Otherwise TearDown
    // would release it a second time.
    kept.erase(std::find(kept.begin(), kept.end(), level));
    ReferencePool::Release(level);
    EXPECT_EQ(store->GetInt("level"), 6);  // releasing keeps the entry
    auto* again = Keep(BindableIntSave::Create("level", 0));
    EXPECT_EQ(again->Value(), 6);
}

TEST_F(SavedValueTest, EachKindReadsBackWhatItWrote) {
    auto* flag = Keep(BindableBoolSave::Create("flag", true));
    EXPECT_TRUE(flag->Value());
    flag->SetValue(false);
    // The fallback of -1 tells a stored false, which is 0, from an entry that is not there.
    EXPECT_EQ(store->GetInt("flag", -1), 0);
    auto* flag2 = Keep(BindableBoolSave::Create("flag", true));
    EXPECT_FALSE(flag2->Value());

    auto* money = Keep(BindableDoubleSave::Create("money", 0));
    money->SetValue(1234.5);
    EXPECT_EQ(store->GetString("money"), "1234.5");
    // The sum is 0.30000000000000004 as a double, not 0.3. The exact comparison below passes only
    // if the text keeps enough digits to give back the same bits.
    money->SetValue(0.1 + 0.2);
    EXPECT_EQ(Keep(BindableDoubleSave::Create("money", 0))->Value(), 0.1 + 0.2);
    money->RemoveValue();
    EXPECT_FALSE(store->HasKey("money"));

    auto* ticks = Keep(BindableLongSave::Create("ticks", 0));
    ticks->SetValue(638000000000000001);
    EXPECT_EQ(store->GetString("ticks"), "638000000000000001");

    auto* time = Keep(BindableFloatSave::Create("time", 1.5f));
    EXPECT_EQ(time->Value(), 1.5f);
    EXPECT_FALSE(store->HasKey("time"));  // reading does not write

    auto* name = Keep(BindableStringSave::Create("name", "none"));
    name->SetValue("Bob");
    EXPECT_EQ(store->GetString("name"), "Bob");

    auto* mood = Keep(BindableEnumSave<Mood>::Create("mood", Mood::Busy));
    EXPECT_EQ(mood->Value(), Mood::Busy);
    mood->SetValue(Mood::Angry);
    EXPECT_EQ(store->GetString("mood"), "Angry");
    // An enum is stored by name, and this text matches none of the Mood names, so reading falls
    // back to the Calm given to Create.
    store->SetString("mood", "Sleepy");
    EXPECT_EQ(Keep(BindableEnumSave<Mood>::Create("mood", Mood::Calm))->Value(), Mood::Calm);
}

TEST_F(SavedValueTest, ListsAreStoredAsTextJoinedWithSemicolons) {
    auto* list = Keep(BindableListSave<int>::Create("list"));
    EXPECT_EQ(list->Count(), 0);
    int calls = 0;
    list->Register([&](const std::vector<int>&) { ++calls; });
    list->AddValue(3);
    list->AddValue(5);
    list->AddValue(3);
    EXPECT_EQ(store->GetString("list"), "3;5;3");
    EXPECT_EQ(calls, 3);
    // Removal takes the first match and leaves later duplicates: "3;5;3" becomes "5;3". It also
    // counts as one callback, like each add and the Set below, which makes five.
    list->RemoveValue(3);
    EXPECT_EQ(store->GetString("list"), "5;3");
    list->Set(1, 8);
    EXPECT_EQ(store->GetString("list"), "5;8");
    EXPECT_EQ(list->IndexOf(8), 1);
    EXPECT_EQ((*list)[0], 5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(MessageOf([&] { list->Get(2); }), "m_Value count:2 <= idx:2");
    EXPECT_EQ(MessageOf([&] { list->Set(-1, 0); }), "m_Value count:2 <= idx:-1");
    list->RemoveValue(5);
    list->RemoveValue(8);
    // Emptying the list leaves an entry with empty text instead of deleting the key, or the
    // fallback "?" would come back. That empty text reads as a list of no items.
    EXPECT_EQ(store->GetString("list", "?"), "");
    EXPECT_EQ(Keep(BindableListSave<int>::Create("list"))->Count(), 0);

    // Splitting keeps empty pieces, including the one before the leading semicolon, so this text
    // gives four strings.
    store->SetString("words", ";a;;b");
    auto* words = Keep(BindableListSave<std::string>::Create("words"));
    EXPECT_EQ(words->Value(), (std::vector<std::string>{"", "a", "", "b"}));
    // One unreadable item spoils the whole list. The 1 and the 3 are dropped too and the default
    // {7} is used, so a partly read list can't pass for a good one.
    store->SetString("numbers", "1;x;3");
    auto* numbers = Keep(BindableListSave<int>::Create("numbers", {7}));
    EXPECT_EQ(numbers->Value(), std::vector<int>{7});
    EXPECT_TRUE(log->Contains(
        host::LogLevel::Error,
        "Saved list 'numbers' is '1;x;3', which does not read as a list of int; using the default."));
    auto* halves = Keep(BindableListSave<double>::Create("halves"));
    halves->AddValue(0.5);
    halves->AddValue(1234.5);
    EXPECT_EQ(store->GetString("halves"), "0.5;1234.5");
}

TEST_F(SavedValueTest, SavedValuesWorkWithoutASettingComponentToo) {
    EXPECT_EQ(MessageOf([] { BindableIntSave::Create("", 1); }), "Setting name is invalid.");
    // Destruction takes effect at the end of the frame, so the Step is needed before the setting
    // component is really gone. From here on the bindables have to reach the store without it.
    host::Destroy(settings->gameObject());
    Step();
    auto* v = Keep(BindableIntSave::Create("direct", 1));
    v->SetValue(2);
    EXPECT_EQ(store->GetInt("direct"), 2);
    // Without the scene's settings an empty key is refused just the same, and nothing is stored.
    EXPECT_EQ(MessageOf([] { BindableLongSave::Create("", 1); }), "Setting name is invalid.");
    EXPECT_FALSE(store->HasKey(""));
    host::Preferences::SetCurrent(nullptr);
    EXPECT_EQ(MessageOf([] { BindableIntSave::Create("x", 1); }), "Preferences store is invalid.");
}
