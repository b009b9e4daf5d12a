// bench_content: building a loaded prefab and copying an object tree, for a
// screen-sized tree (a canvas with 50 buttons, each an Image with a Text
// label: 151 objects, 353 components, every field set in the file).
//
//   taskset -c 0 build/rel/bench/bench_content
//
// Build: BuildPrefab of the loaded prefab (what Instantiate(prefab) does),
// the field tables reading every key. Copy: CloneObject of the built tree
// (what Instantiate(object) does), the field tables copying and remapping.
#include <benchmark/benchmark.h>

#include <string>

#include "host/assets/Prefab.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"

namespace {

std::string ScreenPrefab() {
    std::string children;
    for (int i = 0; i < 50; ++i) {
        if (i) children += ",";
        children += R"({"name": "Button)" + std::to_string(i) + R"(", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
           "sizeDelta": [300, 80], "anchoredPosition": [0, )" +
                    std::to_string(-40 - 90 * i) + R"(]},
          {"type": "Image", "color": "#ffcc66", "raycastTarget": true, "imageType": "Simple",
           "fillAmount": 1, "preserveAspect": false},
          {"type": "Button", "interactable": true, "transition": "ColorTint", "normalColor": [1, 1, 1],
           "pressedColor": [0.8, 0.8, 0.8], "fadeDuration": 0.1, "targetGraphic": "."}],
         "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "Upgrade", "fontSize": 28, "alignment": "MiddleCenter",
           "color": "#402010", "raycastTarget": false}]}]})";
    }
    return R"({"name": "Screen", "components": [
      {"type": "RectTransform", "sizeDelta": [750, 1334]},
      {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 1},
      {"type": "CanvasGroup", "alpha": 1, "interactable": true},
      {"type": "GraphicRaycaster"}],
     "children": [)" +
           children + "]}";
}

struct Content {
    host::Engine engine;
    host::AssetLoader loader{"."};
    std::shared_ptr<const host::Prefab> prefab;
    Content() {
        host::PrefabLoad l = loader.LoadPrefabText(ScreenPrefab(), "Prefabs/Screen.json");
        if (!l.ok()) host::Log::Error(l.AllErrors());
        prefab = l.prefab;
    }
};

void BM_BuildPrefab(benchmark::State& state) {
    Content c;
    if (!c.prefab) return state.SkipWithError("the prefab did not load");
    for (auto _ : state) {
        host::ObjectBuild b = host::BuildPrefab(*c.prefab);
        benchmark::DoNotOptimize(b.object.get());
    }
}
BENCHMARK(BM_BuildPrefab)->Unit(benchmark::kMicrosecond);

void BM_CopyObject(benchmark::State& state) {
    Content c;
    if (!c.prefab) return state.SkipWithError("the prefab did not load");
    host::ObjectBuild original = host::BuildPrefab(*c.prefab);
    if (!original.ok()) return state.SkipWithError(original.AllErrors().c_str());
    for (auto _ : state) {
        host::ObjectBuild copy = host::CloneObject(*original.object);
        if (!copy.ok()) return state.SkipWithError(copy.AllErrors().c_str());
        benchmark::DoNotOptimize(copy.object.get());
    }
}
BENCHMARK(BM_CopyObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
