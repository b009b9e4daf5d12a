// ToastRequest: the default opener asks the UI system for the toast form by
// its type name, with the text as the form's open parameter.
#include "game/data/ToastRequest.h"

#include <gtest/gtest.h>

#include "framework/components/ui/UIFixture.h"
#include "game/Lauch.h"
#include "host/core/GameObject.h"
#include "host/ui/Text.h"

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

TEST_F(ToastRequestTest, DefaultOpenerOpensTheToastFormThroughTheUISystem) {
    // Without a UI system the request is kept in the log.
    ToastRequest::ShowToast("Please Wait,AD not ready");
    EXPECT_TRUE(log->Contains(host::LogLevel::Warning,
                              "toast: Please Wait,AD not ready (no UI system to open UIMessage)"));

    Lauch::SetUI(ui);
    tables->LoadAllDataTables(host::Paths::Asset("Config"));
    ASSERT_NE(tables->GetDataTable<GameFrame::UIFormConfigInfo>(), nullptr);
    ToastRequest::ShowToast("Please Wait,AD not ready");
    GameFrame::UIForm* toast = ui->GetUIForm(std::string_view(ToastRequest::FormTypeName));
    ASSERT_NE(toast, nullptr);
    host::GameObject* label = toast->Handle()->Find("bg/lb_message");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<host::ui::Text>()->text(), "Please Wait,AD not ready");
    // One toast at a time: a second request while it shows finds it open.
    ToastRequest::ShowToast("ball capacity is max");
    EXPECT_EQ(ui->UIFormCount(), 1);
    EXPECT_FALSE(log->Contains(host::LogLevel::Warning, "not find in UIFormConfigInfo"));

    // A replaced opener takes the requests instead of the UI system.
    std::vector<std::string> seen;
    ToastRequest::SetOpener([&](const std::string& text) { seen.push_back(text); });
    ToastRequest::ShowToast("ball capacity is max");
    EXPECT_EQ(seen, std::vector<std::string>{"ball capacity is max"});
    ToastRequest::SetOpener(nullptr);
}

}  // namespace
