// ToastRequest: the default opener asks the UI system for the toast form by
// its type name, so a missing form shows as the UI system's own warning.
#include "game/data/ToastRequest.h"

#include <gtest/gtest.h>

#include "framework/components/ui/UIFixture.h"
#include "game/Lauch.h"

namespace {

class ToastRequestTest : public fwtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ToastRequest::SetOpener(nullptr);
    }
    void TearDown() override {
        Lauch::SetUI(nullptr);
        UIFixture::TearDown();
    }
};

TEST_F(ToastRequestTest, DefaultOpenerReachesTheUISystemWhichReportsTheMissingForm) {
    // Without a UI system the request is kept in the log.
    ToastRequest::ShowToast("Please Wait,AD not ready");
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning,
                              "toast: Please Wait,AD not ready (no UI system to open UIMessage)"));

    Lauch::SetUI(ui);
    tables->LoadAllDataTables(host::Paths::Asset("Config"));
    ASSERT_NE(tables->GetDataTable<GameFrame::UIFormConfigInfo>(), nullptr);
    ToastRequest::ShowToast("Please Wait,AD not ready");
    ToastRequest::ShowToast("ball capacity is max");
    EXPECT_EQ(log->Count("typeName:UIMessage not find in UIFormConfigInfo"), 2u);
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning, "typeName:UIMessage not find in UIFormConfigInfo"));
    EXPECT_EQ(ui->UIFormCount(), 0);

    // A replaced opener takes the requests instead of the UI system.
    std::vector<std::string> seen;
    ToastRequest::SetOpener([&](const std::string& text) { seen.push_back(text); });
    ToastRequest::ShowToast("ball capacity is max");
    EXPECT_EQ(seen, std::vector<std::string>{"ball capacity is max"});
    EXPECT_EQ(log->Count("typeName:UIMessage not find in UIFormConfigInfo"), 2u);
    ToastRequest::SetOpener(nullptr);
}

}  // namespace
