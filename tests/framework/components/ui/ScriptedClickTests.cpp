// An input script clicks a form's button by its scene path: the form sits on
// a canvas drawn by the UI camera, so the click goes through that camera.
#include <gtest/gtest.h>

#include "common/LogGuard.h"

#include "framework/components/ui/SampleForm.h"
#include "framework/components/ui/UIFixture.h"
#include "host/input/script/InputScript.h"

namespace fwtest {
namespace {

using namespace GameFrame;

class ScriptedClick : public UIFixture {};

TEST_F(ScriptedClick, AClickByPathReachesTheFormsButton) {
    // The shipped tables folder holds the game's tables, unknown to the framework.
    testsupport::ExpectErrorLog("unknown table asset type");
    tables->LoadAllDataTables(host::Paths::Asset("Config"));
    auto* form = ui->OpenUIForm<SampleForm>();
    ASSERT_NE(form, nullptr);
    std::string error;
    auto script = host::InputScript::Parse(
        "0.5 click GameFramework/UI/UI Form Instances/UI Group - Modal/SampleForm/Panel/btn_Ok\n"
        "0.8 click UI Group - Modal/SampleForm/Panel/btn_Ok\n",
        "clicks.txt", error);
    ASSERT_TRUE(script) << error;
    host::InstallInputScript(*engine, std::move(*script));
    Step(90);
    EXPECT_EQ(form->clicks, (std::vector<std::string>{"btn_Ok", "btn_Ok"}));
}

}  // namespace
}  // namespace fwtest
